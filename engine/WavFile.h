#pragma once
// RIFF/WAVE files as the sound manager reads them: PCM, mono or stereo, 8 or 16
// bits. The samples stay in the caller's bytes.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/Audio.h"

struct WavSound {
    platform::PcmFormat format;
    std::span<const uint8_t> samples;  // whole sample frames
};

// The sound of a whole file, or nothing when it is not such a file. The chunk
// "fmt " (at least 16 bytes) comes first among the two, then "data"; a data
// chunk longer than the file keeps what the file holds.
std::optional<WavSound> ParseWav(std::span<const uint8_t> file);
