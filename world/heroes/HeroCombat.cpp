// KtHero's fighting: the start of a strike (wear, the strike message), the
// blow and the shot on their hit frame, and taking a hit (invincibility, the
// three hit kinds, the damage buffs, blood, wear, stagger and the counter-
// target).
#include <algorithm>

#include "engine/Random.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "world/enemies/EnemySeams.h"
#include "world/heroes/Hero.h"
#include "world/heroes/HeroList.h"
#include "world/magic/Missiles.h"
#include "world/map/MapBase.h"
#include "world/map/ShortAnims.h"

namespace {

// Buff bits of the effect table read by combat.
constexpr int kBuffHalfDamage = 0, kBuffFifthDamage = 1, kBuffDoubleStrike = 2, kBuffTripleStrike = 3;

constexpr int kMissileKindUnit = 8192;  // the missile kind rides above the 13 bits of power
constexpr int kPowerMask = kMissileKindUnit - 1;
constexpr int kArrowKindByte = 11;      // of a bow's statistics
constexpr int kFlashSteps = 2;
constexpr int kStaggerThreshold = 500;

// Invincibility by the days the clock has run: hits below the limit vanish,
// stronger ones lose the cut.
int InvincibleLimit() { return 6 * int(g_nGameClock / kTicksPerDay) + 656; }
int InvincibleCut() { return 6 * int(g_nGameClock / kTicksPerDay) + 606; }

// The blow's roll: blow A 20..44, blow B 30..59.
int BlowRoll(int action) { return action == kHeroBlowB ? Rand() % 30 + 30 : Rand() % 25 + 20; }

}  // namespace

int KtHero::StrikeMultiplier() const {
    if (m_Effects.HasBuff(kBuffDoubleStrike)) return 2;
    if (m_Effects.HasBuff(kBuffTripleStrike)) return 3;
    return 1;
}

int KtHero::AfterDamageBuffs(int damage) const {
    if (m_Effects.HasBuff(kBuffHalfDamage)) return damage / 2;
    if (m_Effects.HasBuff(kBuffFifthDamage)) return damage / 5;
    return damage;
}

int KtHero::WeaponMissileKind() const { return m_pWeapon ? m_pWeapon->Record().aStats[kArrowKindByte] : 0; }

// --- striking --------------------------------------------------------------------

void KtHero::StartStrike() {
    if (!m_bLocal) return;
    const int strength = m_aEffective[kStrength], brain = m_aEffective[kBrain];
    const bool shot = m_nAction == kHeroShoot;
    const int chance = shot ? strength / 4 - brain + 70 : strength / 3 - brain + 60;
    if (Rand() % 100 < chance) WearWeapon(1);
    if (!g_bMultiPlay) return;
    m_nStrikePower = m_nAttack * StrikeMultiplier();
    if (shot) m_nStrikePower += WeaponMissileKind() * kMissileKindUnit;
    SendAction(4);
}

void KtHero::LandBlow() {
    PlayBlowVoice();
    m_bStrikePending = 0;
    if (!m_pMap) return;
    const int direction = (m_nFacing + 4) % 8;
    if (!g_bMultiPlay || m_bLocal) {
        const int roll = BlowRoll(m_nAction) * StrikeMultiplier();
        const int experience = m_pMap->HitByBlow(m_nTargetTileX, m_nTargetTileY, direction, m_nAttack, roll, m_nSkill,
                                                 m_nMapIndex, m_nLevel);
        // Only a kill pays; a blow that earns nothing must not check the level.
        if (experience > 0) GainExperience(experience);
    } else {
        // The striker's own machine reports the enemy's hit; here only this
        // machine's hero can be struck.
        m_pMap->StrikeHeroAt(m_nTargetTileX, m_nTargetTileY, direction, m_Received.nPower, BlowRoll(m_nAction),
                             m_nSkill);
    }
    m_pMap->OpenChestAt(m_nTargetTileX, m_nTargetTileY);
}

