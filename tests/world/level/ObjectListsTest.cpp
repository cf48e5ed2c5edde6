#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/world/level/WorldFakes.h"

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
    EXPECT_EQ(list.Tail(), a);
    auto* c = new FakeEffect(2, 0, 5);
    list.Append(c);
    EXPECT_EQ(a->ListNext(), c);
    a->updatesLeft = 1;
    c->updatesLeft = 1;
    list.UpdateAll();
    EXPECT_EQ(list.Head(), nullptr);
    EXPECT_EQ(list.Tail(), nullptr);
    EXPECT_EQ(g_nFakeDeletes, 3);
}

// An effect that leaves a new effect behind in its own list while it steps,
// as a missile leaves its blast.
struct SpawningEffect : FakeEffect {
    KtObjList* list = nullptr;
    KtObjStack* stack = nullptr;
    int keep;
    SpawningEffect(KtObjList* target, int keepIt) : FakeEffect(0, 0), list(target), keep(keepIt) {}
    SpawningEffect(KtObjStack* target, int keepIt) : FakeEffect(0, 0), stack(target), keep(keepIt) {}
    int Update() override {  // spawns once
        if (list) list->Append(new FakeEffect(1, 1, 2));
        if (stack) stack->Push(new FakeEffect(1, 1, 2));
        list = nullptr;
        stack = nullptr;
        return keep;
    }
};

TEST(ObjectList, AnObjectAppendedByTheTailDuringItsUpdateStaysOnTheChain) {
    for (int keep : {0, 1}) {
        SCOPED_TRACE(keep);
        g_nFakeDeletes = 0;
        {
            KtObjList list;
            auto* first = new FakeEffect(0, 0, 5);
            auto* tail = new SpawningEffect(&list, keep);
            list.Append(first);
            list.Append(tail);
            list.UpdateAll();
            auto* spawned = static_cast<FakeEffect*>(list.Tail());
            ASSERT_NE(spawned, tail);
            EXPECT_EQ(spawned->updatesLeft, 1);  // stepped in the same pass
            EXPECT_EQ(list.Count(), 2 + keep);
            EXPECT_EQ(first->ListNext(), keep ? tail : spawned);
            EXPECT_EQ(g_nFakeDeletes, 1 - keep);

            auto* later = new FakeEffect(2, 2, 5);
            list.Append(later);
            EXPECT_EQ(spawned->ListNext(), later);
            list.UpdateAll();  // the spawned effect finishes: the tail stays on the later one
            EXPECT_EQ(list.Tail(), later);
            EXPECT_EQ(list.Count(), 2 + keep);
        }
        EXPECT_EQ(g_nFakeDeletes, 4);  // every object deleted exactly once
    }
}

TEST(ObjStack, AnObjectPushedDuringAnUpdateKeepsTheChain) {
    for (int keep : {0, 1}) {
        SCOPED_TRACE(keep);
        g_nFakeDeletes = 0;
        {
            KtObjStack stack;
            auto* below = new FakeEffect(0, 0, 5);
            stack.Push(below);
            auto* head = new SpawningEffect(&stack, keep);
            stack.Push(head);
            stack.UpdateAll();
            ASSERT_NE(stack.Head(), head);
            EXPECT_EQ(stack.Head()->ListNext(), keep ? static_cast<KtMapObject*>(head) : below);
            EXPECT_EQ(stack.Count(), 2 + keep);
            EXPECT_EQ(below->updatesLeft, 4);
            EXPECT_EQ(g_nFakeDeletes, 1 - keep);
        }
        EXPECT_EQ(g_nFakeDeletes, 3);
    }
}

// An event object that finishes (vanishes) at its first step.
struct VanishingEventObject : FakeEventObject {
    using FakeEventObject::FakeEventObject;
    int Update() override { return 0; }
};

