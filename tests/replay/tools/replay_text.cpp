// Draws one line of text as the game draws it, for the replays to compare a
// shot's text with: the game font (or, with "default" last, the default one
// that the dialogs' statics use), the given colour and place, on a black
// 640x480 screen in the given pixel layout, written as a PNG.
//   replay_text OUT.png 565|555 X Y R G B TEXT [default]
// TEXT is UTF-8; the game draws CP949, so it is converted first.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Cp949.h"
#include "platform/DeviceContext.h"
#include "platform/Png.h"
#include "platform/Surface.h"

int main(int argc, char** argv) {
    const bool defaultFace = argc == 10 && std::string(argv[9]) == "default";
    if (argc != 9 && !defaultFace) {
        std::fprintf(stderr, "usage: %s OUT.png 565|555 X Y R G B TEXT [default]\n", argv[0]);
        return 2;
    }
    const std::string layoutName = argv[2];
    if (layoutName != "565" && layoutName != "555") {
        std::fprintf(stderr, "replay_text: pixel layout %s is neither 565 nor 555\n", argv[2]);
        return 2;
    }
    const auto layout = layoutName == "565" ? platform::PixelLayout::Rgb565 : platform::PixelLayout::Rgb555;
    platform::Surface screen(640, 480, layout);
    screen.Fill(0);
    platform::DeviceContext dc(screen);
    dc.SelectFont(defaultFace ? platform::FontFace::Default : platform::FontFace::Game);
    dc.SetTextColour(platform::Rgb(uint8_t(std::atoi(argv[5])), uint8_t(std::atoi(argv[6])), uint8_t(std::atoi(argv[7]))));
    dc.TextOut(std::atoi(argv[3]), std::atoi(argv[4]), platform::Utf8ToCp949(argv[8]));
    if (!platform::WritePng(argv[1], screen)) {
        std::fprintf(stderr, "replay_text: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
