#pragma once
// How the heroes' magic strikes enemies: a spell's hit and damage on one
// enemy, and the effects that strike every enemy around a tile. Like the other
// spell effects they run in a slot of a hero's effect table.
#include <cstdint>

#include "world/magic/SpellEffects.h"

class KtEnemy;
class KtHeroBase;

// A spell's direct hit on an enemy: applied in single play and by the host
// (a random direction 0..7, attacker kind spell); a network client leaves it
// to the host.
void SpellHitEnemy(KtEnemy& enemy, int damage);
// The damage of power against an enemy's resistance plus defence, at least 1.
int SpellDamage(const KtEnemy& enemy, int power);
// Half the experience of killing the enemy, for a hero of a level.
int HalfKillExperience(const KtEnemy& enemy, int heroLevel);

// Row 29: on its first step the first living enemy of every tile of the
// 15x15 around where it was used loses 48 % of its current life.
class KtTalismanStrike : public KtFlashEffect {
public:
    KtTalismanStrike(KtHeroBase& hero, int tileX, int tileY);

protected:
    void OnFirstStep() override;

private:
    KtHeroBase& m_Hero;
    int32_t m_nTileX, m_nTileY;
};

// Row 40: every 20 steps (counter mod 20 = 1) the first living enemy of every
// tile of the 19x19 around the hero's present tile takes power / (resistance
// + defence), at least 1; lives until its counter passes the duration.
class KtHeatWave : public KtEffect {
public:
    KtHeatWave(KtHeroBase& hero, int duration, int power) : m_Hero(hero), m_nDuration(duration), m_nPower(power) {}
    int Tick() override;
    void Draw(int x, int y) override;

private:
    KtHeroBase& m_Hero;
    int32_t m_nDuration, m_nPower;
};
