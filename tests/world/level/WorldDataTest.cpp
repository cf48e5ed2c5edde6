// The project's world: every map loads, each link point leads to a link
// point of its destination that heroes can walk to and from, and every start
// point lies on its map where the heroes can walk off.
#include <gtest/gtest.h>

#include <map>

#include "engine/Shell.h"
#include "tests/support/MapReach.h"
#include "tests/world/level/WorldFakes.h"
#include "engine/Display.h"
#include "world/enemies/EnemyClasses.h"
#include "world/enemies/EnemySprites.h"
#include "world/map/GameState.h"
#include "world/level/PlacementFactory.h"
#include "ui/front/GameStart.h"
#include "ui/front/NetworkStart.h"
#include "tests/support/DataSet.h"

namespace {

TEST(WorldData, EveryMapLoadsAndEveryLinkLeadsSomewhereWalkable) {
    const char* data = DataSetDir();
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(data);
    g_bMultiPlay = 0;
    g_bNewGame = 1;
    for (int world = 1; world <= 2; ++world) {
        g_bSurfaceWorld = world == 1;
        const int first = world == 1 ? 0 : 26, last = world == 1 ? 25 : 47;
        std::map<int, std::unique_ptr<KtMap>> maps;
        // Link points of each map by id: (x, y, destination map, destination point).
        std::map<int, std::map<int, std::array<int, 4>>> links;
        for (int i = first; i <= last; ++i) {
            auto map = std::make_unique<KtMap>(i);
            ASSERT_EQ(map->LoadHeader(), 1) << i;
            ASSERT_EQ(map->Reset(), 1) << i;
            ASSERT_EQ(map->PlaceMonsters(), 1) << i;
            ASSERT_EQ(map->PlaceObjects(), 1) << i;
            EXPECT_GE(map->m_nWidth, 14);
            EXPECT_GE(map->m_nHeight, 14);
            bool monsters = map->KtEnemyList::Count() > 0, chests = false;
            const auto file = map->ReadPlacements();
            ASSERT_NE(file, nullptr) << i;
            for (const Placement& p : file->placements) {
                monsters |= p.kind == kPlaceMonster;
                chests |= p.kind == kPlacePassageOrChest && p.a >= 98;
                if (p.kind == kPlaceLinkPoint || p.kind == kPlacePowerGate)
                    links[i][p.a] = {p.x, p.y, DestinationMapIndex(p.c, world == 1), p.c % 10};
            }
            EXPECT_TRUE(chests) << i;
            const int kind = g_aMapInfo[i].nMapKind;
            // Towns have none, but for the start town's outskirts and the one
            // beside the network game's start points.
            EXPECT_EQ(monsters, (kind != 3 && kind != 5) || i == 14 || i == 16) << i;
            maps[i] = std::move(map);
        }
        for (auto& [index, points] : links) {
            const KtMap& map = *maps[index];
            EXPECT_FALSE(points.empty()) << index;
            // All arrival cells (below each link point) reach each other.
            const auto& any = points.begin()->second;
            const auto reach = Reachable(map, any[0], any[1] + 1);
            for (auto& [id, link] : points) {
                EXPECT_TRUE(map.IsWalkable(link[0], link[1] + 1)) << index << " point " << id;
                EXPECT_TRUE(reach[(link[1] + 1) * 128 + link[0]]) << index << " point " << id;
                // The destination has the link point heroes arrive at.
                ASSERT_GE(link[2], first) << index;
                EXPECT_TRUE(links[link[2]].count(link[3])) << index << " -> " << link[2] << "." << link[3];
            }
        }
    }
    g_bSurfaceWorld = 1;
    std::filesystem::current_path(old);
}

TEST(WorldData, EnemySetsLoadAndTheStartAreaHasWeakMonstersAShortWalkAway) {
    const char* data = DataSetDir();
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(data);
    for (int layout = 0; layout <= 1; ++layout) {
        g_bRgb555 = layout;
        ASSERT_EQ(LoadEnemySpriteSets(), 1);
    }
    g_bRgb555 = 0;
    // Every animation the cycle indexes has frames, dying enough for the fade stages.
    for (const MonsterRecord& row : g_aMonsterTable) {
        const GosAnimation* set = g_aEnemySprites[row.nSpriteSet];
        const int groups = row.nAiType == kAiFlying || row.bSingleAttack ? 25 : 30;
        for (int a = 0; a < groups; ++a) EXPECT_GT(set[a].m_nFrames, 0) << int(row.nSpriteSet) << "/" << a;
        EXPECT_GE(set[groups - 1].m_nFrames, 16);
        EXPECT_EQ(set[groups].m_nFrames, 0xFF);
    }
    g_bSurfaceWorld = 1;
    g_bMultiPlay = 0;
    auto map = std::make_unique<KtMap>(14);
    ASSERT_EQ(map->Reset(), 1);
    ASSERT_EQ(map->PlaceMonsters(), 1);
    // Three weak monsters a short walk from the start (view centre (46,33)),
    // each beyond the longest watch (12 cells) from every hero's start cell,
    // so that they wait for the party to come; four stronger ones farther off.
    const int kHeroStarts[3][2] = {{48, 34}, {44, 33}, {47, 35}};
    auto distance = [](const KtEnemy& e, int x, int y) {
        return std::max(std::abs(e.m_nTileX - x), std::abs(e.m_nTileY - y));
    };
    int waiting = 0, farOff = 0;
    for (KtEnemy* e : map->KtEnemyList::Slots()) {
        if (!e) continue;
        EXPECT_EQ(map->CellAttribute(e->m_nTileX, e->m_nTileY), kCellOccupied);
        if (e->m_nLevel <= 1) {
            ++waiting;
            EXPECT_LE(distance(*e, 46, 33), 18);
            for (const auto& start : kHeroStarts) EXPECT_GT(distance(*e, start[0], start[1]), 12);
        } else {
            ++farOff;
            EXPECT_GE(e->m_nLevel, 4);
            EXPECT_GE(distance(*e, 46, 33), 18);
        }
    }
    EXPECT_EQ(waiting, 3);
    EXPECT_EQ(farOff, 4);
    EXPECT_TRUE(map->UnbuiltPlacements().empty() ||
                map->UnbuiltPlacements().front().kind != kPlaceMonster);

    // A network game's start town: its four start cells open, one weak
    // monster within a few steps of them.
    auto town = std::make_unique<KtMap>(16);
    ASSERT_EQ(town->Reset(), 1);
    ASSERT_EQ(town->PlaceMonsters(), 1);
    for (const auto& [x, y] : {std::pair{18, 16}, {18, 11}, {29, 11}, {29, 16}})
        EXPECT_EQ(town->CellAttribute(x, y), kCellWalkable) << x << "," << y;
    int weak = 0;
    for (KtEnemy* e : town->KtEnemyList::Slots()) {
        if (!e) continue;
        ++weak;
        EXPECT_LE(e->m_nLevel, 1);
        EXPECT_LE(std::max(std::abs(e->m_nTileX - 23), std::abs(e->m_nTileY - 13)), 6);
    }
    EXPECT_EQ(weak, 1);
    std::filesystem::current_path(old);
}

}  // namespace

