/*
 * Loads, plays and stops the game's sounds through the platform's sound buffers. KtDirectSound
 * owns the output and a buffer for each sound number; KtSoundManager adds the enabled flag, volume
 * by distance, the ambient loops and a separate voice buffer. Positioned sounds are measured
 * against g_SoundListener, so they stay unheard until a map is current. Ambient requests gather in
 * per-slot arrays until UpdateAmbient starts or stops each loop and clears them, so a step's
 * requests must come before that call.
 */
#include "engine/Sound.h"

#include <algorithm>
#include <string>

#include "engine/WavFile.h"
#include "platform/DataFiles.h"
#include "platform/Platform.h"

SoundListener g_SoundListener;

namespace {

constexpr int kViewTiles = 14;
constexpr int kHeardTiles = 20;      // beyond the view on each side
constexpr int32_t kTileCost = 200;  // 2 dB a tile outside the view

bool IsSoundNumber(int number) { return number >= 0 && number < kSoundCount; }

// Turns a sound number into its index in the request arrays: 157 gives slot 0, 19 gives slot 1,
// and a number that is no ambient sound, such as 25, gives -1.
int AmbientSlotOf(int number) {
    for (int slot = 0; slot < kAmbientCount; ++slot)
        if (g_anAmbientSound[slot] == number) return slot;
    return -1;
}

// The attenuation along one axis: tiles before or after the view cost.
int32_t AxisVolume(int tile, int view) {
    // Both branches are 0 or less and grow with the distance to the nearest view tile. With view
    // 10 the visible tiles are 10 to 23: tile 7 gives (7 - 10) * 200 = -600, tile 25 gives (23 -
    // 25) * 200 = -400.
    if (tile < view) return (tile - view) * kTileCost;
    if (tile >= view + kViewTiles) return (view + kViewTiles - 1 - tile) * kTileCost;
    return kVolumeFull;
}

// A voice named by a script is a bare file name inside the folder wav.
bool IsBareFileName(std::string_view name) {
    // The name must stay inside the folder, so separators, a drive colon, an embedded NUL and ".."
    // are refused. The last test also refuses a harmless name such as "a..b.wav".
    return !name.empty() && name.find_first_of("/\\:", 0) == std::string_view::npos &&
           name.find('\0') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

// Says on the debugger output why a sound file was not loaded.
platform::SoundBuffer NotLoaded(const char* operation, std::string_view path, const char* why) {
    platform::OutputDebugString(std::string("\n") + operation + "/" + std::string(path) + ": " + why);
    return 0;
}

// The sound of a whole file in a new buffer, or 0.
platform::SoundBuffer LoadBuffer(const char* operation, std::string_view path) {
    // One byte more than a sound may hold, so that a longer file is refused.
    const auto bytes = platform::ReadDataFileHead(path, kMaxWavFileBytes + 1);
    if (!bytes) return NotLoaded(operation, path, "cannot be read");
    // The parsed format and samples go to the device together; each step that fails reports its
    // own reason and ends with buffer 0.
    const auto sound = ParseWav(*bytes);
    if (!sound) return NotLoaded(operation, path, "not a PCM WAVE file the game plays");
    const auto buffer = platform::CreateSoundBuffer(sound->format, sound->samples);
    if (!buffer) return NotLoaded(operation, path, "the sound device cannot take it");
    return buffer;
}

}  // namespace

bool HeardVolume(const SoundListener& listener, int map, int tileX, int tileY, int32_t& volume) {
    // A false return leaves volume unset, so callers must test the result before they use it.
    if (listener.nMap < 0 || map != listener.nMap) return false;
    const int vx = listener.nViewX, vy = listener.nViewY;
    if (tileX < vx - kHeardTiles || tileX >= vx + kViewTiles + kHeardTiles) return false;
    if (tileY < vy - kHeardTiles || tileY >= vy + kViewTiles + kHeardTiles) return false;
    // The quieter axis decides; the two are not added. A tile 3 columns and 5 rows outside the
    // view gets min(-600, -1000) = -1000.
    volume = std::min(AxisVolume(tileX, vx), AxisVolume(tileY, vy));
    return true;
}

// ---- KtDirectSound

KtDirectSound::~KtDirectSound() { ReleaseDevice(); }

int KtDirectSound::Create() {
    m_bCreated = platform::OpenSoundOutput() ? 1 : 0;
    return m_bCreated;
}

int KtDirectSound::LoadWav(int slot, std::string_view path) {
    if (!IsSoundNumber(slot)) return 0;
    // The old buffer goes first, so reloading a slot does not leak it. If the new file then fails
    // to load, the slot stays empty.
    Release(slot);
    m_aBuffer[slot] = LoadBuffer("KtDirectSound::LoadWav", path);
    return m_aBuffer[slot] ? 1 : 0;
}

void KtDirectSound::Stop(int slot) {
    if (IsSoundNumber(slot)) platform::StopSoundBuffer(m_aBuffer[slot]);
}

void KtDirectSound::Release(int slot) {
    if (!IsSoundNumber(slot)) return;
    platform::ReleaseSoundBuffer(m_aBuffer[slot]);
    m_aBuffer[slot] = 0;
}

void KtDirectSound::ReleaseDevice() {
    // Buffers are released before the output they belong to is closed. Clearing m_bCreated lets
    // the destructor run after ReleaseAll without closing the output twice.
    for (int slot = 0; slot < kSoundCount; ++slot) Release(slot);
    if (m_bCreated) platform::CloseSoundOutput();
    m_bCreated = 0;
}

// ---- KtSoundManager

KtSoundManager::KtSoundManager() { std::fill(std::begin(m_anAmbientVolume), std::end(m_anAmbientVolume), kVolumeSilent); }

// The base releases the sound buffers and the output after the voice goes.
KtSoundManager::~KtSoundManager() { StopVoice(); }

int KtSoundManager::LoadSound(int number) {
    // A disabled manager answers 1, the same as a successful load, so a caller does not take
    // missing sound for a missing file.
    if (!m_bEnabled) return 1;
    if (!IsSoundNumber(number)) return 0;
    return LoadWav(number, std::string("wav\\") + g_aszWavName[number]);
}

int32_t KtSoundManager::Play(int number, int loop, int32_t volume) {
    // Disabled: the flag (0); out of range: the flag too (1).
    if (!m_bEnabled || !IsSoundNumber(number)) return m_bEnabled;
    return platform::PlaySoundBuffer(m_aBuffer[number], loop != 0, volume) ? kSoundPlayed : kSoundNotPlayed;
}

void KtSoundManager::PlayAt(int number, int map, int tileX, int tileY, int loop) {
    int32_t volume;
    // The enabled and range tests come first, and volume is read only after HeardVolume has filled
    // it.
    if (!m_bEnabled || !IsSoundNumber(number) || !HeardVolume(g_SoundListener, map, tileX, tileY, volume)) return;
    Play(number, loop, volume);
}

void KtSoundManager::RequestAmbient(int number, int map, int tileX, int tileY) {
    int32_t volume;
    if (!m_bEnabled || !IsSoundNumber(number) || !HeardVolume(g_SoundListener, map, tileX, tileY, volume)) return;
    const int slot = AmbientSlotOf(number);
    if (slot < 0) return;
    m_abAmbientRequest[slot] = 1;
    // Several objects may request the same sound in one step; the loudest wins. Requests at -1200
    // and -400 play once at -400.
    m_anAmbientVolume[slot] = std::max(m_anAmbientVolume[slot], volume);
}

void KtSoundManager::UpdateAmbient() {
    if (!m_bEnabled) return;
    for (int slot = 0; slot < kAmbientCount; ++slot) {
        // A loop lasts only while it is requested: one step without a request stops it. A repeated
        // request passes the new volume to Play again.
        if (m_abAmbientRequest[slot])
            Play(g_anAmbientSound[slot], 1, m_anAmbientVolume[slot]);
        else
            Stop(g_anAmbientSound[slot]);
    }
    ResetAmbient();
}

void KtSoundManager::ResetAmbient() {
    std::fill(std::begin(m_abAmbientRequest), std::end(m_abAmbientRequest), 0);
    // The resting volume must be kVolumeSilent, because 0 means full volume and would win every
    // max in RequestAmbient.
    std::fill(std::begin(m_anAmbientVolume), std::end(m_anAmbientVolume), kVolumeSilent);
}

void KtSoundManager::StopAmbient() {
    if (!m_bEnabled) return;
    for (int16_t number : g_anAmbientSound) Stop(number);
    std::fill(std::begin(m_abAmbientRequest), std::end(m_abAmbientRequest), 0);
}

int KtSoundManager::PlayVoice(std::string_view fileName) {
    if (!m_bEnabled) return 0;
    // The running voice ends before the new name is checked, so a refused or unreadable file still
    // silences it.
    StopVoice();
    if (!IsBareFileName(fileName)) return 0;
    m_Voice = LoadBuffer("KtSoundManager::PlayVoice", std::string("wav\\").append(fileName));
    if (!m_Voice) return 0;
    if (!platform::PlaySoundBuffer(m_Voice, false, kVolumeFull)) {
        // A buffer that will not play is released at once, so m_Voice does not keep it.
        StopVoice();
        return 0;
    }
    return 1;
}

void KtSoundManager::StopVoice() {
    platform::StopSoundBuffer(m_Voice);
    platform::ReleaseSoundBuffer(m_Voice);
    m_Voice = 0;
}

void KtSoundManager::ReleaseAll() {
    // The voice buffer is not in m_aBuffer, so ReleaseDevice would miss it; it must go while the
    // output is still open.
    StopVoice();
    ReleaseDevice();
}

// ---- Item sounds

int ItemSoundNumber(int category, int itemKind, int equipClass) {
    constexpr int kGoods = 1, kEquipment = 0;
    if (category == kGoods) {
        if (itemKind == 9) return 26;   // click2
        if (itemKind == 11) return 27;  // coin
        return 67;                      // item
    }
    // Categories other than goods and equipment have no sound; PlayItemSound skips the -1. Unknown
    // equipment kinds still get the click from the default case below.
    if (category != kEquipment) return -1;
    switch (itemKind) {
    case 0: return 65;                            // helmet
    case 1: return 71;                            // armour: itemsuit
    case 2:
    case 4: return 69;                            // boots, shield: item-sh
    case 3: return equipClass == 1 ? 68 : 70;     // bows: item-ar, else item-sw
    case 5:
    case 6: return 67;                            // ring, necklace: item
    default: return 25;                           // click1
    }
}

void PlayItemSound(int category, int itemKind, int equipClass) {
    const int number = ItemSoundNumber(category, itemKind, equipClass);
    if (number >= 0) g_Sound.Play(number, 0, kVolumeFull);
}
