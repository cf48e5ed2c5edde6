#pragma once
// The decoder's picture scalers and sound converters, kept from one video to
// the next: making a scaler costs more than decoding a small video (as does a
// converter that changes the rate, which builds a filter), and videos of a few
// kinds may follow each other, so the few used last are kept.
#include <memory>
#include <vector>

struct AVFrame;
struct SwsContext;
struct SwrContext;

namespace movrel {

class KeptConverters {
public:
    // Pictures come out at this size as 0xAARRGGBB; sound as interleaved
    // 16-bit samples of this many channels.
    KeptConverters(int pictureWidth, int pictureHeight, int soundChannels);
    ~KeptConverters();
    KeptConverters(const KeptConverters&) = delete;
    KeptConverters& operator=(const KeptConverters&) = delete;

    // The scaler from this decoded picture, or null where none can be made.
    SwsContext* ScalerFor(const AVFrame& picture);

    // The converter from this decoded sound to this rate, or null where none
    // can be made. It carries its state from one frame of a video to the next;
    // a damaged stream may change its sound on the way and get another.
    SwrContext* ResamplerFor(AVFrame& sound, int rate);

    // A new video: each kept sound converter starts afresh at its next use, so
    // that nothing of the last video's sound comes out in the new one.
    void StartVideo();

private:
    struct Scaler;
    struct Resampler;

    int pictureWidth_;
    int pictureHeight_;
    int soundChannels_;
    std::vector<std::unique_ptr<Scaler>> scalers_;  // the most recently used first
    std::vector<std::unique_ptr<Resampler>> resamplers_;
};

}  // namespace movrel
