/*
 * Makes and resolves handles on characters by slot and serial. Both lists share the same two
 * helpers: the slot finds whoever stands there now, and the serial tells whether it is still the
 * one meant.
 */
#include "world/characters/CharacterRef.h"

#include "world/characters/Characters.h"
#include "world/map/MapBase.h"

namespace {
CharacterRef RefTo(const KtCharacter* c, int slot) { return c ? CharacterRef{slot, c->m_nSerial} : CharacterRef{}; }

template <class Character>
Character* Resolve(Character* c, CharacterRef ref) {
    // A slot handed to a newcomer holds another serial, so an old handle gives null instead of the
    // newcomer.
    return c && ref.serial != 0 && c->m_nSerial == ref.serial ? c : nullptr;
}
}  // namespace

CharacterRef RefToHero(const KtMapBase& map, int slot) { return RefTo(map.HeroInSlot(slot), slot); }
CharacterRef RefToEnemy(const KtMapBase& map, int slot) { return RefTo(map.EnemyInSlot(slot), slot); }
KtHeroBase* ResolveHero(const KtMapBase& map, CharacterRef ref) { return Resolve(map.HeroInSlot(ref.slot), ref); }
KtCharacter* ResolveEnemy(const KtMapBase& map, CharacterRef ref) { return Resolve(map.EnemyInSlot(ref.slot), ref); }

void PetrifyLivingEnemy(const KtMapBase& map, CharacterRef ref, int duration) {
    if (KtCharacter* e = ResolveEnemy(map, ref); e && e->IsAlive()) e->Petrify(duration);
}
