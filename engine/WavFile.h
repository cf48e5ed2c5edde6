#pragma once
// RIFF/WAVE files as the sound manager reads them: PCM, mono or stereo, 8 or 16
// bits. The samples stay in the caller's bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/Audio.h"

struct WavSound {
    platform::PcmFormat format;
    std::span<const uint8_t> samples;  // whole sample frames
};

// What the game plays. A rate outside these bounds comes from a damaged header
// (the video player keeps the same ones); the sound device converts every sound
// to its own rate, where a few samples a second would grow into gigabytes.
constexpr uint32_t kMinWavRate = 1000;
constexpr uint32_t kMaxWavRate = 192000;
// Far beyond the few minutes of the longest voice.
constexpr size_t kMaxWavFileBytes = size_t(64) << 20;

// The sound of a whole file, or nothing when it is not such a file or exceeds
// the bounds above. The chunk "fmt " (at least 16 bytes) comes first among the
// two, then "data"; a data chunk longer than the file keeps what the file holds.
std::optional<WavSound> ParseWav(std::span<const uint8_t> file);
