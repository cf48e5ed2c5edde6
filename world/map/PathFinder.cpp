#include "world/map/PathFinder.h"

#include <algorithm>
#include <cstdint>

#include "platform/Platform.h"
#include "world/map/PathOpenList.h"

namespace {

// How a search stopped, marked on the node it returns.
enum class Stop : uint8_t {
    AtGoal,
    Exhausted,  // the open list ran empty
    GivenUp,    // the budget or the node pool ran out
};

// Estimates far beyond any map are capped so that g + h cannot overflow.
constexpr int64_t kEstimateCap = int64_t(1) << 30;

// Kept to 32 bytes, so that the pool stays small; the children and the open
// list's order keys are kept apart.
struct SearchNode {
    SearchNode* parent;
    int h;  // squared distance to the target
    int g;  // steps from the start, diagonal ones too
    int x, y;
    uint8_t childCount;
    bool closed;
    Stop stop;
};
static_assert(sizeof(SearchNode) <= 32);

enum class Goal { TargetCell, NextToTarget };

// The neighbours of a cell in the order they are generated.
constexpr DirectionStep kNeighbourOrder[kDirectionCount] = {
    {-1, -1}, {0, -1}, {+1, -1}, {+1, 0}, {+1, +1}, {0, +1}, {-1, +1}, {-1, 0},
};

// One search state for the whole program, reset by every search.
struct SearchState {
    SearchNode pool[kPathNodePool];
    uint16_t children[kPathNodePool][kDirectionCount];  // pool indexes, in the order generated
    int usedNodes = 0;
    PathOpenList open;
    SearchNode* lastClosed = nullptr;  // the closed list only ever yields its newest node
    int remainingBudget = 0;
    SearchNode* stack[kPathStackSize];
    int stackSize = 0;

    const CellGrid* map = nullptr;
    int tx = 0, ty = 0;
    Goal goal = Goal::TargetCell;
    bool targetFree = false;

