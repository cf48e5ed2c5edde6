#include "VideoDecoder.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace movrel {

struct VideoDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoStream = -1;
    int audioStream = -1;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwrContext* resampler = nullptr;
    // What the resampler was made for; a damaged stream may change it.
    AVChannelLayout resamplerLayout{};
    int resamplerFormat = -1;
    int resamplerRate = 0;
    bool endOfFile = false;
    double frameDuration = 1.0 / 15;
    double lastTime = -1;

    ~State() {
        swr_free(&resampler);
        av_channel_layout_uninit(&resamplerLayout);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&audio);
        avcodec_free_context(&video);
        avformat_close_input(&format);
    }
};

namespace {

AVCodecContext* OpenDecoder(AVFormatContext* format, int stream) {
    const AVCodecParameters* parameters = format->streams[stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context) return nullptr;
    if (avcodec_parameters_to_context(context, parameters) < 0 || avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

double ToSeconds(int64_t ts, AVRational base) { return double(ts) * av_q2d(base); }

// The longest pause between two pictures that a time stamp may ask for.
constexpr double kLongestGap = 5.0;

}  // namespace

// The picture scaler outlives the video it was made for: the next video of the
// same size and format reuses it, as making one costs more than decoding a
// small video's pictures. It keeps what it was made for itself: FFmpeg's own
// cache (sws_getCachedContext) made a new one for every picture of these videos.
struct VideoDecoder::Scaler {
    SwsContext* context = nullptr;
    int sourceWidth = 0;
    int sourceHeight = 0;
    int sourceFormat = AV_PIX_FMT_NONE;

    ~Scaler() { sws_freeContext(context); }

    // The scaler from a picture of this size and format, or null where none can be made.
    SwsContext* For(int width, int height, int format, int outWidth, int outHeight) {
        if (context && width == sourceWidth && height == sourceHeight && format == sourceFormat) return context;
        sws_freeContext(context);
        context = sws_getContext(width, height, AVPixelFormat(format), outWidth, outHeight, AV_PIX_FMT_RGB32,
                                 SWS_BILINEAR, nullptr, nullptr, nullptr);
        sourceWidth = width;
        sourceHeight = height;
        sourceFormat = format;
        return context;
    }
};

VideoDecoder::VideoDecoder(int width, int height)
    : width_(width), height_(height), scaler_(std::make_unique<Scaler>()) {}
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::IsOpen() const { return state_ != nullptr; }

void VideoDecoder::Close() { state_.reset(); }

double VideoDecoder::FrameDuration() const { return state_ ? state_->frameDuration : 0; }

bool VideoDecoder::Open(const std::filesystem::path& file) {
    Close();
    av_log_set_level(AV_LOG_ERROR);  // FFmpeg's notes on guessed formats are no news to a player
    auto s = std::make_unique<State>();
    if (avformat_open_input(&s->format, file.c_str(), nullptr, nullptr) < 0) return false;
    if (avformat_find_stream_info(s->format, nullptr) < 0) return false;
    s->videoStream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (s->videoStream < 0) return false;
    s->video = OpenDecoder(s->format, s->videoStream);
    if (!s->video) return false;
    s->audioStream = av_find_best_stream(s->format, AVMEDIA_TYPE_AUDIO, -1, s->videoStream, nullptr, 0);
    if (s->audioStream >= 0) {
        s->audio = OpenDecoder(s->format, s->audioStream);
        if (!s->audio) s->audioStream = -1;
    }
    const AVStream* stream = s->format->streams[s->videoStream];
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    if (rate.num > 0 && rate.den > 0 && av_q2d(rate) >= 1 && av_q2d(rate) <= 120) s->frameDuration = 1 / av_q2d(rate);
    s->packet = av_packet_alloc();
    s->frame = av_frame_alloc();
    if (!s->packet || !s->frame) return false;
    state_ = std::move(s);
    return true;
}

namespace {

// Converts the decoded sound frame and appends it; a frame that cannot be
// converted is left out.
void AppendSound(VideoDecoder::State& s, std::vector<int16_t>& sound) {
    AVFrame* f = s.frame;
    if (f->nb_samples <= 0 || f->sample_rate <= 0 || f->ch_layout.nb_channels <= 0) return;
    if (!s.resampler || s.resamplerFormat != f->format || s.resamplerRate != f->sample_rate ||
        av_channel_layout_compare(&s.resamplerLayout, &f->ch_layout) != 0) {
        swr_free(&s.resampler);
        AVChannelLayout stereo;
        av_channel_layout_default(&stereo, VideoDecoder::kSoundChannels);
        if (swr_alloc_set_opts2(&s.resampler, &stereo, AV_SAMPLE_FMT_S16, VideoDecoder::kSoundRate, &f->ch_layout,
                                AVSampleFormat(f->format), f->sample_rate, 0, nullptr) < 0 ||
            swr_init(s.resampler) < 0) {
            swr_free(&s.resampler);
            return;
        }
        av_channel_layout_uninit(&s.resamplerLayout);
        av_channel_layout_copy(&s.resamplerLayout, &f->ch_layout);
        s.resamplerFormat = f->format;
        s.resamplerRate = f->sample_rate;
    }
    const int room = swr_get_out_samples(s.resampler, f->nb_samples);
    if (room <= 0) return;
    const size_t start = sound.size();
    sound.resize(start + size_t(room) * VideoDecoder::kSoundChannels);
    uint8_t* out[] = {reinterpret_cast<uint8_t*>(sound.data() + start)};
    const int made = swr_convert(s.resampler, out, room, const_cast<const uint8_t**>(f->extended_data), f->nb_samples);
    sound.resize(start + size_t(made > 0 ? made : 0) * VideoDecoder::kSoundChannels);
}

// Decodes a sound packet, or with nullptr what the decoder still holds at the end.
void DecodeSound(VideoDecoder::State& s, const AVPacket* packet, std::vector<int16_t>& sound) {
    if (avcodec_send_packet(s.audio, packet) < 0) return;  // a damaged packet: skip it
    while (avcodec_receive_frame(s.audio, s.frame) == 0) {
        AppendSound(s, sound);
        av_frame_unref(s.frame);
    }
}

}  // namespace

bool VideoDecoder::NextPicture(Picture& picture, std::vector<int16_t>& sound) {
    if (!state_) return false;
    State& s = *state_;
    for (;;) {
        const int got = avcodec_receive_frame(s.video, s.frame);
        if (got == 0) {
            const AVFrame* f = s.frame;
            const double next = s.lastTime < 0 ? 0 : s.lastTime + s.frameDuration;
            double time = f->best_effort_timestamp != AV_NOPTS_VALUE
                              ? ToSeconds(f->best_effort_timestamp, s.format->streams[s.videoStream]->time_base)
                              : next;
            // The game waits for the player: a damaged time stamp far ahead must
            // not keep the picture from coming.
            if (!(time <= next + kLongestGap)) time = next;
            SwsContext* scaler = f->width > 0 && f->height > 0
                                     ? scaler_->For(f->width, f->height, f->format, width_, height_)
                                     : nullptr;
            if (!scaler) {
                av_frame_unref(s.frame);
                continue;
            }
            picture.pixels.resize(size_t(width_) * size_t(height_));
            uint8_t* out[] = {reinterpret_cast<uint8_t*>(picture.pixels.data())};
            const int outStride[] = {width_ * 4};
            sws_scale(scaler, f->data, f->linesize, 0, f->height, out, outStride);
            av_frame_unref(s.frame);
            // Pictures keep their order even where a damaged file's times do not.
            picture.time = std::max(time, s.lastTime + 1e-6);
            s.lastTime = picture.time;
            return true;
        }
        // Else the decoder wants more input, or a picture failed and is skipped.
        if (got == AVERROR_EOF || s.endOfFile) return false;

        const int read = av_read_frame(s.format, s.packet);
        if (read < 0) {
            // The end, or a damage past which nothing can be read: drain the decoder.
            s.endOfFile = true;
            avcodec_send_packet(s.video, nullptr);
            if (s.audio) DecodeSound(s, nullptr, sound);
            continue;
        }
        if (s.packet->stream_index == s.videoStream) {
            avcodec_send_packet(s.video, s.packet);  // a damaged packet is skipped
        } else if (s.packet->stream_index == s.audioStream) {
            DecodeSound(s, s.packet, sound);
        }
        av_packet_unref(s.packet);
    }
}

}  // namespace movrel
