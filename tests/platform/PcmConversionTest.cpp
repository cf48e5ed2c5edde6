#include <gtest/gtest.h>

#include <vector>

#include "platform/PcmConversion.h"

namespace {

using platform::ConvertPcm;
using platform::PcmFormat;

const platform::DeviceFormat kMixer = platform::MixerFormatAsked();
constexpr size_t kMixerFrame = 4;  // 16-bit stereo

TEST(PcmConversion, GivesTheMixersRateAndFrames) {
    const struct { const char* what; PcmFormat from; size_t samplesBytes; } cases[] = {
        {"8-bit mono at 1000 Hz", {1, 1000, 8}, 1000},
        {"16-bit mono at 22050 Hz", {1, 22050, 16}, 44100},
        {"8-bit stereo at 192000 Hz", {2, 192000, 8}, 384000},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> samples(c.samplesBytes, 0);  // one second
        const auto out = ConvertPcm(c.from, samples, kMixer);
        ASSERT_TRUE(out) << c.what;
        EXPECT_EQ(out->size() % kMixerFrame, 0u) << c.what;
        EXPECT_NEAR(double(out->size() / kMixerFrame), 44100.0, 441.0) << c.what;
    }
    // The mixer's own format is kept as it is.
    const std::vector<uint8_t> same = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(ConvertPcm({2, 44100, 16}, same, kMixer), same);
}

// SDL converts in a buffer many times the samples: a rate of a few samples a
// second, or a long sound at a low one, is refused instead of taking gigabytes.
TEST(PcmConversion, RefusesWhatWouldNeedMoreThanItsBound) {
    const struct { const char* what; PcmFormat from; size_t samplesBytes; } cases[] = {
        {"1 Hz", {1, 1, 8}, 4096},
        {"8 Hz", {1, 8, 16}, 65536},
        {"35 minutes at 1000 Hz", {1, 1000, 8}, size_t(2) << 20},
        {"no rate", {1, 0, 8}, 16},
        {"a rate beyond SDL's int", {1, 0x80000000u, 8}, 16},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> samples(c.samplesBytes, 0x80);
        EXPECT_FALSE(ConvertPcm(c.from, samples, kMixer)) << c.what;
    }
}

}  // namespace
