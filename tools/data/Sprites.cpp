// The sprite sets of the data set, in both pixel layouts: simple drawn frames
// whose shape and colour tell the animations apart and whose marks tell the
// frames apart, with the sizes and counts the drawing code expects.
#include <cmath>
#include <functional>
#include <string>

#include "tools/data/GosEncoder.h"
#include "tools/data/HeroLooks.h"
#include "tools/data/ItemSprites.h"
#include "tools/data/SpriteSets.h"
#include "tools/data/Story.h"
#include "tools/data/WorldLayout.h"
#include "tools/data/Writers.h"
#include "platform/DeviceContext.h"
#include "world/map/MapInfo.h"

namespace data {
using platform::Rgb;
using platform::Surface;

namespace {

// A colour that never packs to the transparent key.
void Put(Surface& s, int x, int y, uint32_t colour) {
    if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) return;
    uint16_t raw = platform::PackColour(platform::PixelLayout::Rgb565, colour);
    if (raw == kSpriteKey) raw ^= 0x0020;
    s.Row(y)[x] = raw;
}

void Box(Surface& s, int x0, int y0, int x1, int y1, uint32_t colour) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Put(s, x, y, colour);
}

uint32_t Scale(uint32_t c, int percent) {
    auto f = [&](uint8_t v) { return uint8_t(std::min(255, v * percent / 100)); };
    return Rgb(f(platform::RedOf(c)), f(platform::GreenOf(c)), f(platform::BlueOf(c)));
}

// A bright colour from a wheel of hues, far apart for neighbouring indexes.
uint32_t Hue(int index) {
    const double h = std::fmod(index * 0.618034, 1.0) * 6.0;
    const int sector = int(h);
    const double f = h - sector;
    const uint8_t up = uint8_t(60 + 180 * f), down = uint8_t(240 - 180 * f);
    switch (sector) {
    case 0: return Rgb(240, up, 60);
    case 1: return Rgb(down, 240, 60);
    case 2: return Rgb(60, 240, up);
    case 3: return Rgb(60, down, 240);
    case 4: return Rgb(up, 60, 240);
    default: return Rgb(240, 60, down);
    }
}

// A 3x5 digit font for the numbers on the frames.
void Digits(Surface& s, int x, int y, int value, uint32_t colour) {
    static const char* const kGlyphs[10] = {"111101101101111", "010110010010111", "111001111100111",
                                            "111001111001111", "101101111001001", "111100111001111",
                                            "111100111101111", "111001001001001", "111101111101111",
                                            "111101111001111"};
    const std::string text = std::to_string(value);
    for (char ch : text) {
        const char* g = kGlyphs[ch - '0'];
        for (int i = 0; i < 15; ++i)
            if (g[i] == '1') Put(s, x + i % 3, y + i / 3, colour);
        x += 4;
    }
}

// Which shape an animation has.
bool Inside(int shape, double u, double v) {  // u, v in [-1, 1]
    switch (shape % 5) {
    case 0: return u * u + v * v <= 1.0;                             // disc
    case 1: return std::abs(u) + std::abs(v) <= 1.0;                 // diamond
    case 2: return std::abs(u) <= 0.85 && std::abs(v) <= 0.85;       // square
    case 3: return v >= -1.0 + 2.0 * std::abs(u) * 0.9;              // triangle
    default: return std::abs(u) <= 0.35 || std::abs(v) <= 0.35;      // cross
    }
}

