#pragma once
// One hero's items: eight worn places, the carried equipment (a list in row
// order), a bag of 50 goods stacks whose first ten slots are the belt, the
// levels of the 14 magics and the kind of weapon worn. The hero embeds it and
// overrides its virtual operations to recompute its statistics after each
// change. The inventory owns every item it points to.
#include <cstdint>
#include <vector>

#include "platform/ByteReader.h"
#include "platform/DeviceContext.h"
#include "world/items/Item.h"

// Worn places of Unequip, EquipAccessory and the item windows.
enum WornPlace : int {
    kWornHelmet = 0,
    kWornArmour = 1,
    kWornBoots = 2,
    kWornWeapon = 3,
    kWornShield = 4,
    kWornNecklace = 6,
    kWornRing1 = 13,
    kWornRing2 = 14,
};

enum WeaponKind : uint8_t { kWeaponNone = 0, kWeaponSword = 1, kWeaponBow = 2 };

// One record of the inventory's save block (16 bytes).
struct InventorySaveRecord {
    uint8_t nKind = 0;  // 0 equipment, 1 goods, 255 end
    uint8_t nRow = 0;
    int32_t nValue = 0;  // durability in tenths, 0 for jewels, or the count
    int32_t bWorn = 0;
    int32_t nSlot = 0;  // bag slot of goods
};
constexpr int kInventoryRecordSize = 16;
constexpr uint8_t kInventoryRecordEnd = 255;

// A save block read and checked, ready to be applied.
struct InventoryBlock {
    uint8_t aMagicLevels[kMagicCount] = {};
    std::vector<InventorySaveRecord> records;  // equipment and goods only
    size_t nBytes = 0;                         // bytes the block took
};

class KtInventory {
public:
    static constexpr int kBagSlots = 50;
    static constexpr int kBeltSlots = 10;

    KtInventory() = default;
    KtInventory(const KtInventory&) = delete;
    KtInventory& operator=(const KtInventory&) = delete;
    virtual ~KtInventory();

    // Wears a piece by its ItemKind; returns the piece it replaces (a third
    // ring replaces ring 1). Goods are not worn: null, the caller keeps them.
    virtual KtEquipItem* Equip(KtItem* item);
    // A ring on a given place: 13 ring 1, anything else ring 2; the old ring.
    virtual KtEquipItem* EquipAccessory(KtEquipItem* ring, int place);
    // Takes off the piece of a WornPlace; null when empty or another place.
    virtual KtEquipItem* Unequip(int place);
    // The hero's: using one piece of a bag stack; map use 1 from the belt.
    virtual void UseItem(int slot, int mapUse) {}
    // The hero's: dropping the carried pieces and non-magic goods on death.
    virtual void DropAll() {}

    // Stores a stack (or null) in a slot (outside 0..49: slot 0) and returns
    // the previous occupant; a stack of the slot's row merges into it (it is
    // deleted, null returned). A stack with a count below 1 is refused: it is
    // returned as it was and the slot is unchanged.
    KtStackItem* PutInBag(KtStackItem* stack, int slot);
    // Takes an item: goods merge into a stack of their row or take the first
    // empty slot (magic capped at 99 and copied to its level); equipment joins
    // the carried list in row order. 1 when taken; 0 when the item stays the
    // caller's (a full bag, a count below 1, a null item).
    int AddItem(KtItem* item);

    KtStackItem* GetBagItem(int slot) const;
    KtStackItem* FindStack(int row) const;
    int HasFreeBagSlot() const;
    // By item number: goods (above 150) in the bag, equipment carried or worn.
    int HasItem(int number) const;
    // One piece of goods, or one equipment piece (carried first, then worn).
    int RemoveItem(int number);
    int GetMoney() const;
    // Takes the amount from the money stacks from slot 0 on; 0 and nothing
    // taken when the amount is below 1 or more than the bag holds.
    int PayMoney(int amount);
    void UseBagItem(int slot);
    int GetCarriedWeight() const;

    KtEquipItem* CarriedHead() const { return m_pCarried; }
    KtEquipItem* GetCarried(int n) const;
    void DeleteCarried(int n);
    // Unlinks a piece of the carried list and gives it to the caller; 0 when
    // it is not in the list.
    int TakeCarried(KtEquipItem* piece);

    int GetMagicLevel(int row) const;
    // 0 neither weapon nor shield; 1 a shield or a sword alone; 2 a bow alone.
    int GetAttackStyle() const;
    KtEquipItem* GetWorn(int place) const;

    // The belt over the map view (inside the locked back buffer).
    void DrawBelt(int selected) const;
    // The two info lines of an equipment row or a goods row (item or null).
    static void DrawEquipInfo(platform::DeviceContext& dc, int y, int row, const KtEquipItem* item);
    static void DrawStackInfo(platform::DeviceContext& dc, int y, int row, const KtStackItem* stack);

    // Appends the save block.
    void Save(std::vector<uint8_t>& out) const;
    // Reads and checks a whole save block; false for a bad record or short bytes.
    static bool ReadBlock(platform::ByteReader& reader, InventoryBlock& out);
    // Applies a checked block: worn pieces through Equip, carried ones through
    // AddItem, goods through PutInBag; displaced items are deleted.
    void Apply(const InventoryBlock& block);
    // ReadBlock then Apply; false (and nothing changed) when the block is refused.
    bool Load(platform::ByteReader& reader);

    uint8_t m_nWeaponKind = kWeaponNone;
    KtEquipItem* m_pHelmet = nullptr;
    KtEquipItem* m_pArmour = nullptr;
    KtEquipItem* m_pBoots = nullptr;
    KtEquipItem* m_pWeapon = nullptr;
    KtEquipItem* m_pShield = nullptr;
    KtEquipItem* m_pNecklace = nullptr;
    KtEquipItem* m_pRing1 = nullptr;
    KtEquipItem* m_pRing2 = nullptr;
    KtEquipItem* m_pCarried = nullptr;
    KtStackItem* m_apBag[kBagSlots] = {};
    uint8_t m_aMagicLevels[kMagicCount] = {};

private:
    // The worn places in save and removal order.
    KtEquipItem** WornSlots(int index);
    static constexpr int kWornCount = 8;
    void AddCarried(KtEquipItem* piece);
    void UnlinkCarried(KtEquipItem* piece);
};
