#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Random.h"
#include "world/map/PathFinder.h"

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
                uint8_t attribute = kCellWalkable;
                switch (row[x]) {
                case '#': attribute = kCellWall; break;
                case 'o': attribute = kCellObstacle; break;
                case 'x': attribute = kCellOccupied; break;
                case 'S': sx = x, sy = height; break;
                case 's': sx = x, sy = height, attribute = kCellOccupied; break;
                case 'T': tx = x, ty = height; break;
                case 't': tx = x, ty = height, attribute = kCellOccupied; break;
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

// From S, (4,1) improves the closed (3,2) from g 3 to 2, which passes g 3 on
// to its open child (4,3) with (3,2) as parent; (4,2), taken next, then finds
// (4,3) no cheaper. Without that the route would begin "100". On the way,
// (4,3)'s lowered f (21) stays behind (5,2)'s 22 in the open list, which is
// not re-sorted, so (5,2) is taken first.
TEST(PathFinder, ShorterDistanceToAClosedNodeIsPassedOn) {
    const TextMap map({".T#..S",
                       "..#...",
                       "#.#...",
                       "..##..",
                       "#.#...",
                       "#..#.#"});
    const RouteResult found = Find(map);
    EXPECT_EQ(found.result, 1);
    EXPECT_EQ(found.route, "1171134444");
}

// The search takes at most budget - 2 nodes for examination; the next take
// gives up, even on the target itself.
TEST(PathFinder, BudgetRunsOut) {
    const TextMap corridor({"S...T"});  // the target is the fifth node taken
    EXPECT_EQ(PathExists(0, 0, 4, 0, 7, corridor.Grid()), 1);
    EXPECT_EQ(PathExists(0, 0, 4, 0, 6, corridor.Grid()), 0);
    uint8_t direction = 0;
    EXPECT_EQ(FirstStepNextTo(0, 0, 4, 0, direction, 5, corridor.Grid()), 0);

    const TextMap pocket({"S...#",
                          "###.#",
                          "T...#"});
    const TextMap wall({"..#.",
                        "S.#T",
                        "..#.",
                        "...."});
    const struct {
        const char* name;
        const TextMap& map;
        int length;
        const char* route;
    } cases[] = {
        // Given up on the target itself: it is the nearest node of its branch.
        {"given up on the target", corridor, 6, "6666"},
        {"given up one step short", corridor, 5, "666"},
        // Given up at (3,1) on the way out of the pocket; back along its
        // branch (2,0) and (1,0) lie nearer, (1,0) nearest.
        {"nearest node back along the branch", pocket, 5, "6"},
        // Given up at (2,3) whose parent (1,2) is as near: the later one counts.
        {"equal estimates on the branch", wall, 6, "77"},
        {"given up in a dead end", wall, 5, "5"},
        {"given up next to the target", wall, 7, "775"},
        // A budget of 2 gives up on the start: no step to take.
        {"given up on the start", corridor, 2, ""},
    };
    for (const auto& c : cases) {
        const RouteResult found = Find(c.map, c.length);
        EXPECT_EQ(found.result, 1) << c.name;
        EXPECT_EQ(found.route, c.route) << c.name;
    }
    // A budget of 1 or less gives up at once rather than searching unbounded.
    EXPECT_EQ(PathExists(0, 0, 1, 0, 1, corridor.Grid()), 0);
    EXPECT_EQ(PathExists(0, 0, 1, 0, -5, corridor.Grid()), 0);
}

TEST(PathFinder, UnreachableAndBlockedTargets) {
    const TextMap enclosed({"S.#..",
                            "..#T.",
                            "..#.."});
    EXPECT_EQ(PathExists(enclosed.sx, enclosed.sy, enclosed.tx, enclosed.ty, 500, enclosed.Grid()), 0);
    EXPECT_EQ(PathExistsToOccupied(enclosed.sx, enclosed.sy, enclosed.tx, enclosed.ty, 500, enclosed.Grid()), 0);
    for (const RouteResult& found : {Find(enclosed), FindToOccupied(enclosed)}) {
        EXPECT_EQ(found.result, 0);
        EXPECT_EQ(found.route, "");
    }
    uint8_t direction = 0;
    EXPECT_EQ(FirstStepNextTo(enclosed.sx, enclosed.sy, enclosed.tx, enclosed.ty, direction, 500, enclosed.Grid()), 0);
    EXPECT_EQ(direction, DIR_END_OF_ROUTE);

    // A target on a wall is never reached, but counts as free for the
    // occupied-target variants, whose route stops next to it.
    TextMap onWall({"S..#"});
    onWall.tx = 3, onWall.ty = 0;
    EXPECT_EQ(PathExists(0, 0, 3, 0, 500, onWall.Grid()), 0);
    EXPECT_EQ(PathExistsToOccupied(0, 0, 3, 0, 500, onWall.Grid()), 1);
    EXPECT_EQ(Find(onWall).result, 0);
    const RouteResult nextToWall = FindToOccupied(onWall);
    EXPECT_EQ(nextToWall.result, 1);
    EXPECT_EQ(nextToWall.route, "66");
}

TEST(PathFinder, OccupiedTargets) {
    const TextMap adjacent({"St"});
    const RouteResult empty = FindToOccupied(adjacent);
    EXPECT_EQ(empty.result, 1);
    EXPECT_EQ(empty.route, "");
    EXPECT_EQ(Find(adjacent).result, 0);

    const TextMap around({".S.",
                          ".#.",
                          ".t."});
    const RouteResult stopped = FindToOccupied(around);
    EXPECT_EQ(stopped.result, 1);
    EXPECT_EQ(stopped.route, "1");  // "17" without its last step
    EXPECT_EQ(PathExists(around.sx, around.sy, around.tx, around.ty, 500, around.Grid()), 0);
    EXPECT_EQ(PathExistsToOccupied(around.sx, around.sy, around.tx, around.ty, 500, around.Grid()), 1);

    const RouteResult same = FindToOccupied(TextMap({"..", ".."}));  // start = target = (-1,-1)
    EXPECT_EQ(same.result, 1);
    EXPECT_EQ(same.route, "");
}

TEST(PathFinder, FirstStepNextTo) {
    const struct {
        const char* name;
        TextMap map;
        int result;
        uint8_t direction;
    } cases[] = {
        {"already next to the target", TextMap({"St"}), 0, DIR_END_OF_ROUTE},
        {"already diagonally next to it", TextMap({"S.", ".T"}), 0, DIR_END_OF_ROUTE},
        {"along a row", TextMap({"S...t"}), 1, DIR_EAST},
        // Any cell around the target will do: (0,1) lies diagonally next to it.
        {"round a wall", TextMap({".S.", ".#.", ".t."}), 1, DIR_SOUTH_WEST},
        {"unreachable", TextMap({"S#.", "##.", "..t"}), 0, DIR_END_OF_ROUTE},
    };
    for (const auto& c : cases) {
        uint8_t direction = 0;
        EXPECT_EQ(FirstStepNextTo(c.map.sx, c.map.sy, c.map.tx, c.map.ty, direction, 500, c.map.Grid()), c.result)
            << c.name;
        EXPECT_EQ(direction, c.direction) << c.name;
    }
    // Standing on the target: its four sides have the smallest f, and of those
    // the west, generated last, is taken first.
    const TextMap open({"...", "...", "..."});
    uint8_t direction = 0;
    EXPECT_EQ(FirstStepNextTo(1, 1, 1, 1, direction, 500, open.Grid()), 1);
    EXPECT_EQ(direction, DIR_WEST);
}

// Whatever the coordinates or the map size, nothing is read outside the grid.
TEST(PathFinder, EdgesOfTheMapAndOddInputs) {
    const TextMap row({"...T"});
    const CellGrid grid = row.Grid();
    std::array<uint8_t, 500> route;

    // A start outside the map still steps in.
    EXPECT_EQ(FindPath(-1, 0, 3, 0, route, grid), 1);
    EXPECT_EQ(RouteText(route), "6666");
    // A target outside the map is never reached.
    EXPECT_EQ(FindPath(0, 0, 4, 0, route, grid), 0);
    EXPECT_EQ(RouteText(route), "");
    EXPECT_EQ(FindPathToOccupied(0, 0, 0, -1, route, grid), 0);
    EXPECT_EQ(PathExistsToOccupied(0, 0, 0, -1, 500, grid), 0);

    const int far[][4] = {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
                          {INT32_MAX, 0, 0, 0},
                          {0, 0, INT32_MIN, 5},
                          {127, 127, 128, 128}};
    for (const auto& f : far) {
        uint8_t direction = 0;
        EXPECT_EQ(FindPath(f[0], f[1], f[2], f[3], route, grid), 0);
        EXPECT_EQ(PathExists(f[0], f[1], f[2], f[3], 500, grid), 0);
        EXPECT_EQ(FirstStepNextTo(f[0], f[1], f[2], f[3], direction, 500, grid), 0);
    }

    // A map of no cells, and sizes beyond the storage clamped to it.
    const CellGrid none;
    EXPECT_EQ(FindPath(0, 0, 1, 1, route, none), 0);
    EXPECT_EQ(FindPath(0, 0, 0, 0, route, none), 1);
    EXPECT_EQ(RouteText(route), "");
    const CellGrid clamped(row.cells, 1000, -4);
    EXPECT_EQ(clamped.Width(), kMapCells);
    EXPECT_EQ(clamped.Height(), 0);

    // No route buffer: nothing written.
    EXPECT_EQ(FindPath(0, 0, 3, 0, std::span<uint8_t>(), grid), 0);
    EXPECT_EQ(FindPathToOccupied(0, 0, 3, 0, std::span<uint8_t>(), grid), 0);

    // The far corner of a full-size map.
    std::array<uint8_t, kMapCellCount> cells{};
    const CellGrid full(cells, kMapCells, kMapCells);
    EXPECT_EQ(FindPath(120, 127, 127, 127, route, full), 1);
    EXPECT_EQ(RouteText(route), "6666666");
}

// Large searches: the budget or the node pool stops them, and every route
// walks free cells from node to neighbouring node.
TEST(PathFinder, LargeSearchesStayBounded) {
    std::array<uint8_t, kMapCellCount> cells{};
    // The target (100,64) is boxed in by walls.
    for (int y = 63; y <= 65; ++y)
        for (int x = 99; x <= 101; ++x)
            if (x != 100 || y != 64) cells[y * kMapCells + x] = kCellWall;
    const CellGrid grid(cells, kMapCells, kMapCells);

    std::array<uint8_t, 500> route;
    EXPECT_EQ(FindPath(10, 64, 100, 64, route, grid), 1);
    const std::string text = RouteText(route);
    int x = 10, y = 64;
    EXPECT_TRUE(WalkRoute(grid, x, y, text));
    EXPECT_GT(text.size(), 0u);
    EXPECT_LT((x - 100) * (x - 100) + (y - 64) * (y - 64), 90 * 90);

    // With a huge budget the 798 free nodes of the pool run out first.
    EXPECT_EQ(PathExists(96, 64, 100, 64, 1 << 30, grid), 0);
    std::array<uint8_t, 4000> longRoute;
    EXPECT_EQ(FindPath(96, 64, 100, 64, longRoute, grid), 1);
    x = 96, y = 64;
    EXPECT_TRUE(WalkRoute(grid, x, y, RouteText(longRoute)));

    // Random maps, start and target sometimes outside: a route that reaches
    // the target agrees with PathExists.
    Srand(12345);
    for (int trial = 0; trial < 300; ++trial) {
        std::array<uint8_t, kMapCellCount> random{};
        for (uint8_t& cell : random) cell = Rand() % 100 < 30 ? kCellObstacle : kCellWalkable;
        const CellGrid map(random, 20 + Rand() % 21, 20 + Rand() % 21);
        const int sx = Rand() % 46 - 3, sy = Rand() % 46 - 3, tx = Rand() % 46 - 3, ty = Rand() % 46 - 3;
        const int found = FindPath(sx, sy, tx, ty, route, map);
        x = sx, y = sy;
        ASSERT_TRUE(WalkRoute(map, x, y, RouteText(route))) << trial;
        const bool arrived = x == tx && y == ty;
        EXPECT_EQ(PathExists(sx, sy, tx, ty, 500, map), arrived ? 1 : 0) << trial;
        if (!found) {
            EXPECT_EQ(RouteText(route), "") << trial;
        }
    }
}
