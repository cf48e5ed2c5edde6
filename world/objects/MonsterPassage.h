#pragma once
// A monster passage: a spawner that growls now and then and lets out monsters
// of its type up to a cap, levelled by the game clock, until it is sealed.
// Its picture stands above its cell, which it keeps occupied.
#include <cstdint>

#include "world/map/Object.h"

class KtMonsterPassage : public KtMapObject {
public:
    static constexpr int kSearchRings = 9;

    // typePlus1: monster-table row + 1 (1..47 spawn; anything else spawns
    // nothing). Draws the spawn period (90 + rand % 60).
    KtMonsterPassage(int tileX, int tileY, int typePlus1, int levelBase, int maxCount, int sealed);

    int Update() override;
    // Only a sealed passage shows something: the seal.
    void Draw() override;

    int IsSealed() const { return m_bSealed; }
    // With smoke and sound; nothing when already sealed.
    virtual void Seal();
    // With smoke and sound; nothing and 0 when not sealed.
    virtual int Unseal();
    // Scripts and restored states: no smoke, no sound.
    void SetSealedQuiet() { m_bSealed = 1; }
    void ClearSealed() { m_bSealed = 0; }
    // The cell below its tile when free, else the nearest free cell on a
    // square spiral around it (rings 1 to 9). 1 when found; 0 with (1, 1)
    // when none is free.
    int FindFreeCell(int& outX, int& outY) const;
    // The level of the next monster: game clock / 76800 + level base * 7 / 10, at least 1.
    int SpawnLevel() const;

    int32_t m_nTypePlus1 = 0;
    int32_t m_nLevelBase = 0;
    int32_t m_nMaxCount = 0;
    int32_t m_nSpawnPeriod = 90;
    int32_t m_bSealed = 0;
    int32_t m_nCounter = 0;

private:
    void Growl();
    void Spawn();
    // The smoke and sound of sealing and unsealing, on the passage's cell.
    void SmokeAndSound();
};
