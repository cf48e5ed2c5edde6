/*
 * Keeps a hero's items in three stores, the worn places, a doubly linked carried list and the bag
 * array, and moves them between these and a byte block for saving. Each item has one owner at a
 * time: a call that takes an item keeps it or merges and deletes it, and a call that displaces one
 * hands it back to the caller. The weapon kind and the magic levels are copies of what is worn and
 * held, so the code that changes a weapon or adds magic updates them as well. Loading checks the
 * whole block before the first item is created.
 */
#include "world/items/Inventory.h"

#include <algorithm>
#include <cstdint>

#include "engine/LittleEndian.h"

namespace {

// Highest count AddItem leaves on a magic stack. The level copied from that count is one byte,
// which 99 fits.
constexpr int kMagicStackCap = 99;

bool IsEquip(const KtItem* item) { return item && item->GetCategory() == kKindEquipItem; }

// Writes 1 + 1 + 2 + 4 + 4 + 4 = 16 bytes. The two zero bytes are padding that ReadBlock skips, so
// both must change together.
void PutRecord(std::vector<uint8_t>& out, const InventorySaveRecord& r) {
    out.push_back(r.nKind);
    out.push_back(r.nRow);
    out.push_back(0);
    out.push_back(0);
    PutI32(out, r.nValue);
    PutI32(out, r.bWorn);
    PutI32(out, r.nSlot);
}

// The kind follows from the row alone: rows up to kLastSwordRow are swords and later ones bows, so
// the caller must pass a weapon or null.
uint8_t WeaponKindOf(const KtEquipItem* weapon) {
    if (!weapon) return kWeaponNone;
    return weapon->GetRow() <= kLastSwordRow ? kWeaponSword : kWeaponBow;
}

}  // namespace

KtInventory::~KtInventory() {
    for (int i = 0; i < kWornCount; ++i) delete *WornSlots(i);
    while (m_pCarried) {
        // The next link is read before the piece is deleted, as it is gone afterwards.
        KtEquipItem* next = static_cast<KtEquipItem*>(m_pCarried->m_pNext);
        delete m_pCarried;
        m_pCarried = next;
    }
    for (KtStackItem*& stack : m_apBag) delete stack;
}

// The index runs densely from 0 to 7 and is not a WornPlace, whose values jump from 4 to 6 and
// from 7 to 13. It is not range-checked. The table is local, but the pointers in it lead to
// members and stay valid after the return.
KtEquipItem** KtInventory::WornSlots(int index) {
    KtEquipItem** const slots[kWornCount] = {&m_pHelmet, &m_pArmour,   &m_pBoots, &m_pWeapon,
                                             &m_pShield, &m_pNecklace, &m_pRing1, &m_pRing2};
    return slots[index];
}

KtEquipItem* KtInventory::GetWorn(int place) const {
    switch (place) {
    case kWornHelmet: return m_pHelmet;
    case kWornArmour: return m_pArmour;
    case kWornBoots: return m_pBoots;
    case kWornWeapon: return m_pWeapon;
    case kWornShield: return m_pShield;
    case kWornNecklace: return m_pNecklace;
    case kWornRing1: return m_pRing1;
    case kWornRing2: return m_pRing2;
    default: return nullptr;
    }
}

// --- wearing --------------------------------------------------------------------

KtEquipItem* KtInventory::Equip(KtItem* item) {
    if (!IsEquip(item)) return nullptr;
    auto* piece = static_cast<KtEquipItem*>(item);
    // The links are cleared without mending any neighbours, so a carried piece must be unlinked,
    // for example with TakeCarried, before it is worn.
    piece->m_pPrev = piece->m_pNext = nullptr;
    KtEquipItem** slot = nullptr;
    switch (piece->GetKind()) {
    case kItemHelmet: slot = &m_pHelmet; break;
    case kItemArmour: slot = &m_pArmour; break;
    case kItemBoots: slot = &m_pBoots; break;
    case kItemWeapon:
        // The weapon kind changes together with the weapon; Unequip and RemoveItem reset it the
        // same way.
        slot = &m_pWeapon;
        m_nWeaponKind = WeaponKindOf(piece);
        break;
    case kItemShield: slot = &m_pShield; break;
    case kItemNecklace: slot = &m_pNecklace; break;
    case kItemRing:
        // Rings fill ring 1, then ring 2. With both taken, ring 1 is replaced and its old ring
        // goes back to the caller.
        if (!m_pRing1) slot = &m_pRing1;
        else if (!m_pRing2) slot = &m_pRing2;
        else slot = &m_pRing1;
        break;
    default: return nullptr;
    }
    KtEquipItem* previous = *slot;
    *slot = piece;
    return previous;
}

