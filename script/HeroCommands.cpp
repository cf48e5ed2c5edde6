#include "script/HeroCommands.h"

#include <cstring>

#include "engine/Sound.h"
#include "world/Characters.h"
#include "world/Map.h"

namespace {
constexpr int kCureSound = 28;
}

int HeroAttributeOfWord(const char* word) {
    static constexpr const char* kWords[] = {"HEALTH", "STRENGTH", "MAGIC", "DEXTERITY", "BRAIN", "LEVEL"};
    for (int i = 0; i < int(std::size(kWords)); ++i)
        if (std::strcmp(word, kWords[i]) == 0) return i;
    return kNoAttributeWord;
}

void FillHeroLife(KtHeroBase& hero) {
    g_Sound.Play(kCureSound, 0, kVolumeFull);
    hero.m_nLife = hero.m_nMaxLife;
    hero.RedrawStats();
}

void FillHeroMana(KtHeroBase& hero) {
    g_Sound.Play(kCureSound, 0, kVolumeFull);
    hero.m_nMana = hero.m_nMaxMana;
    hero.RedrawStats();
}

void ChangeHeroAttribute(KtHeroBase& hero, int attribute, int n) {
    if (attribute == kLevelWord) hero.AddLevel(n);
    else hero.AddAttribute(attribute, n);
}

void DropAtHero(KtHeroBase& hero, KtItem* item) {
    if (!hero.m_pMap || !hero.m_pMap->DropItemNearFree(hero.m_nTileX, hero.m_nTileY, item)) delete item;
}