// The generic frame: the animation's shape in its colour with a dark rim, a
// mark that walks around the shape from frame to frame, and the animation
// number when it fits.
Surface ShapeFrame(int width, int height, int animation, int frame, int frames) {
    Surface s = BlankSprite(width, height);
    const uint32_t colour = Hue(animation);
    const uint32_t shade = Scale(colour, 100 - 40 * frame / std::max(frames, 1));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = (2.0 * x + 1) / width - 1, v = (2.0 * y + 1) / height - 1;
            if (!Inside(animation, u, v)) continue;
            const bool rim = !Inside(animation, u * 1.15, v * 1.15);
            Put(s, x, y, rim ? Scale(colour, 35) : shade);
        }
    const double angle = 6.2831853 * frame / std::max(frames, 1);
    const int mx = int(width / 2 + std::cos(angle) * width / 4), my = int(height / 2 + std::sin(angle) * height / 4);
    const int r = std::max(1, std::min(width, height) / 10);
    Box(s, mx - r, my - r, mx + r + 1, my + r + 1, Rgb(255, 255, 255));
    if (width >= 12 && height >= 9) Digits(s, width / 2 - 5, height / 2 - 2, animation, Rgb(0, 0, 0));
    return s;
}

GosAnim Shapes(int animation, int width, int height, int frames, bool centred = false) {
    GosAnim a;
    a.width = width;
    a.height = height;
    if (centred) {
        a.hotX = width / 2;
        a.hotY = height / 2;
    }
    for (int f = 0; f < frames; ++f) a.frames.push_back(ShapeFrame(width, height, animation, f, frames));
    return a;
}

// A menu button: a plate with its text, frame 1 lit.
GosAnim Button(int width, int height, int inset, const std::string& text) {
    GosAnim a;
    a.width = width;
    a.height = height;
    for (int lit = 0; lit < 2; ++lit) {
        Surface s = BlankSprite(width, height);
        const uint32_t edge = lit ? Rgb(255, 230, 140) : Rgb(150, 120, 70);
        FillGradient(s, {inset, 0, width, height}, lit ? Rgb(150, 90, 30) : Rgb(70, 45, 25),
                     lit ? Rgb(90, 40, 10) : Rgb(35, 20, 10));
        FrameRect(s, {inset, 0, width, height}, edge);
        FrameRect(s, {inset + 2, 2, width - 2, height - 2}, Scale(edge, 70));
        const int textWidth = int(text.size()) * 4;  // about half a cell per UTF-8 byte
        Label(s, inset + (width - inset - textWidth) / 2, height / 2 - 6, text,
              lit ? Rgb(255, 255, 200) : Rgb(220, 200, 160));
        a.frames.push_back(std::move(s));
    }
    return a;
}

// The mouse cursor: an arrow with its tip at the top-left corner, its colour
// pulsing over four frames.
GosAnim Cursor() {
    GosAnim a;
    a.width = 16;
    a.height = 24;
    for (int f = 0; f < 4; ++f) {
        Surface s = BlankSprite(a.width, a.height);
        const uint32_t fill = Rgb(255, uint8_t(255 - 30 * f), uint8_t(120 + 30 * f));
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x <= y * 2 / 3 && x < 12; ++x) Put(s, x, y, x == 0 || x == y * 2 / 3 || y == 16 ? Rgb(0, 0, 0) : fill);
        for (int y = 12; y < 24; ++y) Box(s, 4 + (y - 12) / 2, y, 8 + (y - 12) / 2, y + 1, y == 23 ? Rgb(0, 0, 0) : fill);
        a.frames.push_back(std::move(s));
    }
    return a;
}

// Ten digit frames 0-9, 7x10.
GosAnim DigitFrames() {
    GosAnim a;
    a.width = 7;
    a.height = 10;
    for (int d = 0; d < 10; ++d) {
        Surface s = BlankSprite(a.width, a.height);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x) {
                Surface glyph = BlankSprite(3, 5);
                Digits(glyph, 0, 0, d, Rgb(255, 240, 200));
                if (glyph.Row(y)[x] != kSpriteKey) Box(s, 1 + 2 * x, 2 * y, 3 + 2 * x, 2 * y + 2, Rgb(255, 240, 200));
            }
        a.frames.push_back(std::move(s));
    }
    return a;
}

