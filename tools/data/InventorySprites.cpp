// The inventory view's pictures: the heroes' bodies under the paper doll and
// the arms that hold a worn weapon, the "+" buttons, the inventory bar's tab
// markers and scroll arrows, and the grid's belt cells.
#include <algorithm>
#include <cmath>

#include "tools/data/SpriteArt.h"
#include "tools/data/SpriteSets.h"
#include "tools/data/Writers.h"

namespace data {
using platform::Rgb;
using platform::Surface;

namespace {

// Where a body stands on the doll, in screen pixels: the head's centre, the
// torso's middle and the feet; the picture's corner is (22, 26).
struct Stance {
    float headX, headY, torsoX, shouldersY, hipsY, feetY;
};
constexpr int kBodyX = 22, kBodyY = 26, kBodyWidth = 150, kBodyHeight = 204;
// The first two heroes stand tall; the third is slighter, standing lower.
constexpr Stance kTall{99, 38, 84, 62, 150, 214};
constexpr Stance kSlight{85, 60, 68, 82, 160, 206};

GosAnim OneFrame(int width, int height, Surface frame) {
    GosAnim a;
    a.width = width;
    a.height = height;
    a.frames.push_back(std::move(frame));
    return a;
}

}  // namespace

// Frames 0-2 the heroes in their colours, 3 the third hero's other look.
GosAnim BodyPictures() {
    GosAnim a;
    a.width = kBodyWidth;
    a.height = kBodyHeight;
    const Colour cloth[4] = {RgbF(70, 90, 150), RgbF(150, 70, 80), RgbF(70, 130, 80), RgbF(120, 90, 150)};
    const Colour skin = RgbF(230, 190, 150), hair[4] = {RgbF(40, 30, 20), RgbF(150, 90, 40), RgbF(30, 30, 30),
                                                          RgbF(200, 200, 210)};
    for (int look = 0; look < 4; ++look) {
        const Stance& s = look < 2 ? kTall : kSlight;
        Canvas c(kBodyWidth, kBodyHeight);
        auto X = [](float x) { return x - kBodyX; };
        auto Y = [](float y) { return y - kBodyY; };
        const float legGap = 12, shoulder = 30;
        // Legs, arms, torso, neck and head, back to front.
        c.Capsule(X(s.torsoX - legGap), Y(s.hipsY), X(s.torsoX - legGap - 2), Y(s.feetY - 6), 9, Shade(cloth[look], 0.6f));
        c.Capsule(X(s.torsoX + legGap), Y(s.hipsY), X(s.torsoX + legGap + 4), Y(s.feetY - 6), 9, Shade(cloth[look], 0.6f));
        c.Capsule(X(s.torsoX - shoulder), Y(s.shouldersY + 6), X(s.torsoX - shoulder - 8), Y(s.hipsY - 10), 7, cloth[look]);
        c.Capsule(X(s.torsoX + shoulder), Y(s.shouldersY + 6), X(s.torsoX + shoulder + 8), Y(s.hipsY - 10), 7, cloth[look]);
        c.Disc(X(s.torsoX - shoulder - 8), Y(s.hipsY - 6), 6, skin);
        c.Disc(X(s.torsoX + shoulder + 8), Y(s.hipsY - 6), 6, skin);
        c.Polygon({X(s.torsoX - shoulder), Y(s.shouldersY), X(s.torsoX + shoulder), Y(s.shouldersY),
                   X(s.torsoX + 20), Y(s.hipsY + 4), X(s.torsoX - 20), Y(s.hipsY + 4)},
                  cloth[look]);
        c.Capsule(X(s.headX - 4), Y(s.headY + 10), X(s.torsoX), Y(s.shouldersY), 6, skin);
        c.Ellipse(X(s.headX), Y(s.headY), 12, 14, skin);
        c.Ellipse(X(s.headX), Y(s.headY - 8), 13, 8, hair[look]);
        c.Disc(X(s.headX - 4), Y(s.headY), 1.5f, RgbF(20, 20, 20));
        c.Disc(X(s.headX + 5), Y(s.headY), 1.5f, RgbF(20, 20, 20));
        a.frames.push_back(c.ToFrame());
    }
    return a;
}

// The arm that holds a worn weapon, drawn over the weapon: 12 a sword's and
// 14 a bow's for the first two heroes, 15 and 13 for the third.
GosAnim ArmOverlay(int index) {
    const bool bow = index == 13 || index == 14;
    const int width = bow ? 40 : 48, height = bow ? 44 : 56;
    Canvas c(width, height);
    const Colour sleeve = RgbF(90, 80, 70), skin = RgbF(230, 190, 150);
    if (bow) {
        c.Capsule(width - 6, 6, 12, height - 14, 6, sleeve);
        c.Disc(10, height - 12, 7, skin);
    } else {
        c.Capsule(width - 6, height - 8, 14, 22, 6, sleeve);
        c.Disc(10, 16, 8, skin);
    }
    return OneFrame(width, height, c.ToFrame());
}

// The "+" buttons: frame 0 up, frame 1 pressed (also the points panel, greyed).
GosAnim PlusButtons() {
    GosAnim a;
    a.width = 34;
    a.height = 20;
    for (int down = 0; down < 2; ++down) {
        Surface s = BlankSprite(a.width, a.height);
        FillGradient(s, {0, 0, 34, 20}, down ? Rgb(170, 120, 30) : Rgb(240, 200, 80),
                     down ? Rgb(120, 80, 20) : Rgb(190, 140, 40));
        FrameRect(s, {0, 0, 34, 20}, down ? Rgb(250, 230, 160) : Rgb(110, 70, 10));
        FillRect(s, {15 + down, 4 + down, 19 + down, 16 + down}, Rgb(255, 255, 255));
        FillRect(s, {9 + down, 8 + down, 25 + down, 12 + down}, Rgb(255, 255, 255));
        a.frames.push_back(std::move(s));
    }
    return a;
}

// The lit marker of the shown tab: frame 0, drawn at y 271, over the
// equipment tab's button (270..332); frame 1, drawn at y 383, over the item
// list's (398..460), its top rows left transparent.
GosAnim TabMarkers() {
    GosAnim a;
    a.width = 20;
    a.height = 78;
    for (int tab = 0; tab < 2; ++tab) {
        Surface s = BlankSprite(a.width, a.height);
        const int top = tab ? 15 : 0;
        FillGradient(s, {0, top, 20, top + 63}, Rgb(250, 220, 130), Rgb(200, 150, 60));
        FrameRect(s, {0, top, 20, top + 63}, Rgb(255, 250, 220));
        Label(s, 4, top + 6, tab ? "S" : "A", Rgb(60, 30, 10));
        for (int i = 0; i < 3; ++i) FillRect(s, {5, top + 24 + 10 * i, 15, top + 28 + 10 * i}, Rgb(90, 50, 20));
        a.frames.push_back(std::move(s));
    }
    return a;
}

// The lit scroll arrows of the equipment list: frame 0 back, frame 1 forward.
GosAnim ListArrows() {
    GosAnim a;
    a.width = 20;
    a.height = 42;
    for (int forward = 0; forward < 2; ++forward) {
        Surface s = BlankSprite(a.width, a.height);
        FillRect(s, {0, 0, 20, 42}, Rgb(60, 45, 30));
        for (int col = 0; col < 14; ++col) {
            const int x = forward ? 3 + col : 16 - col, half = 14 - col;
            FillRect(s, {x, 21 - half, x + 1, 21 + half}, Rgb(255, 230, 120));
        }
        a.frames.push_back(std::move(s));
    }
    return a;
}

// The grid's belt cells: frame 2 a filled one, frame 3 an empty one; appended
// to the belt frames of the map's hot-bar.
void AddGridBeltCells(GosAnim& belt) {
    for (int filled = 1; filled >= 0; --filled) {
        Surface s = BlankSprite(belt.width, belt.height);
        const uint32_t edge = filled ? Rgb(230, 200, 120) : Rgb(150, 120, 80);
        FrameRect(s, {0, 0, belt.width, belt.height}, edge);
        FrameRect(s, {1, 1, belt.width - 1, belt.height - 1}, edge);
        belt.frames.push_back(std::move(s));
    }
}

}  // namespace data
