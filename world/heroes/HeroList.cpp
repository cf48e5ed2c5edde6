/*
 * Walks the hero slots of a map to step heroes, look them up, select them, and pass hits, healing
 * and gifts on to them. A slot may be empty, so a pointer is tested before use. Some lookups go by
 * the stored tile, others by the pixel position, and the point hits share LivingHeroAtPoint. Those
 * hits answer 1 for a remote hero too, but call TakeHit for a local one alone. UpdateAll also ends
 * a hero's life: it deletes a hero whose Update returns 0.
 */
#include "world/heroes/HeroList.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "world/items/Item.h"
#include "world/items/ItemTables.h"
#include "world/heroes/Hero.h"
#include "world/magic/SpellObjects.h"
#include "world/map/MapBase.h"

namespace {
constexpr int kHitBoxBefore = 18, kHitBoxAfter = 17;
constexpr int kAreaCentreSlack = 8;
constexpr int kHealRadius = 5;
constexpr int kMaxGiftCount = 100;

bool SelectedAndAlive(const KtHeroBase* h) { return h && h->IsSelected() && h->IsAlive(); }
}  // namespace

int KtHeroList::UpdateAll() {
    // The loop walks a copy because Update may move heroes between slots; reading the live slots
    // could then step one hero twice and miss another.
    std::array<KtHeroBase*, kSlots> snapshot{};
    const auto slots = Slots();
    std::copy(slots.begin(), slots.end(), snapshot.begin());
    int any = 0;
    for (int i = 0; i < kSlots; ++i) {
        KtHeroBase* hero = snapshot[size_t(i)];
        if (!hero) continue;
        // Set before the hero is stepped, so the answer is 1 even when the only hero is deleted in
        // this step.
        any = 1;
        // Arrived from a map stepped before this one: it had its step.
        if (std::exchange(hero->m_bSteppedAhead, 0)) continue;
        if (hero->Update()) continue;
        // The slot may hold another hero by now, so it is cleared only if it still holds this one;
        // clearing comes before the delete so that it keeps no dangling pointer.
        if (GetAt(i) == hero) ClearAt(i);
        delete hero;
    }
    return any;
}

int KtHeroList::HasLocalHero(int& slot) const {
    for (slot = 0; slot < kSlots; ++slot)
        if (const KtHeroBase* h = GetAt(slot); h && h->IsLocal()) return 1;
    return 0;
}

int KtHeroList::FirstSelected(int& slot) const {
    for (slot = 0; slot < kSlots; ++slot)
        if (const KtHeroBase* h = GetAt(slot); h && h->IsLocal() && h->IsSelected()) return 1;
    return 0;
}

KtHeroBase* KtHeroList::HeroAtTile(int tileX, int tileY) const {
    // Goes by pixels, not by the stored tile: a hero at x 100, y 40 is on tile 3, 1.
    for (KtHeroBase* h : Slots())
        if (h && h->m_nX / 32 == tileX && h->m_nY / 32 == tileY) return h;
    return nullptr;
}

int KtHeroList::NearestLivingHero(int tileX, int tileY) const {
    int best = -1;
    long long bestDistance = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        const KtHeroBase* h = GetAt(slot);
        if (!h || !h->IsAlive()) continue;
        // Widened to long long before squaring so that far-off tiles cannot overflow; 3 tiles
        // across and 4 down compare as 25, with no root needed.
        const long long dx = h->m_nTileX - tileX, dy = h->m_nTileY - tileY, d = dx * dx + dy * dy;
        if (best < 0 || d < bestDistance) {
            best = slot;
            bestDistance = d;
        }
    }
    return best;
}

int KtHeroList::AnyInRect(int x0, int y0, int x1, int y1) const {
    for (const KtHeroBase* h : Slots())
        if (h && h->IsLocal() && h->m_nTileX >= x0 && h->m_nTileX <= x1 && h->m_nTileY >= y0 &&
            h->m_nTileY <= y1 + 1)
            return 1;
    return 0;
}

void KtHeroList::SelectInRect(int x0, int y0, int x1, int y1) {
    int top = y0;
    // When a local hero within the columns stands on row y0 + 1, the band starts there and heroes
    // on row y0 are left out. With y0 = 4 and y1 = 6 the rows are 4 to 7, or 5 to 7 if row 5 is
    // occupied. This needs its own pass, since the top must be settled before the first hero is
    // judged.
    for (const KtHeroBase* h : Slots())
        if (h && h->IsLocal() && h->m_nTileX >= x0 && h->m_nTileX <= x1 && h->m_nTileY == y0 + 1) top = y0 + 1;
    const int bottom = y1 + 1;
    for (KtHeroBase* h : Slots()) {
        if (!h || !h->IsLocal()) continue;
        const bool inside = h->m_nTileX >= x0 && h->m_nTileX <= x1 && h->m_nTileY >= top && h->m_nTileY <= bottom;
        h->m_bSelected = inside ? 1 : 0;
        if (inside) h->PlayAcknowledge();
        h->RedrawStats();
    }
}

// --- damage and healing -----------------------------------------------------------

int KtHeroList::StrikeHeroAt(int tileX, int tileY, int direction, int power, int roll, int attackerSkill) {
    // The first living hero on the tile takes the blow and ends the search. In a network game a
    // tile with only another machine's hero answers 0, unlike the point hits below.
    for (int slot = 0; slot < kSlots; ++slot) {
        KtHeroBase* h = GetAt(slot);
        if (!h || !h->IsAlive() || h->m_nX / 32 != tileX || h->m_nY / 32 != tileY) continue;
        // In a network game each machine applies blows to its own hero only.
        if (g_bMultiPlay && h != g_pHero1) continue;
        h->TakeHit(direction, power, roll, attackerSkill, KtHeroBase::kHitBlow);
        return 1;
    }
    return 0;
}