// Window-frame pieces of 32x32 in two sets of eleven: the talk box's red set
// from frame 0 and, from frame 12, the blue box's, which is also the quest
// journal's border. In each set k 0-3 are the corners top-left, top-right,
// bottom-left, bottom-right, 4 and 6 the top and bottom edges, 8 and 10 the
// left and right edges: a carved band along the outer sides, open inside. The
// other frames are plain shapes.
GosAnim WindowFramePieces() {
    constexpr int kAnimation = 7, kFrames = 24, kBand = 7;
    GosAnim a = Shapes(kAnimation, 32, 32, kFrames);
    struct Sides {
        int piece;
        bool top, bottom, left, right;
    };
    const Sides pieces[] = {
        {0, true, false, true, false}, {1, true, false, false, true}, {2, false, true, true, false},
        {3, false, true, false, true}, {4, true, false, false, false}, {6, false, true, false, false},
        {8, false, false, true, false}, {10, false, false, false, true},
    };
    struct Set {
        int first;
        uint32_t edge, band, stud;
    };
    const Set sets[] = {{0, Rgb(120, 30, 30), Rgb(190, 60, 50), Rgb(240, 150, 120)},
                        {12, Rgb(150, 110, 50), Rgb(210, 170, 90), Rgb(250, 230, 150)}};
    for (const Set& set : sets)
        for (const Sides& p : pieces) {
            Surface s = BlankSprite(32, 32);
            auto band = [&](int x0, int y0, int x1, int y1) {
                Box(s, x0, y0, x1, y1, set.edge);
                Box(s, x0 + 1, y0 + 1, x1 - 1, y1 - 1, set.band);
            };
            if (p.top) band(0, 0, 32, kBand);
            if (p.bottom) band(0, 32 - kBand, 32, 32);
            if (p.left) band(0, 0, kBand, 32);
            if (p.right) band(32 - kBand, 0, 32, 32);
            if ((p.top || p.bottom) && (p.left || p.right)) {  // a stud on each corner
                const int cx = p.left ? 3 : 28, cy = p.top ? 3 : 28;
                Box(s, cx - 3, cy - 3, cx + 4, cy + 4, set.stud);
            }
            a.frames[size_t(set.first + p.piece)] = std::move(s);
        }
    return a;
}

// Animation 22, 24x24, three frames per button (normal, hovered, pressed and
// sunk by a pixel). Frames 0-2 are the talk box's up arrow. Frames 3-5 serve
// both the talk box's down arrow and the volume page's louder button (3 and
// 5), so they show a plus over a small down arrow: the list's next rows, one
// more step of volume. Frames 6-8 a plain plus, 9-11 the volume page's minus
// (9 and 11).
GosAnim ScrollArrows() {
    enum Glyph { kUp, kPlusDown, kPlus, kMinus };
    GosAnim a;
    a.width = 24;
    a.height = 24;
    const uint32_t fills[3] = {Rgb(170, 150, 110), Rgb(255, 230, 120), Rgb(230, 120, 60)};
    for (int glyph = kUp; glyph <= kMinus; ++glyph)
        for (int state = 0; state < 3; ++state) {
            Surface s = BlankSprite(a.width, a.height);
            const int d = state == 2 ? 1 : 0;
            const uint32_t ink = fills[state];
            // A triangle of the given rows, its point at the top or the bottom.
            auto triangle = [&](int top, int rows, bool pointUp) {
                for (int row = 0; row < rows; ++row) {
                    const int half = pointUp ? row : rows - 1 - row;
                    Box(s, 12 - half + d, top + row + d, 12 + half + d, top + row + 1 + d, ink);
                }
            };
            Box(s, 1 + d, 1 + d, 23, 23, Rgb(60, 45, 30));
            switch (glyph) {
            case kUp: triangle(7, 10, true); break;
            case kPlusDown:
                Box(s, 5 + d, 7 + d, 19 + d, 10 + d, ink);
                Box(s, 10 + d, 3 + d, 14 + d, 15 + d, ink);
                triangle(16, 6, false);
                break;
            case kPlus:
                Box(s, 5 + d, 10 + d, 19 + d, 14 + d, ink);
                Box(s, 10 + d, 5 + d, 14 + d, 19 + d, ink);
                break;
            default: Box(s, 5 + d, 10 + d, 19 + d, 14 + d, ink); break;
            }
            a.frames.push_back(std::move(s));
        }
    return a;
}

