#pragma once
// Writes small AVI files in the codecs of the period (Microsoft Video 1 pictures,
// 16-bit PCM sound) through FFmpeg's libraries.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace videos {

struct AviSpec {
    int width = 320;   // a multiple of 4 (Video 1 codes 4x4 blocks)
    int height = 240;  // a multiple of 4
    int framesPerSecond = 15;
    int frameCount = 30;
    int sampleRate = 22050;  // mono 16-bit PCM
    double toneHz = 440.0;   // 0: a video without a sound stream
};

// Fills one picture as rows of RGB triples, width * height * 3 bytes.
using PaintFrame = std::function<void(int frameIndex, std::vector<uint8_t>& rgb)>;

bool WriteAvi(const std::filesystem::path& file, const AviSpec& spec, const PaintFrame& paint);

}  // namespace videos
