#pragma once
// What a map needs of the characters in its hero and enemy slots. The hero and
// enemy classes supply the behaviour; the map steps, sorts, orders and lights
// with what is declared here.
#include <cstdint>

#include "world/NumSet.h"
#include "world/Object.h"

class KtCharacter : public KtObject {
public:
    int IsAlive() const { return m_bAlive; }

    int32_t m_nKind = 0;  // hero kind 1..3, or the monster-table row
    int32_t m_bAlive = 1;
    uint8_t m_nAction = 0;
    uint8_t m_nFacing = 0;
};

enum : uint8_t { kHeroActionDead = 14 };

class KtHeroBase : public KtCharacter, public KtNumSet {
public:
    void SetListIndex(int slot) { m_nListSlot = slot; }
    int IsSelected() const { return m_bSelected; }
    int IsLocal() const { return m_bLocal; }
    int GetSight() const { return m_nSight; }

    // Binds the hero to map n and marks its cell occupied.
    virtual void EnterMap(int n) = 0;
    virtual int HasLightBuff() const = 0;
    // Orders from the play window; kept only by selected heroes.
    virtual void SetOrder(int order, int x, int y, int value) = 0;
    virtual void SetOrderEx(int order, int x, int y, int a, int b, int c) = 0;
    // Takes the hero's portrait out of the party panel.
    virtual void RemovePortrait() = 0;

    int32_t m_bSelected = 0;
    int32_t m_bLocal = 1;
    int32_t m_nOwner = 0;
    int32_t m_nListSlot = 0;
    int32_t m_nOccupiedX = -1, m_nOccupiedY = -1;
    int32_t m_nSight = 18;
    KtMap* m_pMap = nullptr;
    int32_t m_nMapIndex = 0;
};

class KtEnemy : public KtCharacter {
public:
    void SetListIndex(int slot) { m_nListSlot = slot; }
    // Binds the enemy to map n and marks its cell occupied.
    virtual void AttachToMap(int n) = 0;

    int32_t m_nListSlot = 0;
    KtMap* m_pMap = nullptr;
    int32_t m_nMapIndex = 0;
};
