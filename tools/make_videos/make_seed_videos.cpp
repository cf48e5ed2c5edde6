// Writes small videos, one for each picture and sound codec the player reads,
// as seeds of the player's decoder fuzz target: the game's own videos are too
// large for a fuzzer to try thousands a second. Usage: make_seed_videos FOLDER
#include <cstdio>
#include <string>

#include "AviWriter.h"

namespace {

struct SeedVideo {
    const char* name;
    videos::PictureCodec picture;
    videos::SoundCodec sound;
    double toneHz;  // 0: no sound stream
};

constexpr SeedVideo kSeeds[] = {
    {"video1-pcm16.avi", videos::PictureCodec::MsVideo1, videos::SoundCodec::Pcm16, 440.0},
    {"cinepak-pcm8.avi", videos::PictureCodec::Cinepak, videos::SoundCodec::Pcm8, 330.0},
    {"mjpeg-adpcm.avi", videos::PictureCodec::Mjpeg, videos::SoundCodec::MsAdpcm, 523.0},
    {"video1-silent.avi", videos::PictureCodec::MsVideo1, videos::SoundCodec::Pcm16, 0.0},
};

// A bar that moves one step a picture over a dark ground.
void Paint(const videos::AviFormat& format, int frame, std::vector<uint8_t>& rgb) {
    for (int y = 0; y < format.height; ++y)
        for (int x = 0; x < format.width; ++x) {
            uint8_t* p = &rgb[(size_t(y) * size_t(format.width) + size_t(x)) * 3];
            const bool bar = x / 4 == frame % (format.width / 4);
            p[0] = bar ? 240 : 16;
            p[1] = bar ? 200 : 32;
            p[2] = uint8_t(8 * y);
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seed_videos FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const SeedVideo& seed : kSeeds) {
        videos::AviFormat format;
        format.width = 32;
        format.height = 24;
        format.framesPerSecond = 10;
        format.frameCount = 4;
        format.sampleRate = 8000;
        format.toneHz = seed.toneHz;
        format.pictureCodec = seed.picture;
        format.soundCodec = seed.sound;
        const auto paint = [&](int frame, std::vector<uint8_t>& rgb) { Paint(format, frame, rgb); };
        if (!videos::WriteAvi(folder / seed.name, format, paint)) {
            std::fprintf(stderr, "make_seed_videos: cannot write %s\n", seed.name);
            return 1;
        }
    }
    return 0;
}
