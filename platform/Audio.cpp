/*
 * Routes sound and music calls to one device, which is created by whichever of OpenSoundOutput and
 * OpenMusicDevice runs first and lives until ShutdownAudio. Sound calls check the device and the
 * handle, and turn into no-ops when either is gone. Music calls check only g_musicOpen, which is
 * enough because it is set after the device exists and cleared along with it. Each play or stop of
 * music takes a new serial, by which late end-of-track notices are told apart.
 */
#include "platform/Audio.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/AudioDevice.h"
#include "platform/Backend.h"
#include "platform/DataFiles.h"
#include "platform/Platform.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr int kMaxTrack = 99;

// A plain pointer: it must outlive the game's global objects, whose destructors
// may still release buffers after the shut-down (then nothing is there).
AudioDevice* g_device = nullptr;
bool g_musicOpen = false;
int g_trackCount = 0;
uint32_t g_nextBuffer = 1;
uint32_t g_musicSerial = 0;  // the serial of the current play; bumped by every play and stop
uint16_t g_effectsVolume = 0xFFFF;
uint16_t g_musicVolume = 0xFFFF;
std::vector<AudioCall> g_recorded;

AudioDevice* Device() {
    if (!g_device) {
        // Ownership passes to the raw pointer here, and ShutdownAudio deletes it.
        g_device = (IsHeadless() ? MakeHeadlessAudioDevice() : MakeSdlAudioDevice()).release();
        // Volumes may have been set before a device existed, so a new one is given the stored
        // values.
        g_device->ApplyMasterVolumes(g_effectsVolume, g_musicVolume);
    }
    return g_device;
}

void Record(AudioCall call) {
    if (IsHeadless()) g_recorded.push_back(call);
}

std::optional<fs::path> TrackFile(int track) {
    if (track < 1 || track > kMaxTrack) return std::nullopt;
    // The order matters: track 7 tries track07.ogg first, and track07.wav counts only when that is
    // absent.
    for (const char* extension : {"ogg", "wav"}) {
        char name[32];
        std::snprintf(name, sizeof name, "music\\track%02d.%s", track, extension);
        auto path = ResolveDataPath(name);
        std::error_code ec;
        if (path && fs::is_regular_file(*path, ec)) return path;
    }
    return std::nullopt;
}

}  // namespace

// Every -2000 is a factor of ten: -2000 gives 0.1 and -600 gives about 0.5. At -10000 the formula
// would still leave 0.00001, so that end is cut to true silence.
double GainOfVolume(int32_t volume) {
    if (volume >= 0) return 1.0;
    if (volume <= -10000) return 0.0;
    return std::pow(10.0, volume / 2000.0);
}

bool OpenSoundOutput() { return Device()->OpenOutput(); }

void CloseSoundOutput() {
    if (g_device) g_device->CloseOutput();
}

bool IsSoundOutputOpen() { return g_device && g_device->IsOutputOpen(); }

SoundBuffer CreateSoundBuffer(const PcmFormat& format, std::span<const uint8_t> samples) {
    if (!g_device || !g_device->IsOutputOpen()) return 0;
    // The number is used up even if the device then refuses the buffer, which keeps handles
    // unique.
    const SoundBuffer id = g_nextBuffer++;
    if (!g_device->CreateBuffer(id, format, samples)) return 0;
    Record({AudioCall::Kind::CreateBuffer, id});
    return id;
}

void ReleaseSoundBuffer(SoundBuffer buffer) {
    if (!g_device || !g_device->HasBuffer(buffer)) return;
    g_device->ReleaseBuffer(buffer);
    Record({AudioCall::Kind::ReleaseBuffer, buffer});
}

bool PlaySoundBuffer(SoundBuffer buffer, bool loop, int32_t volume) {
    if (!g_device || !g_device->HasBuffer(buffer)) return false;
    g_device->SetBufferVolume(buffer, volume);
    // Asked before the start, since afterwards the buffer would count as playing. For a buffer
    // already playing only the volume changes; the loop argument is ignored.
    const bool start = !g_device->IsBufferPlaying(buffer);
    if (start) g_device->StartBuffer(buffer, loop);
    Record({AudioCall::Kind::PlayBuffer, buffer, loop, volume, start});
    return true;
}