    // Which node holds a cell: the search's stamp above the node's pool
    // index, valid where the stamp is the current search's, so nothing is
    // cleared between searches.
    uint32_t searchStamp = 0;
    uint32_t cellNode[kMapCellCount];
};

SearchState g_Search;

int Estimate(int x, int y) {
    const int64_t dx = int64_t(x) - g_Search.tx;
    const int64_t dy = int64_t(y) - g_Search.ty;
    constexpr int64_t kFar = int64_t(1) << 15;  // its square reaches the cap
    if (dx <= -kFar || dx >= kFar || dy <= -kFar || dy >= kFar) return int(kEstimateCap);
    const int64_t h = dx * dx + dy * dy;
    return int(h < kEstimateCap ? h : kEstimateCap);
}

// A cell known to lie inside the map.
bool IsPassableInside(int x, int y) {
    if (g_Search.map->Attribute(x, y) == kCellWalkable) return true;
    return g_Search.targetFree && x == g_Search.tx && y == g_Search.ty;
}

bool IsPassable(int64_t x, int64_t y) {
    const CellGrid& map = *g_Search.map;
    if (x < 0 || y < 0 || x >= map.Width() || y >= map.Height()) return false;
    return IsPassableInside(int(x), int(y));
}

bool IsGoal(const SearchNode& node) {
    if (g_Search.goal == Goal::TargetCell) return node.x == g_Search.tx && node.y == g_Search.ty;
    const int64_t dx = int64_t(node.x) - g_Search.tx;
    const int64_t dy = int64_t(node.y) - g_Search.ty;
    return dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 && (dx != 0 || dy != 0);
}

// A node from the pool holding the given cell; null when the pool is spent.
inline SearchNode* NewNode(int x, int y, int g, SearchNode* parent) {
    if (g_Search.usedNodes == kPathNodePool) return nullptr;
    SearchNode* node = &g_Search.pool[g_Search.usedNodes++];
    const int h = Estimate(x, y);
    // The children slots stay as they were: the count says which hold a child.
    node->h = h;
    node->g = g;
    node->x = x;
    node->y = y;
    node->parent = parent;
    node->childCount = 0;
    node->closed = false;
    node->stop = Stop::AtGoal;
    return node;
}

void Remember(SearchNode* node) {
    const int index = node->y * kMapCells + node->x;
    g_Search.cellNode[index] = g_Search.searchStamp << 16 | uint32_t(node - g_Search.pool);
}

// The node of a cell inside the map already in the open or closed list.
SearchNode* Known(int x, int y) {
    const int index = y * kMapCells + x;
    const uint32_t entry = g_Search.cellNode[index];
    if (entry >> 16 != g_Search.searchStamp) return nullptr;
    return &g_Search.pool[entry & 0xFFFF];
}

uint16_t IndexOf(const SearchNode* node) { return uint16_t(node - g_Search.pool); }

// A node got a shorter distance; in the open list its key falls with it.
void Shorten(SearchNode* node, int g, SearchNode* parent) {
    node->g = g;
    node->parent = parent;
    if (!node->closed) g_Search.open.Lower(IndexOf(node), node->h + g);
}

void Push(SearchNode* node) {
    if (g_Search.stackSize == kPathStackSize) {
        platform::MessageBox("RoadPath Error!", "Stack Overflow!!");
        return;
    }
    g_Search.stack[g_Search.stackSize++] = node;
}

// Children reached more cheaply through `node` take it as their parent.
void ReparentChildren(SearchNode* node) {
    const int g = node->g + 1;
    for (int i = 0; i < node->childCount; ++i) {
        SearchNode* child = &g_Search.pool[g_Search.children[node - g_Search.pool][i]];
        if (child->g <= g) continue;
        Shorten(child, g, node);
        Push(child);
    }
}

// A closed node got a shorter distance: pass it on down its descendants.
void Propagate(SearchNode* node) {
    ReparentChildren(node);
    while (g_Search.stackSize > 0) ReparentChildren(g_Search.stack[--g_Search.stackSize]);
}

// Generates the successors of `node`; false when the node pool runs out.
bool Expand(SearchNode* node) {
    const int g = node->g + 1;
    // The child count stays in a register but for a propagation, which may
    // walk this node's children.
    uint8_t children = node->childCount;
    uint16_t* slots = g_Search.children[node - g_Search.pool];
    auto addChild = [&](const SearchNode* child) { slots[children++] = uint16_t(child - g_Search.pool); };
    // Away from the map's edges every neighbour lies inside it; only the
    // start may stand outside the map.
    const CellGrid& map = *g_Search.map;
    const bool inner = node->x > 0 && node->y > 0 && node->x < map.Width() - 1 && node->y < map.Height() - 1;
#pragma GCC unroll 8
    for (const DirectionStep& step : kNeighbourOrder) {
        const int64_t nx = int64_t(node->x) + step.dx;
        const int64_t ny = int64_t(node->y) + step.dy;
        if (inner ? !IsPassableInside(int(nx), int(ny)) : !IsPassable(nx, ny)) continue;
        const int x = int(nx), y = int(ny);
        if (SearchNode* known = Known(x, y)) {
            addChild(known);
            if (g < known->g) {
                Shorten(known, g, node);
                if (known->closed) {
                    node->childCount = children;
                    Propagate(known);
                }
            }
            continue;
        }
        SearchNode* fresh = NewNode(x, y, g, node);
        if (!fresh) {
            node->childCount = children;
            return false;
        }
        g_Search.open.Insert(IndexOf(fresh), g + fresh->h);
        addChild(fresh);
        Remember(fresh);
    }
    node->childCount = children;
    return true;
}

// Of 0 and `last`, the one farther from `t`.
int FartherEnd(int t, int last) { return int64_t(t) * 2 > last ? 0 : last; }

void BeginSearch(int tx, int ty, const CellGrid& map, Goal goal, bool targetFree) {
    g_Search.stackSize = 0;
    g_Search.map = &map;
    g_Search.tx = tx;
    g_Search.ty = ty;
    g_Search.goal = goal;
    g_Search.targetFree = targetFree;
    if (++g_Search.searchStamp > 0xFFFF) {
        for (uint32_t& entry : g_Search.cellNode) entry = 0;
        g_Search.searchStamp = 1;
    }
    // Every node but the start lies inside the map, so its estimate lies
    // between those of the cell nearest the target and of the farthest
    // corner; its distance is at least 1 and below the pool size (a node
    // starts one step beyond a node made before it, and distances only fall).
    const int right = std::max(map.Width() - 1, 0), bottom = std::max(map.Height() - 1, 0);
    const int nearest = Estimate(std::clamp(tx, 0, right), std::clamp(ty, 0, bottom));
    const int farthest = Estimate(FartherEnd(tx, right), FartherEnd(ty, bottom));
    g_Search.open.Reset(nearest + 1, farthest + kPathNodePool - 1);
    g_Search.lastClosed = nullptr;
    g_Search.usedNodes = 2;  // the heads of the open and closed lists take two nodes
}

// Runs one search and returns the node it ended on: a goal, or a node marked
// exhausted or given up.
SearchNode* Search(int sx, int sy, int tx, int ty, int budget, const CellGrid& map, Goal goal,
                   bool targetFree) {
    BeginSearch(tx, ty, map, goal, targetFree);
    g_Search.remainingBudget = budget > 0 ? budget - 1 : 0;

    // The start is the first node taken; it never enters the open list.
    SearchNode* node = NewNode(sx, sy, 0, nullptr);
    if (map.Contains(sx, sy)) Remember(node);

    for (;;) {
        node->closed = true;
        g_Search.lastClosed = node;

        // A budget of 1 or less gives up here as one of 2 does, rather than
        // never reaching 0.
        if (--g_Search.remainingBudget <= 0) {
            node->stop = Stop::GivenUp;
            return node;
        }
        if (IsGoal(*node)) return node;
        if (!Expand(node)) {
            node->stop = Stop::GivenUp;
            return node;
        }

        const uint16_t next = g_Search.open.TakeFirst();
        if (next == PathOpenList::kNone) {
            // Every reachable cell was searched. This answer stands even when
            // the budget runs out on the same take: the target is unreachable.
            node = g_Search.lastClosed;
            node->stop = Stop::Exhausted;
            node->parent = nullptr;
            return node;
        }
        node = &g_Search.pool[next];
    }
}

// The node a given-up search leads to: the one nearest the target on the
// branch back from where it stopped, the start excluded; among equal
// estimates the one nearest where it stopped. The start when the branch is empty.
SearchNode* NearestOnBranch(SearchNode* stop) {
    SearchNode* best = nullptr;
    for (SearchNode* node = stop; node->parent; node = node->parent)
        if (!best || node->h < best->h) best = node;
    return best ? best : stop;
}

int BuildRoute(SearchNode* end, std::span<uint8_t> route) {
    if (end->stop == Stop::Exhausted) {
        route[0] = DIR_END_OF_ROUTE;
        return 0;
    }
    if (end->stop == Stop::GivenUp) end = NearestOnBranch(end);
    size_t steps = 0;
    for (const SearchNode* node = end; node->parent; node = node->parent) ++steps;
    if (steps >= route.size()) {
        route[0] = DIR_END_OF_ROUTE;
        return 0;
    }
    route[steps] = DIR_END_OF_ROUTE;
    for (const SearchNode* node = end; node->parent; node = node->parent)
        route[--steps] = DirectionBetween(node->parent->x, node->parent->y, node->x, node->y);
    return 1;
}

int FindRoute(int sx, int sy, int tx, int ty, std::span<uint8_t> route, const CellGrid& map,
              bool targetFree) {
    if (route.empty()) return 0;
    if (sx == tx && sy == ty) {
        route[0] = DIR_END_OF_ROUTE;
        return 1;
    }
    const int budget = route.size() < size_t(INT32_MAX) ? int(route.size()) : INT32_MAX;
    return BuildRoute(Search(sx, sy, tx, ty, budget, map, Goal::TargetCell, targetFree), route);
}

int Reaches(int sx, int sy, int tx, int ty, int budget, const CellGrid& map, bool targetFree) {
    if (sx == tx && sy == ty) return 1;
    return Search(sx, sy, tx, ty, budget, map, Goal::TargetCell, targetFree)->stop == Stop::AtGoal ? 1 : 0;
}

}  // namespace

