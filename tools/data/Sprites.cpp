// The sprite sets of the data set, in both pixel layouts: simple drawn frames
// whose shape and colour tell the animations apart and whose marks tell the
// frames apart, with the sizes and counts the drawing code expects.
#include <cmath>
#include <functional>
#include <string>

#include "tools/data/GosEncoder.h"
#include "tools/data/ItemSprites.h"
#include "tools/data/SpriteSets.h"
#include "tools/data/Writers.h"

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

// A prerendered story text row.
GosAnim StoryRow(int index) {
    GosAnim a;
    a.width = 512;
    a.height = 16;
    Surface s = BlankSprite(a.width, a.height);
    Label(s, 0, 2, "이야기 " + std::to_string(index + 1) + " - 니라의 옴브렐", Rgb(230, 220, 190));
    a.frames.push_back(std::move(s));
    return a;
}

// Window-frame pieces of 32x32. Frames 12 to 22 are the quest journal's
// border (12-15 the corners top-left, top-right, bottom-left, bottom-right,
// 16 and 18 the top and bottom edges, 20 and 22 the left and right edges): a
// carved band along the outer sides, open inside. The other frames are plain
// shapes.
GosAnim WindowFramePieces() {
    constexpr int kAnimation = 7, kFrames = 24, kBand = 7;
    GosAnim a = Shapes(kAnimation, 32, 32, kFrames);
    struct Sides {
        int frame;
        bool top, bottom, left, right;
    };
    const Sides pieces[] = {
        {12, true, false, true, false}, {13, true, false, false, true}, {14, false, true, true, false},
        {15, false, true, false, true}, {16, true, false, false, false}, {18, false, true, false, false},
        {20, false, false, true, false}, {22, false, false, false, true},
    };
    for (const Sides& p : pieces) {
        Surface s = BlankSprite(32, 32);
        auto band = [&](int x0, int y0, int x1, int y1) {
            Box(s, x0, y0, x1, y1, Rgb(150, 110, 50));
            Box(s, x0 + 1, y0 + 1, x1 - 1, y1 - 1, Rgb(210, 170, 90));
        };
        if (p.top) band(0, 0, 32, kBand);
        if (p.bottom) band(0, 32 - kBand, 32, 32);
        if (p.left) band(0, 0, kBand, 32);
        if (p.right) band(32 - kBand, 0, 32, 32);
        if ((p.top || p.bottom) && (p.left || p.right)) {  // a stud on each corner
            const int cx = p.left ? 3 : 28, cy = p.top ? 3 : 28;
            Box(s, cx - 3, cy - 3, cx + 4, cy + 4, Rgb(250, 230, 150));
        }
        a.frames[size_t(p.frame)] = std::move(s);
    }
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
    case 7: return WindowFramePieces();
    case 11: return DigitFrames();
    case 17: return Shapes(i, 64, 32, 26);       // map titles, surface world
    case 18: return Shapes(i, 64, 32, 22);       // map titles, underworld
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
         [](int i) { return IsArmsIconSet(i) ? ArmsIconSet(i) : i == 0 ? Shapes(i, 96, 160, 4) : Shapes(i, 32, 48, 16); }},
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
        {"story", 47, StoryRow},
    };
    for (const SpriteSet& set : kSets) WriteSet(set);
}

}  // namespace data