// The talk box's faces, 72x72 (between the face's corner and the box's top):
// the heroes' faces first (WorldLayout.h), then the people, each in its own
// colours.
GosAnim TalkFaces() {
    GosAnim a;
    a.width = 72;
    a.height = 72;
    for (int face = 0; face < kTalkFaces; ++face) {
        if (face < kHeroTalkFaces) {
            const int kind = kHeroFaceOrder[face / 2];
            Canvas c(a.width, a.height);
            c.Rect(0, 0, a.width, a.height, RgbF(48, 44, 56));
            PaintHeroFace(c, LookOfHero(kind), face == HeroTalkFace(kind, true) ? Expression::Speaking : Expression::Well);
            Surface s = c.ToFrame();
            FrameRect(s, {0, 0, 72, 72}, Rgb(200, 170, 100));
            a.frames.push_back(std::move(s));
            continue;
        }
        Surface s = BlankSprite(a.width, a.height);
        FillGradient(s, {0, 0, 72, 72}, Scale(Hue(face + 11), 50), Scale(Hue(face + 11), 20));
        FrameRect(s, {0, 0, 72, 72}, Rgb(200, 170, 100));
        const uint32_t hair = Scale(Hue(face * 3 + 1), 70), skin = Rgb(240, 200, 160);
        for (int y = 8; y < 68; ++y)
            for (int x = 10; x < 62; ++x) {
                const double u = (x - 36.0) / 24.0, v = (y - 40.0) / 28.0;
                if (u * u + v * v <= 1.0) Put(s, x, y, y < 26 ? hair : skin);
            }
        Box(s, 25, 36, 30, 41, Rgb(20, 20, 20));
        Box(s, 43, 36, 48, 41, Rgb(20, 20, 20));
        Box(s, 30, 54, 43, 56, Rgb(150, 40, 40));
        a.frames.push_back(std::move(s));
    }
    return a;
}

// The hero's portrait in the party panel: the frame with both gauges full
// (mana on the left, life on the right, 58 rows below a 14-row cap), and the
// face well left open for the background and the face.
GosAnim PortraitFrame() {
    GosAnim a;
    a.width = 104;
    a.height = 75;
    Surface s = BlankSprite(a.width, a.height);
    Box(s, 0, 0, 104, 75, Rgb(90, 70, 40));
    FrameRect(s, {0, 0, 104, 75}, Rgb(200, 170, 100));
    Box(s, 18, 14, 85, 67, Rgb(0, 0, 0));  // the face well
    for (int y = 14; y < 67; ++y)
        for (int x = 18; x < 85; ++x) s.Row(y)[x] = kSpriteKey;
    FillGradient(s, {2, 14, 16, 72}, Rgb(90, 120, 255), Rgb(20, 40, 160));   // mana
    FillGradient(s, {88, 14, 102, 72}, Rgb(255, 80, 60), Rgb(150, 10, 10));  // life
    a.frames.push_back(std::move(s));
    return a;
}

// The background behind a face, one frame per map kind.
GosAnim PortraitBackgrounds() {
    GosAnim a;
    a.width = 67;
    a.height = 53;
    for (int kind = 0; kind < 8; ++kind) {
        Surface s = BlankSprite(a.width, a.height);
        const uint32_t sky = Scale(Hue(kind + 3), 60);
        FillGradient(s, {0, 0, 67, 53}, sky, Scale(sky, 40));
        Box(s, 0, 40, 67, 53, Scale(Hue(kind + 7), 45));
        a.frames.push_back(std::move(s));
    }
    return a;
}