TEST(ObjStack, AnEventObjectsNumberIsFreeOnItsTileOnceTheObjectLeaves) {
    KtObjStack stack;
    auto* keeper = new FakeEventObject(1, 1, 5);
    ASSERT_EQ(stack.PushUnique(keeper), 1);
    ASSERT_EQ(stack.PushUnique(new VanishingEventObject(3, 3, 9)), 1);
    FakeEventObject duplicate(3, 3, 9);
    EXPECT_EQ(stack.PushUnique(&duplicate), 0);
    // The same number on another tile, another number on the same tile.
    auto* otherTile = new FakeEventObject(3, 4, 9);
    auto* otherNumber = new FakeEventObject(3, 3, 8);
    EXPECT_EQ(stack.PushUnique(otherTile), 1);
    EXPECT_EQ(stack.PushUnique(otherNumber), 1);

    stack.UpdateAll();  // the vanishing one is unlinked and deleted
    EXPECT_EQ(stack.HasNumberAt(3, 3, 9), 0);
    auto* again = new FakeEventObject(3, 3, 9);
    EXPECT_EQ(stack.PushUnique(again), 1);
    EXPECT_EQ(stack.PushUnique(&duplicate), 0);
    FakeEventObject keeperTwin(1, 1, 5);
    EXPECT_EQ(stack.PushUnique(&keeperTwin), 0);
    std::vector<KtMapObject*> order;
    for (KtMapObject* o = stack.Head(); o; o = o->ListNext()) order.push_back(o);
    EXPECT_EQ(order, (std::vector<KtMapObject*>{again, otherNumber, otherTile, keeper}));

    stack.DeleteAll();
    for (auto [x, y, number] : {std::array{1, 1, 5}, std::array{3, 3, 9}, std::array{3, 4, 9}})
        EXPECT_EQ(stack.HasNumberAt(x, y, number), 0) << x << "," << y << " #" << number;
    EXPECT_EQ(stack.PushUnique(new FakeEventObject(3, 3, 9)), 1);
}

// Only event objects are looked at: a chest on the tile takes no number.
TEST(ObjStack, NumbersAtATileAreThoseOfItsEventObjects) {
    KtObjStack stack;
    stack.Push(new FakeChest(2, 2));
    EXPECT_EQ(stack.HasNumberAt(2, 2, 0), 0);
    stack.Push(new FakeEventObject(2, 2, 0));
    EXPECT_EQ(stack.HasNumberAt(2, 2, 0), 1);
}

TEST(ItemRows, RefusesADuplicateAndTakesByCell) {
    KtItemRows rows;
    auto* first = new FakeItem(4, 7, 0, 12);
    ASSERT_EQ(rows.Insert(first), 1);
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
    delete otherRow;
}

// An item that finishes (is picked up by its step) at its first update.
struct FinishingItem : FakeItem {
    using FakeItem::FakeItem;
    int Update() override { return 0; }
};

TEST(ItemRows, ACellIsFreeAgainOnceItsItemsLeave) {
    KtItemRows rows;
    auto* below = new FakeItem(4, 7, 0, 12);
    auto* above = new FakeItem(4, 7, 0, 13);
    rows.Insert(below);
    rows.Insert(above);
    ASSERT_EQ(rows.Insert(new FinishingItem(5, 7, 0, 12)), 1);
    delete rows.Take(4, 7);  // the newer of the two
    EXPECT_EQ(rows.FindAt(4, 7), below);
    FakeItem sameAsBelow(4, 7, 0, 12);
    EXPECT_EQ(rows.Insert(&sameAsBelow), 0);
    delete rows.Take(4, 7);
    rows.UpdateAll();  // the finishing item leaves
    for (int x : {4, 5}) EXPECT_EQ(rows.IsFree(x, 7), 1) << x;
    auto* again = new FakeItem(4, 7, 0, 12);
    EXPECT_EQ(rows.Insert(again), 1);
    EXPECT_EQ(rows.FindAt(4, 7), again);
    rows.DeleteAll();
    EXPECT_EQ(rows.IsFree(4, 7), 1);
    EXPECT_EQ(rows.Insert(new FakeItem(4, 7, 0, 12)), 1);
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
    EXPECT_EQ(bits[0], 0x7F);  // object 0 opened -> top bit clear
    EXPECT_EQ(bits[15], 0xFF);
    uint8_t restore[16];
    std::fill(std::begin(restore), std::end(restore), 0xFF);
    restore[0] = 0xBF;  // object 1 (chest 128) opened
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
    EXPECT_EQ(stack.FindClosedChestAt(3, 3, *light), chest);
    EXPECT_EQ(stack.OpenChestAt(3, 3), 1);
    EXPECT_EQ(stack.OpenChestAt(3, 3), 0);
    EXPECT_EQ(stack.FindClosedChestAt(3, 3, *light), nullptr);
    EXPECT_TRUE(IsPointInDark(*light, -1, 5));
    EXPECT_TRUE(IsPointInDark(*light, 4096, 5));
}

}  // namespace