int KtHeroList::LivingHeroAtPoint(int x, int y, int exceptSlot) const {
    for (int slot = 0; slot < kSlots; ++slot) {
        const KtHeroBase* h = GetAt(slot);
        if (!h || !h->IsAlive() || slot == exceptSlot) continue;
        // Seen from the hero, the point may lie from 18 pixels before its position to 17 after it,
        // on both axes: a hero at x 100 is met by points 82 to 117.
        if (h->m_nX >= x - kHitBoxAfter && h->m_nX <= x + kHitBoxBefore && h->m_nY >= y - kHitBoxAfter &&
            h->m_nY <= y + kHitBoxBefore)
            return slot;
    }
    return -1;
}

int KtHeroList::PhysicalHitAt(int x, int y, int direction, int damage, int attackerSkill) {
    return PhysicalHitAtExcept(x, y, direction, damage, attackerSkill, -1);
}

int KtHeroList::PhysicalHitAtExcept(int x, int y, int direction, int damage, int attackerSkill, int exceptSlot) {
    const int slot = LivingHeroAtPoint(x, y, exceptSlot);
    if (slot < 0) return 0;
    KtHeroBase* h = GetAt(slot);
    // A remote hero still counts as hit, so the caller gets 1, but its damage is left to the
    // machine that owns it.
    if (h->IsLocal()) h->TakeHit(direction, damage, 0, attackerSkill, KtHeroBase::kHitPhysical);
    return 1;
}

int KtHeroList::MagicHitAt(int x, int y, int direction, int damage) {
    const int slot = LivingHeroAtPoint(x, y, -1);
    if (slot < 0) return 0;
    KtHeroBase* h = GetAt(slot);
    if (h->IsLocal()) h->TakeHit(direction, damage, 0, 0, KtHeroBase::kHitMagic);
    return 1;
}

void KtHeroList::AreaMagicHit(int tileX, int tileY, int range, int direction, int damage) {
    // Every living hero in the square of range tiles gets the sound and the spark; the damage has
    // the two further conditions below.
    for (KtHeroBase* h : Slots()) {
        if (!h || !h->IsAlive()) continue;
        if (std::abs(h->m_nTileX - tileX) > range || std::abs(h->m_nTileY - tileY) > range) continue;
        g_Sound.PlayAt(kSoundWave, h->m_nMapIndex, h->m_nTileX, h->m_nTileY, 0);
        if (h->m_pMap) h->m_pMap->AddObject(new KtHeatSpark(h->m_nX, h->m_nY), kListEffects);
        // Only a hero near its cell centre is hit: its position +-8 stays in its cell.
        const bool centred = (h->m_nX - kAreaCentreSlack) / 32 == (h->m_nX + kAreaCentreSlack) / 32 &&
                             (h->m_nY - kAreaCentreSlack) / 32 == (h->m_nY + kAreaCentreSlack) / 32;
        if (h->IsLocal() && centred) h->TakeHit(direction, damage, 0, 0, KtHeroBase::kHitMagic);
    }
}

void KtHeroList::HealArea(int tileX, int tileY, int magicLevel) {
    auto near = [&](const KtHeroBase* h) {
        return h && h->IsAlive() && std::abs(h->m_nTileX - tileX) <= kHealRadius &&
               std::abs(h->m_nTileY - tileY) <= kHealRadius;
    };
    int n = 0;
    // Counted in a pass of its own because the amount depends on how many share the heal; remote
    // heroes count too. At magic level 1 a lone hero gets 170 * 2 + 100 = 440, and each of four
    // gets 110 * 2 + 100 = 320.
    for (const KtHeroBase* h : Slots()) n += near(h);
    for (KtHeroBase* h : Slots())
        if (near(h)) h->Heal((190 - 20 * n) * (magicLevel + 1) + 100);
}

void KtHeroList::GiveExperience(int slot, int n) {
    if (KtHeroBase* h = GetAt(slot)) h->GainExperience(n);
}

// --- the cheat console's gifts --------------------------------------------------------

void KtHeroList::GiveAttribute(int n, int attribute) {
    for (KtHeroBase* h : Slots())
        if (SelectedAndAlive(h)) h->AddAttribute(attribute, n);
}

void KtHeroList::GiveItem(int number, int count) {
    // Equipment comes one piece whatever the count; goods need one at least.
    if (number < 0 || count < 0 || (count == 0 && !IsEquipNumber(number))) return;
    for (KtHeroBase* h : Slots()) {
        if (!SelectedAndAlive(h)) continue;
        // Numbers past the end of the item numbers are turned away before ItemRowOf looks them up.
        if (number >= kItemNumberCount) return;
        const int row = ItemRowOf(number);
        // Money is given in full, other goods at most 100 to a stack; equipment ignores n.
        const int n = row == kMoneyRow && number > kLastEquipNumber ? count : std::min(count, kMaxGiftCount);
        // Each hero gets an item object of its own, which belongs to the map once dropped and is
        // deleted here otherwise.
        KtItem* item = number <= kLastEquipNumber ? static_cast<KtItem*>(new KtEquipItem(row, 0, 0, 0))
                                                  : new KtStackItem(row, 0, 0, n);
        // No free cell around: the gift is not made.
        if (!h->m_pMap || !h->m_pMap->DropItemNearFree(h->m_nTileX, h->m_nTileY, item)) delete item;
    }
}

void KtHeroList::GiveMagic(int row, int levels) {
    for (KtHeroBase* h : Slots())
        if (SelectedAndAlive(h)) h->LearnMagic(row, levels);
}

void KtHeroList::GiveLevel(int n) {
    for (KtHeroBase* h : Slots())
        if (SelectedAndAlive(h)) h->AddLevel(n);
}
