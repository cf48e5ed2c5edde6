#pragma once
// What an audio device provides behind the functions of Audio.h. Audio.cpp
// hands out the handles, finds the track files, keeps the master volumes and
// the notification serials, and records the calls in headless mode.
#include <atomic>
#include <filesystem>
#include <memory>

#include "platform/Audio.h"

namespace platform {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual bool OpenOutput() = 0;
    virtual void CloseOutput() = 0;
    virtual bool IsOutputOpen() const = 0;

    virtual bool CreateBuffer(SoundBuffer id, const PcmFormat& format, std::span<const uint8_t> samples) = 0;
    virtual bool HasBuffer(SoundBuffer id) const = 0;
    virtual void ReleaseBuffer(SoundBuffer id) = 0;
    virtual void SetBufferVolume(SoundBuffer id, int32_t volume) = 0;
    virtual void StartBuffer(SoundBuffer id, bool loop) = 0;
    virtual void StopBuffer(SoundBuffer id) = 0;
    virtual bool IsBufferPlaying(SoundBuffer id) = 0;

    // Plays the file; when it runs out by itself the device reports the serial
    // through ReportMusicEnd (from any thread).
    virtual bool PlayTrack(const std::filesystem::path& file, uint32_t serial) = 0;
    virtual bool StopTrack() = 0;
    virtual bool PauseTrack() = 0;
    virtual bool ResumeTrack() = 0;
    // Headless only: the playing track runs out now.
    virtual bool EndTrack() { return false; }

    virtual void ApplyMasterVolumes(uint16_t effects, uint16_t music) {}
};

std::unique_ptr<AudioDevice> MakeSdlAudioDevice();
std::unique_ptr<AudioDevice> MakeHeadlessAudioDevice();

// Posts the end-of-track notification of the play with this serial; safe from
// the audio thread.
void ReportMusicEnd(uint32_t serial);
// Whether a notification posted with this serial still belongs to the current
// play (a newer play or a stop makes it stale). Main thread.
bool IsCurrentMusicNotice(uint32_t serial);

// Hundredths of a decibel to a linear gain 0..1.
double GainOfVolume(int32_t volume);

}  // namespace platform
