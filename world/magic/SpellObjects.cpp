/*
 * Moves and draws the objects that spells leave on the map: fire wall pillars, scatter spells with
 * their flames and hail stones, petrify marks, one-shot sparks and missile trails. Update advances
 * a counter and answers nonzero while the object goes on, 0 when it is done; DrawInto picks frames
 * from the state Update left. A scatter spell draws nothing here itself: each step it adds flames
 * or stones to the map and deals the damage, so those objects are only pictures and sound. Pillars
 * deal their own damage, and both pass the result of the splash to the owner as experience.
 */
#include "world/magic/SpellObjects.h"

#include "engine/Gos.h"
#include "engine/Random.h"
#include "engine/SoundNumbers.h"
#include "engine/SpriteDraw.h"
#include "world/map/MapBase.h"
#include "world/map/ScatterTables.h"

namespace {

constexpr int kFireWallRiseAnimation = 14, kFireWallFlameAnimation = 13;
constexpr int kGroundGlowAnimation = 33, kBlastFlameAnimation = 27;
constexpr int kPetrifyAnimation = 37, kTrailAnimation = 31;
constexpr int kSplashEvery = 5;
constexpr int kTrailHidden = 3;  // steps a trail waits before it shows

// A set without frames, or with the count 0xFF, counts as empty, so the lifetimes computed from it
// run out instead of reading frames that are not there.
int Frames(int animation) {
    const GosAnimation& a = g_aGosMgcEff[animation];
    return a.m_pFrames && a.m_nFrames != 0xFF ? a.m_nFrames : 0;
}

// The cell of a pixel coordinate; every negative coordinate lies off the map.
int CellOf(int pixel) { return pixel >= 0 ? pixel / 32 : -1; }

// The cell and its 8 neighbours all lie on the map and none is a wall or an
// obstacle. CellAttribute answers a wall for a cell off the map, so nothing
// is read outside the grid at the map's edge.
bool OpenGround(const KtMapBase& map, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const uint8_t a = map.CellAttribute(x + dx, y + dy);
            if (a == kCellWall || a == kCellObstacle) return false;
        }
    return true;
}

}  // namespace

// --- KtFireWallPillar -----------------------------------------------------------

KtFireWallPillar::KtFireWallPillar(int x, int y, int duration, int damage, CharacterRef owner)
    : m_nDuration(duration), m_nDamage(damage) {
    m_Owner = owner;
    PlaceAt(x, y);
}

int KtFireWallPillar::Update() {
    if (!m_pMap) return 0;
    switch (m_nPhase) {
    case kRising: {
        // The ground is tested on the first step only; a pillar that has started to rise is not
        // stopped by later changes around it.
        if (m_nCounter == 0 && !OpenGround(*m_pMap, CellOf(m_nX), CellOf(m_nY))) return 0;
        // The sinking flames played backward, two steps a frame.
        const int frame = Frames(kFireWallRiseAnimation) - 1 - m_nCounter / 2;
        // With 10 frames, counters 0 and 1 show frame 9, 18 and 19 show frame 0, and counter 20
        // gives -1, which ends the rise.
        if (frame >= 0) {
            m_nFrame = frame;
            ++m_nCounter;
            return 1;
        }
        m_nPhase = kBurning;
        m_nCounter = 0;
        // Falling through makes this same step the first burning one, so no step passes without a
        // flame.
        [[fallthrough]];
    }
    case kBurning:
        if (m_nCounter < m_nDuration) {
            m_nFrame = ++m_nCounter;
            // Burning steps 1, 6, 11 and so on strike; a duration of 12 makes three splashes. The
            // counter is raised first, so the first burning step already hurts.
            if (m_nCounter % kSplashEvery == 1)
                GiveOwnerExperience(m_pMap->HitBySplash(m_nX, m_nY, Rand() % 8, m_nDamage, OwnerLevel()));
            RequestAmbient(kSoundFlames);
            return 1;
        }
        m_nPhase = kSinking;
        m_nCounter = 0;
        [[fallthrough]];
    default:
        // The rise animation played forward, two steps a frame: 10 frames last 20 steps, then the
        // pillar is done.
        m_nFrame = m_nCounter / 2;
        if (m_nFrame >= Frames(kFireWallRiseAnimation)) return 0;
        ++m_nCounter;
        return 1;
    }
}

void KtFireWallPillar::DrawInto(uint16_t* buffer) {
    const int x = ScreenX(), y = ScreenY();
    // The glow runs on m_nCounter and so starts again with each phase; the flame uses m_nFrame,
    // which Update sets to suit the phase.
    DrawFrameBottom(buffer, g_aGosMgcEff[kGroundGlowAnimation], m_nCounter, x, y + 32, MapViewDrawRleAddQuarter);
    const int flame = m_nPhase == kBurning ? kFireWallFlameAnimation : kFireWallRiseAnimation;
    DrawFrameBottom(buffer, g_aGosMgcEff[flame], m_nFrame, x, y + 16, MapViewDrawRleAdd);
}

