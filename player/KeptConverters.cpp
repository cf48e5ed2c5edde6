#include "KeptConverters.h"

#include <algorithm>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace movrel {
namespace {

// Enough for the kinds of picture and sound that the game's videos, the
// player's tests and the fuzz target's seeds bring.
constexpr size_t kKept = 8;

// The kept converter that fits, moved to the front; null when none does.
template <typename Converter, typename Fits>
Converter* FindKept(std::vector<std::unique_ptr<Converter>>& kept, Fits fits) {
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& c) { return fits(*c); });
    if (found == kept.end()) return nullptr;
    std::rotate(kept.begin(), found, found + 1);
    return kept.front().get();
}

// Keeps a new converter in front; the least recently used one goes when too many are kept.
template <typename Converter>
Converter* Keep(std::vector<std::unique_ptr<Converter>>& kept, std::unique_ptr<Converter> converter) {
    if (kept.size() == kKept) kept.pop_back();
    kept.insert(kept.begin(), std::move(converter));
    return kept.front().get();
}

}  // namespace

// It keeps what it was made for itself: FFmpeg's own cache
// (sws_getCachedContext) made a new one for every picture of these videos.
struct KeptConverters::Scaler {
    SwsContext* context = nullptr;  // null where these pictures cannot be scaled
    int width = 0;
    int height = 0;
    int format = AV_PIX_FMT_NONE;

    ~Scaler() { sws_freeContext(context); }
    bool Fits(const AVFrame& f) const { return f.width == width && f.height == height && f.format == format; }
};

struct KeptConverters::Resampler {
    SwrContext* context = nullptr;  // null where this sound cannot be converted
    AVChannelLayout layout{};
    int format = -1;
    int rate = 0;
    int outRate = 0;
    bool started = false;  // has converted sound of the open video

    ~Resampler() {
        swr_free(&context);
        av_channel_layout_uninit(&layout);
    }
    bool Fits(const AVFrame& f, int to) const {
        return f.format == format && f.sample_rate == rate && to == outRate &&
               av_channel_layout_compare(&layout, &f.ch_layout) == 0;
    }
};

KeptConverters::KeptConverters(int pictureWidth, int pictureHeight, int soundChannels)
    : pictureWidth_(pictureWidth), pictureHeight_(pictureHeight), soundChannels_(soundChannels) {}
KeptConverters::~KeptConverters() = default;

// A refusal is kept as well: the same sizes and formats fail the same way, and
// a damaged file brings them with every picture or sound packet, each attempt
// costing as much as making a converter.
SwsContext* KeptConverters::ScalerFor(const AVFrame& picture) {
    if (Scaler* kept = FindKept(scalers_, [&](const Scaler& s) { return s.Fits(picture); })) return kept->context;
    auto scaler = std::make_unique<Scaler>();
    scaler->context = sws_getContext(picture.width, picture.height, AVPixelFormat(picture.format), pictureWidth_,
                                     pictureHeight_, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    scaler->width = picture.width;
    scaler->height = picture.height;
    scaler->format = picture.format;
    return Keep(scalers_, std::move(scaler))->context;
}

SwrContext* KeptConverters::ResamplerFor(AVFrame& sound, int rate) {
    Resampler* resampler = FindKept(resamplers_, [&](const Resampler& r) { return r.Fits(sound, rate); });
    if (!resampler) {
        auto made = std::make_unique<Resampler>();
        if (av_channel_layout_copy(&made->layout, &sound.ch_layout) < 0) return nullptr;
        AVChannelLayout out;
        av_channel_layout_default(&out, soundChannels_);
        if (swr_alloc_set_opts2(&made->context, &out, AV_SAMPLE_FMT_S16, rate, &sound.ch_layout,
                                AVSampleFormat(sound.format), sound.sample_rate, 0, nullptr) < 0)
            swr_free(&made->context);
        made->format = sound.format;
        made->rate = sound.sample_rate;
        made->outRate = rate;
        resampler = Keep(resamplers_, std::move(made));
    }
    // Starting again keeps a filter, which is the costly part, and drops the
    // samples held back from the last video.
    if (resampler->context && !resampler->started && swr_init(resampler->context) < 0) swr_free(&resampler->context);
    resampler->started = true;
    return resampler->context;
}

void KeptConverters::AppendSound(AVFrame& sound, int rate, std::vector<int16_t>& out) {
    if (sound.nb_samples <= 0 || sound.ch_layout.nb_channels <= 0) return;
    SwrContext* converter = ResamplerFor(sound, rate);
    if (!converter) return;
    const int room = swr_get_out_samples(converter, sound.nb_samples);
    if (room <= 0) return;
    const size_t start = out.size();
    out.resize(start + size_t(room) * size_t(soundChannels_));
    uint8_t* planes[] = {reinterpret_cast<uint8_t*>(out.data() + start)};
    const int made =
        swr_convert(converter, planes, room, const_cast<const uint8_t**>(sound.extended_data), sound.nb_samples);
    out.resize(start + size_t(made > 0 ? made : 0) * size_t(soundChannels_));
}

void KeptConverters::StartVideo() {
    for (auto& resampler : resamplers_) resampler->started = false;
}

}  // namespace movrel
