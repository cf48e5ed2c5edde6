/*
 * Drives the one music device through the platform calls. A non-zero m_nDeviceId marks it open,
 * and without it the other requests fail with 0.
 */
#include "engine/CdAudio.h"

#include "engine/Random.h"
#include "platform/Audio.h"

uint8_t g_nCdMode;
uint8_t g_nCdTrack;

namespace {
constexpr uint16_t kDeviceId = 1;  // the one music device
}

KtCdAudio::~KtCdAudio() { Close(); }

int KtCdAudio::Open() {
    if (!platform::OpenMusicDevice()) return 0;
    m_nDeviceId = kDeviceId;
    m_nTrackCount = platform::MusicTrackCount();
    return 1;
}

int KtCdAudio::Close() {
    if (!m_nDeviceId) return 0;
    platform::CloseMusicDevice();
    m_nDeviceId = 0;
    m_bStopped = 1;
    return 1;
}

int KtCdAudio::Play(int track, int mode) {
    Stop();
    if (mode == kCdRandom) {
        // Tracks from 7 on are the play music; a disc without them plays nothing.
        if (m_nTrackCount < kFirstPlayTrack) return 0;
        // With 12 tracks this is Rand() % 6 + 7, so 7 to 12; with exactly 7 it is 7.
        track = Rand() % (m_nTrackCount - (kFirstPlayTrack - 1)) + kFirstPlayTrack;
    } else if (mode != kCdRepeat && mode != kCdOnce) {
        return 0;
    }
    // Noted before the device is asked, so the request is remembered even when the device is
    // closed or refuses the track. An unknown mode returns earlier and leaves both as they were.
    g_nCdMode = uint8_t(mode);
    g_nCdTrack = uint8_t(track);
    if (!m_nDeviceId || !platform::PlayMusicTrack(track)) return 0;
    m_bStopped = 0;
    return 1;
}

int KtCdAudio::Stop() {
    if (!m_nDeviceId || !platform::StopMusic()) return 0;
    m_bStopped = 1;
    return 1;
}

int KtCdAudio::Pause() { return m_nDeviceId && platform::PauseMusic() ? 1 : 0; }

int KtCdAudio::Resume() { return m_nDeviceId && platform::ResumeMusic() ? 1 : 0; }

int KtCdAudio::GetTrackCount() const { return m_nDeviceId ? platform::MusicTrackCount() : 0; }
