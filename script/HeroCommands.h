#pragma once
// The hero operations of the script statements that the hero class does not
// offer as one call: restoring life or mana, changing an attribute or the
// level by a word, and laying a gift at the hero's feet.
class KtHeroBase;
class KtItem;

constexpr int kNoAttributeWord = -1;
constexpr int kLevelWord = 5;  // after the five attributes (kHealth..kBrain)
// The effect slots whose sparkle marks a hero restored or changed by a script.
constexpr int kCureMarkerSlot = 17;
constexpr int kChangeMarkerSlot = 18;

// HEALTH, STRENGTH, MAGIC, DEXTERITY, BRAIN give the attribute, LEVEL
// kLevelWord, anything else kNoAttributeWord.
int HeroAttributeOfWord(const char* word);
// The cure sound, then life (or mana) at its maximum and a new marker sparkle.
void FillHeroLife(KtHeroBase& hero);
void FillHeroMana(KtHeroBase& hero);
// A new marker sparkle, then n added (negative to take) to the attribute or
// level of the word's code.
void ChangeHeroAttribute(KtHeroBase& hero, int attribute, int n);
// Lays the item on the hero's cell or the nearest free one; with no room the
// item is deleted.
void DropAtHero(KtHeroBase& hero, KtItem* item);