// Faces 0-2 the first hero, 3-5 the third, 6-8 the second: well, hurt, near
// death, over the background the panel draws first.
GosAnim PortraitFaces() {
    constexpr Expression kStates[3] = {Expression::Well, Expression::Hurt, Expression::NearDeath};
    GosAnim a;
    a.width = 67;
    a.height = 53;
    for (int face = 0; face < 9; ++face) {
        Canvas c(a.width, a.height);
        PaintHeroFace(c, LookOfHero(kHeroFaceOrder[face / 3]), kStates[face % 3]);
        a.frames.push_back(c.ToFrame());
    }
    return a;
}

// The empty parts of the two gauges (frame 0 life, 1 mana), drawn over the
// frame's full gauges from the top.
GosAnim EmptyGauges() {
    GosAnim a;
    a.width = 14;
    a.height = 72;
    for (int f = 0; f < 2; ++f) {
        Surface s = BlankSprite(a.width, a.height);
        Box(s, 0, 0, 14, 14, Rgb(90, 70, 40));
        Box(s, 0, 14, 14, 72, Rgb(30, 30, 30));
        a.frames.push_back(std::move(s));
    }
    return a;
}

// The badge over the points button: a gold plate with a plus.
GosAnim PointsBadge() {
    GosAnim a;
    a.width = 34;
    a.height = 20;
    Surface s = BlankSprite(a.width, a.height);
    Box(s, 0, 0, 34, 20, Rgb(230, 180, 40));
    FrameRect(s, {0, 0, 34, 20}, Rgb(120, 80, 10));
    Box(s, 15, 4, 19, 16, Rgb(255, 255, 255));
    Box(s, 9, 8, 25, 12, Rgb(255, 255, 255));
    a.frames.push_back(std::move(s));
    return a;
}

// The ring under a selected hero's feet.
GosAnim SelectionMarker() {
    GosAnim a;
    a.width = 40;
    a.height = 20;
    Surface s = BlankSprite(a.width, a.height);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const double u = (x - 19.5) / 19.5, v = (y - 9.5) / 9.5, d = u * u + v * v;
            if (d <= 1.0 && d >= 0.6) Put(s, x, y, Rgb(80, 255, 80));
        }
    a.frames.push_back(std::move(s));
    return a;
}

// The menu bar's button backs: a plate, frame 1 lit under the mouse.
GosAnim MenuButtonBacks() {
    GosAnim a;
    a.width = 60;
    a.height = 31;
    for (int lit = 0; lit < 2; ++lit) {
        Surface s = BlankSprite(a.width, a.height);
        FillGradient(s, {0, 0, 60, 31}, lit ? Rgb(170, 120, 50) : Rgb(100, 70, 35), lit ? Rgb(110, 60, 20) : Rgb(50, 30, 15));
        FrameRect(s, {0, 0, 60, 31}, lit ? Rgb(255, 230, 140) : Rgb(160, 125, 70));
        a.frames.push_back(std::move(s));
    }
    return a;
}

// The menu bar's icons, three frames per button (plain, unused, on): the
// character, the hot-bar, the quest list, the world map and the game menu.
GosAnim MenuButtonIcons() {
    GosAnim a;
    a.width = 30;
    a.height = 32;
    for (int button = 0; button < 5; ++button)
        for (int state = 0; state < 3; ++state) {
            Surface s = BlankSprite(a.width, a.height);
            const uint32_t ink = state == 2 ? Rgb(255, 240, 120) : Rgb(200, 190, 170);
            Box(s, 3, 6, 27, 30, state == 2 ? Rgb(90, 60, 20) : Rgb(45, 35, 25));
            FrameRect(s, {3, 6, 27, 30}, ink);
            switch (button) {
            case 0:  // a figure
                Box(s, 12, 9, 18, 15, ink);
                Box(s, 10, 16, 20, 27, ink);
                break;
            case 1:  // a belt of slots
                for (int i = 0; i < 3; ++i) FrameRect(s, {6 + 6 * i, 14, 11 + 6 * i, 22}, ink);
                break;
            case 2:  // a scroll
                Box(s, 9, 10, 21, 26, ink);
                for (int y = 13; y < 24; y += 3) Box(s, 11, y, 19, y + 1, Rgb(60, 40, 20));
                break;
            case 3:  // a globe
                for (int y = 8; y < 29; ++y)
                    for (int x = 5; x < 26; ++x)
                        if ((x - 15) * (x - 15) + (y - 18) * (y - 18) <= 81) Put(s, x, y, (x + y) % 5 ? Rgb(60, 120, 200) : ink);
                break;
            default:  // three bars
                for (int y = 11; y < 26; y += 5) Box(s, 8, y, 22, y + 2, ink);
                break;
            }
            a.frames.push_back(std::move(s));
        }
    return a;
}

