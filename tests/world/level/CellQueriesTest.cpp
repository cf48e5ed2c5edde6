#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/Random.h"
#include "tests/support/PlayedSounds.h"
#include "tests/world/level/WorldFakes.h"

namespace {

TEST(CellQueries, FreeCellWalkAndItsFallback) {
    auto map = OpenMap(20, 20);
    int x = 5, y = 5;
    map->FindFreeCell(x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 5);
    // Cell and the one below blocked: the spiral from (5, 6) goes to (5, 7)
    // then (6, 7); block those too and it reaches (6, 6).
    for (auto [cx, cy] : {std::pair{5, 5}, {5, 6}, {5, 7}, {6, 7}}) map->m_aCellAttr[cy][cx] = kCellOccupied;
    x = 5, y = 5;
    map->FindFreeCell(x, y);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 6);
    // No walkable cell within reach: (1, 1).
    std::memset(map->m_aCellAttr, kCellWall, sizeof map->m_aCellAttr);
    x = 5, y = 5;
    map->FindFreeCell(x, y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    // The item-drop walk takes a creature's cell, not an item's, wall's or obstacle's.
    map->m_aCellAttr[9][9] = kCellObstacle;
    map->m_aCellAttr[10][9] = kCellOccupied;
    x = 9, y = 9;
    map->FindItemDropCell(x, y);
    EXPECT_EQ(x, 9);
    EXPECT_EQ(y, 10);
    map->AddObject(new FakeItem(9, 10, 1, 3), kListItems);
    x = 9, y = 9;
    map->FindItemDropCell(x, y);
    EXPECT_EQ(x, 1);
}

// A start beyond the walk's reach of any map, as a script's WARP may name,
// finds nothing and falls back to (1, 1); one just inside the reach finds the
// map's edge.
TEST(CellQueries, FreeCellWalkFromFarOutsideTheMap) {
    auto map = OpenMap(20, 20);
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    for (auto [startX, startY] : {std::pair{kMax, kMax}, {kMin, kMin}, {5, kMax}, {kMin, 5}, {-7, 5}, {5, 134}}) {
        SCOPED_TRACE(testing::Message() << startX << "," << startY);
        int x = startX, y = startY;
        map->FindFreeCell(x, y);
        EXPECT_EQ(x, 1);
        EXPECT_EQ(y, 1);
        x = startX, y = startY;
        map->FindItemDropCell(x, y);
        EXPECT_EQ(x, 1);
        EXPECT_EQ(y, 1);
    }
    int x = -4, y = 5;
    map->FindFreeCell(x, y);
    EXPECT_EQ(x, 0);
}

// Column 127 of a wide map is a real cell: (-1, y) must not read it.
TEST(CellQueries, CellsOutsideTheMapAreNeverWalkable) {
    auto map = OpenMap(128, 20);
    for (auto [x, y] : {std::pair{-1, 5}, {128, 5}, {5, -1}, {5, 20}, {5, 128 + 5}, {-129, -129}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(map->CellAttribute(x, y), kCellWall);
        EXPECT_EQ(map->IsWalkable(x, y), 0);
        EXPECT_FALSE(map->Cells().IsWalkable(x, y));
    }
    EXPECT_EQ(map->CellAttribute(127, 5), kCellWalkable);
    EXPECT_EQ(map->CellAttribute(5, 19), kCellWalkable);
}

TEST(CellQueries, FormationRings) {
    auto map = OpenMap(20, 20);
    int x = 0, y = 0;
    EXPECT_EQ(map->FindFormationCell(5, 5, 1, 1, 7, x, y), -1);
    EXPECT_EQ(map->FindFormationCell(5, 5, 5, 5, 3, x, y), 3);  // already there
    EXPECT_EQ(map->FindFormationCell(5, 5, 1, 1, 0, x, y), 0);
    EXPECT_EQ(x, 5);
    // At the map's corner ring 1 has only the three inside cells.
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(map->FindFormationCell(0, 0, 9, 9, 1, x, y), 1);
        EXPECT_TRUE((x == 1 || y == 1) && x <= 1 && y <= 1);
    }
}

TEST(CellQueries, DropsNeverLandOnWallsItemsOrForFreeDropsCreatures) {
    Srand(7);
    auto map = OpenMap(20, 20);
    // A crowded neighbourhood around (10, 10): walls, obstacles, creatures and items.
    for (int y = 8; y <= 12; ++y)
        for (int x = 8; x <= 12; ++x) map->m_aCellAttr[y][x] = uint8_t(1 + (x + y) % 3);
    map->m_aCellAttr[10][10] = kCellWalkable;
    map->AddObject(new FakeItem(10, 10, 0, 1), kListItems);
    for (int i = 0; i < 30; ++i) {
        auto* loot = new FakeItem(0, 0, 0, 50 + i);
        ASSERT_EQ(map->DropItemNear(10, 10, loot), 1);
        auto* dropped = new FakeItem(0, 0, 1, 90 + i);
        ASSERT_EQ(map->DropItemNearFree(10, 10, dropped), 1);
        EXPECT_NE(map->CellAttribute(loot->m_nTileX, loot->m_nTileY), kCellWall);
        EXPECT_NE(map->CellAttribute(loot->m_nTileX, loot->m_nTileY), kCellObstacle);
        EXPECT_EQ(map->CellAttribute(dropped->m_nTileX, dropped->m_nTileY), kCellWalkable);
    }
    // One item per cell.
    int count = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (map->m_Items.FindAt(x, y)) {
                ++count;
                EXPECT_EQ(map->m_Items.FindAt(x, y)->ListNext() == nullptr ||
                              map->m_Items.FindAt(x, y)->ListNext()->m_nTileX != x,
                          true);
            }
    EXPECT_EQ(count, 61);
    // At the map's edge the spiral's outside cells are refused, inside ones taken.
    auto* edge = new FakeItem(0, 0, 0, 7);
    ASSERT_EQ(map->DropItemNearFree(0, 0, edge), 1);
    EXPECT_TRUE(map->IsInside(edge->m_nTileX, edge->m_nTileY));
    // Nowhere to go: 0, and the item stays the caller's.
    auto closed = OpenMap(20, 20);
    std::memset(closed->m_aCellAttr, kCellWall, sizeof closed->m_aCellAttr);
    FakeItem homeless(0, 0, 0, 1);
    EXPECT_EQ(closed->DropItemNear(5, 5, &homeless), 0);
    EXPECT_EQ(closed->CountItems(), 0);
}

// Chest contents and loot sound as they land (by category, kind and class);
// a hero's own drop is silent here, its caller plays the sound.
TEST(CellQueries, DropItemNearPlaysTheItemsSound) {
    PlayedSounds sounds({25, 27, 68, 70});
    auto map = OpenMap(20, 20);
    struct Case { int category, kind, equipClass, sound; };
    for (const Case c : {Case{0, 3, 1, 68}, Case{0, 3, 2, 70}, Case{1, 11, 0, 27}, Case{0, 12, 0, 25}}) {
        auto* item = new FakeItem(0, 0, c.category, 40 + c.sound, c.kind);
        item->equipClass = c.equipClass;
        ASSERT_EQ(map->DropItemNear(5, 5, item), 1);
        EXPECT_EQ(sounds.Played(), std::vector<int>{c.sound}) << c.category << " " << c.kind;
    }
    ASSERT_EQ(map->DropItemNearFree(5, 5, new FakeItem(0, 0, 1, 3, 11)), 1);
    EXPECT_TRUE(sounds.Played().empty());
}

}  // namespace
