#pragma once
// The five enemy classes. They share the cycle and actions of KtEnemy and
// differ in their decision, their hurt animation group, their attack range
// and (the flyer) their altitude.
#include "world/Enemy.h"

// Walking fighters with two attack groups; AI type 1, or 2 and 3, choose the
// decision variant.
class KtMeleeEnemy : public KtEnemy {
public:
    using KtEnemy::KtEnemy;
    KtMeleeEnemy(int x, int y, int kind, int level) : KtEnemy(x, y, kind, level, Placed{}) {}
    int Update() override { return RunCycle(); }
    int CanAttack(int tileX, int tileY) override { return CanAttackAdjacent(tileX, tileY); }

protected:
    int HurtGroup() const override { return 20; }
};

// Walking fighters with a single attack group; AI types 3, 5 and 4 (others).
class KtHunterEnemy : public KtEnemy {
public:
    using KtEnemy::KtEnemy;
    KtHunterEnemy(int x, int y, int kind, int level) : KtEnemy(x, y, kind, level, Placed{}) {}
    int Update() override { return RunCycle(); }
    int CanAttack(int tileX, int tileY) override { return CanAttackAdjacent(tileX, tileY); }

protected:
    int HurtGroup() const override { return 15; }
};

// Casts at heroes 8 to 10 tiles away.
class KtCasterEnemy : public KtEnemy {
public:
    using KtEnemy::KtEnemy;
    KtCasterEnemy(int x, int y, int kind, int level) : KtEnemy(x, y, kind, level, Placed{}) {}
    int Update() override { return RunCycle(); }
    int CanAttack(int tileX, int tileY) override { return CanAttackRing(tileX, tileY, 64, 100, true); }

protected:
    int HurtGroup() const override { return 20; }
};

// Shoots at heroes from sqrt(10) up to 8 tiles away.
class KtShooterEnemy : public KtEnemy {
public:
    using KtEnemy::KtEnemy;
    KtShooterEnemy(int x, int y, int kind, int level) : KtEnemy(x, y, kind, level, Placed{}) {}
    int Update() override { return RunCycle(); }
    int CanAttack(int tileX, int tileY) override { return CanAttackRing(tileX, tileY, 10, 64, false); }

protected:
    int HurtGroup() const override { return 15; }
};

// Hovers above the ground; its corpse lies on it.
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

    int32_t m_nAltitude = kAltitude;

protected:
    int HurtGroup() const override { return 15; }
};

// Makes the map's monster placements into enemies (the placement factory).
void RegisterEnemyMakers();
