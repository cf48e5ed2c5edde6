#pragma once
// The map objects of spells: fire-wall pillars, ground blasts with their
// flames, hail storms with their stones, petrify marks, and the one-shot
// sparks, flashes, glows and missile trails. All live in their map's effect
// list; the animations are those of g_aGosMgcEff.
#include <cstdint>

#include "world/magic/MapEffect.h"

// One pillar of a fire wall: rises, burns for its duration hitting what
// stands in it every fifth step, sinks. A pillar whose cell or a neighbour is
// a wall, an obstacle or off the map vanishes on its first step.
class KtFireWallPillar : public KtMapEffect {
public:
    enum Phase : uint8_t { kRising, kBurning, kSinking };
    KtFireWallPillar(int x, int y, int duration, int damage, CharacterRef owner);
    int Update() override;
    void DrawInto(uint16_t* buffer) override;

    uint8_t m_nPhase = kRising;
    int32_t m_nCounter = 0;  // steps of the current phase
    int32_t m_nFrame = 0;    // flame frame shown
    int32_t m_nDuration = 0, m_nDamage = 0;
};

// Spells that pick one cell of each scatter table a step for as long as they
// last: an offset from their tile, a test of the cell, an object there and a
// splash hit at its centre.
class KtScatterSpell : public KtMapEffect {
public:
    int Update() override;
    void DrawInto(uint16_t*) override {}

    int32_t m_nStep = 0;
    int32_t m_nDuration = 0, m_nPower = 0;

protected:
    KtScatterSpell(int tileX, int tileY, int duration, int power, CharacterRef owner);
    // The offset number of step n.
    virtual int OffsetIndex(int n) const = 0;
    virtual bool CellAccepts(int x, int y) const = 0;
    // The object that appears on an accepted cell.
    virtual KtMapObject* MakeAt(int x, int y) const = 0;
    virtual void EveryStep() {}
};

// Flames on open ground: a cell is used only when it and its 8 neighbours lie
// on the map and are neither walls nor obstacles.
class KtGroundBlast : public KtScatterSpell {
public:
    KtGroundBlast(int tileX, int tileY, int duration, int power, CharacterRef owner);

protected:
    int OffsetIndex(int n) const override;
    bool CellAccepts(int x, int y) const override;
    KtMapObject* MakeAt(int x, int y) const override;
};

// Hail walks the tables backward and falls on every cell of the map that is
// not a wall; its stones only show the blow, which lands at once.
class KtHailStorm : public KtScatterSpell {
protected:
    KtHailStorm(int tileX, int tileY, int duration, int power, CharacterRef owner, bool ice);
    int OffsetIndex(int n) const override;
    bool CellAccepts(int x, int y) const override;
    KtMapObject* MakeAt(int x, int y) const override;
    void EveryStep() override;

    bool m_bIce;
};

class KtIceHailStorm : public KtHailStorm {
public:
    KtIceHailStorm(int tileX, int tileY, int duration, int power, CharacterRef owner)
        : KtHailStorm(tileX, tileY, duration, power, owner, true) {}
};

class KtFireHailStorm : public KtHailStorm {
public:
    KtFireHailStorm(int tileX, int tileY, int duration, int power, CharacterRef owner)
        : KtHailStorm(tileX, tileY, duration, power, owner, false) {}
};

// The flame a ground blast leaves on a cell: one pass of animation 27.
class KtBlastFlame : public KtMapEffect {
public:
    KtBlastFlame(int tileX, int tileY);
    int Update() override;
    void DrawInto(uint16_t* buffer) override;

    int32_t m_nCounter = 0;
};

// A hail stone falling from 448 pixels, then its impact.
class KtHailStone : public KtMapEffect {
public:
    int Update() override;
    void DrawInto(uint16_t* buffer) override;

    int32_t m_nCounter = 0;
    int32_t m_nHeight = 448;
    int32_t m_nPicture = 0;  // falling animation
    uint8_t m_bLanded = 0;

protected:
    KtHailStone(int tileX, int tileY, bool ice);

    bool m_bIce;
};

class KtIceHailStone : public KtHailStone {
public:
    KtIceHailStone(int tileX, int tileY) : KtHailStone(tileX, tileY, true) {}
};

class KtFireHailStone : public KtHailStone {
public:
    KtFireHailStone(int tileX, int tileY) : KtHailStone(tileX, tileY, false) {}
};

// Petrifies its enemy on its second step, when that enemy still lives.
class KtPetrifyMark : public KtMapEffect {
public:
    KtPetrifyMark(int x, int y, CharacterRef enemy, int duration);
    int Update() override;
    void DrawInto(uint16_t* buffer) override;

    int32_t m_nCounter = 0;
    CharacterRef m_Enemy;
    int32_t m_nDuration = 0;
};

// One pass of an animation drawn additively with its bottom edge below the
// screen point, a frame every few steps (forward or backward).
struct OneShotTraits {
    int animation;
    int stepsPerFrame;
    int bottom;
    bool backward;
};

class KtOneShotEffect : public KtMapEffect {
public:
    int Update() override;
    void DrawInto(uint16_t* buffer) override;

    int32_t m_nCounter = 0;

protected:
    KtOneShotEffect(const OneShotTraits& traits, int x, int y);

private:
    const OneShotTraits& m_Traits;
};

class KtElectricSpark : public KtOneShotEffect {
public:
    KtElectricSpark(int x, int y);
};
class KtHeatSpark : public KtOneShotEffect {
public:
    KtHeatSpark(int x, int y);
};
class KtTalismanFlash : public KtOneShotEffect {
public:
    KtTalismanFlash(int x, int y);
};
class KtReviveGlow : public KtOneShotEffect {
public:
    KtReviveGlow(int x, int y);
};
class KtReverseGlow : public KtOneShotEffect {
public:
    KtReverseGlow(int x, int y);
};

// The smoke a fireball or fire strike leaves behind: unseen for three steps,
// then one pass of animation 31.
class KtMissileTrail : public KtMapEffect {
public:
    KtMissileTrail(int x, int y);
    int Update() override;
    void DrawInto(uint16_t* buffer) override;

    int32_t m_nCounter = 0;
};
