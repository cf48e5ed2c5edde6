// The silent device of headless mode: it keeps what a real device would (which
// buffers play, looping or until their length has passed on the tick count,
// which track plays or is paused) and plays nothing.
#include <map>

#include "platform/AudioDevice.h"
#include "platform/Platform.h"

namespace platform {
namespace {

// Keeps sound buffers in a map by id, and a single music track as two flags and a serial, so
// callers get consistent answers with no sound hardware. Nothing here runs on a timer: a buffer's
// end is worked out when IsBufferPlaying asks, and a track ends when EndTrack is called, which
// reports it under the serial that PlayTrack was given.
class HeadlessAudioDevice : public AudioDevice {
public:
    bool OpenOutput() override { return open_ = true; }
    void CloseOutput() override {
        buffers_.clear();
        open_ = false;
    }
    bool IsOutputOpen() const override { return open_; }

    bool CreateBuffer(SoundBuffer id, const PcmFormat& format, std::span<const uint8_t> samples) override {
        const uint64_t bytesPerSecond =
            uint64_t(format.samplesPerSecond) * format.channels * (format.bitsPerSample / 8);
        // The rate divides below, so a format with no channels, no sample rate or fewer than 8
        // bits is refused first.
        if (!bytesPerSecond) return false;
        // 44100 Hz, 2 channels and 16 bits make 176400 bytes a second, so 88200 bytes last 500 ms.
        buffers_[id].lengthMs = samples.size() * 1000 / bytesPerSecond;
        return true;
    }
    bool HasBuffer(SoundBuffer id) const override { return buffers_.count(id) != 0; }
    void ReleaseBuffer(SoundBuffer id) override { buffers_.erase(id); }
    void SetBufferVolume(SoundBuffer, int32_t) override {}  // the call record keeps it
    void StartBuffer(SoundBuffer id, bool loop) override {
        Buffer& b = buffers_[id];
        b.playing = true;
        b.loop = loop;
        b.startTick = GetTickCount();
    }
    void StopBuffer(SoundBuffer id) override { buffers_[id].playing = false; }
    bool IsBufferPlaying(SoundBuffer id) override {
        Buffer& b = buffers_[id];
        // A one-shot buffer expires here, on the first query at or past its length; a looping one
        // plays until it is stopped.
        if (b.playing && !b.loop && GetTickCount() - b.startTick >= b.lengthMs) b.playing = false;
        return b.playing;
    }

    bool PlayTrack(const std::filesystem::path&, uint32_t serial) override {
        serial_ = serial;
        playing_ = true;
        paused_ = false;
        return true;
    }
    bool StopTrack() override {
        playing_ = paused_ = false;
        return true;
    }
    bool PauseTrack() override {
        if (!playing_) return false;
        paused_ = true;
        return true;
    }
    bool ResumeTrack() override {
        if (!playing_ || !paused_) return false;
        paused_ = false;
        return true;
    }
    bool EndTrack() override {
        if (!playing_ || paused_) return false;
        // Cleared before the report, so that a PlayTrack called from within it would not be
        // undone.
        playing_ = false;
        ReportMusicEnd(serial_);
        return true;
    }

private:
    struct Buffer {
        uint64_t lengthMs = 0;
        bool playing = false;
        bool loop = false;
        uint32_t startTick = 0;
    };
    bool open_ = false;
    std::map<SoundBuffer, Buffer> buffers_;
    bool playing_ = false;
    bool paused_ = false;
    uint32_t serial_ = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeHeadlessAudioDevice() { return std::make_unique<HeadlessAudioDevice>(); }

}  // namespace platform
