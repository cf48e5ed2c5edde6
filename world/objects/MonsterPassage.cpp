/*
 * Runs a monster spawner: Update counts steps and, while the passage is unsealed, triggers growls
 * and periodic spawns. Spawn checks type and cap, works out a level, asks FindFreeCell for a place
 * and hands the result to the map. Spawning also depends on DecidesWorld, while growling does not.
 * The counter keeps running under a seal, so unsealing resumes the old rhythm instead of
 * restarting it.
 */
#include "world/objects/MonsterPassage.h"

#include "engine/Gos.h"
#include "engine/Random.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "world/characters/MonsterTable.h"
#include "world/map/MapBase.h"
#include "world/map/GameState.h"
#include "world/map/MapObjectDraw.h"
#include "world/map/ShortAnims.h"

namespace {
constexpr int kSealIcon = 25;  // g_aGosIcon1
constexpr uint32_t kClockPerLevel = 76800;
// The picture stands this far above the cell's centre.
constexpr int kPictureLift = 100;
}  // namespace

KtMonsterPassage::KtMonsterPassage(int tileX, int tileY, int typePlus1, int levelBase, int maxCount, int sealed)
    : m_nTypePlus1(typePlus1), m_nLevelBase(levelBase), m_nMaxCount(maxCount), m_bSealed(sealed ? 1 : 0) {
    m_nKind = kKindMonsterPassage;
    m_nTileX = tileX;
    m_nTileY = tileY;
    m_nX = tileX * 32 + 16;
    // Tile row 3 has its centre at 112, so m_nY becomes 12. Code that needs the cell itself must
    // add kPictureLift back, as Draw and SmokeAndSound do.
    m_nY = tileY * 32 + 16 - kPictureLift;
    // Gives 90 to 149 steps, so the modulo in Update never divides by zero.
    m_nSpawnPeriod = 90 + Rand() % 60;
}

int KtMonsterPassage::Update() {
    ++m_nCounter;
    if (m_bSealed) return 1;
    // The order of the first test matters: Rand is drawn only when the counter is a multiple of
    // 73.
    if ((m_nCounter % 73 == 0 && Rand() % 4 == 0) || m_nCounter % 90 == 0) Growl();
    const bool decides = DecidesWorld();
    // Remainder 1 lets an unsealed passage try on its very first update; with a period of 90 it
    // tries again at 91 and 181.
    if (decides && m_nCounter % m_nSpawnPeriod == 1) Spawn();
    return 1;
}

void KtMonsterPassage::Growl() {
    g_Sound.PlayAt(kSoundGrowl, m_nMapIndex, m_nTileX, m_nTileY, 0);
    if (m_pMap) m_pMap->AddObject(new KtSpawnFlash(m_nTileX * 32 + 16, m_nTileY * 32 + 16), kListEffects);
}

int KtMonsterPassage::SpawnLevel() const {
    // Both divisions truncate: clock 153600 with level base 5 gives 2 + 3 = 5.
    const int level = int(g_nGameClock / kClockPerLevel) + m_nLevelBase * 7 / 10;
    return level < 1 ? 1 : level;
}

void KtMonsterPassage::Spawn() {
    const int row = m_nTypePlus1 - 1;
    if (!m_pMap || row < 0 || row >= kMonsterRows) return;
    if (m_pMap->CountOfKind(row) >= m_nMaxCount) return;
    const int level = SpawnLevel();
    Rand();  // the first variation, which the levelled constructor leaves unused
    // The variations are drawn before the cell search, so a blocked spawn uses up these random
    // numbers too.
    const int speedVariation = Rand() % 5;
    const int rateVariation = Rand() % 5;
    int x = 0, y = 0;
    // With no free cell near, nothing comes out this time (rather than a
    // monster on a wall or on another creature).
    if (!FindFreeCell(x, y)) return;
    m_pMap->SpawnMonster(x * 32 + 16, y * 32 + 16, row, level, speedVariation, rateVariation);
}

int KtMonsterPassage::FindFreeCell(int& outX, int& outY) const {
    auto free = [this](int x, int y) { return m_pMap && m_pMap->IsWalkable(x, y); };
    // The spiral winds around the cell below: legs of 1, 1, 2, 2, ... up to
    // the ring count, first along y then along x, forwards for odd lengths.
    int x = m_nTileX, y = m_nTileY + 1;
    if (free(x, y)) {
        outX = x;
        outY = y;
        return 1;
    }
    // For a passage at (10, 10) the search starts at (10, 11), then tries (10, 12), (11, 12), (11,
    // 11), (11, 10), (10, 10) and (9, 10). Nine rings add 90 cells to the first one.
    for (int length = 1; length <= kSearchRings; ++length) {
        const int d = (length & 1) ? 1 : -1;
        for (int axis = 0; axis < 2; ++axis)
            for (int i = 0; i < length; ++i) {
                (axis == 0 ? y : x) += d;
                if (!free(x, y)) continue;
                outX = x;
                outY = y;
                return 1;
            }
    }
    // These coordinates are only a filler, so callers must test the return value before using
    // them.
    outX = outY = 1;
    return 0;
}

void KtMonsterPassage::SmokeAndSound() {
    const int cx = m_nX, cy = m_nY + kPictureLift;
    if (m_pMap) m_pMap->AddObject(new KtSmokePuff(cx, cy), kListEffects);
    g_Sound.PlayAt(kSoundSeal, m_nMapIndex, cx / 32, cy / 32, 0);
}

void KtMonsterPassage::Seal() {
    if (m_bSealed) return;
    SmokeAndSound();
    m_bSealed = 1;
}

int KtMonsterPassage::Unseal() {
    if (!m_bSealed) return 0;
    SmokeAndSound();
    m_bSealed = 0;
    return 1;
}

void KtMonsterPassage::Draw() {
    if (!m_bSealed || !m_pMap) return;
    Blit(PlaceCentred(g_aGosIcon1[kSealIcon], 0, ScreenX(*m_pMap, m_nX), ScreenY(*m_pMap, m_nY + kPictureLift)),
         MapViewDrawRle);
}
