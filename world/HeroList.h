#pragma once
// The 20 hero slots of a map, as far as the map itself needs them: membership,
// the per-step update and the party-order slots that the map overrides.
#include "world/Characters.h"
#include "world/SlotList.h"

class KtHeroList : public KtSlotList<KtHeroBase, 20> {
public:
    virtual void OrderParty(int order, int x, int y, int value) {}
    virtual void OrderPartyEx(int order, int x, int y, int a, int b, int c) {}
};