// Every start of both worlds, single play and network: a walkable cell of its
// map once the start screen has placed the map's monsters and objects, inside
// the start's view, and joined on foot to the map's link points.
TEST(WorldData, EveryStartPointLiesOnAWalkableCellOfItsMap) {
    const char* data = DataSetDir();
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(data);
    g_bMultiPlay = 0;
    g_bNewGame = 1;
    struct Start {
        const char* what;
        int map, x, y, viewLeft, viewTop;
    };
    std::vector<Start> starts;
    for (const StartPoint& p : kPartyStarts) starts.push_back({"party", kStartMap, p.x, p.y, kStartViewLeft, kStartViewTop});
    for (const StartPoint& p : kUnderStarts)
        starts.push_back({"underworld party", kUnderStartMap, p.x, p.y, kUnderViewLeft, kUnderViewTop});
    for (const NetStartPoint& p : kNetSurfaceStarts)
        starts.push_back({"network", kNetSurfaceStartMap, p.x, p.y, p.viewLeft, p.viewTop});
    starts.push_back({"network underworld", kNetUnderStartMap, kNetUnderStart.x, kNetUnderStart.y,
                      kNetUnderStart.viewLeft, kNetUnderStart.viewTop});
    for (const Start& start : starts) {
        g_bSurfaceWorld = start.map < 26;
        KtMap map(start.map);
        ASSERT_EQ(map.LoadHeader(), 1) << start.map;
        ASSERT_EQ(map.Reset(), 1) << start.map;
        ASSERT_EQ(map.PlaceMonsters(), 1) << start.map;
        ASSERT_EQ(map.PlaceObjects(), 1) << start.map;
        const int x = start.x / 32, y = start.y / 32;
        const std::string where = std::string(start.what) + " (" + std::to_string(x) + "," + std::to_string(y) + ")";
        ASSERT_TRUE(map.IsWalkable(x, y)) << where;
        EXPECT_LE(start.viewLeft + kViewTiles, map.m_nWidth) << where;
        EXPECT_LE(start.viewTop + kViewTiles, map.m_nHeight) << where;
        EXPECT_TRUE(start.viewLeft <= x && x < start.viewLeft + kViewTiles && start.viewTop <= y &&
                    y < start.viewTop + kViewTiles)
            << where;
        const auto reach = Reachable(map, x, y);
        int links = 0;
        const auto file = map.ReadPlacements();
        ASSERT_NE(file, nullptr) << where;
        for (const Placement& p : file->placements)
            if (p.kind == kPlaceLinkPoint) {
                ++links;
                EXPECT_TRUE(reach[(p.y + 1) * 128 + p.x]) << where << " to link point " << int(p.a);
            }
        EXPECT_GT(links, 0) << where;
    }
    g_bSurfaceWorld = 1;
    std::filesystem::current_path(old);
}
