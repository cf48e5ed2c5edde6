#pragma once
// The sound manager: the game's 166 sound effects, each loaded once into a
// static buffer of its own and addressed by its number; sounds on the current
// map quieter with their distance from the view; twelve looping ambient sounds
// that map objects request during each game step; one voice buffer for long
// spoken files. Without a sound device the manager is disabled and every
// operation quietly does nothing.
#include <cstdint>
#include <string_view>

#include "platform/Audio.h"

constexpr int kSoundCount = 166;
constexpr int kAmbientCount = 12;
// Volumes in hundredths of a decibel.
constexpr int32_t kVolumeFull = 0;
constexpr int32_t kVolumeSilent = -10000;
// What Play answers: the device's result, 0 when the sound played.
constexpr int32_t kSoundPlayed = 0;
constexpr int32_t kSoundNotPlayed = -1;

// The sound files by number, read from "wav\<name>".
extern const char g_aszWavName[kSoundCount][20];
// The sound number of each ambient slot.
extern const int16_t g_anAmbientSound[kAmbientCount];

// Where the player listens: the current map and its view's top-left tile. The
// map class sets it when a map becomes current and when its view moves; map -1
// is no current map.
struct SoundListener {
    int32_t nMap = -1;
    int32_t nViewX = 0;
    int32_t nViewY = 0;
};
extern SoundListener g_SoundListener;

// The volume of a sound at a tile as heard from the view (14 x 14 tiles): 0
// inside it, 2 dB less for each tile outside it, not heard 21 tiles or more
// away or on another map (false).
bool HeardVolume(const SoundListener& listener, int map, int tileX, int tileY, int32_t& volume);

class KtDirectSound {
public:
    KtDirectSound() = default;
    KtDirectSound(const KtDirectSound&) = delete;
    KtDirectSound& operator=(const KtDirectSound&) = delete;
    ~KtDirectSound();

    // Opens the sound output; 0 when the machine has none.
    int Create();
    int LoadWav(int slot, std::string_view path);
    void Stop(int slot);
    void Release(int slot);
    // Releases every buffer and the output.
    void ReleaseDevice();

protected:
    int32_t m_bCreated = 0;
    platform::SoundBuffer m_aBuffer[kSoundCount] = {};
};

class KtSoundManager : public KtDirectSound {
public:
    KtSoundManager();
    ~KtSoundManager();

    void SetEnabled(int flag) { m_bEnabled = flag; }
    int IsEnabled() const { return m_bEnabled; }

    int LoadSound(int number);
    int32_t Play(int number, int loop, int32_t volume);
    void PlayAt(int number, int map, int tileX, int tileY, int loop);
    void RequestAmbient(int number, int map, int tileX, int tileY);
    void UpdateAmbient();
    void ResetAmbient();
    void StopAmbient();
    int PlayVoice(std::string_view fileName);
    void StopVoice();
    void ReleaseAll();

private:
    int32_t m_bEnabled = 0;
    int32_t m_abAmbientRequest[kAmbientCount] = {};
    int32_t m_anAmbientVolume[kAmbientCount] = {};
    platform::SoundBuffer m_Voice = 0;
};

extern KtSoundManager g_Sound;

// The sound of picking up or dropping an item, by its map-object category
// (1 goods, 0 equipment), its item kind and its equipment class; -1 for none.
int ItemSoundNumber(int category, int itemKind, int equipClass);
// Plays that sound (no loop, full volume). The item classes call it with their
// own category, kind and equipment class.
void PlayItemSound(int category, int itemKind, int equipClass);
