/*
 * Turns the heroes' magic into hits on enemies. One effect strikes on its first step and the other
 * at a steady beat, and both scan a square of tiles, work out the damage for each enemy found,
 * pass it to SpellHitEnemy and add a visual object where the enemy is. On a network client the
 * scan and the visuals still run, but SpellHitEnemy returns without a hit.
 */
#include "world/enemies/SpellStrikes.h"

#include <algorithm>

#include "engine/Gos.h"
#include "engine/Random.h"
#include "engine/Shell.h"
#include "engine/SpriteDraw.h"
#include "world/characters/Characters.h"
#include "world/characters/Experience.h"
#include "world/enemies/Enemy.h"
#include "world/magic/SpellObjects.h"
#include "world/map/Direction.h"
#include "world/map/MapBase.h"

namespace {

constexpr int kTalismanReach = 7;  // 15x15
constexpr int kHeatWaveReach = 9;  // 19x19
constexpr int kHeatWavePeriod = 20;
constexpr int kTalismanPercent = 48;

// The first living enemy of every tile of the square around a tile, row by
// row, handed to act.
template <class Act>
void ForEachEnemyAround(KtMapBase& map, int tileX, int tileY, int reach, Act act) {
    for (int y = tileY - reach; y <= tileY + reach; ++y)
        for (int x = tileX - reach; x <= tileX + reach; ++x)
            if (KtEnemy* e = map.EnemyAtTile(x, y)) act(*e);
}

}  // namespace

int SpellDamage(const KtEnemy& enemy, int power) {
    const int guard = enemy.m_nResistance + enemy.m_nDefence;
    // The inner limit prevents a division by zero, the outer one lifts a result of 0: against a
    // guard of 30, power 90 does 3 and power 20 does 1.
    return std::max(1, power / std::max(1, guard));
}

int HalfKillExperience(const KtEnemy& enemy, int heroLevel) {
    return CalcExperience(heroLevel, enemy.m_nLevel, enemy.m_nAttack, enemy.m_nDefence, enemy.m_nDexterity) / 2;
}

void SpellHitEnemy(KtEnemy& enemy, int damage) {
    if (IsNetworkClient()) return;
    enemy.TakeHit(Rand() % kDirectionCount, damage, kAttackerSpell);
}

KtTalismanStrike::KtTalismanStrike(KtHeroBase& hero, int tileX, int tileY)
    : KtFlashEffect(2, 3, 16), m_Hero(hero), m_nTileX(tileX), m_nTileY(tileY) {}

void KtTalismanStrike::OnFirstStep() {
    KtMapBase* map = m_Hero.m_pMap;
    if (!map) return;
    ForEachEnemyAround(*map, m_nTileX, m_nTileY, kTalismanReach, [&](KtEnemy& e) {
        // Widened to 64 bits so that the product cannot overflow. The division rounds down: life
        // 250 loses 120, life 3 loses 1.
        SpellHitEnemy(e, int(int64_t(e.m_nLife) * kTalismanPercent / 100));
        map->AddObject(new KtTalismanFlash(e.m_nX, e.m_nY), kListEffects);
    });
}

int KtHeatWave::Tick() {
    // Strikes at counts 1, 21, 41 and so on, the first tick included. The end is tested after the
    // strike, so a duration of 60 ends at count 61, which still strikes: four times in all.
    if (++m_nCounter % kHeatWavePeriod == 1)
        if (KtMapBase* map = m_Hero.m_pMap)
            ForEachEnemyAround(*map, m_Hero.m_nTileX, m_Hero.m_nTileY, kHeatWaveReach, [&](KtEnemy& e) {
                const int damage = SpellDamage(e, m_nPower);
                // Asked before the hit, while the enemy still has the life that the damage is
                // measured against.
                if (e.WouldDie(damage)) m_Hero.GainExperience(HalfKillExperience(e, m_Hero.m_nLevel));
                SpellHitEnemy(e, damage);
                map->AddObject(new KtHeatSpark(e.m_nX, e.m_nY), kListEffects);
            });
    return m_nCounter > m_nDuration ? kEffectEnded : kEffectKeep;
}

void KtHeatWave::Draw(int x, int y) {
    DrawFrameCentred(g_aGosMgcEff[0], uint32_t(m_nCounter), x, y - 16, MapViewDrawRleAdd);
}
