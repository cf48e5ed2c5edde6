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

}  // namespace

void WritePictures() { WriteTitle(); }

}  // namespace data
