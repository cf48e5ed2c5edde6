/*
 * Lets code remember a character without holding its pointer. A reference pairs a slot with the
 * serial found there, and resolving looks the slot up again and compares serials. If slot 4 was
 * stored with serial 17 and now holds serial 21, the result is null.
 */
#include "world/characters/CharacterRef.h"

#include "world/enemies/Enemy.h"
#include "world/enemies/EnemyList.h"
#include "world/heroes/HeroList.h"
#include "world/map/MapBase.h"

namespace {
template <class List>
CharacterRef RefTo(const List& list, int slot) {
    const auto* c = list.GetAt(slot);
    return c ? CharacterRef{slot, c->m_nSerial} : CharacterRef{};
}

template <class Character>
Character* Resolve(Character* c, CharacterRef ref) {
    // Serial 0 stands for no character, so it is refused even if the slot's character has serial
    // 0.
    return c && ref.serial != 0 && c->m_nSerial == ref.serial ? c : nullptr;
}
}  // namespace

CharacterRef RefToHero(const KtHeroList& heroes, int slot) { return RefTo(heroes, slot); }
CharacterRef RefToEnemy(const KtEnemyList& enemies, int slot) { return RefTo(enemies, slot); }
CharacterRef RefToMapHero(const KtMapBase& map, int slot) {
    const KtHeroBase* h = map.HeroInSlot(slot);
    return h ? CharacterRef{slot, h->m_nSerial} : CharacterRef{};
}
KtHeroBase* ResolveHero(const KtMapBase& map, CharacterRef ref) { return Resolve(map.HeroInSlot(ref.slot), ref); }
KtEnemy* ResolveEnemy(const KtMapBase& map, CharacterRef ref) { return Resolve(map.EnemyInSlot(ref.slot), ref); }
KtCharacter* ResolveEnemyCharacter(const KtMapBase& map, CharacterRef ref) { return ResolveEnemy(map, ref); }

void PetrifyLivingEnemy(const KtMapBase& map, CharacterRef ref, int duration) {
    // Resolved at the moment of use, so a vanished, replaced or dead enemy is skipped.
    if (KtEnemy* e = ResolveEnemy(map, ref); e && e->IsAlive()) e->Petrify(duration);
}
