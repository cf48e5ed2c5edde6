#include <algorithm>

#include "tools/data/Writers.h"

namespace data {
using platform::Rgb;

namespace {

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
    Label(s, 266, 140, "OMBREL OF NIRA", Rgb(255, 230, 160));
    Label(s, 284, 166, "니라의 옴브렐", Rgb(255, 255, 255));
    WriteFile("img/title-01.bmp", EncodeBmp24(s));
}

// The title menu's background: a night sky over a castle on a hill, the
// game's name at the top, and room in the middle column for the buttons.
void WriteMenu() {
    platform::Surface s(640, 480, platform::PixelLayout::Rgb565);
    FillGradient(s, {0, 0, 640, 330}, Rgb(5, 8, 30), Rgb(40, 50, 110));
    FillGradient(s, {0, 330, 640, 480}, Rgb(20, 35, 25), Rgb(5, 10, 8));
    for (int i = 0; i < 90; ++i) {
        const int x = (i * 397) % 640, y = (i * 151) % 300;
        FillRect(s, {x, y, x + 1 + i % 2, y + 1 + i % 2}, Rgb(230, 230, 255));
    }
    FillRect(s, {40, 230, 150, 340}, Rgb(30, 30, 45));
    for (int x = 40; x < 150; x += 20) FillRect(s, {x, 218, x + 10, 230}, Rgb(30, 30, 45));
    FillRect(s, {80, 260, 100, 290}, Rgb(240, 200, 90));
    FillRect(s, {500, 250, 600, 340}, Rgb(30, 30, 45));
    FillRect(s, {540, 200, 560, 250}, Rgb(30, 30, 45));
    FillRect(s, {520, 280, 535, 300}, Rgb(240, 200, 90));
    FrameRect(s, {190, 150, 450, 460}, Rgb(120, 100, 60));
    Label(s, 266, 40, "OMBREL OF NIRA", Rgb(255, 230, 160));
    Label(s, 284, 70, "니라의 옴브렐", Rgb(255, 255, 255));
    WriteFile("img/menu1.bmp", EncodeBmp24(s));
}

// The play screen's frame, a 256-colour PCX: stone shaded from top to
// bottom around the black map view at (16,16)-(464,464) and the dark side
// panel at (480,16)-(624,464), both edged in gold.
void WritePlayFrame() {
    constexpr int kWidth = 640, kHeight = 480;
    constexpr uint8_t kBlack = 0, kStone = 1, kStoneShades = 32, kGold = 40, kInset = 41;
    std::vector<uint8_t> palette(768, 0);
    for (int i = 0; i < kStoneShades; ++i) {
        palette[size_t(kStone + i) * 3 + 0] = uint8_t(120 - i * 2);
        palette[size_t(kStone + i) * 3 + 1] = uint8_t(100 - i * 2);
        palette[size_t(kStone + i) * 3 + 2] = uint8_t(80 - i * 2);
    }
    const uint8_t gold[] = {230, 190, 90}, inset[] = {30, 24, 20};
    std::copy(gold, gold + 3, &palette[kGold * 3]);
    std::copy(inset, inset + 3, &palette[kInset * 3]);

    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight);
    auto fill = [&](int left, int top, int right, int bottom, uint8_t index) {
        for (int y = top; y < bottom; ++y)
            std::fill(&pixels[size_t(y) * kWidth + left], &pixels[size_t(y) * kWidth + right], index);
    };
    for (int y = 0; y < kHeight; ++y) fill(0, y, kWidth, y + 1, uint8_t(kStone + y * kStoneShades / kHeight));
    fill(14, 14, 466, 466, kGold);
    fill(16, 16, 464, 464, kBlack);
    fill(478, 14, 626, 466, kGold);
    fill(480, 16, 624, 464, kInset);
    WriteFile("img/pan01-4.pcx", EncodePcx(kWidth, kHeight, pixels, palette));
}

}  // namespace

void WritePictures() {
    WriteTitle();
    WriteMenu();
    WritePlayFrame();
}

}  // namespace data
