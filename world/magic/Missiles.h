#pragma once
// Missiles: arrows, caster bolts, shooter orbs, spirit balls, fireballs and
// the special items' strikes. Each flies from the centre of its start tile,
// ends its flight on a hit, a wall or the map's edge, and (all but the arrow)
// plays an impact picture 8 pixels lower before it is deleted. Targets are
// checked handles on the characters of the missile's own map.
#include <cstdint>

#include "world/magic/MapEffect.h"

struct GosAnimation;

// A straight shot at a tile: the pixel distance in tenths of a pixel, for the
// velocity rule (dx * speed * 10 / d); 1 when the tile is the start.
int TenthsOfDistance(int dx, int dy);

class KtArrow : public KtMapEffect {
public:
    KtArrow(int picture, int startX, int startY, int targetX, int targetY, int attack, int accuracy,
            CharacterRef owner, int heroLevel, int apply);
    int Update() override;
    void DrawInto(uint16_t* buffer) override;

    int32_t m_nVX = 0, m_nVY = 0;  // pixels a step
    int32_t m_nPicture = 0;
    int32_t m_nSprite = 0;  // 32-step index
    uint8_t m_nCode = 0;    // 8-step code
    int32_t m_nAttack = 0, m_nAccuracy = 0, m_nHeroLevel = 0, m_bApply = 0;
};

// What sets one missile class apart from the others.
struct MissileTraits {
    int unitsPerPixel;       // 1: velocity in pixels; 64: in 1/64 pixels
    int steer;               // homing amount a step; 0 flies straight
    int sound;               // on a hit or at a wall
    int lifeLimit;           // flight steps before a silent impact; 0 none
    int trailEvery;          // a missile trail every n flight steps; 0 none
    GosAnimation* flightSet; // animation = 16-step index
    int flightAnimation;     // or one animation of flightSet (>= 0)
    bool flightAdditive;
    int impactAnimation;     // of g_aGosMgcEff
    int impactStepsPerFrame;
    int impactTop;           // the impact's top edge this far above the screen point
};

// The flight and impact every missile but the arrow shares.
class KtMissile : public KtMapEffect {
public:
    int Update() override;
    void DrawInto(uint16_t* buffer) override;
    int IsImpact() const { return m_nHitState != 0; }

    int32_t m_nVX = 0, m_nVY = 0;  // in its units a step
    int32_t m_nSprite = 0;         // 16-step index
    uint8_t m_nCode = 0;           // 8-step code
    int32_t m_nCounter = 0;        // flight steps, then impact steps
    int32_t m_nPower = 0;          // attack or power
    int32_t m_nSkill = 0;
    CharacterRef m_Target;
    uint8_t m_nHitState = 0;  // 0 flying, 1 playing the impact
    int32_t m_nAge = 0;

protected:
    // Starts on the centre of the start tile.
    KtMissile(const MissileTraits& traits, int startX, int startY);
    // Aims along a unit direction (-1..1 per axis) at the given speed.
    void Launch(int dx, int dy, int speed);
    // The hit test at the current position; 1 when something was struck.
    virtual int Strike() = 0;
    // The target's position when it is living: heroes or enemies of the map.
    virtual bool TargetPosition(int& x, int& y) const { return false; }

    bool HeroTargetPosition(int& x, int& y) const;
    bool EnemyTargetPosition(int& x, int& y) const;
    // The enemy list's splash at the position, earning the owner experience
    // when asked; 1 when an enemy was there.
    int SplashEnemies(bool experience);

private:
    void Steer();
    void StartImpact(bool sound);

    const MissileTraits& m_Traits;
};

class KtCasterBolt : public KtMissile {
public:
    KtCasterBolt(int startX, int startY, int targetX, int targetY, int attack, int skill);

protected:
    int Strike() override;
};

class KtShooterOrb : public KtMissile {
public:
    KtShooterOrb(int startX, int startY, int dx, int dy, int attack, CharacterRef targetHero, int skill);

protected:
    int Strike() override;
    bool TargetPosition(int& x, int& y) const override { return HeroTargetPosition(x, y); }
};

class KtSpiritBall : public KtMissile {
public:
    KtSpiritBall(int startX, int startY, int dx, int dy, int power, CharacterRef targetEnemy, CharacterRef owner);

protected:
    int Strike() override { return SplashEnemies(true); }
    bool TargetPosition(int& x, int& y) const override { return EnemyTargetPosition(x, y); }
};

class KtFireball : public KtMissile {
public:
    KtFireball(int startX, int startY, int dx, int dy, int power, CharacterRef targetEnemy, CharacterRef owner);

protected:
    int Strike() override { return SplashEnemies(true); }
    bool TargetPosition(int& x, int& y) const override { return EnemyTargetPosition(x, y); }
};

class KtFlyerFireball : public KtMissile {
public:
    KtFlyerFireball(int startX, int startY, int dx, int dy, int attack, CharacterRef targetHero);

protected:
    int Strike() override;
    bool TargetPosition(int& x, int& y) const override { return HeroTargetPosition(x, y); }
};

// Special item 23: power 80 * p + 2640, no experience.
class KtSpiritStrike : public KtMissile {
public:
    KtSpiritStrike(int startX, int startY, int dx, int dy, int p, CharacterRef targetEnemy, CharacterRef owner);

protected:
    int Strike() override { return SplashEnemies(false); }
    bool TargetPosition(int& x, int& y) const override { return EnemyTargetPosition(x, y); }
};

// Special item 24: power 100 * p + 3300, no experience.
class KtFireStrike : public KtMissile {
public:
    KtFireStrike(int startX, int startY, int dx, int dy, int p, CharacterRef targetEnemy, CharacterRef owner);

protected:
    int Strike() override { return SplashEnemies(false); }
    bool TargetPosition(int& x, int& y) const override { return EnemyTargetPosition(x, y); }
};
