#pragma once
// The decoder's picture scalers and sound converters, kept from one video to
// the next: making a scaler costs more than decoding a small video (as does a
// converter that changes the rate, which builds a filter), and videos of a few
// kinds may follow each other, so the few used last are kept.
#include <cstdint>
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

    // Appends this decoded sound converted to this rate, as interleaved 16-bit
    // samples; sound that cannot be converted is left out. Its converter
    // carries its state from one frame of a video to the next; a damaged
    // stream may change its sound on the way and get another.
    void AppendSound(AVFrame& sound, int rate, std::vector<int16_t>& out);

    // A new video: each kept sound converter starts afresh at its next use, so
    // that nothing of the last video's sound comes out in the new one.
    void StartVideo();

private:
    struct Scaler;
    struct Resampler;

    // The converter from this decoded sound to this rate, or null where none
    // can be made.
    SwrContext* ResamplerFor(AVFrame& sound, int rate);

    int pictureWidth_;
    int pictureHeight_;
    int soundChannels_;
    std::vector<std::unique_ptr<Scaler>> scalers_;  // the most recently used first
    std::vector<std::unique_ptr<Resampler>> resamplers_;
};

}  // namespace movrel
