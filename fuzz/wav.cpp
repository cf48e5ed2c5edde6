// The WAV reader on arbitrary bytes; a sound it accepts is played through the
// headless audio device, as the sound manager would.
#include <cstddef>
#include <cstdint>

#include "engine/WavFile.h"
#include "platform/Audio.h"
#include "platform/Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = (platform::StartHeadless(), platform::OpenSoundOutput());
    const auto sound = ParseWav(std::span<const uint8_t>(data, size));
    if (!sound || !started) return 0;
    const size_t frame = size_t(sound->format.channels) * (sound->format.bitsPerSample / 8);
    if (sound->samples.empty() || sound->samples.size() % frame) __builtin_trap();
    const platform::SoundBuffer buffer = platform::CreateSoundBuffer(sound->format, sound->samples);
    platform::PlaySoundBuffer(buffer, false, 0);
    platform::ReleaseSoundBuffer(buffer);
    platform::ClearRecordedAudio();
    return 0;
}