void KtHero::LandShot() {
    g_Sound.PlayAt(kSoundShot + Rand() % 2, m_nMapIndex, m_nTileX, m_nTileY, 0);
    m_bStrikePending = 0;
    if (!m_pMap) return;
    const int kind = m_bLocal ? WeaponMissileKind() : m_Received.nMissileKind;
    const int power = m_bLocal ? m_nAttack * StrikeMultiplier() : m_Received.nPower & kPowerMask;
    auto* arrow = new KtArrow(kind, m_nTileX, m_nTileY, m_nTargetTileX, m_nTargetTileY, power, m_nSkill,
                              RefToHero(*m_pMap, m_nListSlot), m_nLevel, m_bLocal);
    // A chest takes the shot and opens; no arrow flies.
    if (m_pMap->OpenChestAt(m_nTargetTileX, m_nTargetTileY)) delete arrow;
    else m_pMap->AddObject(arrow, kListEffects);
}

// --- taking a hit ----------------------------------------------------------------

void KtHero::CounterTarget() { m_nState = FindEnemyAhead() ? kModeChase : kModeNone; }

int KtHero::TakeHit(int direction, int damage, int roll, int attackerSkill, int hitKind) {
    direction &= 0xFF;
    attackerSkill &= 0xFF;
    if (m_Effects.IsInvincible()) {
        if (damage < InvincibleLimit()) {
            if (m_nState != kModeChase) CounterTarget();
            return 1;
        }
        damage -= InvincibleCut();
    }
    if (!m_bAlive) return 1;

    bool landed = false;
    int taken = 0;
    if (hitKind == kHitPhysical) {
        landed = (Rand() % 20 + 1) * (attackerSkill + 10) / (m_nSkill + 14) > 8;
        if (landed) taken = std::max(1, AfterDamageBuffs(damage * (Rand() % 10 + 15) * 3 / (m_nDefence + 15)));
    } else if (hitKind == kHitMagic) {
        landed = damage != 0;
        taken = AfterDamageBuffs(damage / std::max(1, m_nDefence + m_aEffective[kMagic]));
    } else {
        const int f = (attackerSkill + 10) * (Rand() % 30 + 1) / (m_nSkill + 10);
        landed = f > 11;
        if (landed) taken = std::max(1, AfterDamageBuffs((damage + 10) * (roll + f) / (m_nDefence + 20)));
    }

    if (landed) {
        m_nLife -= taken;
        if (taken > 0) {
            if (m_pMap) m_pMap->AddObject(new KtBloodSplash(m_nX, m_nY, direction, hitKind, 0), kListEffects);
            if (m_bLocal) {
                WearHelmet((taken + 30) / 150);
                WearArmour((taken + 30) / 120);
            }
        }
        if (m_bLocal) m_Portrait.m_nFlash = kFlashSteps;
    } else if (hitKind != kHitMagic && m_bLocal) {
        WearShield((AfterDamageBuffs(damage) + 50) / 110);
    }
    if (m_nLife < 0) m_nLife = 0;
    RedrawStats();

    // A hero walking a route, chasing or going to act keeps its mode; any
    // other turns on an enemy ahead.
    const bool keepsMode = m_nState == kModeRoute || m_nState == kModeChase || m_nState == kModeRouteAndAct;
    const int weight = landed ? taken : damage;
    const bool staggers = IsAtCellCentre() && (weight * (Rand() % 13) >= kStaggerThreshold || m_nAction == kHeroIdle);
    if (!staggers) {
        if (!keepsMode) CounterTarget();
        if (m_nLife == 0) SetAction(kHeroDying);
        return 1;
    }
    SnapToCell();
    m_bStepReady = 0;
    m_nFacing = uint8_t(direction & 7);  // toward the blow
    if (!keepsMode) CounterTarget();
    if (landed) {
        SetAction(m_nLife == 0 ? kHeroDying : kHeroHurt);
        m_nShownFrame = 0;
    }
    return 1;
}

// --- what the missiles ask of the heroes ------------------------------------------

int KtHeroList::MissileHitAt(int x, int y, int direction, int damage, int attackerSkill, int exceptSlot) {
    return exceptSlot >= 0 && exceptSlot < kSlots ? PhysicalHitAtExcept(x, y, direction, damage, attackerSkill, exceptSlot)
                                                  : PhysicalHitAt(x, y, direction, damage, attackerSkill);
}

int KtHeroList::MissileMagicHitAt(int x, int y, int direction, int damage) {
    return MagicHitAt(x, y, direction, damage);
}
