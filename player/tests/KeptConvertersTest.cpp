#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KeptConverters.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

namespace movrel {
namespace {

// 0.1 s of a 440 Hz tone, 16-bit at 8,000 Hz, mono unless asked otherwise.
struct ToneFrame {
    AVFrame* frame = av_frame_alloc();

    explicit ToneFrame(int channels = 1) {
        frame->format = AV_SAMPLE_FMT_S16;
        frame->sample_rate = 8000;
        frame->nb_samples = 800;
        av_channel_layout_default(&frame->ch_layout, channels);
        av_frame_get_buffer(frame, 0);
        auto* samples = reinterpret_cast<int16_t*>(frame->data[0]);
        for (int i = 0; i < frame->nb_samples * channels; ++i)
            samples[i] = int16_t(8000 * std::sin(i / channels * 2 * M_PI * 440 / 8000));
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

// What cannot be converted is left out each time it comes (the refusal is
// kept), and the converters of other kinds go on working beside it.
TEST(KeptConverters, LeavesOutWhatCannotBeConvertedAndConvertsTheRest) {
    KeptConverters converters(320, 240, 2);
    converters.StartVideo();
    ToneFrame tone;
    ToneFrame unmixable(34);  // channels in no known order: nothing says how to mix them to stereo
    AVFrame hardware{};       // a picture in the video card's memory, out of the scaler's reach
    hardware.width = 32;
    hardware.height = 24;
    hardware.format = AV_PIX_FMT_VAAPI;
    AVFrame plain = hardware;
    plain.format = AV_PIX_FMT_YUV420P;
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_TRUE(Convert(converters, *unmixable.frame).empty()) << attempt;
        EXPECT_FALSE(Convert(converters, *tone.frame).empty()) << attempt;
        EXPECT_EQ(converters.ScalerFor(hardware), nullptr) << attempt;
        EXPECT_NE(converters.ScalerFor(plain), nullptr) << attempt;
    }
}

}  // namespace
}  // namespace movrel
