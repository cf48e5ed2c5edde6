#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Random.h"
#include "world/PathFinder.h"

namespace {

// A map drawn as text: '.' free, '#' wall, 'o' obstacle, 'x' occupied,
// 'S' the start and 'T' the target (both free unless drawn otherwise with
// 's' / 't', which stand on an occupied cell).
struct TextMap {
    std::array<uint8_t, kMapCellCount> cells{};
    int width = 0, height = 0;
    int sx = -1, sy = -1, tx = -1, ty = -1;

    explicit TextMap(std::initializer_list<std::string_view> rows) {
        for (std::string_view row : rows) {
            width = int(row.size());
            for (int x = 0; x < width; ++x) {
                uint8_t attribute = CELL_WALKABLE;
                switch (row[x]) {
                case '#': attribute = CELL_WALL; break;
                case 'o': attribute = CELL_OBSTACLE; break;
                case 'x': attribute = CELL_OCCUPIED; break;
                case 'S': sx = x, sy = height; break;
                case 's': sx = x, sy = height, attribute = CELL_OCCUPIED; break;
                case 'T': tx = x, ty = height; break;
                case 't': tx = x, ty = height, attribute = CELL_OCCUPIED; break;
                }
                cells[height * kMapCells + x] = attribute;
            }
            ++height;
        }
    }
    CellGrid Grid() const { return CellGrid(cells, width, height); }
};

// A route as its digits up to the end mark ("" for the bare end mark);
// "!" when no end mark lies within the buffer.
std::string RouteText(std::span<const uint8_t> route) {
    std::string text;
    for (uint8_t code : route) {
        if (code == DIR_END_OF_ROUTE) return text;
        text += char('0' + code);
    }
    return "!";
}

struct RouteResult {
    int result;
    std::string route;
};

RouteResult Find(const TextMap& map, int length = 500) {
    std::array<uint8_t, 500> route;
    route.fill(0xEE);
    const int result = FindPath(map.sx, map.sy, map.tx, map.ty, std::span(route).first(length), map.Grid());
    return {result, RouteText(std::span(route).first(length))};
}

RouteResult FindToOccupied(const TextMap& map, int length = 500) {
    std::array<uint8_t, 500> route;
    route.fill(0xEE);
    const int result =
        FindPathToOccupied(map.sx, map.sy, map.tx, map.ty, std::span(route).first(length), map.Grid());
    return {result, RouteText(std::span(route).first(length))};
}

// Walks a route from the start; false when a step leaves the free cells.
bool WalkRoute(const CellGrid& grid, int& x, int& y, std::string_view route) {
    for (char code : route) {
        x += kDirectionSteps[code - '0'].dx;
        y += kDirectionSteps[code - '0'].dy;
        if (!grid.IsWalkable(x, y)) return false;
    }
    return true;
}

}  // namespace

TEST(Direction, StepsAndDirectionBetweenAgree) {
    const int expected[kDirectionCount][2] = {{0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}};
    for (int code = 0; code < kDirectionCount; ++code) {
        EXPECT_EQ(kDirectionSteps[code].dx, expected[code][0]) << code;
        EXPECT_EQ(kDirectionSteps[code].dy, expected[code][1]) << code;
        EXPECT_EQ(DirectionBetween(5, 5, 5 + expected[code][0], 5 + expected[code][1]), code);
    }
    // Judged by signs only; the own cell counts as west.
    EXPECT_EQ(DirectionBetween(0, 0, 3, -9), DIR_NORTH_EAST);
    EXPECT_EQ(DirectionBetween(0, 0, 0, 7), DIR_SOUTH);
    EXPECT_EQ(DirectionBetween(4, 4, 4, 4), DIR_WEST);
    EXPECT_FALSE(IsStepDirection(DIR_END_OF_ROUTE));
}

// Routes traced by hand from the search rules: the squared-distance estimate,
// unit steps, neighbours generated from north-west clockwise, and the newest
// of equal f taken first.
TEST(PathFinder, RoutesFollowTheSearchRules) {
    const struct {
        const char* name;
        TextMap map;
        const char* route;
    } cases[] = {
        {"straight along the top edge", TextMap({"S...T"}), "6666"},
        // From S the open list holds (0,1) and (2,1) at f 3, (0,1) generated
        // later, so it is taken first and the route goes round the west side.
        {"newest of equal f is taken first", TextMap({".S.",
                                                      ".#.",
                                                      ".T."}), "17"},
        // Taking the oldest would give "71". Likewise round a wall from the
        // west: the south side is generated later and wins ("57" oldest first).
        {"newest of equal f, south side", TextMap({"...",
                                                   "S#T",
                                                   "..."}), "75"},
        {"diagonal between two blocked sides", TextMap({"S#",
                                                        "#T"}), "7"},
        {"round a wall along the bottom edge", TextMap({"..#.",
                                                        "S.#T",
                                                        "..#.",
                                                        "...."}), "7754"},
        {"back out of a pocket", TextMap({"S...#",
                                          "###.#",
                                          "T...#"}), "667122"},
        {"obstacles and occupied cells block too", TextMap({"SoT",
                                                            ".x.",
                                                            "..."}), "0754"},
        {"start on an occupied cell", TextMap({"s..T"}), "666"},
        {"along the right edge", TextMap({"..S",
                                          "..#",
                                          "...",
                                          "..T"}), "170"},
    };
    for (const auto& c : cases) {
        const RouteResult found = Find(c.map);
        EXPECT_EQ(found.result, 1) << c.name;
        EXPECT_EQ(found.route, c.route) << c.name;
        EXPECT_EQ(PathExists(c.map.sx, c.map.sy, c.map.tx, c.map.ty, 500, c.map.Grid()), 1) << c.name;
    }
}
