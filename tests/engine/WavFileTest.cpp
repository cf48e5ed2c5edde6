#include <gtest/gtest.h>

#include <vector>

#include "engine/WavFile.h"

namespace {

// 8-bit mono at 22050 samples a second with four samples: RIFF header, a
// 16-byte "fmt " chunk at 12, the "data" chunk at 36, the samples at 44.
const std::vector<uint8_t> kMinimal = {
    'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E',
    'f', 'm', 't', ' ', 16, 0, 0, 0,
    1, 0,                     // PCM
    1, 0,                     // mono
    0x22, 0x56, 0, 0,         // 22050 samples a second
    0x22, 0x56, 0, 0,         // bytes a second
    1, 0,                     // block size
    8, 0,                     // bits a sample
    'd', 'a', 't', 'a', 4, 0, 0, 0,
    0x80, 0xFF, 0x00, 0x7F,
};

TEST(WavFile, ReadsTheFormatAndTheSamples) {
    const auto sound = ParseWav(kMinimal);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->format.channels, 1);
    EXPECT_EQ(sound->format.samplesPerSecond, 22050u);
    EXPECT_EQ(sound->format.bitsPerSample, 8);
    EXPECT_EQ(std::vector<uint8_t>(sound->samples.begin(), sound->samples.end()),
              (std::vector<uint8_t>{0x80, 0xFF, 0x00, 0x7F}));
}

TEST(WavFile, SkipsOtherChunksAndCapsTheDataAtTheFile) {
    // A "LIST" chunk of odd size (padded) before "fmt "; 16-bit stereo; the data
    // chunk claims 64 bytes but the file holds 6, of which one whole frame of 4.
    const std::vector<uint8_t> file = {
        'R', 'I', 'F', 'F', 0xFF, 0xFF, 0, 0, 'W', 'A', 'V', 'E',
        'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0,
        'f', 'm', 't', ' ', 18, 0, 0, 0, 1, 0, 2, 0, 0x44, 0xAC, 0, 0, 0x10, 0xB1, 2, 0, 4, 0, 16, 0, 0, 0,
        'd', 'a', 't', 'a', 64, 0, 0, 0, 1, 2, 3, 4, 5, 6,
    };
    const auto sound = ParseWav(file);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->format.channels, 2);
    EXPECT_EQ(sound->format.samplesPerSecond, 44100u);
    EXPECT_EQ(sound->format.bitsPerSample, 16);
    EXPECT_EQ(std::vector<uint8_t>(sound->samples.begin(), sound->samples.end()), (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(WavFile, RefusesWhatIsNotPlainPcm) {
    const struct { const char* name; size_t offset; std::vector<uint8_t> bytes; } cases[] = {
        {"not RIFF", 0, {'R', 'I', 'F', 'X'}},
        {"not WAVE", 8, {'A', 'V', 'I', ' '}},
        {"RIFF size below the form", 4, {3, 0, 0, 0}},
        {"float samples", 20, {3, 0}},
        {"compressed", 20, {2, 0}},
        {"no channels", 22, {0, 0}},
        {"three channels", 22, {3, 0}},
        {"no sample rate", 24, {0, 0, 0, 0}},
        {"block size not one frame", 32, {2, 0}},
        {"24 bits", 34, {24, 0}},
        {"fmt chunk of 14 bytes", 16, {14, 0, 0, 0}},
        {"no fmt chunk", 12, {'f', 'm', 't', 'x'}},
        {"no data chunk", 36, {'d', 'a', 't', 'x'}},
        {"empty data", 40, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> file = kMinimal;
        std::copy(c.bytes.begin(), c.bytes.end(), file.begin() + std::ptrdiff_t(c.offset));
        EXPECT_FALSE(ParseWav(file)) << c.name;
    }
}

// A mono 8-bit file at this rate with this many samples.
std::vector<uint8_t> Mono8(uint32_t rate, uint32_t samples) {
    std::vector<uint8_t> file = kMinimal;
    auto putU32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    file.resize(44 + samples, 0x80);
    putU32(4, uint32_t(file.size() - 8));
    putU32(24, rate);
    putU32(28, rate);
    putU32(40, samples);
    return file;
}

// The sound device converts every sound to its own rate: a rate from a damaged
// header would grow there into gigabytes.
TEST(WavFile, TakesRatesFromAThousandTo192000AndFilesUpTo64MiB) {
    const struct { const char* name; uint32_t rate, samples; bool taken; } cases[] = {
        {"1 Hz", 1, 4, false},
        {"8 Hz", 8, 4, false},
        {"999 Hz", 999, 4, false},
        {"1000 Hz", 1000, 4, true},
        {"192000 Hz", 192000, 4, true},
        {"192001 Hz", 192001, 4, false},
        {"4 GHz", 0xFFFFFFFF, 4, false},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseWav(Mono8(c.rate, c.samples)).has_value(), c.taken) << c.name;
    // A file beyond 64 MiB is refused whatever it holds.
    EXPECT_TRUE(ParseWav(Mono8(192000, uint32_t(kMaxWavFileBytes - 44))));
    EXPECT_FALSE(ParseWav(Mono8(192000, uint32_t(kMaxWavFileBytes - 43))));
}

TEST(WavFile, RefusesTruncatedFilesAndDataBeforeFormat) {
    for (size_t size : {0, 11, 12, 30, 43}) {
        const std::vector<uint8_t> file(kMinimal.begin(), kMinimal.begin() + std::ptrdiff_t(size));
        EXPECT_FALSE(ParseWav(file)) << size;
    }
    // The RIFF form ends before the data chunk although the file goes on.
    std::vector<uint8_t> shortForm = kMinimal;
    shortForm[4] = 28;
    EXPECT_FALSE(ParseWav(shortForm));
    // "data" before "fmt ": the format must come first.
    std::vector<uint8_t> swapped(kMinimal.begin(), kMinimal.begin() + 12);
    swapped.insert(swapped.end(), kMinimal.begin() + 36, kMinimal.end());
    swapped.insert(swapped.end(), kMinimal.begin() + 12, kMinimal.begin() + 36);
    EXPECT_FALSE(ParseWav(swapped));
}

}  // namespace
