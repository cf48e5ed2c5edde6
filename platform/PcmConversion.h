#pragma once
// A sound's samples converted to the format a sound device plays, as the SDL
// device converts each buffer once when it is made.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/Audio.h"

namespace platform {

// A device's samples: its rate, SDL's sample format code and its channels.
struct DeviceFormat {
    int rate = 0;
    uint16_t sampleFormat = 0;
    int channels = 0;
};

// What the SDL device asks the mixer for (44,100 Hz, 16-bit stereo).
DeviceFormat MixerFormatAsked();

// SDL converts in a buffer of several times the samples (floats, two channels,
// the rate's ratio rounded up): at most this much, some six minutes of sound
// at any usual rate.
constexpr size_t kMaxConversionBytes = size_t(256) << 20;

// The samples in the device's format; nothing when SDL cannot convert them,
// when the conversion would need more than kMaxConversionBytes, or when its
// memory cannot be had.
std::optional<std::vector<uint8_t>> ConvertPcm(const PcmFormat& from, std::span<const uint8_t> samples,
                                               const DeviceFormat& to);

}  // namespace platform
