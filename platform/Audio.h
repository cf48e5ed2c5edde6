#pragma once
// Sound output and music tracks. The game decides what plays and how loud; this
// layer only plays what it is given. Two devices stand behind it: SDL_mixer for
// play, and a silent one in headless mode that keeps the same state (what plays,
// looping, volume, a one-shot's end by the tick count) and records every call.
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// ---- Sound buffers: one static PCM buffer each, played once or looping.

struct PcmFormat {
    uint16_t channels = 1;         // 1 or 2
    uint32_t samplesPerSecond = 0;
    uint16_t bitsPerSample = 8;    // 8 (unsigned) or 16 (signed, little-endian)
};

// A buffer handle; 0 is no buffer. Handles are never reused, so a handle kept
// past its release (or past the shut-down) names nothing.
using SoundBuffer = uint32_t;

// Opens the output; false when the machine has no sound device.
bool OpenSoundOutput();
// Releases every buffer still alive and closes the output.
void CloseSoundOutput();
bool IsSoundOutputOpen();

// Copies the samples into a new buffer; 0 when the output is closed or the
// format cannot be played.
SoundBuffer CreateSoundBuffer(const PcmFormat& format, std::span<const uint8_t> samples);
void ReleaseSoundBuffer(SoundBuffer buffer);
// Sets the volume (hundredths of a decibel: 0 full, -10000 silent) and starts the
// buffer from its beginning unless it is still playing; a playing buffer goes on
// at the new volume. False for no buffer.
bool PlaySoundBuffer(SoundBuffer buffer, bool loop, int32_t volume);
void StopSoundBuffer(SoundBuffer buffer);
bool IsSoundBufferPlaying(SoundBuffer buffer);

// ---- Music tracks: track N is "music\trackNN.ogg" or "music\trackNN.wav".

// Opens the track device; it opens whenever the platform runs, even without
// track files or a sound device (then nothing plays).
bool OpenMusicDevice();
void CloseMusicDevice();
bool IsMusicDeviceOpen();
// The highest track number that has a file (0 for none).
int MusicTrackCount();
// Plays one track from its start, replacing what plays. When it ends by itself
// a Msg::CdNotify message with kCdNotifySuccessful reaches the window procedure;
// a track that is stopped or replaced sends nothing.
bool PlayMusicTrack(int track);
bool StopMusic();
bool PauseMusic();
// Continues a paused track where it stopped; its end still notifies.
bool ResumeMusic();

// ---- Master volumes (0 silent to 65535 full), set by the in-game menu.

void SetEffectsVolume(uint16_t volume);
void SetMusicVolume(uint16_t volume);
uint16_t EffectsVolume();
uint16_t MusicVolume();

// ---- Headless: what the game asked for, in order.

struct AudioCall {
    enum class Kind {
        CreateBuffer, PlayBuffer, StopBuffer, ReleaseBuffer,
        PlayTrack, StopMusic, PauseMusic, ResumeMusic,
        EffectsVolume, MusicVolume,
    };
    Kind kind;
    uint32_t id = 0;      // buffer handle or track number
    bool loop = false;    // PlayBuffer
    int32_t volume = 0;   // PlayBuffer; the master volume set (EffectsVolume, MusicVolume)
    bool started = false; // PlayBuffer: started from the beginning (it was not playing)
};

const std::vector<AudioCall>& RecordedAudio();
void ClearRecordedAudio();
// Ends the playing track as if it had run out (headless only); false when none plays.
bool SimulateMusicEnd();

// Closes the devices; the platform's shut-down calls it.
void ShutdownAudio();

}  // namespace platform
