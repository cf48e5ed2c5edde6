#pragma once
// The 20 hero slots of a map: membership, the per-step update, where heroes
// stand, the rubber-band selection, the only way enemies, missiles and
// spells hurt or heal heroes, and the cheat console's party gifts.
#include "world/characters/Characters.h"
#include "world/magic/MissileSeams.h"
#include "world/map/SlotList.h"

class KtHeroList : public KtSlotList<KtHeroBase, 20>, public KtHeroTargets {
public:
    virtual void OrderParty(int order, int x, int y, int value) {}
    virtual void OrderPartyEx(int order, int x, int y, int a, int b, int c) {}

    // Steps every hero that was in a slot when the step began, once, even when
    // a hero's travel moves heroes between slots meanwhile; 1 when any slot was used.
    int UpdateAll();

    // Queries. Slots answer kSlots (20) when none is found.
    int HasLocalHero(int& slot) const;
    int FirstSelected(int& slot) const;
    // The first hero whose pixel position lies on the tile, alive or not.
    KtHeroBase* HeroAtTile(int tileX, int tileY) const;
    // The living hero nearest by squared tile distance (the first on ties); -1 when none.
    int NearestLivingHero(int tileX, int tileY) const;
    // 1 when a local hero's tile lies in x0..x1 and y0..y1 + 1.
    int AnyInRect(int x0, int y0, int x1, int y1) const;

    // The rubber band: local heroes inside are selected, the others deselected.
    // Four -1 bounds deselect every local hero.
    void SelectInRect(int x0, int y0, int x1, int y1);

    // Damage and healing.
    int StrikeHeroAt(int tileX, int tileY, int direction, int power, int roll, int attackerSkill);
    int PhysicalHitAt(int x, int y, int direction, int damage, int attackerSkill);
    int PhysicalHitAtExcept(int x, int y, int direction, int damage, int attackerSkill, int exceptSlot);
    int MagicHitAt(int x, int y, int direction, int damage);
    int MissileHitAt(int x, int y, int direction, int damage, int attackerSkill, int exceptSlot) override;
    int MissileMagicHitAt(int x, int y, int direction, int damage) override;
    void AreaMagicHit(int tileX, int tileY, int range, int direction, int damage);
    void HealArea(int tileX, int tileY, int magicLevel);
    void GiveExperience(int slot, int n);

    // The cheat console's gifts to every selected living hero.
    void GiveAttribute(int n, int attribute);
    void GiveItem(int number, int count);
    void GiveMagic(int row, int levels);
    void GiveLevel(int n);

private:
    // The first living hero whose centre lies within x - 18 .. x + 17 and
    // y - 18 .. y + 17, never the excepted slot; its slot, or -1.
    int LivingHeroAtPoint(int x, int y, int exceptSlot) const;
};
