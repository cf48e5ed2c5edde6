/*
 * Passes enemies' blows on to the functions registered by the heroes' combat, handing over the
 * list itself, and searches the slots for the nearest living hero. Without a striker a blow counts
 * as having met nobody.
 */
#include "world/HeroList.h"

namespace {
HeroStriker g_pfnStriker = nullptr;
HeroAreaBlow g_pfnAreaBlow = nullptr;
}  // namespace

void SetHeroStriker(HeroStriker striker) { g_pfnStriker = striker; }
void SetHeroAreaBlow(HeroAreaBlow blow) { g_pfnAreaBlow = blow; }

int KtHeroList::StrikeHeroAt(int tileX, int tileY, int direction, int power, int roll, int skill) {
    return g_pfnStriker ? g_pfnStriker(*this, tileX, tileY, direction, power, roll, skill) : 0;
}

void KtHeroList::AreaMagicHit(int tileX, int tileY, int range, int direction, int damage) {
    if (g_pfnAreaBlow) g_pfnAreaBlow(*this, tileX, tileY, range, direction, damage);
}

int KtHeroList::NearestLivingHero(int tileX, int tileY) const {
    int best = -1, bestDistance = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        const KtHeroBase* h = GetAt(slot);
        if (!h || !h->IsAlive()) continue;
        const int dx = h->m_nTileX - tileX, dy = h->m_nTileY - tileY, d = dx * dx + dy * dy;
        // The test of best accepts the first living hero at any distance; the strict less-than
        // then keeps the lower slot on ties. Offsets (3,0) and (0,3) both give 9, so the earlier
        // slot stays.
        if (best < 0 || d < bestDistance) {
            best = slot;
            bestDistance = d;
        }
    }
    return best;
}
