/*
 * Converts a sound's samples in one pass, inside a single buffer that SDL widens and narrows in
 * place, and returns that buffer cut down to the converted bytes.
 */
#include "platform/PcmConversion.h"

#include <SDL.h>

#include <algorithm>
#include <new>

namespace platform {

DeviceFormat MixerFormatAsked() { return {44100, AUDIO_S16SYS, 2}; }

std::optional<std::vector<uint8_t>> ConvertPcm(const PcmFormat& from, std::span<const uint8_t> samples,
                                               const DeviceFormat& to) {
    SDL_AudioCVT cvt;
    // 8-bit samples are read as unsigned; any other depth is taken as signed 16-bit little-endian.
    const SDL_AudioFormat source = from.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    // SDL counts rates and lengths in int.
    if (from.samplesPerSecond > uint32_t(SDL_MAX_SINT32) ||
        SDL_BuildAudioCVT(&cvt, source, Uint8(from.channels), int(from.samplesPerSecond), to.sampleFormat,
                          Uint8(to.channels), to.rate) < 0)
        return std::nullopt;
    // Dividing the limit avoids an overflow in the product and keeps the int casts below in range:
    // with len_mult 8, up to 32 MiB of samples pass.
    if (samples.size() > kMaxConversionBytes / size_t(cvt.len_mult)) return std::nullopt;
    try {
        std::vector<uint8_t> out(samples.size() * size_t(cvt.len_mult));
        std::copy(samples.begin(), samples.end(), out.begin());
        // When the formats already match, the copy is the result.
        if (cvt.needed) {
            cvt.buf = out.data();
            cvt.len = int(samples.size());
            if (SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
            out.resize(size_t(cvt.len_cvt));
        } else {
            out.resize(samples.size());
        }
        // The conversion needs room for its widest step; the sound keeps only its result.
        out.shrink_to_fit();
        return out;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace platform
