#pragma once
// What missiles and spell objects ask of the heroes, registered by the
// heroes' combat: the hero list's hit tests at a point (which call the struck
// hero's TakeHit) and a hero's level and experience. With nothing registered
// a missile finds no hero to strike, an owner counts as level 1 and earns
// nothing.
class KtHeroBase;
class KtHeroList;

struct MissileHeroHooks {
    // KtHeroList::PhysicalHitAt, or PhysicalHitAtExcept when exceptSlot is
    // 0..19: 1 when a living hero stood there (a local one takes the hit).
    int (*physicalHitAt)(KtHeroList& heroes, int x, int y, int direction, int damage, int attackerSkill,
                         int exceptSlot) = nullptr;
    // KtHeroList::MagicHitAt: the same with a magic hit.
    int (*magicHitAt)(KtHeroList& heroes, int x, int y, int direction, int damage) = nullptr;
    int (*level)(const KtHeroBase& hero) = nullptr;
    void (*gainExperience)(KtHeroBase& hero, int n) = nullptr;
};
void SetMissileHeroHooks(const MissileHeroHooks& hooks);
const MissileHeroHooks& GetMissileHeroHooks();
