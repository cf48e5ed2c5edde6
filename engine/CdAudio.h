#pragma once
// The music: the audio tracks of the disc, one track at a time. When a track
// ends the window procedure applies the mode of the last request: play it
// again, play a random track from 7 on, or stop. The screens choose the tracks:
// start-up 2, title 3, prologue 4, first ending 5, credits 6, play from 7 on.
#include <cstdint>

enum CdMode : uint8_t { kCdRepeat = 0, kCdRandom = 1, kCdOnce = 2 };
constexpr int kFirstPlayTrack = 7;

class KtCdAudio {
public:
    KtCdAudio() = default;
    KtCdAudio(const KtCdAudio&) = delete;
    KtCdAudio& operator=(const KtCdAudio&) = delete;
    ~KtCdAudio();

    // Opens the device; its end-of-track notifications reach the main window.
    int Open();
    int Close();
    int Play(int track, int mode);
    int Stop();
    int Pause();
    int Resume();
    int GetTrackCount() const;

    int IsOpen() const { return m_nDeviceId != 0; }
    int IsStopped() const { return m_bStopped; }

private:
    uint16_t m_nDeviceId = 0;
    uint8_t m_bStopped = 1;
    int32_t m_nTrackCount = 0;
};

// The mode of the last accepted request and the track last started.
extern uint8_t g_nCdMode;
extern uint8_t g_nCdTrack;

extern KtCdAudio g_CdAudio;