void StopSoundBuffer(SoundBuffer buffer) {
    if (!g_device || !g_device->HasBuffer(buffer)) return;
    g_device->StopBuffer(buffer);
    Record({AudioCall::Kind::StopBuffer, buffer});
}

bool IsSoundBufferPlaying(SoundBuffer buffer) {
    return g_device && g_device->HasBuffer(buffer) && g_device->IsBufferPlaying(buffer);
}

bool OpenMusicDevice() {
    if (!CurrentBackend()) return false;
    Device();
    g_musicOpen = true;
    g_trackCount = 0;
    // Counts down and stops at the first number with a file, so gaps are allowed: files for tracks
    // 2 and 5 give 5.
    for (int track = kMaxTrack; track >= 1 && !g_trackCount; --track)
        if (TrackFile(track)) g_trackCount = track;
    return true;
}

void CloseMusicDevice() {
    if (!g_musicOpen) return;
    // Must come before the flag is cleared, as StopMusic does nothing once the music is closed.
    StopMusic();
    g_musicOpen = false;
}

bool IsMusicDeviceOpen() { return g_musicOpen; }

int MusicTrackCount() { return g_musicOpen ? g_trackCount : 0; }

bool PlayMusicTrack(int track) {
    if (!g_musicOpen) return false;
    // From here a notice still queued from the previous play, say serial 4, no longer equals the
    // current 5 and is stale. PauseMusic and ResumeMusic leave the serial alone, so a resumed
    // track's notice stays valid.
    ++g_musicSerial;
    const auto file = TrackFile(track);
    if (!file) return false;
    Record({AudioCall::Kind::PlayTrack, uint32_t(track)});
    return g_device->PlayTrack(*file, g_musicSerial);
}

bool StopMusic() {
    if (!g_musicOpen) return false;
    ++g_musicSerial;
    Record({AudioCall::Kind::StopMusic});
    g_device->StopTrack();
    return true;
}

bool PauseMusic() {
    if (!g_musicOpen) return false;
    Record({AudioCall::Kind::PauseMusic});
    return g_device->PauseTrack();
}

bool ResumeMusic() {
    if (!g_musicOpen) return false;
    Record({AudioCall::Kind::ResumeMusic});
    return g_device->ResumeTrack();
}

void SetEffectsVolume(uint16_t volume) {
    g_effectsVolume = volume;
    Record({AudioCall::Kind::EffectsVolume, 0, false, volume});
    // The device takes both volumes at once, so the unchanged one is sent again.
    if (g_device) g_device->ApplyMasterVolumes(g_effectsVolume, g_musicVolume);
}

void SetMusicVolume(uint16_t volume) {
    g_musicVolume = volume;
    Record({AudioCall::Kind::MusicVolume, 0, false, volume});
    if (g_device) g_device->ApplyMasterVolumes(g_effectsVolume, g_musicVolume);
}

uint16_t EffectsVolume() { return g_effectsVolume; }
uint16_t MusicVolume() { return g_musicVolume; }

const std::vector<AudioCall>& RecordedAudio() { return g_recorded; }
void ClearRecordedAudio() { g_recorded.clear(); }

bool SimulateMusicEnd() { return g_musicOpen && g_device->EndTrack(); }

// Only posts the serial and reads no shared state here, because it may run on the audio thread;
// the comparison waits for IsCurrentMusicNotice on the main thread.
void ReportMusicEnd(uint32_t serial) {
    PostMessageFromAnyThread({Msg::CdNotify, kCdNotifySuccessful, serial, {}});
}

bool IsCurrentMusicNotice(uint32_t serial) { return serial == g_musicSerial; }

// The handle counter and the volumes are kept, so a device made later reuses no old handle and
// starts at the volumes last set.
void ShutdownAudio() {
    delete g_device;
    g_device = nullptr;
    g_musicOpen = false;
    g_trackCount = 0;
    g_recorded.clear();
}

}  // namespace platform
