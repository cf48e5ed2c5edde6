/*
 * Checks how a map owns, updates, draws and commands its objects, and how it works with the global
 * map pointers, the sound listener and the path finder. Most tests build an open map and fill it
 * with fakes that count updates, orders and deletions. Objects handed to a map belong to it,
 * except a refused hero. The tests on map 14 load real data, so they switch the working directory
 * and set the game-mode globals before calling Reset.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Shell.h"
#include "tests/world/level/WorldFakes.h"
#include "world/map/GameState.h"
#include "engine/Sound.h"
#include "world/map/PathFinder.h"
#include "world/level/PlacementFactory.h"
#include "tests/support/DataSet.h"

namespace {

// A refused object is deleted by AddObject, so its pointer is dead after a result of 0. The delete
// counter follows each refusal: item 1, event object 2, effect with a wrong list number 3, enemy
// 4.
TEST(Map, AddObjectReportsAndDeletesWhatItRefuses) {
    auto map = OpenMap(20, 20);
    g_nFakeDeletes = 0;
    EXPECT_EQ(map->AddObject(new FakeItem(2, 2, 1, 40), kListItems), 1);
    EXPECT_EQ(map->AddObject(new FakeItem(2, 2, 1, 40), kListItems), 0);
    EXPECT_EQ(g_nFakeDeletes, 1);
    EXPECT_EQ(map->AddObject(new FakeEventObject(3, 3, 9), kListEventObjects), 1);
    EXPECT_EQ(map->AddObject(new FakeEventObject(3, 3, 9), kListEventObjects), 0);
    EXPECT_EQ(map->AddObject(new FakeEffect(1, 1), 4), 0);
    EXPECT_EQ(g_nFakeDeletes, 3);
    EXPECT_EQ(map->CountItems(), 1);
    EXPECT_EQ(map->CountEventObjects(), 1);
    // Enemies have 128 slots, 0 to 127, so one more is refused, and so is inserting at slot 128.
    for (int i = 0; i < 128; ++i) ASSERT_EQ(map->AddObject(new FakeEnemy(1, 1), kListEnemies), 1);
    EXPECT_EQ(map->AddObject(new FakeEnemy(1, 1), kListEnemies), 0);
    EXPECT_EQ(g_nFakeDeletes, 4);
    EXPECT_EQ(map->InsertObject(new FakeEnemy(1, 1), kListEnemies, 128), 0);
    // A refused hero stays its caller's.
    std::vector<std::unique_ptr<FakeHero>> outside;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(map->AddHero(new FakeHero(1, 1)), 1);
    outside.push_back(std::make_unique<FakeHero>(1, 1));
    // The vector still owns this hero; if AddObject deleted it as well, it would be freed twice.
    EXPECT_EQ(map->AddObject(outside.back().get(), kListHeroes), 0);
    // Objects added as map objects are bound to the map.
    auto* effect = new FakeEffect(4, 4);
    map->m_nMapIndex = 7;
    EXPECT_EQ(map->AddObject(effect, kListEffects), 1);
    EXPECT_EQ(effect->m_nMapIndex, 7);
}

TEST(Map, WithoutHeroesOnlyEventObjectsEyesAndEffectsGoOn) {
    auto map = OpenMap(20, 20);
    auto* enemy = new FakeEnemy(5, 5);
    map->AddObject(enemy, kListEnemies);
    auto* effect = new FakeEffect(6, 6, 2);  // a missile finishing at its second step
    map->AddObject(effect, kListEffects);
    map->UpdateAll();
    EXPECT_EQ(enemy->updates, 0);
    // The counter is global, so it is cleared just before the update in which the effect finishes,
    // is unlinked and is deleted.
    g_nFakeDeletes = 0;
    map->UpdateAll();
    EXPECT_EQ(g_nFakeDeletes, 1);
    EXPECT_EQ(map->m_Effects.Head(), nullptr);
    // One hero on the map is enough to set the enemies going again.
    auto* hero = new FakeHero(1, 1);
    map->AddHero(hero);
    map->UpdateAll();
    EXPECT_EQ(enemy->updates, 1);
}

TEST(Map, AMapThatGoesLeavesNoPointerToItBehind) {
    auto map = OpenMap(20, 20, 3);
    auto other = OpenMap(20, 20, 4);
    // These globals do not own the maps, so a map has to clear its own slot, and g_pCurMap if that
    // points to it, when it is destroyed.
    g_apMaps[3] = map.get();
    g_apMaps[4] = other.get();
    g_pCurMap = map.get();
    map.reset();
    EXPECT_EQ(g_pCurMap, nullptr);
    EXPECT_EQ(g_apMaps[3], nullptr);
    EXPECT_EQ(g_apMaps[4], other.get());
    // Another map going leaves the current one alone.
    g_pCurMap = other.get();
    { auto gone = OpenMap(20, 20, 5); }
    EXPECT_EQ(g_pCurMap, other.get());
    other.reset();
    EXPECT_EQ(g_pCurMap, nullptr);
    EXPECT_EQ(g_apMaps[4], nullptr);
}

// The log spells the objects' digits in draw order. Sorted by y alone the dead hero, at y 304,
// would come last and give 51234; being dead he is drawn first, beneath the others.
TEST(Map, DrawListSortsByYWithDeadHeroesFirst) {
    auto map = OpenMap(20, 20);
    int log = 0;
    auto* enemy = new FakeEnemy(2, 5, 1);
    auto* hero = new FakeHero(3, 5, 2);
    auto* effect = new FakeEffect(4, 5, 1000, &log, 3);
    auto* dead = new FakeHero(6, 9, 4);
    auto* high = new FakeEnemy(7, 1, 5);
    for (auto* o : {enemy, high}) {
        o->drawLog = &log;
        map->AddObject(o, kListEnemies);
    }
    for (auto* h : {hero, dead}) {
        h->drawLog = &log;
        map->AddHero(h);
    }
    dead->m_nAction = kHeroActionDead;
    map->AddObject(effect, kListEffects);
    map->BuildDrawList();
    map->DrawObjects();
    // Dead hero, then y 48 (enemy 5), then the three at y 176 in insertion
    // order: enemy, hero, effect.
    EXPECT_EQ(log, 45123);
    // Drawing him first must not alter his real position.
    EXPECT_EQ(dead->m_nY, 9 * 32 + 16);
}

// Heroes are served in list order, each taking a free cell in the nearest ring around the target.
// The first gets the centre, the second the one open cell of ring 1, and the third has to go out
// to ring 2.
TEST(Map, SinglePlayMoveOrderSpreadsThePartyOverRings) {
    auto map = OpenMap(20, 20);
    g_bMultiPlay = 0;
    FakeHero* heroes[3];
    for (int i = 0; i < 3; ++i) {
        heroes[i] = new FakeHero(1, 1 + i);
        heroes[i]->m_bSelected = 1;
        map->AddHero(heroes[i]);
    }
    // Ring 1 of (10, 10) is full except one cell.
    for (int y = 9; y <= 11; ++y)
        for (int x = 9; x <= 11; ++x) map->m_aCellAttr[y][x] = kCellWall;
    map->m_aCellAttr[10][10] = kCellWalkable;
    map->m_aCellAttr[11][9] = kCellWalkable;
    map->OrderParty(1, 10, 10, 0);
    EXPECT_EQ(heroes[0]->orderX, 10);
    EXPECT_EQ(heroes[0]->orderY, 10);
    EXPECT_EQ(heroes[1]->orderX, 9);
    EXPECT_EQ(heroes[1]->orderY, 11);
    // A ring's number is the larger of the x and y distances. Only that is checked, as any free
    // cell of ring 2 will do.
    EXPECT_EQ(std::max(std::abs(heroes[2]->orderX - 10), std::abs(heroes[2]->orderY - 10)), 2);
    // No free cell within six rings: nobody after the failure gets an order.
    auto closed = OpenMap(20, 20);
    std::memset(closed->m_aCellAttr, kCellWall, sizeof closed->m_aCellAttr);
    auto* lone = new FakeHero(1, 1);
    lone->m_bSelected = 1;
    closed->AddHero(lone);
    closed->OrderParty(1, 10, 10, 0);
    EXPECT_EQ(lone->orders, 0);
}

TEST(Map, PlacementsOfUnbuiltKindsAreKeptAsData) {
    // Map 14 (t1.map) of the project's data set: a town with people, chests
    // and link points.
    const char* data = DataSetDir();
    // Map files are found relative to the working directory, which the whole process shares, so
    // the old one is put back at the end.
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(data);
    auto map = std::make_unique<KtMap>(14);
    g_bSurfaceWorld = 1;
    g_bNewGame = 1;
    g_bMultiPlay = 0;
    ASSERT_EQ(map->Reset(), 1);
    ASSERT_EQ(map->PlaceObjects(), 1);
    // Without the scripts' maker only the event objects stay data.
    for (const Placement& p : map->UnbuiltPlacements()) EXPECT_EQ(p.kind, kPlaceEventObject);
    int links = 0;
    for (KtMapObject* o = map->m_LinkPoints.Head(); o; o = o->ListNext()) {
        ++links;
        // Its cell and both side cells are blocked.
        const int x = o->m_nX / 32, y = o->m_nY / 32;
        EXPECT_EQ(map->CellAttribute(x - 1, y), kCellWall);
        EXPECT_EQ(map->CellAttribute(x + 1, y), kCellWall);
    }
    // Without this minimum the wall checks above could pass on an empty list.
    EXPECT_GE(links, 2);
    int ax = 0, ay = 0;
    map->FindLinkPointCell(1, ax, ay);
    EXPECT_TRUE(map->IsWalkable(ax, ay));
    // No link point answers to 9, so the search falls back to cell (1, 1).
    map->FindLinkPointCell(9, ax, ay);
    EXPECT_EQ(ax, 1);
    EXPECT_EQ(ay, 1);
    std::filesystem::current_path(old);
}

}  // namespace

namespace {

// The current map tells the sound manager where the player listens, and the
// path finder walks its grid.
TEST(Map, CurrentMapFeedsTheSoundListenerAndThePathFinder) {
    const char* data = DataSetDir();
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(data);
    g_bSurfaceWorld = 1;
    g_bNewGame = 1;
    g_bMultiPlay = 0;
    auto map = std::make_unique<KtMap>(14);
    // The map must be current before Reset, since the listener takes its map number from
    // g_pCurMap.
    g_pCurMap = map.get();
    ASSERT_EQ(map->Reset(), 1);
    EXPECT_EQ(g_SoundListener.nMap, 14);
    map->Scroll(1, 1);
    EXPECT_EQ(g_SoundListener.nViewX, 1);
    EXPECT_EQ(g_SoundListener.nViewY, 1);

    const CellGrid grid = map->Cells();
    EXPECT_EQ(grid.Width(), map->m_nWidth);
    uint8_t route[500];
    int from = -1, to = -1;
    // The first walkable cell near the top and the last one near the bottom make the route cross
    // the map without relying on fixed coordinates.
    for (int x = 0; x < map->m_nWidth; ++x) {
        if (map->IsWalkable(x, 1) && from < 0) from = x;
        if (map->IsWalkable(x, map->m_nHeight - 2)) to = x;
    }
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    ASSERT_EQ(FindPath(from, 1, to, map->m_nHeight - 2, route, grid), 1);
    int x = from, y = 1;
    // The route is a list of indexes into kDirectionSteps ended by 255. Walking it from the start
    // must touch walkable cells only and finish on the target.
    for (int i = 0; route[i] != 255; ++i) {
        x += kDirectionSteps[route[i]].dx;
        y += kDirectionSteps[route[i]].dy;
        EXPECT_TRUE(map->IsWalkable(x, y));
    }
    EXPECT_EQ(x, to);
    EXPECT_EQ(y, map->m_nHeight - 2);

    g_pCurMap = nullptr;
    // Assigning the pointer does not update the listener by itself; this call makes it report -1
    // for no map.
    UpdateSoundListener();
    EXPECT_EQ(g_SoundListener.nMap, -1);
    std::filesystem::current_path(old);
}

}  // namespace
