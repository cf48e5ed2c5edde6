#pragma once
// Small AVI files for the player's tests, written by the data set's own writer.
#include <cstdint>
#include <filesystem>

#include "AviWriter.h"

namespace movrel::test {

// The red of the left half of picture i, five steps of Video 1's 5-bit colour
// from the last one (smaller changes may be skipped by the encoder); the right
// half is always kRightBlue.
inline uint8_t LeftRed(int frame) { return uint8_t((5 * frame + 1) % 32 * 8); }
inline constexpr uint8_t kRightBlue = 200;

inline videos::AviFormat TestFormat(int frames, videos::PictureCodec picture = videos::PictureCodec::MsVideo1,
                                videos::SoundCodec sound = videos::SoundCodec::Pcm16) {
    videos::AviFormat format;
    format.frameCount = frames;
    format.framesPerSecond = 10;
    format.pictureCodec = picture;
    format.soundCodec = sound;
    return format;
}

inline bool WriteTestVideo(const std::filesystem::path& file, const videos::AviFormat& format) {
    return videos::WriteAvi(file, format, [&](int frame, std::vector<uint8_t>& rgb) {
        for (int y = 0; y < format.height; ++y)
            for (int x = 0; x < format.width; ++x) {
                uint8_t* p = &rgb[(size_t(y) * size_t(format.width) + size_t(x)) * 3];
                const bool left = x < format.width / 2;
                p[0] = left ? LeftRed(frame) : 0;
                p[1] = 0;
                p[2] = left ? 0 : kRightBlue;
            }
    });
}

}  // namespace movrel::test
