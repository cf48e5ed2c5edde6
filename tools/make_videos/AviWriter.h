#pragma once
// Writes small AVI files in the codecs of the period (Microsoft Video 1,
// Cinepak or Motion JPEG pictures; PCM or Microsoft ADPCM sound) through
// FFmpeg's libraries.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace videos {

enum class PictureCodec { MsVideo1, Cinepak, Mjpeg };
enum class SoundCodec { Pcm16, Pcm8, MsAdpcm };

struct AviFormat {
    int width = 320;   // a multiple of 4 (Video 1 codes 4x4 blocks)
    int height = 240;  // a multiple of 4
    int framesPerSecond = 15;
    int frameCount = 30;
    int sampleRate = 22050;  // mono
    double toneHz = 440.0;   // 0: a video without a sound stream
    PictureCodec pictureCodec = PictureCodec::MsVideo1;
    SoundCodec soundCodec = SoundCodec::Pcm16;
};

// Fills one picture as rows of RGB triples, width * height * 3 bytes.
using PaintFrame = std::function<void(int frameIndex, std::vector<uint8_t>& rgb)>;

bool WriteAvi(const std::filesystem::path& file, const AviFormat& format, const PaintFrame& paint);

}  // namespace videos
