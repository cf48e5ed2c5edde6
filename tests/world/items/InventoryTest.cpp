/*
 * Checks how a KtInventory takes, merges, finds, pays out and gives back items, and how it saves
 * and loads them as a byte block. Equipment is worn or kept in a linked list, while goods lie as
 * stacks in bag slots. Tests pass in raw pointers from two small makers; whatever the inventory
 * hands back or refuses belongs to the test again, so it is held in a unique_ptr. The block tests
 * build expected bytes by hand, compare them with Save, then feed whole or damaged copies to Load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "world/items/Inventory.h"

namespace {

// Durability is the raw value in tenths, so 290 stands for 29.0.
KtEquipItem* Piece(int row, int durability = 0) { return new KtEquipItem(row, 0, 0, durability); }
KtStackItem* Stack(int row, int count) { return new KtStackItem(row, 0, 0, count); }

// Follows only the m_pNext links, so a broken m_pPrev does not show here and has to be checked on
// its own.
std::vector<int> CarriedRows(const KtInventory& inventory) {
    std::vector<int> rows;
    for (const KtItem* p = inventory.CarriedHead(); p; p = p->m_pNext) rows.push_back(p->GetRow());
    return rows;
}

// Stands for the hero: counts the calls the inventory makes to its virtuals.
struct CountingInventory : KtInventory {
    int equips = 0;
    // Counts, then lets the base class do the wearing, so a loaded inventory ends in its normal
    // state. The count rises only when the caller goes through the virtual call.
    KtEquipItem* Equip(KtItem* item) override {
        ++equips;
        return KtInventory::Equip(item);
    }
};

}  // namespace

TEST(Inventory, RingsFillBothPlacesThenReplaceTheFirst) {
    KtInventory inventory;
    KtEquipItem* first = Piece(86);
    KtEquipItem* second = Piece(87);
    EXPECT_EQ(inventory.Equip(first), nullptr);
    EXPECT_EQ(inventory.Equip(second), nullptr);
    // With both places taken, the third ring goes to the first one: 88 enters ring 1 and 86 comes
    // back to the caller.
    std::unique_ptr<KtEquipItem> returned(inventory.Equip(Piece(88)));
    EXPECT_EQ(returned.get(), first);
    EXPECT_EQ(inventory.m_pRing2, second);
    EXPECT_EQ(inventory.m_pRing1->GetRow(), 88);
    // EquipAccessory is told the place, so 89 pushes 87 out of ring 2 although Equip would have
    // picked ring 1.
    std::unique_ptr<KtEquipItem> old(inventory.EquipAccessory(Piece(89), kWornRing2));
    EXPECT_EQ(old.get(), second);
    // A refusal returns null, just as wearing into an empty place does. The result alone does not
    // tell who owns the item, so the test keeps the potion.
    std::unique_ptr<KtStackItem> potion(Stack(10, 1));
    EXPECT_EQ(inventory.Equip(potion.get()), nullptr);  // goods are not worn
}

// The style depends on weapon and shield together: 0 with bare hands, 2 for a bow alone, 1 for a
// bow with a shield and 1 for a sword.
TEST(Inventory, WeaponKindAndAttackStyle) {
    KtInventory inventory;
    EXPECT_EQ(inventory.GetAttackStyle(), 0);
    inventory.Equip(Piece(40));
    EXPECT_EQ(inventory.m_nWeaponKind, kWeaponBow);
    EXPECT_EQ(inventory.GetAttackStyle(), 2);
    inventory.Equip(Piece(49));
    EXPECT_EQ(inventory.GetAttackStyle(), 1);  // a bow with a shield
    std::unique_ptr<KtEquipItem> bow(inventory.Unequip(kWornWeapon));
    EXPECT_EQ(bow->GetRow(), 40);
    EXPECT_EQ(inventory.m_nWeaponKind, kWeaponNone);
    // An empty place and a place number that holds nothing to take off, here 5, both give null.
    EXPECT_EQ(inventory.Unequip(kWornWeapon), nullptr);
    EXPECT_EQ(inventory.Unequip(5), nullptr);
    std::unique_ptr<KtEquipItem> shield(inventory.Unequip(kWornShield));
    std::unique_ptr<KtEquipItem> bow2(inventory.Equip(Piece(32)));
    EXPECT_EQ(inventory.m_nWeaponKind, kWeaponSword);
    EXPECT_EQ(inventory.GetAttackStyle(), 1);
    // Worn equipment counts as carried weight too: the carried list is empty here, and the bow and
    // shield taken off no longer add to it.
    EXPECT_EQ(inventory.GetCarriedWeight(), EquipRow(32).nWeight);
}

TEST(Inventory, CarriedListIsSortedByRowAndKeepsArrivalOrder) {
    KtInventory inventory;
    KtEquipItem* a = Piece(50);
    KtEquipItem* b = Piece(50);
    // Pieces of equal row go behind those already there, so a stays before b. The two row 10
    // pieces arrive third and last, yet both end up in front.
    for (KtEquipItem* p : {Piece(60), a, Piece(10), b, Piece(70), Piece(10)}) ASSERT_EQ(inventory.AddItem(p), 1);
    EXPECT_EQ(CarriedRows(inventory), (std::vector<int>{10, 10, 50, 50, 60, 70}));
    EXPECT_EQ(inventory.GetCarried(2), a);
    EXPECT_EQ(inventory.GetCarried(3), b);
    EXPECT_EQ(inventory.GetCarried(6), nullptr);
    EXPECT_EQ(inventory.GetCarried(-1), nullptr);
    // Index 0 is one of the two row 10 pieces, so a single 10 is left at the head.
    inventory.DeleteCarried(0);
    EXPECT_EQ(inventory.TakeCarried(a), 1);
    // Ownership is taken only after TakeCarried gave the piece up. It must stay alive for the
    // second call, which looks for the same pointer and finds nothing.
    std::unique_ptr<KtEquipItem> taken(a);
    EXPECT_EQ(inventory.TakeCarried(a), 0);
    EXPECT_EQ(CarriedRows(inventory), (std::vector<int>{10, 50, 60, 70}));
    // The old head and a middle piece were removed, so the back links have to be mended in both
    // cases: null at the new head, and the head itself behind the second piece.
    EXPECT_EQ(inventory.CarriedHead()->m_pPrev, nullptr);
    EXPECT_EQ(inventory.GetCarried(1)->m_pPrev, inventory.CarriedHead());
    int weight = 0;
    for (int row : {10, 50, 60, 70}) weight += EquipRow(row).nWeight;
    EXPECT_EQ(inventory.GetCarriedWeight(), weight);
}

TEST(Inventory, GoodsMergeWhereverTheirStackLies) {
    KtInventory inventory;
    EXPECT_EQ(inventory.PutInBag(Stack(11, 2), 37), nullptr);
    // Slot 0 is free, but the stack of row 11 in slot 37 is preferred: 2 + 3 = 5. Only a row
    // without a stack, like 12 below, opens the first free slot.
    ASSERT_EQ(inventory.AddItem(Stack(11, 3)), 1);
    EXPECT_EQ(inventory.GetBagItem(37)->GetCount(), 5);
    EXPECT_EQ(inventory.GetBagItem(0), nullptr);
    ASSERT_EQ(inventory.AddItem(Stack(12, 1)), 1);
    EXPECT_EQ(inventory.GetBagItem(0)->GetRow(), 12);
    EXPECT_EQ(inventory.FindStack(11), inventory.GetBagItem(37));
    EXPECT_EQ(inventory.GetBagItem(50), nullptr);
    EXPECT_EQ(inventory.GetBagItem(-1), nullptr);
}

TEST(Inventory, MagicIsCappedAt99AndSetsItsLevel) {
    KtInventory inventory;
    ASSERT_EQ(inventory.AddItem(Stack(40, 60)), 1);
    EXPECT_EQ(inventory.GetMagicLevel(40), 60);
    // 60 + 60 would be 120; the stack stops at 99 and the level follows the stack.
    ASSERT_EQ(inventory.AddItem(Stack(40, 60)), 1);
    EXPECT_EQ(inventory.FindStack(40)->GetCount(), 99);
    EXPECT_EQ(inventory.GetMagicLevel(40), 99);
    // Rows 34 and 49 lie just outside the magic rows 35 to 48 and report level 0 instead of
    // reading beyond the levels.
    EXPECT_EQ(inventory.GetMagicLevel(34), 0);
    EXPECT_EQ(inventory.GetMagicLevel(49), 0);
}

TEST(Inventory, AddPathsRefuseEmptyStacksAndAFullBag) {
    KtInventory inventory;
    std::unique_ptr<KtStackItem> empty(Stack(11, 0)), negative(Stack(kMoneyRow, -500));
    EXPECT_EQ(inventory.AddItem(empty.get()), 0);
    EXPECT_EQ(inventory.AddItem(negative.get()), 0);
    // PutInBag signals a refusal by returning the very pointer it was given, whereas a swap
    // returns the stack that lay there before.
    EXPECT_EQ(inventory.PutInBag(negative.get(), 3), negative.get());
    EXPECT_EQ(inventory.GetBagItem(3), nullptr);
    EXPECT_EQ(inventory.AddItem(nullptr), 0);
    // Each slot gets a row of its own, starting at 50, so no two stacks merge and the bag really
    // fills up.
    for (int slot = 0; slot < KtInventory::kBagSlots; ++slot) inventory.PutInBag(Stack(50 + slot, 1), slot);
    EXPECT_EQ(inventory.HasFreeBagSlot(), 0);
    std::unique_ptr<KtStackItem> extra(Stack(10, 1));
    EXPECT_EQ(inventory.AddItem(extra.get()), 0);  // still the caller's
    ASSERT_EQ(inventory.AddItem(Stack(50, 2)), 1);  // a stack of its row still takes it
    EXPECT_EQ(inventory.GetBagItem(0)->GetCount(), 3);
}

TEST(Inventory, PutInBagSwapsOrMerges) {
    KtInventory inventory;
    KtStackItem* potion = Stack(11, 1);
    EXPECT_EQ(inventory.PutInBag(potion, 99), nullptr);  // outside the bag: slot 0
    EXPECT_EQ(inventory.GetBagItem(0), potion);
    // A different row swaps, so the old stack comes back; the same row on the next call merges, 1
    // + 4 = 5, and returns null.
    std::unique_ptr<KtStackItem> previous(inventory.PutInBag(Stack(12, 1), 0));
    EXPECT_EQ(previous.get(), potion);
    EXPECT_EQ(inventory.PutInBag(Stack(12, 4), 0), nullptr);
    EXPECT_EQ(inventory.GetBagItem(0)->GetCount(), 5);
    // Putting null into a slot empties it and hands the stack to the caller.
    std::unique_ptr<KtStackItem> out(inventory.PutInBag(nullptr, 0));
    EXPECT_EQ(out->GetCount(), 5);
    EXPECT_EQ(inventory.GetBagItem(0), nullptr);
}

TEST(Inventory, PayMoneyWalksTheStacksOrTakesNothing) {
    KtInventory inventory;
    inventory.PutInBag(Stack(kMoneyRow, 100), 2);
    inventory.PutInBag(Stack(kMoneyRow, 100), 5);
    inventory.PutInBag(Stack(11, 7), 3);
    EXPECT_EQ(inventory.GetMoney(), 200);
    // Slot 2 gives its whole 100 and disappears, then slot 5 gives the remaining 50. The goods in
    // slot 3 between them must stay untouched.
    EXPECT_EQ(inventory.PayMoney(150), 1);
    EXPECT_EQ(inventory.GetBagItem(2), nullptr);
    EXPECT_EQ(inventory.GetBagItem(5)->GetCount(), 50);
    EXPECT_EQ(inventory.GetBagItem(3)->GetCount(), 7);
    EXPECT_EQ(inventory.PayMoney(50), 1);
    EXPECT_EQ(inventory.GetBagItem(5), nullptr);

    inventory.PutInBag(Stack(kMoneyRow, 70), 1);
    inventory.PutInBag(Stack(kMoneyRow, 50), 9);
    // 150 and 121 exceed the 120 at hand, 121 by just one; 0 and -1000 are not payments. Both
    // stacks are checked because a refusal must come before the first coin is taken.
    for (int amount : {150, 121, 0, -1000}) {
        EXPECT_EQ(inventory.PayMoney(amount), 0) << amount;
        EXPECT_EQ(inventory.GetMoney(), 120) << amount;  // a refused payment creates no money
        EXPECT_EQ(inventory.GetBagItem(1)->GetCount(), 70);
        EXPECT_EQ(inventory.GetBagItem(9)->GetCount(), 50);
    }
    EXPECT_EQ(inventory.PayMoney(120), 1);
    EXPECT_EQ(inventory.GetMoney(), 0);
}

TEST(Inventory, ItemNumbersFindAndRemoveGoodsAndEquipment) {
    KtInventory inventory;
    inventory.PutInBag(Stack(kMoneyRow, 2), 4);
    EXPECT_EQ(inventory.HasItem(kItemMoneyNumber), 1);
    // One call removes a single unit, not the stack: 2 becomes 1, and the next call empties the
    // slot.
    EXPECT_EQ(inventory.RemoveItem(kItemMoneyNumber), 1);
    EXPECT_EQ(inventory.GetMoney(), 1);
    EXPECT_EQ(inventory.RemoveItem(kItemMoneyNumber), 1);
    EXPECT_EQ(inventory.GetBagItem(4), nullptr);
    EXPECT_EQ(inventory.HasItem(kItemMoneyNumber), 0);
    EXPECT_EQ(inventory.RemoveItem(kItemMoneyNumber), 0);

    inventory.Equip(Piece(40));  // item number 48
    inventory.AddItem(Piece(40));
    EXPECT_EQ(inventory.HasItem(48), 1);
    EXPECT_EQ(inventory.RemoveItem(48), 1);  // the carried one first
    EXPECT_EQ(inventory.CarriedHead(), nullptr);
    EXPECT_EQ(inventory.m_nWeaponKind, kWeaponBow);
    // With the carried bow gone, the worn one is taken, and the weapon kind must fall back with
    // it.
    EXPECT_EQ(inventory.RemoveItem(48), 1);
    EXPECT_EQ(inventory.m_pWeapon, nullptr);
    EXPECT_EQ(inventory.m_nWeaponKind, kWeaponNone);
    EXPECT_EQ(inventory.HasItem(48), 0);
    inventory.Equip(Piece(99));
    EXPECT_EQ(inventory.HasItem(124), 1);

    inventory.PutInBag(Stack(10, 1), 0);
    inventory.UseBagItem(0);
    EXPECT_EQ(inventory.GetBagItem(0), nullptr);
    // Using an empty slot or one outside the bag must do nothing; the test passes by getting
    // through both calls.
    inventory.UseBagItem(0);
    inventory.UseBagItem(77);
}

TEST(InventoryBlock, EmptyBlockIsTheLevelsAndTheEndRecord) {
    KtInventory inventory;
    std::vector<uint8_t> bytes;
    inventory.Save(bytes);
    // 14 level bytes of zero and one 16-byte end record, whose kind is 255, make 30 bytes in all.
    std::vector<uint8_t> expected(14, 0);
    const uint8_t end[16] = {255};
    expected.insert(expected.end(), end, end + 16);
    EXPECT_EQ(bytes, expected);
    KtInventory loaded;
    platform::ByteReader reader(bytes);
    ASSERT_TRUE(loaded.Load(reader));
    // Load also consumes the end record, leaving the reader just behind the block.
    EXPECT_EQ(reader.Remaining(), 0u);
}

namespace {

// Helmet (row 60, 123 tenths), a bow (row 40, 290 tenths, full) and ring 2
// (row 94) worn, a carried sword (row 5, 500 tenths), money 25000 in slot 3 and
// magic row 37 at level 4 in slot 12.
std::vector<uint8_t> FilledBlock() {
    // Index is row minus 35: the 4 at index 2 belongs to row 37, the 9 at index 13 to row 48.
    std::vector<uint8_t> b = {0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9};  // levels of rows 35..48
    // In a record, byte 0 is the kind (0 equipment, 1 goods, 255 end), byte 1 the row, bytes 4 to
    // 7 the durability or count with the low byte first, byte 8 the worn flag and byte 12 the bag
    // slot. So 0x22, 1 reads as 0x0122 = 290.
    auto record = [&](std::initializer_list<uint8_t> bytes) { b.insert(b.end(), bytes); };
    record({0, 60, 0, 0, 123, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});   // helmet
    record({0, 40, 0, 0, 0x22, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});  // weapon, 290 tenths
    record({0, 94, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});     // ring
    record({0, 5, 0, 0, 0xF4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});   // carried, 500 tenths
    record({1, 49, 0, 0, 0xA8, 0x61, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0});  // 25000 in slot 3
    record({1, 37, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0});       // magic in slot 12
    record({255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

}  // namespace

TEST(InventoryBlock, FilledBlockReadsBackEqual) {
    KtInventory inventory;
    inventory.m_aMagicLevels[2] = 4;
    inventory.m_aMagicLevels[13] = 9;
    inventory.Equip(Piece(60, 123));
    inventory.Equip(Piece(40, 290));
    inventory.EquipAccessory(Piece(94), kWornRing2);
    inventory.AddItem(Piece(5, 500));
    inventory.PutInBag(Stack(kMoneyRow, 25000), 3);
    inventory.PutInBag(Stack(37, 4), 12);
    std::vector<uint8_t> bytes;
    inventory.Save(bytes);
    EXPECT_EQ(bytes, FilledBlock());

    CountingInventory loaded;
    platform::ByteReader reader(bytes);
    ASSERT_TRUE(loaded.Load(reader));
    EXPECT_EQ(loaded.equips, 3);  // worn pieces go through the hero's Equip
    EXPECT_EQ(loaded.m_nWeaponKind, kWeaponBow);
    EXPECT_EQ(loaded.m_pHelmet->GetRawDurability(), 123);
    EXPECT_EQ(loaded.m_pRing1->GetRow(), 94);  // a ring is worn where Equip puts it
    // The record holds only the count, so loading has to work out the picture for 25000 again.
    EXPECT_EQ(loaded.GetBagItem(3)->m_nIconFrame, 9);
    std::vector<uint8_t> again;
    loaded.Save(again);
    // The ring moved from place 2 to place 1, yet the bytes match, because a record says only that
    // a piece is worn and not where.
    EXPECT_EQ(again, FilledBlock());
    EXPECT_EQ(loaded.GetMoney(), 25000);
    // No stack of row 48 is in the bag; this level comes from the level bytes alone.
    EXPECT_EQ(loaded.GetMagicLevel(48), 9);
    EXPECT_EQ(loaded.GetCarried(0)->GetRawDurability(), 500);
}

TEST(InventoryBlock, BadRecordsRefuseTheWholeBlock) {
    struct Patch { size_t offset; uint8_t value; };
    // Records start after the 14 level bytes. Money is the fifth, behind helmet, bow, ring and
    // sword, so it begins at 14 + 64 = 78.
    const size_t helmet = 14, money = 14 + 4 * 16;
    const Patch patches[] = {
        {helmet + 1, 112},         // equipment row outside its table
        {money + 1, 104},          // goods row outside its table
        {money + 4, 0},            // with the next patch: a count of 0
        {helmet + 4, 0xFF},        // durability above the row's full one
        {helmet + 7, 0x80},        // negative durability
    };
    for (const Patch& p : patches) {
        std::vector<uint8_t> bytes = FilledBlock();
        bytes[p.offset] = p.value;
        // 25000 is stored as 0xA8, 0x61, so both bytes must be cleared to get a count of 0.
        if (p.offset == money + 4) bytes[money + 5] = 0;
        KtInventory inventory;
        // The potion put in beforehand shows that a failed Load keeps the old contents. The
        // missing helmet shows that good records ahead of the bad one are not applied either.
        inventory.PutInBag(Stack(10, 1), 0);
        platform::ByteReader reader(bytes);
        EXPECT_FALSE(inventory.Load(reader)) << p.offset;
        EXPECT_EQ(inventory.m_pHelmet, nullptr);
        EXPECT_EQ(inventory.GetBagItem(0)->GetRow(), 10);
        EXPECT_EQ(inventory.GetMoney(), 0);
    }
    std::vector<uint8_t> truncated = FilledBlock();
    // The block has 14 + 7 * 16 = 126 bytes. Cutting 20 drops the end record and the last 4 bytes
    // of the magic record, and a record cut short is an error, unlike a missing end record.
    truncated.resize(truncated.size() - 20);
    KtInventory inventory;
    platform::ByteReader reader(truncated);
    EXPECT_FALSE(inventory.Load(reader));
    EXPECT_EQ(inventory.m_pHelmet, nullptr);
}

TEST(InventoryBlock, UnknownKindsAreSkippedAndDisplacedItemsFreed) {
    std::vector<uint8_t> b(14, 0);
    auto record = [&](std::initializer_list<uint8_t> bytes) { b.insert(b.end(), bytes); };
    record({7, 200, 0, 0, 9, 9, 9, 9, 1, 0, 0, 0, 0, 0, 0, 0});     // unknown kind
    record({0, 58, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});      // helmet
    record({0, 59, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});      // a second helmet
    record({1, 10, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 60, 0, 0, 0});     // slot 60: slot 0
    record({1, 11, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});      // displaces it
    // no end record: the block ends with the input
    KtInventory inventory;
    platform::ByteReader reader(b);
    // Later records win: helmet 59 replaces 58, and row 11 replaces row 10 in slot 0. The test
    // holds no pointer to the displaced items, so Load has to free them.
    ASSERT_TRUE(inventory.Load(reader));
    EXPECT_EQ(inventory.m_pHelmet->GetRow(), 59);
    EXPECT_EQ(inventory.GetBagItem(0)->GetRow(), 11);
    // The displaced helmet must not slip into the carried list.
    EXPECT_EQ(inventory.CarriedHead(), nullptr);
}