// A null ring empties the place and returns the ring that was there.
KtEquipItem* KtInventory::EquipAccessory(KtEquipItem* ring, int place) {
    KtEquipItem*& slot = place == kWornRing1 ? m_pRing1 : m_pRing2;
    if (ring) ring->m_pPrev = ring->m_pNext = nullptr;
    KtEquipItem* previous = slot;
    slot = ring;
    return previous;
}

KtEquipItem* KtInventory::Unequip(int place) {
    // GetWorn returns null for an empty or unknown place, so the switch below needs no default.
    // The piece passes to the caller.
    KtEquipItem* piece = GetWorn(place);
    if (!piece) return nullptr;
    switch (place) {
    case kWornHelmet: m_pHelmet = nullptr; break;
    case kWornArmour: m_pArmour = nullptr; break;
    case kWornBoots: m_pBoots = nullptr; break;
    case kWornWeapon:
        m_pWeapon = nullptr;
        m_nWeaponKind = kWeaponNone;
        break;
    case kWornShield: m_pShield = nullptr; break;
    case kWornNecklace: m_pNecklace = nullptr; break;
    case kWornRing1: m_pRing1 = nullptr; break;
    case kWornRing2: m_pRing2 = nullptr; break;
    }
    return piece;
}

// A shield decides first, whatever the weapon. Without one, a weapon of class kClassBladeOrShield
// gives 1 + 0 = 1 and another weapon 1 + 1 = 2.
int KtInventory::GetAttackStyle() const {
    if (m_pShield) return 1;
    if (!m_pWeapon) return 0;
    return 1 + (m_pWeapon->GetEquipClass() != kClassBladeOrShield);
}

int KtInventory::GetCarriedWeight() const {
    int weight = 0;
    // The necklace and the rings are left out and add no weight.
    for (const KtEquipItem* worn : {m_pHelmet, m_pArmour, m_pBoots, m_pWeapon, m_pShield})
        if (worn) weight += worn->GetWeight();
    for (const KtItem* p = m_pCarried; p; p = p->m_pNext) weight += static_cast<const KtEquipItem*>(p)->GetWeight();
    return weight;
}

// --- the carried list -------------------------------------------------------------

void KtInventory::AddCarried(KtEquipItem* piece) {
    piece->m_pPrev = piece->m_pNext = nullptr;
    if (!m_pCarried) {
        m_pCarried = piece;
        return;
    }
    KtItem* at = m_pCarried;
    KtItem* last = nullptr;
    // Equal rows are passed over, so a new piece goes behind those of its own row: adding row 5 to
    // 3, 5, 8 gives 3, 5, 5, 8 with the new one third.
    while (at && piece->GetRow() >= at->GetRow()) {
        last = at;
        at = at->m_pNext;
    }
    if (!at) {  // append after the last piece
        // last cannot be null here, because the list is not empty and the loop has passed its
        // whole length.
        last->m_pNext = piece;
        piece->m_pPrev = last;
        return;
    }
    piece->m_pNext = at;
    piece->m_pPrev = at->m_pPrev;
    if (at->m_pPrev) at->m_pPrev->m_pNext = piece;
    else m_pCarried = piece;
    at->m_pPrev = piece;
}

// A piece without a previous link is taken for the head, so calling this on a piece outside the
// list would overwrite m_pCarried. The cleared links leave the piece ready for a new owner.
void KtInventory::UnlinkCarried(KtEquipItem* piece) {
    if (piece->m_pPrev) piece->m_pPrev->m_pNext = piece->m_pNext;
    else m_pCarried = static_cast<KtEquipItem*>(piece->m_pNext);
    if (piece->m_pNext) piece->m_pNext->m_pPrev = piece->m_pPrev;
    piece->m_pPrev = piece->m_pNext = nullptr;
}

KtEquipItem* KtInventory::GetCarried(int n) const {
    if (n < 0) return nullptr;
    KtItem* p = m_pCarried;
    // A number past the end runs out of list and gives null.
    for (int i = 0; p && i < n; ++i) p = p->m_pNext;
    return static_cast<KtEquipItem*>(p);
}

void KtInventory::DeleteCarried(int n) {
    KtEquipItem* piece = GetCarried(n);
    if (!piece) return;
    UnlinkCarried(piece);
    delete piece;
}

int KtInventory::TakeCarried(KtEquipItem* piece) {
    // Searching by pointer first makes sure that UnlinkCarried only sees a piece of this list.
    for (KtItem* p = m_pCarried; p; p = p->m_pNext)
        if (p == piece) {
            UnlinkCarried(piece);
            return 1;
        }
    return 0;
}

// --- the bag ------------------------------------------------------------------------

