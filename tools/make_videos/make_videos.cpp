// Writes the game's four videos and the player's settings file into a data folder:
//   <data>/Ombrel/Img/dorvil.avi, quennet.avi, visual1.avi, visual2.avi
//   <data>/ombrel.reg, whose "Ombrel CD" value is ".\" (the data folder itself,
//   as the game runs there).
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "AviWriter.h"

namespace {

struct Rgb {
    uint8_t r, g, b;
};

// What tells one video from another: colours, stripes, a moving square, a tone.
struct VideoLook {
    const char* name;
    Rgb background;
    Rgb stripe;
    int stripeCount;
    Rgb square;
    double toneHz;
};

// Each channel value is a multiple of 8, so Video 1's cut to 5 bits a channel changes none of
// these colours.
constexpr std::array<VideoLook, 4> kVideos{{
    {"dorvil.avi", {0, 0, 96}, {0, 64, 160}, 3, {248, 216, 0}, 330.0},
    {"quennet.avi", {0, 96, 32}, {64, 160, 64}, 5, {248, 248, 248}, 440.0},
    {"visual1.avi", {96, 0, 0}, {160, 64, 0}, 7, {0, 200, 248}, 523.0},
    {"visual2.avi", {48, 0, 80}, {120, 64, 160}, 9, {248, 120, 160}, 660.0},
}};

// Fills columns x0 to x1 - 1 and rows y0 to y1 - 1. Nothing is clipped, so the caller must keep
// the rectangle inside the picture.
void Fill(std::vector<uint8_t>& rgb, int width, int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
}

void Paint(const VideoLook& look, const videos::AviFormat& format, int frame, std::vector<uint8_t>& rgb) {
    const int w = format.width, h = format.height;
    Fill(rgb, w, 0, 0, w, h, look.background);
    // The stripes alternate with background bands, one more of these than of stripes. Three
    // stripes in 240 rows give bands of 240 / 7 = 34 rows, with stripes from rows 34, 102 and 170;
    // the rows left over by the division stay background at the bottom.
    const int band = h / (2 * look.stripeCount + 1);
    for (int i = 0; i < look.stripeCount; ++i) Fill(rgb, w, 0, (2 * i + 1) * band, w, (2 * i + 2) * band, look.stripe);
    // The square crosses the picture once over the video's length.
    const int side = 48;
    // Multiplying first keeps the steps even: at 320 wide and 30 pictures x runs from 0 over 140
    // at picture 15 to 272, where the square touches the right edge. The max avoids a division by
    // zero for a single picture.
    const int x = (w - side) * frame / std::max(1, format.frameCount - 1);
    const int y = (h - side) / 2;
    Fill(rgb, w, x, y, x + side, y + side, look.square);
}

bool WriteSettings(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // The file holds a doubled backslash, the escape of registry files, which stands for the
    // single one in the value. Binary mode keeps the line ends as written.
    out << "; Where the video player finds the game's CD files.\n"
           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quennet Dorvil\\Ombrel]\n"
           "\"Ombrel CD\"=\".\\\\\"\n";
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_videos DATA_FOLDER\n");
        return 2;
    }
    const std::filesystem::path data = argv[1];
    const std::filesystem::path folder = data / "Ombrel" / "Img";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that already exists is not an error, so the tool can be run again over its own
    // output.
    if (ec) {
        std::fprintf(stderr, "make_videos: cannot create %s\n", folder.c_str());
        return 1;
    }
    for (const VideoLook& look : kVideos) {
        // Everything but the tone keeps its default: 320x240, 15 pictures a second, 30 pictures,
        // so two seconds of Video 1 with 16-bit PCM.
        videos::AviFormat format;
        format.toneHz = look.toneHz;
        const auto paint = [&](int frame, std::vector<uint8_t>& rgb) { Paint(look, format, frame, rgb); };
        if (!videos::WriteAvi(folder / look.name, format, paint)) {
            std::fprintf(stderr, "make_videos: cannot write %s\n", look.name);
            return 1;
        }
    }
    if (!WriteSettings(data / "ombrel.reg")) {
        std::fprintf(stderr, "make_videos: cannot write ombrel.reg\n");
        return 1;
    }
    return 0;
}
