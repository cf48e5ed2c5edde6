/*
 * Turns a hero or enemy slot into a reference of slot and serial, and back into a pointer. A slot
 * can be reused, so a reference resolves only while the slot's character still has the remembered
 * serial.
 */
#include "world/CharacterRef.h"

#include "world/EnemyList.h"
#include "world/HeroList.h"

namespace {
template <class List>
CharacterRef RefTo(const List& list, int slot) {
    const auto* c = list.GetAt(slot);
    return c ? CharacterRef{slot, c->m_nSerial} : CharacterRef{};
}

template <class List>
auto* Resolve(const List& list, CharacterRef ref) {
    auto* c = list.GetAt(ref.slot);
    // Serial 0 marks a reference to nobody and is refused even if the slot is filled.
    return c && ref.serial != 0 && c->m_nSerial == ref.serial ? c : nullptr;
}
}  // namespace

CharacterRef RefToHero(const KtHeroList& heroes, int slot) { return RefTo(heroes, slot); }
CharacterRef RefToEnemy(const KtEnemyList& enemies, int slot) { return RefTo(enemies, slot); }
KtHeroBase* ResolveHero(const KtHeroList& heroes, CharacterRef ref) { return Resolve(heroes, ref); }
KtEnemy* ResolveEnemy(const KtEnemyList& enemies, CharacterRef ref) { return Resolve(enemies, ref); }
