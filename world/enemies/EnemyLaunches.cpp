// What casters, shooters and flyers launch at the middle frame of an attack:
// bolts, area blows, orbs and fireballs. Missiles hold their target hero as a
// checked handle on this map's hero list.
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "world/characters/CharacterRef.h"
#include "world/characters/MonsterTable.h"
#include "world/enemies/EnemyClasses.h"
#include "world/enemies/EnemySeams.h"
#include "world/magic/Missiles.h"
#include "world/map/MapBase.h"

namespace {

constexpr int kAreaBlowRange = 12;

// The living hero nearest the point `distance` tiles from (x, y) in a direction.
int HeroNearestAhead(const KtMapBase& map, int x, int y, int direction, int distance) {
    // The mask keeps the index inside the eight steps. From tile (20, 20) with step (1, 0) and
    // distance 4, the search is centred on (24, 20).
    const DirectionStep s = kDirectionSteps[direction & 7];
    return map.NearestLivingHero(x + distance * s.dx, y + distance * s.dy);
}

}  // namespace

void KtCasterEnemy::BeginWalk() { QueueChange(kChangeWalk); }

// This only plays the sound, one time in four or one in two, and announces the attack;
// DeliverStrike does the harm later and picks the same branch from m_nAction, which must not
// change in between.
void KtCasterEnemy::BeginAttack() {
    if (m_nAction == kEnemyFirstAttack) {
        if ((Rand() & 3) == 0) g_Sound.PlayAt(kSoundEnemyCast, m_nMapIndex, m_nX / 32, m_nY / 32, 0);
        QueueChange(kChangeFirstCast);
    } else {
        if ((Rand() & 1) == 0) g_Sound.PlayAt(kSoundEnemyAreaCast, m_nMapIndex, m_nX / 32, m_nY / 32, 0);
        QueueChange(kChangeSecondAttack);
    }
}

void KtCasterEnemy::DeliverStrike() {
    if (!m_pMap) return;
    if (m_nAction == kEnemyFirstAttack) {
        // The bolt goes to the stored target tile, the same one MakeEnemyChange puts into a
        // first-cast record.
        m_pMap->AddObject(new KtCasterBolt(m_nTileX, m_nTileY, m_nTargetTileX, m_nTargetTileY, m_nAttack, m_nDexterity),
                          kListEffects);
        return;
    }
    g_Sound.PlayAt(kSoundWave, m_nMapIndex, m_nTileX, m_nTileY, 0);
    // The blow's direction is random and owes nothing to the facing or the target.
    const int direction = Rand() % 8;
    m_pMap->AreaMagicHit(m_nTileX, m_nTileY, kAreaBlowRange, direction, SpellPower());
}

int KtShooterEnemy::AimHero(int direction) const {
    return m_pMap ? HeroNearestAhead(*m_pMap, m_nTileX, m_nTileY, direction, 4) : -1;
}

void KtShooterEnemy::Shoot(int direction, int heroSlot) {
    if (!m_pMap) return;
    const DirectionStep s = kDirectionSteps[direction & 7];
    m_pMap->AddObject(
        new KtShooterOrb(m_nTileX, m_nTileY, s.dx, s.dy, m_nAttack, RefToHero(*m_pMap, heroSlot), m_nDexterity),
        kListEffects);
}

// Two orbs leave on either side of the facing, since adding 7 modulo 8 turns back by one: facing 0
// shoots toward 1 and 7. Both hold the same hero, and without a living hero nothing is shot.
void KtShooterEnemy::DeliverStrike() {
    const int hero = AimHero(m_nFacing);
    if (hero < 0) return;
    Shoot((m_nFacing + 1) % 8, hero);
    Shoot((m_nFacing + 7) % 8, hero);
}

// The hero is searched around a point 3 tiles ahead, where the shooter uses 4. The fireball gets
// the step of the given direction, while the hero goes along only as its target handle.
void KtFlyingEnemy::FireMissile(int direction) {
    if (!m_pMap) return;
    const int hero = HeroNearestAhead(*m_pMap, m_nTileX, m_nTileY, direction, 3);
    const DirectionStep s = kDirectionSteps[direction & 7];
    m_pMap->AddObject(new KtFlyerFireball(m_nTileX, m_nTileY, s.dx, s.dy, VolleyPower(), RefToHero(*m_pMap, hero)),
                      kListEffects);
}
