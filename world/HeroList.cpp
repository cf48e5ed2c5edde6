#include "world/HeroList.h"

namespace {
HeroStriker g_pfnStriker = nullptr;
}  // namespace

void SetHeroStriker(HeroStriker striker) { g_pfnStriker = striker; }

int KtHeroList::StrikeHeroAt(int tileX, int tileY, int direction, int power, int roll, int skill) {
    return g_pfnStriker ? g_pfnStriker(*this, tileX, tileY, direction, power, roll, skill) : 0;
}
