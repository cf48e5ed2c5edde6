#include <cstdint>
#include <vector>

#include "tools/data/GosEncoder.h"
#include "tools/data/HeroLooks.h"
#include "tools/data/Writers.h"

namespace data {
using platform::Rgb;
using platform::Surface;

namespace {

// Stars over the front screens' night, in the top `height` rows.
void Stars(Surface& s, int count, int height) {
    for (int i = 0; i < count; ++i) {
        const int x = (i * 397) % 640, y = (i * 151) % height;
        FillRect(s, {x, y, x + 1 + i % 2, y + 1 + i % 2}, Rgb(230, 230, 255));
    }
}

// The game's name in English at `y`, in Korean at `koreanY`.
void GameName(Surface& s, int y, int koreanY) {
    Label(s, 266, y, "OMBREL OF NIRA", Rgb(255, 230, 160));
    Label(s, 284, koreanY, "니라의 옴브렐", Rgb(255, 255, 255));
}

// The start-up title: a dusk sky over dark hills, the game's name and a frame,
// with the bottom strip left dark for the loading line.
void WriteTitle() {
    platform::Surface s(640, 480, platform::PixelLayout::Rgb565);
    FillGradient(s, {0, 0, 640, 300}, Rgb(20, 24, 70), Rgb(170, 90, 60));
    FillGradient(s, {0, 300, 640, 420}, Rgb(30, 50, 30), Rgb(10, 20, 10));
    FillRect(s, {0, 420, 640, 480}, Rgb(0, 0, 0));
    for (int x = 0; x < 640; ++x) {
        const int ridge = 300 - int(40 * (1 + ((x * 7) % 97) / 97.0) * ((x / 80) % 2 ? 0.6 : 1.0));
        FillRect(s, {x, ridge, x + 1, 300}, Rgb(25, 40, 28));
    }
    FrameRect(s, {200, 120, 440, 200}, Rgb(230, 200, 120));
    GameName(s, 140, 166);
    WriteFile("img/title-01.bmp", EncodeBmp24(s));
}

// The title menu's background: a night sky over a castle on a hill, the
// game's name at the top, and room in the middle column for the buttons.
void WriteMenu() {
    platform::Surface s(640, 480, platform::PixelLayout::Rgb565);
    FillGradient(s, {0, 0, 640, 330}, Rgb(5, 8, 30), Rgb(40, 50, 110));
    FillGradient(s, {0, 330, 640, 480}, Rgb(20, 35, 25), Rgb(5, 10, 8));
    Stars(s, 90, 300);
    FillRect(s, {40, 230, 150, 340}, Rgb(30, 30, 45));
    for (int x = 40; x < 150; x += 20) FillRect(s, {x, 218, x + 10, 230}, Rgb(30, 30, 45));
    FillRect(s, {80, 260, 100, 290}, Rgb(240, 200, 90));
    FillRect(s, {500, 250, 600, 340}, Rgb(30, 30, 45));
    FillRect(s, {540, 200, 560, 250}, Rgb(30, 30, 45));
    FillRect(s, {520, 280, 535, 300}, Rgb(240, 200, 90));
    FrameRect(s, {190, 150, 450, 460}, Rgb(120, 100, 60));
    GameName(s, 40, 70);
    WriteFile("img/menu1.bmp", EncodeBmp24(s));
}

// The new-hero dialog's background: the menu's night over a stone floor,
// and the three heroes, drawn as on the map at twice the size, standing over
// the dialog's three radio buttons (at x 90, 170 and 250, y 260).
void WriteNewHeroMenu() {
    platform::Surface s(640, 480, platform::PixelLayout::Rgb565);
    FillGradient(s, {0, 0, 640, 300}, Rgb(10, 12, 40), Rgb(50, 45, 100));
    FillGradient(s, {0, 300, 640, 480}, Rgb(40, 36, 34), Rgb(12, 10, 10));
    Stars(s, 60, 150);
    FillRect(s, {60, 120, 300, 290}, Rgb(24, 22, 46));
    FrameRect(s, {60, 120, 300, 290}, Rgb(150, 120, 70));
    constexpr int kScale = 2, kFeetY = 250, kCentres[3] = {98, 178, 258};
    for (int kind = 1; kind <= 3; ++kind) {
        const StandingHero hero = HeroStanding(kind, kScale);
        const int left = kCentres[kind - 1] - hero.feetX, top = kFeetY - hero.feetY;
        for (int y = 0; y < hero.picture.Height(); ++y)
            for (int x = 0; x < hero.picture.Width(); ++x) {
                const uint16_t pixel = hero.picture.Row(y)[x];
                const int px = left + x, py = top + y;
                if (pixel != kSpriteKey && px > 60 && px < 299 && py > 120 && py < 289) s.Row(py)[px] = pixel;
            }
    }
    FillRect(s, {330, 180, 520, 260}, Rgb(24, 22, 46));
    FrameRect(s, {330, 180, 520, 260}, Rgb(150, 120, 70));
    WriteFile("img/menu2.bmp", EncodeBmp24(s));
}

// The play screen's frame: carved wood around the 448x448 map view, the side
// panel with the clock and minimap well and the party panel's recess, and the
// menu bar's strip along the bottom. A 256-colour picture: a brown ramp, a
// slate ramp and a few accents.
void WritePlayFrame() {
    constexpr int kWidth = 640, kHeight = 480;
    enum : uint8_t { kBlack = 0, kWood = 1, kSlate = 65, kGold = 130, kShadow = 131 };  // ramps of 64
    std::vector<uint8_t> palette(768, 0);
    auto setColour = [&](int index, int r, int g, int b) {
        palette[size_t(index) * 3] = uint8_t(r);
        palette[size_t(index) * 3 + 1] = uint8_t(g);
        palette[size_t(index) * 3 + 2] = uint8_t(b);
    };
    for (int i = 0; i < 64; ++i) {
        setColour(kWood + i, 40 + i * 2, 24 + i * 3 / 2, 12 + i);
        setColour(kSlate + i, 20 + i, 24 + i, 34 + i * 3 / 2);
    }
    setColour(kGold, 220, 180, 90);
    setColour(kShadow, 12, 8, 6);

    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight, kBlack);
    auto fill = [&](int x0, int y0, int x1, int y1, auto colourAt) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) pixels[size_t(y) * kWidth + x] = uint8_t(colourAt(x, y));
    };
    auto solid = [](uint8_t c) { return [c](int, int) { return c; }; };
    auto frame = [&](int x0, int y0, int x1, int y1, uint8_t light, uint8_t dark) {
        fill(x0, y0, x1, y0 + 1, solid(dark));
        fill(x0, y0, x0 + 1, y1, solid(dark));
        fill(x0, y1 - 1, x1, y1, solid(light));
        fill(x1 - 1, y0, x1, y1, solid(light));
    };
    // Wood grain: the ramp follows a slow wave across the rows.
    fill(0, 0, kWidth, kHeight, [](int x, int y) { return kWood + 20 + ((x / 3 + (y * 7) % 23) % 24); });
    fill(464, 0, kWidth, kHeight, [](int x, int y) { return kSlate + 10 + (y * 30 / kHeight) + (x % 7 == 0 ? 6 : 0); });
    fill(16, 16, 464, 464, solid(kBlack));  // the map view
    frame(14, 14, 466, 466, kGold, kShadow);
    frame(12, 12, 468, 468, kWood + 60, kShadow);
    fill(488, 12, 616, 35, solid(kSlate + 4));  // the clock's title strip
    frame(487, 11, 617, 36, kSlate + 50, kShadow);
    fill(488, 35, 616, 163, solid(kBlack));  // the minimap well
    frame(486, 33, 618, 165, kGold, kShadow);
    fill(480, 180, 620, 470, solid(kSlate + 6));  // the party panel's recess
    frame(478, 178, 622, 472, kSlate + 55, kShadow);
    fill(40, 468, 440, 478, solid(kWood + 8));  // the menu bar's strip
    frame(38, 466, 442, 480, kGold, kShadow);
    WriteFile("img/pan01-4.pcx", EncodePcx(kWidth, kHeight, pixels, palette));
}