KtStackItem* KtInventory::PutInBag(KtStackItem* stack, int slot) {
    if (slot < 0 || slot >= kBagSlots) slot = 0;
    if (stack && stack->GetCount() < 1) return stack;
    KtStackItem*& place = m_apBag[slot];
    // Only the given slot is compared, so the bag can hold several stacks of one row; GetMoney and
    // PayMoney therefore go through the whole bag. After a merge the caller's pointer is no longer
    // valid.
    if (stack && place && place->GetRow() == stack->GetRow()) {
        place->AddCount(stack->GetCount());
        delete stack;
        return nullptr;
    }
    // A null stack ends up here too and simply empties the slot.
    KtStackItem* previous = place;
    place = stack;
    return previous;
}

int KtInventory::AddItem(KtItem* item) {
    if (!item) return 0;
    item->m_pPrev = item->m_pNext = nullptr;
    if (IsEquip(item)) {
        AddCarried(static_cast<KtEquipItem*>(item));
        return 1;
    }
    auto* stack = static_cast<KtStackItem*>(item);
    if (stack->GetCount() < 1) return 0;
    const int row = stack->GetRow();
    // An existing stack is looked for before an empty slot, so a full bag still takes goods of a
    // row it already holds.
    KtStackItem* kept = FindStack(row);
    if (kept) {
        kept->AddCount(stack->GetCount());
        delete stack;
    } else {
        int slot = 0;
        while (slot < kBagSlots && m_apBag[slot]) ++slot;
        if (slot == kBagSlots) return 0;
        kept = m_apBag[slot] = stack;
    }
    // The cap is applied before the level is copied: 98 plus 3 becomes 99 in both places. The row
    // test keeps the index inside m_aMagicLevels.
    if (kept->GetKind() == kItemMagic) {
        if (kept->GetCount() > kMagicStackCap) kept->m_nCount = kMagicStackCap;
        if (row >= kFirstMagicRow && row <= kLastMagicRow) m_aMagicLevels[row - kFirstMagicRow] = uint8_t(kept->GetCount());
    }
    return 1;
}

KtStackItem* KtInventory::GetBagItem(int slot) const {
    return slot >= 0 && slot < kBagSlots ? m_apBag[slot] : nullptr;
}

KtStackItem* KtInventory::FindStack(int row) const {
    for (KtStackItem* stack : m_apBag)
        if (stack && stack->GetRow() == row) return stack;
    return nullptr;
}

int KtInventory::HasFreeBagSlot() const {
    for (const KtStackItem* stack : m_apBag)
        if (!stack) return 1;
    return 0;
}

int KtInventory::HasItem(int number) const {
    const int row = ItemRowOf(number);
    if (!IsEquipNumber(number)) return FindStack(row) != nullptr;
    for (const KtItem* p = m_pCarried; p; p = p->m_pNext)
        if (p->GetRow() == row) return 1;
    for (const KtEquipItem* worn : {m_pHelmet, m_pArmour, m_pBoots, m_pWeapon, m_pShield, m_pNecklace, m_pRing1, m_pRing2})
        if (worn && worn->GetRow() == row) return 1;
    return 0;
}

int KtInventory::RemoveItem(int number) {
    const int row = ItemRowOf(number);
    if (!IsEquipNumber(number)) {
        // The loop variable is a reference to the slot, so setting it to null after the delete
        // empties the bag slot itself.
        for (KtStackItem*& stack : m_apBag)
            if (stack && stack->GetRow() == row) {
                if (!stack->AddCount(-1)) {
                    delete stack;
                    stack = nullptr;
                }
                return 1;
            }
        return 0;
    }
    for (KtItem* p = m_pCarried; p; p = p->m_pNext)
        if (p->GetRow() == row) {
            auto* piece = static_cast<KtEquipItem*>(p);
            UnlinkCarried(piece);
            delete piece;
            return 1;
        }
    for (int i = 0; i < kWornCount; ++i) {
        KtEquipItem*& worn = *WornSlots(i);
        if (!worn || worn->GetRow() != row) continue;
        // Compared before the delete, while the pointer still names a live piece.
        if (worn == m_pWeapon) m_nWeaponKind = kWeaponNone;
        delete worn;
        worn = nullptr;
        return 1;
    }
    return 0;
}

int KtInventory::GetMoney() const {
    // Summed in 64 bits and then limited: two stacks of 2,000,000,000 give 2,147,483,647 and not a
    // negative amount.
    int64_t sum = 0;
    for (const KtStackItem* stack : m_apBag)
        if (stack && stack->GetRow() == kMoneyRow) sum += stack->GetCount();
    return int(std::min<int64_t>(sum, INT32_MAX));
}

