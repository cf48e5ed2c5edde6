// The WAV reader on arbitrary bytes; a sound it accepts is converted to the
// mixer's format as the SDL device converts every buffer it makes (the
// headless device keeps the samples as they are).
#include <cstddef>
#include <cstdint>

#include "engine/WavFile.h"
#include "platform/PcmConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto sound = ParseWav(std::span<const uint8_t>(data, size));
    if (!sound) return 0;
    const size_t frame = size_t(sound->format.channels) * (sound->format.bitsPerSample / 8);
    if (sound->samples.empty() || sound->samples.size() % frame) __builtin_trap();
    const platform::DeviceFormat mixer = platform::MixerFormatAsked();
    const auto converted = platform::ConvertPcm(sound->format, sound->samples, mixer);
    // 16-bit samples: whole frames of the device.
    if (converted && converted->size() % (size_t(mixer.channels) * 2)) __builtin_trap();
    return 0;
}
