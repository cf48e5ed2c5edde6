#include "VideoDecoder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include "KeptConverters.h"
#include "StreamInput.h"

namespace movrel {

struct VideoDecoder::State {
    std::unique_ptr<std::istream> bytes;  // read by input, so it goes last
    AVIOContext* input = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoStream = -1;
    int audioStream = -1;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    bool endOfFile = false;
    double frameDuration = 1.0 / 15;
    int soundRate = 0;
    double lastTime = -1;

    ~State() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&audio);
        avcodec_free_context(&video);
        avformat_close_input(&format);
        CloseStreamInput(input);
    }
};

namespace {

// The largest picture decoded: as many pixels as the player's screen holds,
// four times the game's own videos. A damaged header's size (65,535 lines) would
// have each picture take megabytes and far longer than its time to decode and
// scale, where the player shows it at 320x240 anyway.
constexpr int64_t kLargestPicture = 640 * 480;

// The sound rates played. Outside them lies no real sound but a damaged
// header, whose converter would build a filter for seconds or swell the sound
// past memory.
constexpr int kLowestSoundRate = 1000;
constexpr int kHighestSoundRate = 192000;

bool IsSoundRate(int rate) { return rate >= kLowestSoundRate && rate <= kHighestSoundRate; }

AVCodecContext* OpenDecoder(AVFormatContext* format, int stream) {
    const AVCodecParameters* parameters = format->streams[stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context) return nullptr;
    context->max_pixels = kLargestPicture;
    if (avcodec_parameters_to_context(context, parameters) < 0 || avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

// FFmpeg's own notes on a damaged file, a line for every broken packet, would
// flood the terminal: they show only when OMBREL_FFMPEG_LOG is set.
void ShowFfmpegLogIfAsked() {
    const char* asked = std::getenv("OMBREL_FFMPEG_LOG");
    av_log_set_level(asked && *asked ? AV_LOG_WARNING : AV_LOG_QUIET);
}

double ToSeconds(int64_t ts, AVRational base) { return double(ts) * av_q2d(base); }

// The longest pause between two pictures that a time stamp may ask for.
constexpr double kLongestGap = 5.0;

}  // namespace

VideoDecoder::VideoDecoder(int width, int height)
    : width_(width),
      height_(height),
      converters_(std::make_unique<KeptConverters>(width, height, kSoundChannels)) {}
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::IsOpen() const { return state_ != nullptr; }

void VideoDecoder::Close() { state_.reset(); }

double VideoDecoder::FrameDuration() const { return state_ ? state_->frameDuration : 0; }

int VideoDecoder::SoundRate() const { return state_ ? state_->soundRate : 0; }

bool VideoDecoder::Open(const std::filesystem::path& file) {
    return Open(std::make_unique<std::ifstream>(file, std::ios::binary));  // one that cannot be read holds no video
}

bool VideoDecoder::Open(std::unique_ptr<std::istream> bytes) {
    Close();
    ShowFfmpegLogIfAsked();
    auto s = std::make_unique<State>();
    s->bytes = std::move(bytes);
    s->input = OpenStreamInput(*s->bytes);
    s->format = avformat_alloc_context();
    if (!s->input || !s->format) return false;
    s->format->pb = s->input;
    // The game's videos are AVI files, as the Video for Windows player they were
    // made for read them: only FFmpeg's AVI reader sees the file, not the
    // hundreds of other formats it would otherwise try. An AVI header names
    // every stream with its codec, size and rate, so no picture has to be
    // decoded ahead to find them.
    if (avformat_open_input(&s->format, nullptr, av_find_input_format("avi"), nullptr) < 0) return false;
    s->videoStream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (s->videoStream < 0) return false;
    s->video = OpenDecoder(s->format, s->videoStream);
    if (!s->video) return false;
    s->audioStream = av_find_best_stream(s->format, AVMEDIA_TYPE_AUDIO, -1, s->videoStream, nullptr, 0);
    if (s->audioStream >= 0) {
        s->audio = OpenDecoder(s->format, s->audioStream);
        if (s->audio && IsSoundRate(s->audio->sample_rate)) {
            s->soundRate = s->audio->sample_rate;
        } else {
            avcodec_free_context(&s->audio);
            s->audioStream = -1;
        }
    }
    const AVStream* stream = s->format->streams[s->videoStream];
    const AVRational rate = stream->avg_frame_rate;
    if (rate.num > 0 && rate.den > 0 && av_q2d(rate) >= 1 && av_q2d(rate) <= 120) s->frameDuration = 1 / av_q2d(rate);
    s->packet = av_packet_alloc();
    s->frame = av_frame_alloc();
    if (!s->packet || !s->frame) return false;
    state_ = std::move(s);
    converters_->StartVideo();
    return true;
}

namespace {

// Decodes a sound packet, or with nullptr what the decoder still holds at the
// end, and appends its sound at the video's sound rate. Only a damaged stream
// changes its rate on the way, so a frame is rarely resampled; a frame at no
// real rate is left out.
void DecodeSound(VideoDecoder::State& s, KeptConverters& converters, const AVPacket* packet,
                 std::vector<int16_t>& sound) {
    if (avcodec_send_packet(s.audio, packet) < 0) return;  // a damaged packet: skip it
    while (avcodec_receive_frame(s.audio, s.frame) == 0) {
        if (IsSoundRate(s.frame->sample_rate)) converters.AppendSound(*s.frame, s.soundRate, sound);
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
            SwsContext* scaler = f->width > 0 && f->height > 0 ? converters_->ScalerFor(*f) : nullptr;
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
            if (s.audio) DecodeSound(s, *converters_, nullptr, sound);
            continue;
        }
        if (s.packet->stream_index == s.videoStream) {
            avcodec_send_packet(s.video, s.packet);  // a damaged packet is skipped
        } else if (s.packet->stream_index == s.audioStream) {
            DecodeSound(s, *converters_, s.packet, sound);
        }
        av_packet_unref(s.packet);
    }
}

}  // namespace movrel
