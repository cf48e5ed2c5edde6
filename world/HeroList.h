#pragma once
// The 20 hero slots of a map, as far as the map and its enemies need them:
// membership, the per-step update, the party-order slots that the map
// overrides, and the enemies' blows.
#include "world/Characters.h"
#include "world/SlotList.h"

class KtHeroList;

// Hands an enemy's melee blow to the hero standing on a tile (its TakeHit);
// 1 when a hero took it. Registered by the heroes' combat.
using HeroStriker = int (*)(KtHeroList& list, int tileX, int tileY, int direction, int power, int roll, int skill);
void SetHeroStriker(HeroStriker striker);
// The caster's area blow on every living hero within range tiles of a tile
// (its sounds, sparks and each hero's TakeHit). Registered by the heroes' combat.
using HeroAreaBlow = void (*)(KtHeroList& list, int tileX, int tileY, int range, int direction, int damage);
void SetHeroAreaBlow(HeroAreaBlow blow);

class KtHeroList : public KtSlotList<KtHeroBase, 20> {
public:
    virtual void OrderParty(int order, int x, int y, int value) {}
    virtual void OrderPartyEx(int order, int x, int y, int a, int b, int c) {}
    // An enemy's blow on a tile: 0 when nobody was there to take it.
    int StrikeHeroAt(int tileX, int tileY, int direction, int power, int roll, int skill);
    void AreaMagicHit(int tileX, int tileY, int range, int direction, int damage);
    // The living hero nearest by squared tile distance (the first on ties); -1 when none.
    int NearestLivingHero(int tileX, int tileY) const;
};
