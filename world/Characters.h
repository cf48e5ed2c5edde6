#pragma once
// What the map and the enemies need of the heroes in a map's hero slots. The
// hero classes supply the behaviour; the map steps, sorts, orders and lights,
// and enemies see and strike, with what is declared here.
#include <cstdint>

#include "world/Character.h"
#include "world/NumSet.h"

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
    int32_t m_nMaxLife = 850, m_nLife = 850;
    KtMap* m_pMap = nullptr;
    int32_t m_nMapIndex = 0;
};
