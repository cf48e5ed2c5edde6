#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KeptConverters.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

namespace movrel {
namespace {

// 0.1 s of a 440 Hz tone, 16-bit mono at 8,000 Hz.
struct ToneFrame {
    AVFrame* frame = av_frame_alloc();

    ToneFrame() {
        frame->format = AV_SAMPLE_FMT_S16;
        frame->sample_rate = 8000;
        frame->nb_samples = 800;
        av_channel_layout_default(&frame->ch_layout, 1);
        av_frame_get_buffer(frame, 0);
        auto* samples = reinterpret_cast<int16_t*>(frame->data[0]);
        for (int i = 0; i < frame->nb_samples; ++i) samples[i] = int16_t(8000 * std::sin(i * 2 * M_PI * 440 / 8000));
    }
    ~ToneFrame() { av_frame_free(&frame); }
};

// The tone resampled to 22,050 Hz stereo by the converter kept for it.
std::vector<int16_t> Convert(KeptConverters& converters, AVFrame& frame) {
    std::vector<int16_t> out;
    converters.AppendSound(frame, 22050, out);
    return out;
}

// A resampler holds samples back for its filter. A new video starts it afresh,
// so that none of the last video's sound comes out at the start of the next.
TEST(KeptConverters, ANewVideoResamplesAsAFreshConverterDoes) {
    ToneFrame tone;
    KeptConverters fresh(320, 240, 2);
    fresh.StartVideo();
    const std::vector<int16_t> expected = Convert(fresh, *tone.frame);
    ASSERT_FALSE(expected.empty());

    KeptConverters kept(320, 240, 2);
    for (int video = 0; video < 3; ++video) {
        kept.StartVideo();
        EXPECT_EQ(Convert(kept, *tone.frame), expected) << video;
    }
}

}  // namespace
}  // namespace movrel
