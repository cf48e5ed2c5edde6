/*
 * Turns the bytes of a sound file into a format and a view of its samples. ParseWav checks the
 * twelve-byte header, then moves one reader forward through the chunks: FindChunk stops it at the
 * format, whose fields are checked, and then at the samples. The search never goes back, so
 * samples stored ahead of the format are not found. The result points into the caller's bytes,
 * which must outlive it.
 */
#include "engine/WavFile.h"

#include <algorithm>
#include <cstring>

#include "platform/ByteReader.h"

namespace {

constexpr uint16_t kFormatPcm = 1;

bool IsTag(std::span<const uint8_t> tag, const char* name) {
    return tag.size() == 4 && std::memcmp(tag.data(), name, 4) == 0;
}

// Moves the reader to the body of the next chunk with this tag and gives its
// size, capped at what remains; chunks are padded to an even size.
bool FindChunk(platform::ByteReader& in, const char* name, size_t& size) {
    while (in.Remaining() >= 8) {
        const auto tag = in.Bytes(4);
        const uint32_t declared = in.U32();
        const size_t held = std::min<size_t>(declared, in.Remaining());
        if (IsTag(tag, name)) {
            size = held;
            return true;
        }
        if (!in.Skip(held)) return false;
        // A 5-byte chunk takes 6 bytes; without this skip the next tag would be read one byte
        // early. A missing pad at the very end is accepted.
        if (declared % 2 && in.Remaining()) in.Skip(1);
    }
    return false;
}

}  // namespace

std::optional<WavSound> ParseWav(std::span<const uint8_t> file) {
    if (file.size() > kMaxWavFileBytes) return std::nullopt;
    platform::ByteReader head(file);
    const auto riff = head.Bytes(4);
    const uint32_t riffSize = head.U32();
    const auto wave = head.Bytes(4);
    // The RIFF size counts the WAVE tag, so a value under 4 would make the subtraction below wrap.
    if (!head.ok() || !IsTag(riff, "RIFF") || !IsTag(wave, "WAVE") || riffSize < 4) return std::nullopt;
    // The chunks of the RIFF form, as far as the file holds them.
    platform::ByteReader in = head.Slice(12, std::min<size_t>(riffSize - 4, file.size() - 12));

    size_t formatSize = 0;
    if (!FindChunk(in, "fmt ", formatSize) || formatSize < 16) return std::nullopt;
    platform::ByteReader fmt = in.Slice(in.Position(), formatSize);
    const uint16_t tag = fmt.U16();
    WavSound sound;
    sound.format.channels = fmt.U16();
    sound.format.samplesPerSecond = fmt.U32();
    fmt.U32();  // bytes per second: derived, not trusted
    const uint16_t blockAlign = fmt.U16();
    sound.format.bitsPerSample = fmt.U16();
    if (!fmt.ok() || tag != kFormatPcm) return std::nullopt;
    if (sound.format.channels != 1 && sound.format.channels != 2) return std::nullopt;
    if (sound.format.bitsPerSample != 8 && sound.format.bitsPerSample != 16) return std::nullopt;
    // 16-bit stereo gives 2 * 16 / 8 = 4. Passing this check also makes blockAlign nonzero, which
    // the remainder taken below needs.
    if (blockAlign != sound.format.channels * sound.format.bitsPerSample / 8) return std::nullopt;
    if (sound.format.samplesPerSecond < kMinWavRate || sound.format.samplesPerSecond > kMaxWavRate)
        return std::nullopt;
    if (!in.Skip(formatSize) || (formatSize % 2 && in.Remaining() && !in.Skip(1))) return std::nullopt;

    size_t dataSize = 0;
    if (!FindChunk(in, "data", dataSize)) return std::nullopt;
    // Drops a partial last frame: 1003 bytes at 4 per frame become 1000.
    dataSize -= dataSize % blockAlign;
    if (dataSize == 0) return std::nullopt;
    sound.samples = in.All().subspan(in.Position(), dataSize);
    return sound;
}
