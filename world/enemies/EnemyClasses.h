#pragma once
// The five enemy classes. They share the cycle and actions of KtEnemy and
// differ in their decision, their hurt animation group, their attack range
// and (the flyer) their altitude.
#include "world/enemies/Enemy.h"
#include "world/enemies/EnemySeams.h"

// Walking fighters with two attack groups; AI type 1, or 2 and 3, choose the
// decision variant.
class KtMeleeEnemy : public KtEnemy {
public:
    using KtEnemy::KtEnemy;
    KtMeleeEnemy(int x, int y, int kind, int level) : KtEnemy(x, y, kind, level, Placed{}) {}
    int Update() override { return RunCycle(); }
    int CanAttack(int tileX, int tileY) override { return CanAttackAdjacent(tileX, tileY); }
    void Decide() override;

protected:
    int HurtGroup() const override { return 20; }

private:
    // Watches all around and mixes its two attacks with pauses.
    void DecideAiType1();
    // Notices only heroes in front of it and keeps chasing when hit.
    void DecideAiType2Or3();
    // At reach: a pause after the second attack; after the first, a pause
    // unless (Rand() & pauseMaskAfterFirst) is 0; else the first attack with
    // chance 3/4, the second with 1/4.
    void MixAttacks(int pauseAfterSecond, int pauseAfterFirst, int pauseMaskAfterFirst);
};

// Walking fighters with a single attack group; AI types 3, 5 and 4 (others).
class KtHunterEnemy : public KtEnemy {
public:
    using KtEnemy::KtEnemy;
    KtHunterEnemy(int x, int y, int kind, int level) : KtEnemy(x, y, kind, level, Placed{}) {}
    int Update() override { return RunCycle(); }
    int CanAttack(int tileX, int tileY) override { return CanAttackAdjacent(tileX, tileY); }
    void Decide() override;
    bool TakesAttackCommand(int type) const override { return type == kChangeFirstAttack; }

protected:
    int HurtGroup() const override { return 15; }

private:
    // Chases with the mirrored order and sometimes breaks off.
    void DecideAiType3();
    // Chases silently with a random side order.
    void DecideAiType5();
    // Turns on the weakest hero near it and flees when badly hurt.
    void DecideAiType4();
    // At reach, types 5 and 4: strikes (right after a strike only with
    // chance 1/2, else pauses).
    void StrikeAgainOrPause(int pause);
};

// Casts at heroes 8 to 10 tiles away.
class KtCasterEnemy : public KtEnemy {
public:
    using KtEnemy::KtEnemy;
    KtCasterEnemy(int x, int y, int kind, int level) : KtEnemy(x, y, kind, level, Placed{}) {}
    int Update() override { return RunCycle(); }
    int CanAttack(int tileX, int tileY) override { return CanAttackRing(tileX, tileY, 64, 100, true); }
    void Decide() override;
    // Its first attack is the cast.
    bool TakesAttackCommand(int type) const override { return type == kChangeFirstCast || type == kChangeSecondAttack; }
    // The power of the area blow of the second cast.
    int SpellPower() const { return (m_nLevel / 4 + 3) * (m_nResistance / 2 + 10) * 10; }

protected:
    int HurtGroup() const override { return 20; }
    void BeginWalk() override;
    void BeginAttack() override;
    // The first cast sends a bolt at the strike target; the second strikes
    // every hero around the caster.
    void DeliverStrike() override;

private:
    // Casts at a hero's tile: the first cast (or, rarely, the second).
    void CastAt(const KtHeroBase& hero);
};

// Shoots at heroes from sqrt(10) up to 8 tiles away.
class KtShooterEnemy : public KtEnemy {
public:
    using KtEnemy::KtEnemy;
    KtShooterEnemy(int x, int y, int kind, int level) : KtEnemy(x, y, kind, level, Placed{}) {}
    int Update() override { return RunCycle(); }
    int CanAttack(int tileX, int tileY) override { return CanAttackRing(tileX, tileY, 10, 64, false); }
    void Decide() override;
    bool TakesAttackCommand(int type) const override { return type == kChangeFirstAttack; }
    // The living hero nearest the point 4 tiles away in that direction; -1 when none.
    int AimHero(int direction) const;
    // One homing orb flying off in that direction.
    void Shoot(int direction, int heroSlot);

protected:
    int HurtGroup() const override { return 15; }
    // Two orbs, either side of the facing, homing on the aimed hero.
    void DeliverStrike() override;
};

// Hovers above the ground and over tile obstacles, bites heroes next to it
// and fires fans of homing fireballs at heroes further off; falls when killed.
class KtFlyingEnemy : public KtEnemy {
public:
    static constexpr int kAltitude = 40;

    KtFlyingEnemy(int x, int y, int kind, int level) : KtEnemy(x, y, kind, level, Placed{}) {}
    KtFlyingEnemy(int x, int y, int kind, int level, int dropCode, const Restored& r)
        : KtEnemy(x, y, kind, level, dropCode, r) {
        ShowGroup(0);
    }
    KtFlyingEnemy(int x, int y, int kind, int level, int dropCode, const Levelled& l)
        : KtEnemy(x, y, kind, level, dropCode, l) {}
    int Update() override { return RunCycle(); }
    int CanAttack(int tileX, int tileY) override { return CanAttackAdjacent(tileX, tileY); }
    int Altitude() const override { return m_nFadeStage ? 0 : m_nAltitude; }
    void Decide() override;
    // Steps over any cell but a wall or an occupied one.
    int TryStep(int direction) override;
    // Hovers: an obstacle is marked too and gets its attribute back when left.
    void OccupyCell(int tileX, int tileY) override;
    int VolleyPower() const { return m_nResistance * 210 + 3150; }
    // The number of fireballs of a volley: one more every 8 levels, at most 8.
    int VolleySize() const { return m_nLevel < 64 ? m_nLevel / 8 + 1 : 8; }
    // One fireball off in that direction, homing on the hero nearest the
    // point 3 tiles away in it.
    void FireMissile(int direction);
    // The fan of fireballs around the facing.
    void FireVolley();

    int32_t m_nAltitude = kAltitude;

protected:
    int HurtGroup() const override { return 15; }
    int AttackGroup(bool first) const override { return first ? 5 : 10; }
    void RunAction() override;
    // The bite strikes the strike target (no impact sound); the volley fires.
    void DeliverStrike() override;
    void UpdateDying() override;

private:
    // Wait and idle show the flying animation of the last direction shown.
    void ShowFlying();
    void UpdateFlyingWalk();
    // The bite on an adjacent target, or the volley at a hero's tile.
    void BiteOrVolley(const KtHeroBase& hero);
};

