/*
 * Carries out what the scripts do to a hero: it fills life or mana, changes an attribute or the
 * level, and lays down items. The code that HeroAttributeOfWord returns for a word is the one
 * ChangeHeroAttribute takes.
 */
#include "script/HeroCommands.h"

#include <cstring>
#include <memory>

#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "world/characters/Characters.h"
#include "world/level/Map.h"
#include "world/map/Effect.h"

namespace {

// A new sparkle of the slot's goods row in place of whatever ran there.
void PutMarker(KtHeroBase& hero, int slot) {
    int animation, sound;
    if (SparkleOfRow(slot, animation, sound)) hero.Effects().PutEffect(slot, std::make_unique<KtUseSparkle>(animation));
}

}  // namespace

int HeroAttributeOfWord(const char* word) {
    static constexpr const char* kWords[] = {"HEALTH", "STRENGTH", "MAGIC", "DEXTERITY", "BRAIN", "LEVEL"};
    // The index in kWords is the code itself, so LEVEL must stay at 5 to match kLevelWord.
    for (int i = 0; i < int(std::size(kWords)); ++i)
        if (std::strcmp(word, kWords[i]) == 0) return i;
    return kNoAttributeWord;
}

void FillHeroLife(KtHeroBase& hero) {
    g_Sound.Play(kSoundCure, 0, kVolumeFull);
    hero.FillLife();
    PutMarker(hero, kCureMarkerSlot);
}

void FillHeroMana(KtHeroBase& hero) {
    g_Sound.Play(kSoundCure, 0, kVolumeFull);
    hero.FillMana();
    PutMarker(hero, kCureMarkerSlot);
}

void ChangeHeroAttribute(KtHeroBase& hero, int attribute, int n) {
    PutMarker(hero, kChangeMarkerSlot);
    if (attribute == kLevelWord) hero.AddLevel(n);
    else hero.AddAttribute(attribute, n);
}

void DropAtHero(KtHeroBase& hero, KtItem* item) {
    // The item is handed over here: the map takes it or it is deleted, so callers must not use it
    // afterwards.
    if (!hero.m_pMap || !hero.m_pMap->DropItemNearFree(hero.m_nTileX, hero.m_nTileY, item)) delete item;
}