// --- scatter spells -------------------------------------------------------------

KtScatterSpell::KtScatterSpell(int tileX, int tileY, int duration, int power, CharacterRef owner)
    : m_nDuration(duration), m_nPower(power) {
    m_Owner = owner;
    // The centre of the tile in pixels: tile 3 gives 3 * 32 + 16 = 112.
    PlaceAt(tileX * 32 + 16, tileY * 32 + 16);
}

int KtScatterSpell::Update() {
    // Counting before the test makes the spell act on steps 1 to m_nDuration, so a duration of 0
    // does nothing.
    if (!m_pMap || ++m_nStep > m_nDuration) return 0;
    EveryStep();
    // One index serves all the tables, so a step tries one cell from each. A refused cell gets
    // neither picture nor damage.
    const int index = OffsetIndex(m_nStep);
    for (const auto& table : g_aScatterTables) {
        const int x = m_nTileX + table[index].dx, y = m_nTileY + table[index].dy;
        if (!CellAccepts(x, y)) continue;
        AddEffect(MakeAt(x, y));
        GiveOwnerExperience(m_pMap->HitBySplash(x * 32 + 16, y * 32 + 16, Rand() % 8, m_nPower, OwnerLevel()));
    }
    return 1;
}

KtGroundBlast::KtGroundBlast(int tileX, int tileY, int duration, int power, CharacterRef owner)
    : KtScatterSpell(tileX, tileY, duration, power, owner) {}

// The modulo starts the tables over when a spell outlasts them.
int KtGroundBlast::OffsetIndex(int n) const { return n % kScatterSteps; }
// Relies on Update having checked m_pMap before it asks about cells.
bool KtGroundBlast::CellAccepts(int x, int y) const { return OpenGround(*m_pMap, x, y); }
KtMapObject* KtGroundBlast::MakeAt(int x, int y) const { return new KtBlastFlame(x, y); }

KtHailStorm::KtHailStorm(int tileX, int tileY, int duration, int power, CharacterRef owner, bool ice)
    : KtScatterSpell(tileX, tileY, duration, power, owner), m_bIce(ice) {}

// Walks the tables from the end to the start, the reverse of the ground blast: step 1 takes the
// last entry but one, and step kScatterSteps the last.
int KtHailStorm::OffsetIndex(int n) const { return kScatterSteps - 1 - n % kScatterSteps; }
// Looser than the ground blast: obstacles are accepted and the neighbours are not looked at.
bool KtHailStorm::CellAccepts(int x, int y) const {
    return m_pMap->IsInside(x, y) && m_pMap->CellAttribute(x, y) != kCellWall;
}
KtMapObject* KtHailStorm::MakeAt(int x, int y) const {
    // The cast gives both arms of the conditional one pointer type.
    return m_bIce ? static_cast<KtMapObject*>(new KtIceHailStone(x, y)) : new KtFireHailStone(x, y);
}
void KtHailStorm::EveryStep() { RequestAmbient(m_bIce ? kSoundIceHail : kSoundFlames); }

// --- KtBlastFlame ---------------------------------------------------------------

KtBlastFlame::KtBlastFlame(int tileX, int tileY) { PlaceAt(tileX * 32 + 16, tileY * 32 + 16); }

// Lives one step a frame: with 8 frames the ninth Update ends it.
int KtBlastFlame::Update() { return ++m_nCounter <= Frames(kBlastFlameAnimation); }

void KtBlastFlame::DrawInto(uint16_t* buffer) {
    const int x = ScreenX(), y = ScreenY();
    DrawFrameBottom(buffer, g_aGosMgcEff[kGroundGlowAnimation], m_nCounter, x, y + 30, MapViewDrawRleAddHalf);
    // The counter is 1 after the first Update, hence the - 1 to begin at frame 0.
    DrawFrameBottom(buffer, g_aGosMgcEff[kBlastFlameAnimation], m_nCounter - 1, x, y + 14, MapViewDrawRleAdd);
}

// --- hail stones ----------------------------------------------------------------

KtHailStone::KtHailStone(int tileX, int tileY, bool ice) : m_bIce(ice) {
    // The scatter goes right and up from the centre yet stays in the tile: in tile 2 x is 80 to 95
    // and y 65 to 80.
    const int x = tileX * 32 + 16 + Rand() % 16;
    const int y = tileY * 32 + 16 - Rand() % 16;
    PlaceAt(x, y);
    m_nPicture = (ice ? 17 : 21) + Rand() % 4;
}

