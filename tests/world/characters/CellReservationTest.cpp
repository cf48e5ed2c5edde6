#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "world/characters/CellReservation.h"
#include "world/map/TileMap.h"

namespace {

std::unique_ptr<KtTileMap> OpenMap() {
    auto map = std::make_unique<KtTileMap>();
    map->m_nWidth = map->m_nHeight = 8;
    return map;
}

// A reservation gives its cell back only while the mark on it is the one it
// made: whatever wrote the cell since (an event object, a placement, another
// character) keeps what it wrote.
TEST(CellReservation, ReleaseFreesOnlyTheMarkItMade) {
    struct Case {
        const char* name;
        uint8_t before;  // the cell under the mark
        std::function<void(KtTileMap&, CellReservation& other)> meanwhile;
        uint8_t after;   // the cell once the reservation is released
    };
    const Case cases[] = {
        {"its own mark", kCellWalkable, nullptr, kCellWalkable},
        {"its own mark over an obstacle", kCellObstacle, nullptr, kCellObstacle},
        {"an event object stands on the cell", kCellWalkable,
         [](KtTileMap& map, CellReservation&) { map.SetCellAttribute(3, 3, kCellWall); }, kCellWall},
        {"an event object came and went, another character stepped in", kCellWalkable,
         [](KtTileMap& map, CellReservation& other) {
             map.SetCellAttribute(3, 3, kCellWall);
             map.SetCellAttribute(3, 3, kCellWalkable);
             other.Take(&map, 3, 3);
         },
         kCellOccupied},
        {"a chest was placed on the cell", kCellWalkable,
         [](KtTileMap& map, CellReservation&) { map.SetCellAttribute(3, 3, kCellOccupied); }, kCellOccupied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = OpenMap();
        map->SetCellAttribute(3, 3, c.before);
        CellReservation mine, other;
        mine.Hover(map.get(), 3, 3);
        ASSERT_EQ(map->CellAttribute(3, 3), kCellOccupied);
        if (c.meanwhile) c.meanwhile(*map, other);
        mine.Release();
        EXPECT_EQ(map->CellAttribute(3, 3), c.after);
        EXPECT_FALSE(mine.IsHeld());
    }
}

// The other character's mark stays its own: it frees the cell when it leaves.
TEST(CellReservation, AMarkMadeAfterARewriteIsFreedByItsMaker) {
    auto map = OpenMap();
    CellReservation first, second;
    first.Take(map.get(), 2, 5);
    map->SetCellAttribute(2, 5, kCellWall);  // an event object appears there
    map->SetCellAttribute(2, 5, kCellWalkable);  // and vanishes
    second.Take(map.get(), 2, 5);
    ASSERT_TRUE(second.IsHeld());
    first.Take(map.get(), 4, 5);  // the first moves on
    EXPECT_EQ(map->CellAttribute(2, 5), kCellOccupied);
    second.Release();
    EXPECT_EQ(map->CellAttribute(2, 5), kCellWalkable);
    first.Release();
    EXPECT_EQ(map->CellAttribute(4, 5), kCellWalkable);
}

}  // namespace