int KtInventory::PayMoney(int amount) {
    // The total is checked before anything is taken, so a payment is made in full or not at all.
    if (amount < 1 || GetMoney() < amount) return 0;
    int rest = amount;
    for (KtStackItem*& stack : m_apBag) {
        if (!stack || stack->GetRow() != kMoneyRow) continue;
        // Paying 120 from stacks of 50 and 100 uses up the first, leaving 70 to pay, and then
        // leaves 30 in the second.
        if (stack->GetCount() >= rest) {
            if (!stack->AddCount(-rest)) {
                delete stack;
                stack = nullptr;
            }
            return 1;
        }
        rest -= stack->GetCount();
        delete stack;
        stack = nullptr;
    }
    return 1;
}

void KtInventory::UseBagItem(int slot) {
    KtStackItem* stack = GetBagItem(slot);
    if (!stack) return;
    if (!stack->AddCount(-1)) {
        delete stack;
        m_apBag[slot] = nullptr;
    }
}

int KtInventory::GetMagicLevel(int row) const {
    return row >= kFirstMagicRow && row <= kLastMagicRow ? m_aMagicLevels[row - kFirstMagicRow] : 0;
}

// --- the save block ---------------------------------------------------------------

void KtInventory::Save(std::vector<uint8_t>& out) const {
    // The order is levels, worn pieces, carried pieces, goods, end record. Ring 1 is written
    // before ring 2, so Equip, which fills ring 1 first, puts a pair back as it was.
    out.insert(out.end(), std::begin(m_aMagicLevels), std::end(m_aMagicLevels));
    const KtEquipItem* const worn[kWornCount] = {m_pHelmet, m_pArmour,   m_pBoots, m_pWeapon,
                                                 m_pShield, m_pNecklace, m_pRing1, m_pRing2};
    for (const KtEquipItem* piece : worn)
        if (piece) PutRecord(out, {0, uint8_t(piece->GetRow()), piece->GetRawDurability(), 1, 0});
    for (const KtItem* p = m_pCarried; p; p = p->m_pNext)
        PutRecord(out, {0, uint8_t(p->GetRow()), static_cast<const KtEquipItem*>(p)->GetRawDurability(), 0, 0});
    // The slot number is saved with each stack, which keeps the belt's arrangement.
    for (int slot = 0; slot < kBagSlots; ++slot)
        if (const KtStackItem* stack = m_apBag[slot])
            PutRecord(out, {1, uint8_t(stack->GetRow()), stack->GetCount(), 0, slot});
    PutRecord(out, {kInventoryRecordEnd, 0, 0, 0, 0});
}

bool KtInventory::ReadBlock(platform::ByteReader& reader, InventoryBlock& out) {
    // Everything is read into a local block and moved to out only at the end, so a refused block
    // leaves out untouched. The reader's position has still advanced.
    InventoryBlock block;
    const size_t start = reader.Position();
    reader.Read(block.aMagicLevels, kMagicCount);
    while (reader.ok() && reader.Remaining() > 0) {
        InventorySaveRecord r;
        r.nKind = reader.U8();
        r.nRow = reader.U8();
        reader.Skip(2);
        r.nValue = reader.I32();
        r.bWorn = reader.I32();
        r.nSlot = reader.I32();
        // Both a failed read and the end record leave the loop here; the test after the loop tells
        // them apart.
        if (!reader.ok() || r.nKind == kInventoryRecordEnd) break;
        if (r.nKind == 0) {
            // The row is checked before EquipRow looks it up. The durability may run from 0 to the
            // row's full value, both in tenths.
            if (!IsEquipRow(r.nRow) || r.nValue < 0 || r.nValue > EquipRow(r.nRow).nDurability) return false;
        } else if (r.nKind == 1) {
            if (!IsStackRow(r.nRow) || r.nValue < 1) return false;
        } else {
            continue;  // other kinds are skipped
        }
        block.records.push_back(r);
    }
    if (!reader.ok()) return false;
    block.nBytes = reader.Position() - start;
    out = std::move(block);
    return true;
}

// Does not empty the inventory first: carried pieces already there stay, and the new ones are
// sorted in among them.
void KtInventory::Apply(const InventoryBlock& block) {
    std::copy(std::begin(block.aMagicLevels), std::end(block.aMagicLevels), m_aMagicLevels);
    for (const InventorySaveRecord& r : block.records) {
        if (r.nKind == 0) {
            auto* piece = new KtEquipItem(r.nRow, 0, 0, r.nValue);
            if (r.bWorn) delete Equip(piece);  // a second piece for one place frees the first
            else AddItem(piece);
        } else {
            // Of two records for one slot with different rows the later one stays; with the same
            // row their counts are added.
            delete PutInBag(new KtStackItem(r.nRow, 0, 0, r.nValue), r.nSlot);
        }
    }
}

bool KtInventory::Load(platform::ByteReader& reader) {
    InventoryBlock block;
    if (!ReadBlock(reader, block)) return false;
    Apply(block);
    return true;
}
