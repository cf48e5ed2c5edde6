#pragma once
// The two static item tables (equipment and goods) and the item-number map
// that turns the numbers used by maps, chests, loot and scripts into rows.
// The tables are read-only; their texts are CP949 bytes.
#include <array>
#include <cstdint>
#include <span>

#include "world/map/GoodsRows.h"

// What an item is: the wear slot of equipment (0..6) or the kind of goods (7..12).
enum ItemKind : int {
    kItemHelmet = 0,
    kItemArmour = 1,
    kItemBoots = 2,
    kItemWeapon = 3,
    kItemShield = 4,
    kItemRing = 5,
    kItemNecklace = 6,
    kItemUsable = 7,
    kItemMagic = 8,
    kItemSpecial = 9,
    kItemTalisman = 10,
    kItemMoney = 11,
    kItemQuest = 12,
};

// Equipment classes: which kind of weapon, armour or jewellery a piece is.
enum EquipClass : int { kClassBladeOrShield = 0, kClassBow = 1, kClassArmour = 2, kClassJewel = 3 };

constexpr int kEquipRowCount = 112;
constexpr int kStackRowCount = 104;
constexpr int kItemNumberCount = 255;
// Numbers up to this are equipment, numbers above it goods.
constexpr int kLastEquipNumber = 150;

// Equipment row groups.
constexpr int kLastSwordRow = 32;
constexpr int kFirstBowRow = 33, kLastBowRow = 48;
constexpr int kFirstShieldRow = 49;
constexpr int kFirstHelmetRow = 58;
constexpr int kFirstArmourRow = 65;
constexpr int kFirstBootsRow = 76;
constexpr int kFirstRingRow = 86;
constexpr int kFirstNecklaceRow = 100;
constexpr int kSpiritRingRow = 96, kAngelRingRow = 97;

// Goods row groups.
constexpr int kFirstPotionRow = 10;
constexpr int kFirstPillRow = 18;
constexpr int kFirstSpecialRow = 23;
constexpr int kFirstTalismanRow = 29;
constexpr int kMoneyRow = 49;
constexpr int kItemMoneyNumber = 199;
constexpr int kFirstQuestRow = 50;

struct EquipRecord {
    int32_t nWear;  // ItemKind 0..6
    uint8_t nIconSet, nIconFrame;      // g_aGosArms
    uint8_t nGroundSet, nGroundFrame;  // g_aGosItem
    int32_t nClass;                    // EquipClass
    int32_t nPrice;
    uint8_t nWeight;
    uint16_t nDurability;  // tenths; 0 for rings and necklaces
    int8_t aStats[12];     // meaning by group
    char szName[20];
    char szDescription[40];
    char szNote[32];
};

struct StackRecord {
    int32_t nKind;  // ItemKind 7..12
    uint8_t nIconSet, nIconFrame;      // g_aGosItem
    uint8_t nGroundSet, nGroundFrame;  // g_aGosItem; 0 for magic
    uint16_t nPrice;
    char szName[30];
    char szDescription[40];
    char szNote[32];
};

// The item-number map: the row of each item number 0..254 (0 for unused numbers).
constexpr std::array<int32_t, kItemNumberCount> BuildItemRows() {
    std::array<int32_t, kItemNumberCount> rows{};
    struct Range { int firstNumber, lastNumber, firstRow; };
    constexpr Range kRanges[] = {
        {1, 33, 0},           {41, 56, kFirstBowRow},      {61, 69, kFirstShieldRow},
        {71, 77, kFirstHelmetRow}, {81, 91, kFirstArmourRow}, {101, 110, kFirstBootsRow},
        {111, 124, kFirstRingRow}, {131, 142, kFirstNecklaceRow}, {151, 168, 0},
        {171, 175, kFirstPillRow}, {176, 181, kFirstTalismanRow}, {191, 196, kFirstSpecialRow},
        {kItemMoneyNumber, kItemMoneyNumber, kMoneyRow}, {201, 254, kFirstQuestRow},
    };
    for (const Range& r : kRanges)
        for (int n = r.firstNumber; n <= r.lastNumber; ++n) rows[size_t(n)] = r.firstRow + n - r.firstNumber;
    return rows;
}
inline constexpr std::array<int32_t, kItemNumberCount> g_aItemRows = BuildItemRows();

// The tables, built (texts converted to CP949) on first use.
std::span<const EquipRecord, kEquipRowCount> EquipRecords();
std::span<const StackRecord, kStackRowCount> StackRecords();

// Names goods rows 95..97 for single play (three crafting papers) or for a
// network game (two power talismans and a certificate).
constexpr int kFirstRenamedQuestRow = 95;
void NameQuestItems(bool multiplayer);

// Row of an item number; numbers outside 0..254 give row 0.
int ItemRowOf(int number);
inline bool IsEquipNumber(int number) { return number <= kLastEquipNumber; }
inline bool IsEquipRow(int row) { return row >= 0 && row < kEquipRowCount; }
inline bool IsStackRow(int row) { return row >= 0 && row < kStackRowCount; }
// Callers check the row first (IsEquipRow, IsStackRow).
inline const EquipRecord& EquipRow(int row) { return EquipRecords()[size_t(row)]; }
inline const StackRecord& StackRow(int row) { return StackRecords()[size_t(row)]; }

// The money picture by amount: the row's frame below 1000, + 1 up to 9999, + 2 above.
inline int MoneyFrameOffset(int amount) { return amount > 9999 ? 2 : amount >= 1000 ? 1 : 0; }