int KtHailStone::Update() {
    // The landing step leaves the counter at 0, so each impact frame gets two steps: with 10
    // frames the stone ends on the 20th step after landing.
    if (m_bLanded) return ++m_nCounter < 2 * Frames(m_bIce ? 32 : 15);
    // The fall speeds up by 3 pixels a step. From height 100 it goes 97, 91, 82, 70, 55, 37, 16,
    // -8 and lands on the eighth step; height 0 is still in the air.
    m_nHeight -= 3 * ++m_nCounter;
    if (m_nHeight < 0) {
        m_bLanded = 1;
        m_nCounter = 0;
        PlaySound(m_bIce ? 34 : 35);
    }
    return 1;
}

void KtHailStone::DrawInto(uint16_t* buffer) {
    const int x = ScreenX(), y = ScreenY();
    if (m_bLanded)
        DrawFrameBottom(buffer, g_aGosMgcEff[m_bIce ? 32 : 15], m_nCounter / 2, x, y + 16, MapViewDrawRleAdd);
    else
        DrawFrameBottom(buffer, g_aGosMgcEff[m_nPicture], m_nCounter, x, y + 32 - m_nHeight, MapViewDrawRleAdd);
}

// --- KtPetrifyMark --------------------------------------------------------------

KtPetrifyMark::KtPetrifyMark(int x, int y, CharacterRef enemy, int duration) : m_Enemy(enemy), m_nDuration(duration) {
    PlaceAt(x, y);
}

int KtPetrifyMark::Update() {
    if (!m_pMap) return 0;
    // Strikes once, on the second step, through the handle and not a pointer kept to the enemy.
    if (++m_nCounter == 2)
        PetrifyLivingEnemy(*m_pMap, m_Enemy, m_nDuration);
    // The first step is kept whatever the frame count; without that an empty animation would end
    // the mark before it petrifies.
    return m_nCounter < 2 || m_nCounter / 2 < Frames(kPetrifyAnimation);
}

void KtPetrifyMark::DrawInto(uint16_t* buffer) {
    DrawFrameBottom(buffer, g_aGosMgcEff[kPetrifyAnimation], m_nCounter / 2, ScreenX() + 24, ScreenY() + 20,
                    MapViewDrawRleAdd);
}

// --- one-shot effects -----------------------------------------------------------

namespace {
const OneShotTraits kElectricSpark{25, 6, 36, false};
const OneShotTraits kHeatSpark{26, 4, 54, false};
const OneShotTraits kTalismanFlash{0, 5, 42, false};
const OneShotTraits kReviveGlow{16, 1, 54, false};
// The same animation as kReviveGlow, run from its last frame to its first.
const OneShotTraits kReverseGlow{16, 1, 54, true};
}  // namespace

KtOneShotEffect::KtOneShotEffect(const OneShotTraits& traits, int x, int y) : m_Traits(traits) { PlaceAt(x, y); }

int KtOneShotEffect::Update() { return ++m_nCounter <= Frames(m_Traits.animation) * m_Traits.stepsPerFrame; }

void KtOneShotEffect::DrawInto(uint16_t* buffer) {
    // With 5 steps a frame, counters 1 to 5 show frame 0 and 6 shows frame 1. Played backward from
    // 10 frames these become 9 and 8.
    const int shown = (m_nCounter - 1) / m_Traits.stepsPerFrame;
    const int frame = m_Traits.backward ? Frames(m_Traits.animation) - 1 - shown : shown;
    // An empty set played backward gives -1.
    if (frame < 0) return;
    DrawFrameBottom(buffer, g_aGosMgcEff[m_Traits.animation], frame, ScreenX(), ScreenY() + m_Traits.bottom,
                    MapViewDrawRleAdd);
}

KtElectricSpark::KtElectricSpark(int x, int y) : KtOneShotEffect(kElectricSpark, x, y) {}
KtHeatSpark::KtHeatSpark(int x, int y) : KtOneShotEffect(kHeatSpark, x, y) {}
KtTalismanFlash::KtTalismanFlash(int x, int y) : KtOneShotEffect(kTalismanFlash, x, y) {}
KtReviveGlow::KtReviveGlow(int x, int y) : KtOneShotEffect(kReviveGlow, x, y) {}
KtReverseGlow::KtReverseGlow(int x, int y) : KtOneShotEffect(kReverseGlow, x, y) {}

// --- KtMissileTrail -------------------------------------------------------------

KtMissileTrail::KtMissileTrail(int x, int y) { PlaceAt(x, y); }

// With 10 frames it lives 12 steps: two unseen, then counters 3 to 12 show frames 0 to 9.
int KtMissileTrail::Update() { return ++m_nCounter <= Frames(kTrailAnimation) + kTrailHidden - 1; }

void KtMissileTrail::DrawInto(uint16_t* buffer) {
    if (m_nCounter < kTrailHidden) return;
    DrawFrameTop(buffer, g_aGosMgcEff[kTrailAnimation], m_nCounter - kTrailHidden, ScreenX(), ScreenY() - 44,
                 MapViewDrawRleBlend75);
}
