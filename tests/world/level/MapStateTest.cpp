#include <gtest/gtest.h>

#include "tests/world/enemies/EnemyFixtures.h"
#include "world/level/MapState.h"
#include "world/map/GameState.h"

namespace {

// Open 20x20 maps in every slot of g_apMaps for the test's life.
struct OpenWorld {
    std::vector<std::unique_ptr<KtMap>> maps;
    OpenWorld() {
        for (int i = 0; i < kMapCount; ++i) {
            maps.push_back(OpenMap(20, 20, i));
            g_apMaps[i] = maps.back().get();
        }
    }
    ~OpenWorld() {
        for (auto& m : g_apMaps) m = nullptr;
    }
};

KtEnemy* EnemyAt(const KtMap& map, int slot) { return static_cast<const KtEnemyList&>(map).GetAt(slot); }

uint32_t SizeField(const std::vector<uint8_t>& block) {
    return block[4] | block[5] << 8 | block[6] << 16 | uint32_t(block[7]) << 24;
}

TEST(MapState, EmptyWorldsTakeThirtyTwoBytesAMap) {
    OpenWorld world;
    const auto surface = BuildMapStateBlock(true, 1234);
    EXPECT_EQ(SizeField(surface), 704u);
    EXPECT_EQ(surface.size(), 712u);
    EXPECT_EQ(surface[0], 0xD2);
    EXPECT_EQ(SizeField(BuildMapStateBlock(false, 0)), 640u);
}

TEST(MapState, EnemiesRoundTripThroughTheSaveBlock) {
    OpenWorld world;
    KtMap& map = *g_apMaps[3];
    KtEnemy* living = MakePlacedEnemy(5 * 32 + 16, 6 * 32 + 16, 0, 4);
    ASSERT_TRUE(map.InsertObject(living, kListEnemies, 9));
    living->m_nLife = 40;
    living->m_nFacing = 3;
    KtEnemy* dead = MakePlacedEnemy(7 * 32 + 16, 6 * 32 + 16, 0, 4);
    ASSERT_TRUE(map.InsertObject(dead, kListEnemies, 10));
    dead->m_nLife = 0;
    const auto block = BuildMapStateBlock(true, 77);
    EXPECT_EQ(SizeField(block), 704u + 32u);

    OpenWorld fresh;
    platform::ByteReader reader(block);
    MapStates states;
    ASSERT_TRUE(ParseMapStateBlock(reader, true, states));
    ApplyMapStates(true, states);
    EXPECT_EQ(g_nGameClock, 77u);
    KtEnemy* back = EnemyAt(*g_apMaps[3], 9);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_nLife, 40);
    EXPECT_EQ(back->m_nFacing, 3);
    EXPECT_EQ(back->m_nLevel, 4);
    EXPECT_EQ(back->m_nTileX, 5);
    EXPECT_EQ(EnemyAt(*g_apMaps[3], 10), nullptr);  // dead enemies stay dead
}

TEST(MapState, CorruptedBlocksAreRefusedWhole) {
    OpenWorld world;
    KtEnemy* e = MakePlacedEnemy(5 * 32 + 16, 6 * 32 + 16, 0, 4);
    ASSERT_TRUE(g_apMaps[0]->InsertObject(e, kListEnemies, 2));
    const auto good = BuildMapStateBlock(true, 5);
    // The first map's enemy block starts at 8: index, count, then the record.
    auto with = [&good](size_t at, uint8_t value) {
        auto bytes = good;
        bytes[at] = value;
        return bytes;
    };
    std::vector<std::vector<uint8_t>> bad = {
        with(9, 2),          // count beyond the records
        with(9 + 2, 128),    // slot out of range
        with(10 + 2, 20),    // tile x off the 20-wide map
        with(10 + 3, 20),    // tile y off the map
        with(10 + 4, 0),     // level 0
        with(10 + 4, 100),   // level 100
        with(4, 0x30),       // S too small
    };
    for (size_t cut : {size_t(0), size_t(4), size_t(8), size_t(9), size_t(20), good.size() - 1})
        bad.push_back(std::vector<uint8_t>(good.begin(), good.begin() + ptrdiff_t(cut)));
    // The same slot twice on one map.
    auto twice = good;
    twice[9] = 2;
    twice.insert(twice.begin() + 26, twice.begin() + 10, twice.begin() + 26);
    twice[4] += 16;
    bad.push_back(twice);
    for (size_t i = 0; i < bad.size(); ++i) {
        platform::ByteReader reader(bad[i]);
        MapStates states;
        EXPECT_FALSE(ParseMapStateBlock(reader, true, states)) << i;
    }
    OpenWorld fresh;
    EXPECT_EQ(ReadEnemyBlock(*g_apMaps[0], std::span(bad[1]).subspan(8)), 0);
    EXPECT_EQ(EnemyAt(*g_apMaps[0], 2), nullptr);
    EXPECT_EQ(ReadEnemyBlock(*g_apMaps[0], std::span(good).subspan(8)), 18);
    EXPECT_NE(EnemyAt(*g_apMaps[0], 2), nullptr);
}

TEST(MapState, RecordsTheRestoreSkipsAreNotCheckedFurther) {
    OpenWorld world;
    // A dead enemy and one of an unknown kind, each with a level, tile and
    // slot no living enemy could have (the unknown one shares the living
    // one's slot): skipped, and the block stands.
    EnemyStateRecord living;
    living.nKind = 0;
    living.nSlot = 4;
    living.nTileX = living.nTileY = 3;
    living.nLevel = 5;
    living.nLife = 30;
    EnemyStateRecord dead;
    dead.nSlot = 200;
    dead.nTileX = 90;
    dead.nLevel = 0;
    EnemyStateRecord unknown = living;
    unknown.nKind = 47;
    unknown.nLevel = 150;
    unknown.nTileY = 60;
    std::vector<uint8_t> block = {0, 3};
    for (const EnemyStateRecord& r : {dead, living, unknown}) PutEnemyStateRecord(block, r);
    EXPECT_EQ(ReadEnemyBlock(*g_apMaps[0], block), int(block.size()));
    ASSERT_NE(EnemyAt(*g_apMaps[0], 4), nullptr);
    EXPECT_EQ(EnemyAt(*g_apMaps[0], 4)->m_nLevel, 5);
    EXPECT_EQ(g_apMaps[0]->KtEnemyList::CountOfKind(0), 1);
}

TEST(MapState, NetworkSpawnReplacesTheSlotAndChecksItsInput) {
    EnemyMap world;
    KtEnemy* old = world.Add(0, 2, 2);
    ASSERT_NE(old, nullptr);
    const int slot = old->GetListIndex();
    EnemySpawnRecord spawn{0, 5, 5, 3, 1, 2, 3, 0};
    EXPECT_EQ(SpawnEnemy(*world.map, slot, spawn), 1);
    EXPECT_EQ(world.map->CellAttribute(2, 2), kCellWalkable);  // the old occupant left its cell
    ASSERT_NE(EnemyAt(*world.map, slot), nullptr);
    EXPECT_EQ(EnemyAt(*world.map, slot)->m_nTileX, 5);
    EXPECT_EQ(SpawnEnemy(*world.map, 128, spawn), 0);
    EXPECT_EQ(SpawnEnemy(*world.map, 1, {47, 5, 5, 3, 0, 0, 0, 0}), 0);
    EXPECT_EQ(SpawnEnemy(*world.map, 1, {0, 20, 5, 3, 0, 0, 0, 0}), 0);
    EXPECT_EQ(SpawnEnemy(*world.map, 1, {0, 5, 5, 0, 0, 0, 0, 0}), 0);
}

}  // namespace
