// The project's world: every map loads, and each link point leads to a link
// point of its destination that heroes can walk to and from.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "engine/Shell.h"
#include "tests/world/WorldFakes.h"
#include "world/GameState.h"

namespace {

// The cells reachable on foot from a start cell (8 directions, as heroes walk).
std::vector<bool> Reachable(const KtMap& map, int sx, int sy) {
    std::vector<bool> seen(128 * 128, false);
    std::deque<std::pair<int, int>> open{{sx, sy}};
    seen[sy * 128 + sx] = true;
    while (!open.empty()) {
        auto [x, y] = open.front();
        open.pop_front();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (!map.IsWalkable(nx, ny) || seen[ny * 128 + nx]) continue;
                seen[ny * 128 + nx] = true;
                open.push_back({nx, ny});
            }
    }
    return seen;
}

TEST(WorldData, EveryMapLoadsAndEveryLinkLeadsSomewhereWalkable) {
    const char* data = std::getenv("OMBREL_DATA");
    ASSERT_NE(data, nullptr);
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
            bool monsters = false, chests = false;
            for (const Placement& p : map->UnbuiltPlacements()) {
                monsters |= p.kind == kPlaceMonster;
                chests |= p.kind == kPlacePassageOrChest && p.a >= 98;
                if (p.kind == kPlaceLinkPoint || p.kind == kPlacePowerGate)
                    links[i][p.a] = {p.x, p.y, DestinationMapIndex(p.c, world == 1), p.c % 10};
            }
            EXPECT_TRUE(chests) << i;
            const int kind = g_aMapInfo[i].nMapKind;
            EXPECT_EQ(monsters, kind != 3 && kind != 5) << i;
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

}  // namespace
