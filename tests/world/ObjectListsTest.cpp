/*
 * Exercises three containers of world objects with fake objects: a list that updates its members
 * and deletes finished ones, item rows looked up by cell, and a stack that packs chest states into
 * bits and finds chests by tile and light. The fakes count deletions and quiet openings, which
 * shows what the containers did to them.
 */
#include <gtest/gtest.h>

#include "tests/world/WorldFakes.h"

namespace {

TEST(ObjectList, UpdateRemovesFinishedObjectsAndKeepsTheTail) {
    KtObjList list;
    g_nFakeDeletes = 0;
    auto* a = new FakeEffect(0, 0, 5);
    auto* b = new FakeEffect(1, 0, 1);  // finished at its first update
    list.Append(a);
    list.Append(b);
    list.UpdateAll();
    EXPECT_EQ(g_nFakeDeletes, 1);
    EXPECT_EQ(list.Head(), a);
    // Removing the last object must move the tail back to a; otherwise the next Append would link
    // c behind a deleted object.
    EXPECT_EQ(list.Tail(), a);
    auto* c = new FakeEffect(2, 0, 5);
    list.Append(c);
    EXPECT_EQ(a->ListNext(), c);
    // Both objects now finish in the same pass, which must leave head and tail null.
    a->updatesLeft = 1;
    c->updatesLeft = 1;
    list.UpdateAll();
    EXPECT_EQ(list.Head(), nullptr);
    EXPECT_EQ(list.Tail(), nullptr);
    EXPECT_EQ(g_nFakeDeletes, 3);
}

TEST(ItemRows, RefusesADuplicateAndTakesByCell) {
    KtItemRows rows;
    auto* first = new FakeItem(4, 7, 0, 12);
    ASSERT_EQ(rows.Insert(first), 1);
    // This one can live on the stack because the rows refuse it and so never hold it.
    FakeItem same(4, 7, 0, 12);
    EXPECT_EQ(rows.Insert(&same), 0);
    auto* otherRow = new FakeItem(4, 7, 0, 13);
    EXPECT_EQ(rows.Insert(otherRow), 1);
    EXPECT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.HasItem(4, 7, 0, 12), 1);
    EXPECT_EQ(rows.HasItem(4, 7, 1, 12), 0);
    EXPECT_EQ(rows.Take(5, 7), nullptr);
    EXPECT_EQ(rows.Take(4, 7), otherRow);  // newest first
    EXPECT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.FindAt(4, 128), nullptr);
    EXPECT_EQ(rows.IsFree(4, -1), 0);
    FakeItem offGrid(4, 128, 0, 1);
    EXPECT_EQ(rows.Insert(&offGrid), 0);
    // Take hands the item back to the caller, who has to delete it.
    delete otherRow;
}

TEST(ObjStack, PacksChestBitsInStackOrderUpTo128) {
    KtObjStack stack;
    std::vector<FakeChest*> chests;
    for (int i = 0; i < 130; ++i) {
        chests.push_back(new FakeChest(i % 100, i / 100));
        stack.Push(chests.back());
    }
    // Stack order is the reverse of pushing: chest 129 is object 0.
    chests[129]->m_bOpened = 1;
    chests[128]->m_bOpened = 0;
    uint8_t bits[16];
    stack.WriteChestBits(bits);
    // Object i uses byte i / 8 and bit 7 - i % 8, set while the chest is closed. Object 0
    // therefore clears 0x80, leaving 0x7F.
    EXPECT_EQ(bits[0], 0x7F);  // object 0 opened -> top bit clear
    EXPECT_EQ(bits[15], 0xFF);
    uint8_t restore[16];
    std::fill(std::begin(restore), std::end(restore), 0xFF);
    restore[0] = 0xBF;  // object 1 (chest 128) opened
    // Object 127 is bit 0 of byte 15, and 129 - 127 gives chest 2.
    restore[15] = 0xFE; // object 127 (chest 2) opened
    stack.ReadChestBits(restore);
    EXPECT_EQ(chests[128]->quietOpens, 1);
    EXPECT_EQ(chests[2]->quietOpens, 1);
    EXPECT_EQ(chests[1]->quietOpens + chests[0]->quietOpens, 0);  // beyond the 128th: unchanged
    EXPECT_EQ(chests[3]->quietOpens, 0);
}

TEST(ObjStack, FindsOnlyWhatIsNotInTheDark) {
    auto map = OpenMap(10, 10, 0);  // a dark map: light 120 everywhere
    LightGrid* light = &map->m_aLight;
    KtObjStack stack;
    auto* chest = new FakeChest(3, 3);
    stack.Push(chest);
    EXPECT_EQ(stack.FindClosedChestAt(3, 3, *light), nullptr);
    (*light)[3 * 2 + 1][3 * 2 + 1] = 8;  // the chest's centre half tile, seen before
    // Light is kept per half tile, so the centre of tile 3 is index 3 * 2 + 1 = 7. Lighting that
    // one cell is enough for the chest to be found.
    EXPECT_EQ(stack.FindClosedChestAt(3, 3, *light), chest);
    EXPECT_EQ(stack.OpenChestAt(3, 3), 1);
    // A chest opens once; after that it is no longer found as closed, even in the light.
    EXPECT_EQ(stack.OpenChestAt(3, 3), 0);
    EXPECT_EQ(stack.FindClosedChestAt(3, 3, *light), nullptr);
    EXPECT_TRUE(IsPointInDark(*light, -1, 5));
    EXPECT_TRUE(IsPointInDark(*light, 4096, 5));
}

}  // namespace