// The background of the inventory and character view, shown in the map view's
// 448x448: a dark panel for the character above the inventory bar's well
// (screen (49,272)-(432,456), the view starting at (16,16)).
void WriteInventoryPicture() {
    Surface s(448, 448, platform::PixelLayout::Rgb565);
    FillGradient(s, {0, 0, 448, 448}, Rgb(70, 55, 40), Rgb(40, 30, 22));
    FrameRect(s, {4, 4, 444, 444}, Rgb(160, 130, 80));
    FillGradient(s, {12, 12, 436, 244}, Rgb(50, 42, 34), Rgb(30, 25, 20));
    FrameRect(s, {12, 12, 436, 244}, Rgb(120, 95, 60));
    FillRect(s, {33, 256, 416, 440}, Rgb(22, 18, 14));
    FrameRect(s, {31, 254, 418, 442}, Rgb(180, 150, 90));

    // The status sheet's labels beside the values the character window writes
    // (picture = screen - 16), the experience bar's well and the rings' boxes.
    const uint32_t label = Rgb(200, 180, 130), rule = Rgb(120, 95, 60);
    struct Text {
        int x, y;
        const char* text;
    };
    static const Text kLabels[] = {
        {150, 14, "이름"},   {320, 14, "무게"},   {196, 43, "레벨"},   {334, 43, "경험치"},
        {164, 98, "능력치"}, {250, 98, "기본"},   {180, 124, "체력"},  {180, 150, "근력"},
        {180, 176, "마력"},  {180, 202, "민첩"},  {180, 228, "지능"},  {344, 98, "생명"},
        {403, 98, "/"},      {344, 124, "공격력"}, {344, 150, "방어력"}, {344, 176, "기술"},
        {344, 202, "속도"},  {410, 202, "/"},     {344, 228, "마나"},  {403, 228, "/"},
    };
    for (const Text& t : kLabels) Label(s, t.x, t.y, t.text, label);
    FillRect(s, {162, 32, 436, 33}, rule);
    FillRect(s, {162, 90, 436, 91}, rule);
    FillRect(s, {335, 63, 427, 67}, Rgb(15, 12, 10));
    FrameRect(s, {334, 62, 428, 68}, rule);
    FrameRect(s, {8, 192, 38, 222}, rule);
    FrameRect(s, {112, 192, 142, 222}, rule);

    // The inventory bar's tab buttons and scroll arrows, unlit.
    const uint32_t button = Rgb(90, 70, 45), edge = Rgb(170, 140, 90);
    for (const platform::Rect& r : {platform::Rect{422, 254, 443, 317}, platform::Rect{422, 382, 443, 445}}) {
        FillRect(s, r, button);
        FrameRect(s, r, edge);
    }
    Label(s, 429, 260, "A", edge);
    Label(s, 429, 388, "S", edge);
    for (int forward = 0; forward < 2; ++forward) {
        const int left = forward ? 422 : 4;
        FillRect(s, {left, 328, left + 21, 371}, button);
        for (int col = 0; col < 12; ++col) {
            const int x = forward ? left + 4 + col : left + 16 - col, half = 12 - col;
            FillRect(s, {x, 349 - half, x + 1, 349 + half}, edge);
        }
    }
    WriteFile("img/PAN07.bmp", EncodeBmp24(s));
}

}  // namespace

void WritePictures() {
    WriteTitle();
    WriteMenu();
    WriteNewHeroMenu();
    WritePlayFrame();
    WriteInventoryPicture();
}

}  // namespace data