// The sun of the clock: 40 frames of a disc whose rays turn.
GosAnim SunFrames() {
    GosAnim a;
    a.width = 16;
    a.height = 16;
    for (int f = 0; f < 40; ++f) {
        Surface s = BlankSprite(a.width, a.height);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const double u = x - 7.5, v = y - 7.5, r = std::sqrt(u * u + v * v);
                const double angle = std::atan2(v, u) + f * 6.2831853 / 40;
                if (r <= 4.5)
                    Put(s, x, y, Rgb(255, 220, 60));
                else if (r <= 7.5 && std::fmod(angle + 12.566, 0.7854) < 0.3)
                    Put(s, x, y, Rgb(255, 150, 30));
            }
        a.frames.push_back(std::move(s));
    }
    return a;
}

// World-map markers: plain, town, castle.
GosAnim WorldMarkers() {
    GosAnim a;
    a.width = 24;
    a.height = 24;
    for (int icon = 0; icon < 3; ++icon) {
        Surface s = BlankSprite(a.width, a.height);
        const uint32_t colour = icon == 0 ? Rgb(230, 200, 80) : icon == 1 ? Rgb(240, 120, 60) : Rgb(200, 200, 230);
        if (icon == 0) {
            for (int y = 4; y < 20; ++y)
                for (int x = 4; x < 20; ++x)
                    if (std::abs(x - 12) + std::abs(y - 12) <= 7) Put(s, x, y, colour);
        } else {
            Box(s, 4, 10, 20, 21, colour);
            FrameRect(s, {4, 10, 20, 21}, Rgb(40, 30, 20));
            for (int x = 4; x < 20; x += icon == 2 ? 4 : 8) Box(s, x, 5, x + 3, 10, colour);
        }
        a.frames.push_back(std::move(s));
    }
    return a;
}

// The heroes' dots on the world map, frame kind - 1 in the hero's colour.
GosAnim HeroDots() {
    GosAnim a;
    a.width = 12;
    a.height = 12;
    for (int kind = 1; kind <= 3; ++kind) {
        const uint32_t colour = RgbOf(LookOfHero(kind).tunic);
        Surface s = BlankSprite(a.width, a.height);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                const int d = (x - 6) * (x - 6) + (y - 6) * (y - 6);
                if (d <= 30) Put(s, x, y, d >= 20 ? Rgb(20, 20, 20) : colour);
            }
        a.frames.push_back(std::move(s));
    }
    return a;
}

// The place names over the world map's markers, one frame per map of the world.
GosAnim PlaceLabels(int first, int count) {
    GosAnim a;
    a.width = 96;
    a.height = 16;
    for (int n = first; n < first + count; ++n) {
        Surface s = BlankSprite(a.width, a.height);
        platform::DeviceContext dc(s);
        dc.SelectFont(platform::FontFace::Game);
        dc.SetTextColour(Rgb(255, 250, 220));
        dc.TextOut(2, 2, g_aMapInfo[n].szPlaceName);
        a.frames.push_back(std::move(s));
    }
    return a;
}

// The minimap well outside map mode: a plain carved panel.
GosAnim MiniMapPanel() {
    GosAnim a;
    a.width = 128;
    a.height = 128;
    Surface s = BlankSprite(a.width, a.height);
    FillGradient(s, {0, 0, 128, 128}, Rgb(60, 50, 40), Rgb(30, 25, 20));
    FrameRect(s, {0, 0, 128, 128}, Rgb(150, 120, 70));
    FrameRect(s, {6, 6, 122, 122}, Rgb(100, 80, 50));
    a.frames.push_back(std::move(s));
    return a;
}

