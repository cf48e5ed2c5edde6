/*
 * Encodes painted pictures and an optional sine tone into one AVI file through FFmpeg's encoders
 * and muxer. WriteAvi opens the encoders and their streams first, then the file and its header,
 * because the muxer needs every stream before the header. For each picture WritePicture paints,
 * converts and encodes a frame, and ToneWriter then brings the sound up to the same moment. At the
 * end both encoders are flushed and the trailer is written. The first failure ends the work with
 * false, and a file already opened then stays behind incomplete.
 */
#include "AviWriter.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

namespace videos {
namespace {

struct CodecDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;

// The output file and its muxer; the trailer is written only by Finish.
class AviOutput {
public:
    // Runs on every early return of WriteAvi as well. The file handle is closed first, since
    // freeing the context does not close it and would lose the pointer to it.
    ~AviOutput() {
        if (!context_) return;
        if (context_->pb) avio_closep(&context_->pb);
        avformat_free_context(context_);
    }
    bool Create(const std::filesystem::path& file) {
        if (avformat_alloc_output_context2(&context_, nullptr, "avi", file.c_str()) < 0) return false;
        context_->flags |= AVFMT_FLAG_BITEXACT;  // no library version in the file
        return true;
    }
    AVFormatContext* get() const { return context_; }

private:
    AVFormatContext* context_ = nullptr;
};

// The codec context is owned here, but the AVStream belongs to the output context and is freed
// with it, so it must not be used after AviOutput is gone.
struct Stream {
    CodecPtr codec;
    AVStream* stream = nullptr;
};

// Opens the encoder and gives the muxer a stream for it. The flags must be set before
// avcodec_open2, and the parameters copied after it, because opening fills in values such as the
// extra data and the frame size. The result is assigned only when everything succeeded.
bool AddStream(AVFormatContext* out, CodecPtr codec, Stream& result) {
    if (out->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    codec->flags |= AV_CODEC_FLAG_BITEXACT;
    if (avcodec_open2(codec.get(), codec->codec, nullptr) < 0) return false;
    AVStream* stream = avformat_new_stream(out, nullptr);
    if (!stream || avcodec_parameters_from_context(stream->codecpar, codec.get()) < 0) return false;
    // This is only a wish: the muxer may choose another time base when the header is written,
    // which is why Encode rescales each packet.
    stream->time_base = codec->time_base;
    result.codec = std::move(codec);
    result.stream = stream;
    return true;
}

AVCodecID PictureCodecId(PictureCodec codec) {
    switch (codec) {
    case PictureCodec::Cinepak: return AV_CODEC_ID_CINEPAK;
    case PictureCodec::Mjpeg: return AV_CODEC_ID_MJPEG;
    case PictureCodec::MsVideo1: break;
    }
    return AV_CODEC_ID_MSVIDEO1;
}

AVCodecID SoundCodecId(SoundCodec codec) {
    switch (codec) {
    case SoundCodec::Pcm8: return AV_CODEC_ID_PCM_U8;
    case SoundCodec::MsAdpcm: return AV_CODEC_ID_ADPCM_MS;
    case SoundCodec::Pcm16: break;
    }
    return AV_CODEC_ID_PCM_S16LE;
}

bool OpenVideoStream(AVFormatContext* out, const AviFormat& format, Stream& result) {
    const AVCodec* encoder = avcodec_find_encoder(PictureCodecId(format.pictureCodec));
    if (!encoder || !encoder->pix_fmts) return false;
    CodecPtr codec(avcodec_alloc_context3(encoder));
    if (!codec) return false;
    codec->width = format.width;
    codec->height = format.height;
    // The encoder's first listed format is taken, and WritePicture later chooses its conversion by
    // it.
    codec->pix_fmt = encoder->pix_fmts[0];
    codec->time_base = {1, format.framesPerSecond};
    codec->framerate = {format.framesPerSecond, 1};
    codec->keyint_min = format.framesPerSecond;  // a key frame each second
    codec->gop_size = format.framesPerSecond;
    if (format.pictureCodec == PictureCodec::Mjpeg) {
        // The flag makes the encoder work at a fixed quality instead of a bit rate. The quality is
        // given in lambda units, 118 to a quantiser step, so quantiser 2 becomes 236.
        codec->flags |= AV_CODEC_FLAG_QSCALE;
        codec->global_quality = FF_QP2LAMBDA * 2;  // fine quantisers: small pictures, few artefacts
    }
    return AddStream(out, std::move(codec), result);
}

bool OpenAudioStream(AVFormatContext* out, const AviFormat& format, Stream& result) {
    const AVCodec* encoder = avcodec_find_encoder(SoundCodecId(format.soundCodec));
    if (!encoder) return false;
    CodecPtr codec(avcodec_alloc_context3(encoder));
    if (!codec) return false;
    // ToneWriter::WriteFrame knows just these two sample layouts, so a codec that needs another
    // one has to be added there too.
    codec->sample_fmt = format.soundCodec == SoundCodec::Pcm8 ? AV_SAMPLE_FMT_U8 : AV_SAMPLE_FMT_S16;
    codec->sample_rate = format.sampleRate;
    av_channel_layout_default(&codec->ch_layout, 1);
    // One tick is one sample, so a sound frame's pts is simply the number of samples before it.
    codec->time_base = {1, format.sampleRate};
    return AddStream(out, std::move(codec), result);
}

// Sends one frame (or the flush, for nullptr) and writes every packet it yields.
bool Encode(AVFormatContext* out, Stream& s, AVFrame* frame) {
    if (avcodec_send_frame(s.codec.get(), frame) < 0) return false;
    PacketPtr packet(av_packet_alloc());
    if (!packet) return false;
    for (;;) {
        const int got = avcodec_receive_packet(s.codec.get(), packet.get());
        // Both codes are normal ends: EAGAIN means the encoder wants another frame first, EOF that
        // a flush has handed out its last packet.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
        if (got < 0) return false;
        // The packet is timed in encoder ticks, and the muxer expects ticks of the stream. The
        // write below takes the packet's data over and leaves it blank, so the same packet can
        // serve the next turn.
        av_packet_rescale_ts(packet.get(), s.codec->time_base, s.stream->time_base);
        packet->stream_index = s.stream->index;
        if (av_interleaved_write_frame(out, packet.get()) < 0) return false;
    }
}

// Drops the low 3 bits of each channel and packs red highest. For example (255, 128, 8) becomes
// 31, 16 and 1, that is 0x7E01.
uint16_t ToRgb555(uint8_t r, uint8_t g, uint8_t b) {
    return uint16_t(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

// Video 1's pixels are cut to 5 bits a channel here, without the dithering a
// scaler may add, so that flat areas stay flat.
void CopyAsRgb555(const std::vector<uint8_t>& rgb, const AviFormat& format, AVFrame* frame) {
    for (int y = 0; y < format.height; ++y) {
        // A frame row may be padded beyond width * 2 bytes, so each row starts from linesize,
        // while the source rows are packed.
        uint8_t* row = frame->data[0] + ptrdiff_t(y) * frame->linesize[0];
        const uint8_t* src = rgb.data() + size_t(y) * size_t(format.width) * 3;
        for (int x = 0; x < format.width; ++x, src += 3) {
            const uint16_t pixel = ToRgb555(src[0], src[1], src[2]);
            // The low byte goes first, as the format is little-endian on any host: 0x7E01 is
            // stored as 01 7E.
            row[2 * x] = uint8_t(pixel & 0xFF);
            row[2 * x + 1] = uint8_t(pixel >> 8);
        }
    }
}

// Source and target have the same size, so the scaler changes just the pixel format.
bool Convert(const std::vector<uint8_t>& rgb, const AviFormat& format, AVFrame* frame) {
    SwsContext* scaler = sws_getContext(format.width, format.height, AV_PIX_FMT_RGB24, format.width, format.height,
                                        AVPixelFormat(frame->format), SWS_POINT, nullptr, nullptr, nullptr);
    if (!scaler) return false;
    const uint8_t* src[] = {rgb.data()};
    const int srcStride[] = {format.width * 3};
    sws_scale(scaler, src, srcStride, 0, format.height, frame->data, frame->linesize);
    sws_freeContext(scaler);
    return true;
}

bool WritePicture(AVFormatContext* out, Stream& video, const AviFormat& format, const PaintFrame& paint, int index,
                  std::vector<uint8_t>& rgb) {
    // A new frame is made for each picture, because the encoder may still hold a reference to the
    // one before.
    FramePtr frame(av_frame_alloc());
    if (!frame) return false;
    frame->format = video.codec->pix_fmt;
    frame->width = format.width;
    frame->height = format.height;
    if (av_frame_get_buffer(frame.get(), 0) < 0) return false;
    // The buffer is shared by all pictures to save allocations. It is cleared to black each time,
    // so pixels that paint leaves alone do not show the previous picture.
    rgb.assign(size_t(format.width) * size_t(format.height) * 3, 0);
    paint(index, rgb);
    if (frame->format == AV_PIX_FMT_RGB555LE)
        CopyAsRgb555(rgb, format, frame.get());
    else if (!Convert(rgb, format, frame.get()))
        return false;
    // The encoder's time base is one picture, so the index is the time.
    frame->pts = index;
    return Encode(out, video, frame.get());
}

// The tone, cut into the frames the sound encoder takes: any length for PCM,
// exactly its frame size for ADPCM (the last one padded with silence).
class ToneWriter {
public:
    // Keeps references to all three arguments, which must outlive it. It is also constructed for a
    // silent video, when the audio codec is null, so the codec may be touched only from WriteUntil
    // on.
    ToneWriter(AVFormatContext* out, Stream& audio, const AviFormat& format) : out_(out), audio_(audio), format_(format) {}

    // Adds the tone up to sample `until` and writes the frames that are full.
    bool WriteUntil(int64_t until, bool last) {
        // The time comes from the running sample number and not from the call, so the sine goes on
        // without a jump from one picture to the next.
        for (; generated_ < until; ++generated_) {
            const double t = double(generated_) / format_.sampleRate;
            pending_.push_back(int16_t(std::lround(8000.0 * std::sin(2.0 * std::numbers::pi * format_.toneHz * t))));
        }
        // PCM encoders report a frame size of 0, and then all pending samples form one frame. With
        // nothing pending the size stays 0, and the checks below keep it out of the modulo and the
        // loop.
        const size_t frameSize = audio_.codec->frame_size > 0 ? size_t(audio_.codec->frame_size) : pending_.size();
        if (last && frameSize > 0 && pending_.size() % frameSize)
            pending_.resize(pending_.size() + frameSize - pending_.size() % frameSize, 0);
        size_t used = 0;
        // With a frame size of 1000 and 2205 samples pending, two frames go out and 205 samples
        // wait for the next call. On the last call they are first padded to 3000 and three frames
        // go out.
        while (frameSize > 0 && pending_.size() - used >= frameSize) {
            if (!WriteFrame(pending_.data() + used, int(frameSize))) return false;
            used += frameSize;
        }
        pending_.erase(pending_.begin(), pending_.begin() + ptrdiff_t(used));
        return true;
    }

private:
    bool WriteFrame(const int16_t* samples, int count) {
        FramePtr frame(av_frame_alloc());
        if (!frame) return false;
        frame->format = audio_.codec->sample_fmt;
        frame->sample_rate = format_.sampleRate;
        frame->nb_samples = count;
        if (av_channel_layout_copy(&frame->ch_layout, &audio_.codec->ch_layout) < 0) return false;
        if (av_frame_get_buffer(frame.get(), 0) < 0) return false;
        // Unsigned 8-bit sound has its silence at 128: a sample of 8000 becomes 128 + 31 = 159,
        // and -8000 becomes 128 - 32 = 96.
        for (int i = 0; i < count; ++i) {
            if (frame->format == AV_SAMPLE_FMT_U8)
                frame->data[0][i] = uint8_t(128 + (samples[i] >> 8));
            else
                reinterpret_cast<int16_t*>(frame->data[0])[i] = samples[i];
        }
        frame->pts = written_;
        written_ += count;
        return Encode(out_, audio_, frame.get());
    }

    AVFormatContext* out_;
    Stream& audio_;
    const AviFormat& format_;
    // Samples generated but not yet sent, oldest first.
    std::vector<int16_t> pending_;
    int64_t generated_ = 0;
    // Samples sent so far, the pts of the next frame. Padding counts here but not in generated_.
    int64_t written_ = 0;
};

}  // namespace

bool WriteAvi(const std::filesystem::path& file, const AviFormat& format, const PaintFrame& paint) {
    // Checked before anything is created. The picture rate and the sample rate are divisors
    // further down.
    if (format.width <= 0 || format.height <= 0 || format.width % 4 || format.height % 4 || format.framesPerSecond <= 0 ||
        format.frameCount <= 0 || format.sampleRate <= 0)
        return false;
    AviOutput output;
    if (!output.Create(file)) return false;
    AVFormatContext* out = output.get();
    Stream video, audio;
    const bool withSound = format.toneHz > 0;
    if (!OpenVideoStream(out, format, video)) return false;
    if (withSound && !OpenAudioStream(out, format, audio)) return false;
    // Opened only after both encoders, so an encoder that is absent from the library leaves no
    // file.
    if (avio_open(&out->pb, file.c_str(), AVIO_FLAG_WRITE) < 0) return false;
    if (avformat_write_header(out, nullptr) < 0) return false;

    std::vector<uint8_t> rgb;
    ToneWriter tone(out, audio, format);
    for (int i = 0; i < format.frameCount; ++i) {
        if (!WritePicture(out, video, format, paint, i, rgb)) return false;
        // The sound that belongs to this picture's time, so that the two interleave.
        const int64_t until = int64_t(i + 1) * format.sampleRate / format.framesPerSecond;
        // The total is computed afresh for each picture, so rounding does not add up: 8000 Hz at
        // 15 pictures a second gives 533, 1066, 1600.
        if (withSound && !tone.WriteUntil(until, i + 1 == format.frameCount)) return false;
    }
    // A null frame drains what the encoders still hold. This must come before the trailer, which
    // completes the file's index and sizes.
    if (!Encode(out, video, nullptr)) return false;
    if (withSound && !Encode(out, audio, nullptr)) return false;
    return av_write_trailer(out) >= 0;
}

}  // namespace videos
