// KtHeroBase: construction, the map binding, the portrait's forwarding, the
// equipment overrides, wear and voices.
#include "world/characters/Characters.h"

#include <algorithm>
#include <cstring>

#include "engine/Random.h"
#include "engine/Sound.h"
#include "world/map/MapBase.h"

namespace {
// The sound blocks of the three kinds: +0, +1 acknowledge; +2..+4 blow; +5, +6
// hurt; +7 dying; +9 too heavy; +10..+22 casting.
constexpr int kSoundBlocks[kHeroKinds] = {72, 95, 118};
// The last block starts at 118 and its highest offset is 22, so index 140 must exist. A moved
// block or a larger offset needs this sum changed by hand.
static_assert(118 + 22 < kSoundCount, "the sound table covers the voice blocks");
}  // namespace

KtHeroBase::KtHeroBase(int x, int y, int kind, int local) : m_bLocal(local) {
    m_bAlive = 1;
    m_nKind = kind;
    PlaceAtPixel(x, y);
    m_nStepSpeedX = m_nStepSpeedY = 1024;
}

// Whichever party pointer still names this hero is cleared, so code that tests those pointers
// finds null instead of a destroyed object.
KtHeroBase::~KtHeroBase() {
    if (g_pHero1 == this) g_pHero1 = nullptr;
    if (g_pHero2 == this) g_pHero2 = nullptr;
    if (g_pHero3 == this) g_pHero3 = nullptr;
}

// A number without a map leaves the hero bound as before. The pixel position is kept, and the cell
// is taken from it: pixel 100 lies in cell 3.
void KtHeroBase::EnterMap(int n) {
    KtMapBase* map = MapAt(n);
    if (!map) return;
    m_pMap = map;
    m_nMapIndex = n;
    m_Cell.Take(m_pMap, m_nX / 32, m_nY / 32);
}

// Snaps a pixel to the middle of its 32-pixel cell: 100 / 32 is 3, and 3 * 32 + 16 gives 112.
void KtHeroBase::PlaceAt(int x, int y) {
    PlaceAtPixel(x / 32 * 32 + 16, y / 32 * 32 + 16);
    m_Cell.Take(m_pMap, m_nTileX, m_nTileY);
}

// The old map is dropped before placing, so the cell is taken with a null map and not on the map
// being left. EnterMap can bind the new one afterwards.
void KtHeroBase::PlaceForEntry(int x, int y) {
    m_pMap = nullptr;
    PlaceAt(x, y);
}

// Two pixels of slack on each axis: in cell 3 the centre is 112, and 110 to 114 count as centred.
int KtHeroBase::IsAtCellCentre() const {
    const int cx = m_Cell.X() * 32 + 16, cy = m_Cell.Y() * 32 + 16;
    return std::abs(m_nX - cx) <= 2 && std::abs(m_nY - cy) <= 2;
}

// The slot must lie on the panel and still hold this very portrait; otherwise a stale slot number
// would remove another control.
void KtHeroBase::RemovePortrait() {
    if (!g_pPartyPanel) return;
    const int slot = m_Portrait.GetSlot();
    if (slot >= 0 && slot < KtControlPanel::kSlots && g_pPartyPanel->m_apControl[slot] == &m_Portrait)
        g_pPartyPanel->RemoveAt(slot);
}

// Clearing the whole buffer first and copying at most its size less one keeps the name
// NUL-terminated. A null text leaves it empty, and a negative length copies nothing.
void KtHeroBase::SetName(const char* text, int length) {
    std::memset(m_szName, 0, sizeof m_szName);
    if (!text) return;
    const int n = std::clamp(length, 0, int(sizeof m_szName) - 1);
    for (int i = 0; i < n && text[i]; ++i) m_szName[i] = text[i];
}

void KtHeroBase::OrderCast(int row) { SetOrder(kOrderCast, m_nTileX, m_nTileY, row); }

// --- equipment ---------------------------------------------------------------

KtEquipItem* KtHeroBase::Equip(KtItem* item) {
    KtEquipItem* old = KtInventory::Equip(item);
    RecalcStats();
    return old;
}

KtEquipItem* KtHeroBase::EquipAccessory(KtEquipItem* ring, int place) {
    KtEquipItem* old = KtInventory::EquipAccessory(ring, place);
    RecalcStats();
    return old;
}

KtEquipItem* KtHeroBase::Unequip(int place) {
    KtEquipItem* old = KtInventory::Unequip(place);
    RecalcStats();
    return old;
}

// A worn-out piece goes through this class's Unequip, which recalculates before the piece is
// deleted. While durability is below 5, each further loss redraws the figures.
void KtHeroBase::Wear(int place, int n) {
    KtEquipItem* piece = GetWorn(place);
    if (!piece) return;
    if (!piece->ReduceDurability(n)) {
        // Gone like any piece taken off: the statistics lose its bonuses.
        delete Unequip(place);
        if (place == kWornWeapon) m_nWeaponKind = kWeaponNone;
        RedrawStats();
        return;
    }
    if (piece->GetDurability() < 5) RedrawStats();
}

// --- voices --------------------------------------------------------------------

int KtHeroBase::SoundBlock() const { return kSoundBlocks[std::clamp(m_nKind, 1, kHeroKinds) - 1]; }

// Kind 1 has its block at 72, so the roll of 0 to 2 picks sound 74, 75 or 76.
void KtHeroBase::PlayBlowVoice() { g_Sound.PlayAt(SoundBlock() + 2 + Rand() % 3, m_nMapIndex, m_nTileX, m_nTileY, 0); }

void KtHeroBase::PlayHurtVoice() { g_Sound.PlayAt(SoundBlock() + 5 + Rand() % 2, m_nMapIndex, m_nTileX, m_nTileY, 0); }

void KtHeroBase::PlayDyingVoice() { g_Sound.PlayAt(SoundBlock() + 7, m_nMapIndex, m_nTileX, m_nTileY, 0); }

void KtHeroBase::PlayAcknowledge() {
    if (m_bAlive) g_Sound.Play(SoundBlock() + Rand() % 2, 0, 0);
}

void KtHeroBase::PlayTooHeavyVoice() { g_Sound.Play(SoundBlock() + 9, 0, 0); }

// --- the portrait forwards to its hero ------------------------------------------

int KtHeroPortrait::OnLButtonDown(int x, int y) { return m_Hero.OnLButtonDown(x, y); }
int KtHeroPortrait::OnLButtonUp(int x, int y) { return m_Hero.OnLButtonUp(x, y); }
int KtHeroPortrait::OnRButtonDown(int x, int y) { return m_Hero.OnRButtonDown(x, y); }
int KtHeroPortrait::OnMouseMove(int x, int y) { return m_Hero.OnMouseMove(x, y); }
int KtHeroPortrait::IsSelected() { return m_Hero.IsSelected(); }
int KtHeroPortrait::SetSlot(int index) { return m_Hero.SetSlot(index); }
void KtHeroPortrait::UpdateControl() { m_Hero.UpdateControl(); }
void KtHeroPortrait::DrawControl() { m_Hero.DrawControl(); }
void KtHeroPortrait::Deselect() { m_Hero.m_bSelected = 0; }