using AnimMaker = std::function<GosAnim(int)>;

struct SpriteSet {
    const char* name;
    int capacity;
    AnimMaker make;
};

GosAnim IconSet(int i) {
    switch (i) {
    case 0: return PortraitFrame();
    case 1: return PortraitBackgrounds();
    case 2: return PortraitFaces();
    case 3: return MenuButtonBacks();
    case 4: return MenuButtonIcons();
    case 5: return TabMarkers();
    case 6: return ListArrows();
    case 9: return PlusButtons();
    case 7: return WindowFramePieces();
    case 22: return ScrollArrows();
    case 24: return TalkFaces();
    case 8: return EmptyGauges();
    case 10: return PointsBadge();
    case 15: return SelectionMarker();
    case 11: return DigitFrames();
    case 12: return SunFrames();
    case 13: return WorldMarkers();
    case 14: return HeroDots();
    case 17: return Shapes(i, 64, 32, 26);       // map titles, surface world
    case 18: return Shapes(i, 64, 32, 22);       // map titles, underworld
    case 19: return PlaceLabels(0, kFirstUnderworldMap);
    case 20: return PlaceLabels(kFirstUnderworldMap, kMapCount - kFirstUnderworldMap);
    case 21: return MiniMapPanel();
    case 26: return Cursor();
    case 27: return Shapes(i, 128, 128, 26);     // minimaps, surface world
    case 28: return Shapes(i, 128, 128, 22);     // minimaps, underworld
    case 29: return Shapes(i, 200, 64, 2);
    case 30:
    case 31: return Shapes(i, 176, 24, 2);       // hot-bar frame halves
    default: return Shapes(i, 32, 32, 3);
    }
}

GosAnim MenuIcon(int i) {
    static const char* const kText[13] = {"싱글 플레이", "멀티 플레이", "옵션",    "나가기",    "새 게임",
                                          "불러오기",    "나가기",      "저장하기", "불러오기",  "소리 조절",
                                          "끝내기",      "게임으로",    "제작진"};
    if (i == 12) return Button(96, 32, 3, kText[i]);
    return Button(208, 60, 8, kText[i]);
}

void WriteSet(const SpriteSet& set) {
    std::vector<GosAnim> animations;
    for (int i = 0; i < set.capacity; ++i) animations.push_back(set.make(i));
    const std::string base = std::string("img/") + set.name;
    WriteFile(base + ".gos", EncodeGosFile(animations, set.capacity, platform::PixelLayout::Rgb565));
    WriteFile(base + "0.gos", EncodeGosFile(animations, set.capacity, platform::PixelLayout::Rgb555));
}

}  // namespace

void WriteSprites() {
    WriteHeroSprites();
    const SpriteSet kSets[] = {
        {"arms", 20,
         [](int i) {
             if (IsArmsIconSet(i)) return ArmsIconSet(i);
             if (i == 0) return BodyPictures();
             if (i >= 12 && i <= 15) return ArmOverlay(i);
             return Shapes(i, 32, 48, 16);
         }},
        {"item", 23, ItemSet},
        {"icon1", 32, IconSet},
        {"menuicon", 13, MenuIcon},
        {"arrow", 4, ArrowPicture},
        {"mgc-eff", 43, MagicEffect},
        {"fly-a1", 16, FireballFlight},
        {"fly-f1", 16, FireStrikeFlight},
        {"fly-c1", 16, SpiritBallFlight},
        {"fly-g", 16, OrbFlight},
        {"fly-s1", 16, BoltFlight},
        {"back", 70, DecorationPicture},
        {"sprite", 70, ObjectPicture},
        {"blood", 18, BloodSplash},
        {"story", 47, StoryAnimation},
    };
    for (const SpriteSet& set : kSets) WriteSet(set);
}

}  // namespace data
