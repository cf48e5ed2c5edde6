#pragma once
// A checked handle on a hero or enemy of a map: its list slot and the serial
// of the character that stood there when the handle was made. A holder
// resolves it against the lists of its own map every step; a character that
// died, was deleted or left the map (its slot empty or handed to another)
// resolves to nothing.
#include <cstdint>

class KtCharacter;
class KtHeroBase;
class KtMapBase;

struct CharacterRef {
    int32_t slot = -1;
    uint32_t serial = 0;  // 0: nobody
};

// The character in the slot of the map's list now; slots that are empty or
// outside the list give a handle on nobody.
CharacterRef RefToHero(const KtMapBase& map, int slot);
CharacterRef RefToEnemy(const KtMapBase& map, int slot);
// The same character, living or not, or null.
KtHeroBase* ResolveHero(const KtMapBase& map, CharacterRef ref);
KtCharacter* ResolveEnemy(const KtMapBase& map, CharacterRef ref);
// Petrifies the enemy for the duration when it still lives.
void PetrifyLivingEnemy(const KtMapBase& map, CharacterRef ref, int duration);
