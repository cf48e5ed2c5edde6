// The SDL_mixer device: each sound buffer is a chunk with a mixer channel of its
// own (so a buffer plays one instance at a time, like a static sound buffer),
// and the music tracks stream through SDL_mixer's music stream.
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/PcmConversion.h"

namespace platform {
namespace {

// Each buffer owns one channel, so this is also the most buffers that can exist at once; the next
// CreateBuffer fails.
constexpr int kChannels = 256;

// The serial of the play in progress, 0 when none; read by the audio thread.
std::atomic<uint32_t> g_playingSerial{0};

void SDLCALL OnMusicFinished() {
    // Audio thread (or inside Mix_HaltMusic, after StopTrack cleared the serial).
    const uint32_t serial = g_playingSerial.exchange(0);
    // The exchange reads and clears the serial in one step, so a play's end is reported at most
    // once, and a serial of 0 reports nothing.
    if (serial) ReportMusicEnd(serial);
}

// Maps a gain of 0 to 1 onto SDL_mixer's 0 to 128: 0.5 gives 64.
int MixVolume(double gain) { return int(std::lround(gain * MIX_MAX_VOLUME)); }

// Sound buffers and music share one mixer, opened by whichever needs it first. Closing the output
// releases the buffers but leaves the mixer open, so music can play on; only the destructor closes
// it.
class SdlAudioDevice : public AudioDevice {
public:
    ~SdlAudioDevice() override {
        if (!mixerOpen_) return;
        // The music and the chunks are freed while the mixer is still open, and the subsystem that
        // OpenMixer started goes last.
        StopTrack();
        CloseOutput();
        Mix_HookMusicFinished(nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool OpenOutput() override {
        if (!OpenMixer()) return false;
        return outputOpen_ = true;
    }
    void CloseOutput() override {
        while (!buffers_.empty()) ReleaseBuffer(buffers_.begin()->first);
        outputOpen_ = false;
    }
    bool IsOutputOpen() const override { return outputOpen_; }

    // Needs an open mixer, since the target format is the one OpenMixer read back from it. Takes
    // the lowest free channel.
    bool CreateBuffer(SoundBuffer id, const PcmFormat& format, std::span<const uint8_t> samples) override {
        int channel = 0;
        while (channel < kChannels && channelUsed_[size_t(channel)]) ++channel;
        if (channel == kChannels) return false;
        auto converted = ConvertPcm(format, samples, {mixRate_, mixFormat_, mixChannels_});
        if (!converted) return false;
        Buffer b;
        b.samples = std::move(*converted);
        // The chunk points into b.samples without copying. Moving the Buffer into the map keeps
        // the vector's storage where it is, so the pointer stays valid.
        b.chunk = Mix_QuickLoad_RAW(b.samples.data(), Uint32(b.samples.size()));
        if (!b.chunk) return false;
        b.channel = channel;
        // Claimed only after everything that returns false, so a failed call leaves the channel
        // free.
        channelUsed_[size_t(channel)] = true;
        buffers_.emplace(id, std::move(b));
        return true;
    }
    bool HasBuffer(SoundBuffer id) const override { return buffers_.count(id) != 0; }
    void ReleaseBuffer(SoundBuffer id) override {
        auto it = buffers_.find(id);
        if (it == buffers_.end()) return;
        // The channel must stop before its chunk and samples go, because the audio thread reads
        // them while it plays.
        Mix_HaltChannel(it->second.channel);
        Mix_FreeChunk(it->second.chunk);  // a quick-loaded chunk leaves our samples alone
        channelUsed_[size_t(it->second.channel)] = false;
        buffers_.erase(it);
    }
    void SetBufferVolume(SoundBuffer id, int32_t volume) override {
        // at() throws for an unknown id here and in the calls below, so the buffer must exist;
        // only ReleaseBuffer accepts a missing one.
        Mix_Volume(buffers_.at(id).channel, MixVolume(GainOfVolume(volume)));
    }
    void StartBuffer(SoundBuffer id, bool loop) override {
        const Buffer& b = buffers_.at(id);
        // -1 repeats until stopped, 0 plays once. Starting a buffer that is already playing begins
        // it again, as it has just this channel.
        Mix_PlayChannel(b.channel, b.chunk, loop ? -1 : 0);
    }
    void StopBuffer(SoundBuffer id) override { Mix_HaltChannel(buffers_.at(id).channel); }
    bool IsBufferPlaying(SoundBuffer id) override { return Mix_Playing(buffers_.at(id).channel) != 0; }

    bool PlayTrack(const std::filesystem::path& file, uint32_t serial) override {
        StopTrack();
        if (!OpenMixer()) return false;
        music_ = Mix_LoadMUS(file.string().c_str());
        if (!music_) {
            std::fprintf(stderr, "music: %s\n", Mix_GetError());
            return false;
        }
        // Set before playback starts: a very short track could otherwise end before its serial was
        // stored, and its notification would be lost.
        g_playingSerial = serial;
        if (Mix_PlayMusic(music_, 0) != 0) {
            g_playingSerial = 0;
            return false;
        }
        return true;
    }
    bool StopTrack() override {
        g_playingSerial = 0;  // a halted track sends no notification
        // A track that ended by itself stays loaded until this call or the next PlayTrack, so
        // stopping it then still returns true.
        if (!music_) return false;
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
        return true;
    }
    bool PauseTrack() override {
        // SDL_mixer counts paused music as playing, so pausing twice also returns true.
        if (!music_ || !Mix_PlayingMusic()) return false;
        Mix_PauseMusic();
        return true;
    }
    bool ResumeTrack() override {
        if (!music_ || !Mix_PausedMusic()) return false;
        Mix_ResumeMusic();
        return true;
    }

    void ApplyMasterVolumes(uint16_t effects, uint16_t music) override {
        // Kept even while the mixer is closed; OpenMixer applies the stored values once it opens.
        effects_ = effects;
        musicVolume_ = music;
        if (!mixerOpen_) return;
        // Scales all the channels on top of each buffer's own volume and leaves the music alone.
        // 65535 becomes 128, and 32768 becomes 64.
        Mix_MasterVolume(MixVolume(effects / 65535.0));
        Mix_VolumeMusic(MixVolume(music / 65535.0));
    }

private:
    // Has no destructor that frees the chunk, so an entry must leave the map through
    // ReleaseBuffer.
    struct Buffer {
        std::vector<uint8_t> samples;  // in the mixer's format
        Mix_Chunk* chunk = nullptr;
        int channel = 0;
    };

    bool OpenMixer() {
        if (mixerOpen_) return true;
        if (mixerFailed_) return false;
        // Set in advance and cleared only on success, so each early return below leaves it set: a
        // failed opening is not tried again, and its error is printed once.
        mixerFailed_ = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "audio: %s\n", SDL_GetError());
            return false;
        }
        Mix_Init(MIX_INIT_OGG);
        const DeviceFormat asked = MixerFormatAsked();
        if (Mix_OpenAudio(asked.rate, asked.sampleFormat, asked.channels, 1024) != 0) {
            std::fprintf(stderr, "audio: %s\n", Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        // The device may have settled on another rate or channel count than was asked for, and the
        // samples must be converted to the real one.
        Mix_QuerySpec(&mixRate_, &mixFormat_, &mixChannels_);
        Mix_AllocateChannels(kChannels);
        Mix_HookMusicFinished(OnMusicFinished);
        // Must be set before ApplyMasterVolumes, which otherwise stores the volumes and returns
        // without applying them.
        mixerOpen_ = true;
        mixerFailed_ = false;
        ApplyMasterVolumes(effects_, musicVolume_);
        return true;
    }

    bool mixerOpen_ = false;
    bool mixerFailed_ = false;
    bool outputOpen_ = false;
    int mixRate_ = 0;
    Uint16 mixFormat_ = 0;
    int mixChannels_ = 0;
    std::map<SoundBuffer, Buffer> buffers_;
    // True for the channels that an entry in buffers_ holds; CreateBuffer and ReleaseBuffer keep
    // the two in step.
    std::vector<bool> channelUsed_ = std::vector<bool>(kChannels, false);
    Mix_Music* music_ = nullptr;
    uint16_t effects_ = 0xFFFF;
    uint16_t musicVolume_ = 0xFFFF;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeSdlAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

}  // namespace platform