int PathExists(int sx, int sy, int tx, int ty, int budget, const CellGrid& map) {
    return Reaches(sx, sy, tx, ty, budget, map, false);
}

int PathExistsToOccupied(int sx, int sy, int tx, int ty, int budget, const CellGrid& map) {
    return Reaches(sx, sy, tx, ty, budget, map, true);
}

int FindPath(int sx, int sy, int tx, int ty, std::span<uint8_t> route, const CellGrid& map) {
    return FindRoute(sx, sy, tx, ty, route, map, false);
}

int FindPathToOccupied(int sx, int sy, int tx, int ty, std::span<uint8_t> route, const CellGrid& map) {
    const int result = FindRoute(sx, sy, tx, ty, route, map, true);
    size_t end = 0;
    while (end < route.size() && route[end] != DIR_END_OF_ROUTE) ++end;
    if (end > 0 && end < route.size()) route[end - 1] = DIR_END_OF_ROUTE;
    return result;
}

int FirstStepNextTo(int sx, int sy, int tx, int ty, uint8_t& direction, int budget, const CellGrid& map) {
    direction = DIR_END_OF_ROUTE;
    const SearchNode* node = Search(sx, sy, tx, ty, budget, map, Goal::NextToTarget, false);
    if (node->stop != Stop::AtGoal || !node->parent) return 0;
    while (node->parent->parent) node = node->parent;
    direction = DirectionBetween(sx, sy, node->x, node->y);
    return 1;
}
