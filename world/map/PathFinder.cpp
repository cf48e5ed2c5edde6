#include "world/map/PathFinder.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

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

// The cells around a node as bits of a 16-bit mask, laid out as the vector
// tests below produce them: three rows of four lanes, the row below taken
// right to left, and the cell to the west once more above them. The bits of
// the eight neighbours rise in the order the neighbours are generated, so a
// walk from the lowest bit meets them in that order.
struct Neighbour {
    int bit;
    int dx, dy;
};
constexpr Neighbour kNeighbours[kDirectionCount] = {
    {0, -1, -1}, {1, 0, -1}, {2, +1, -1}, {6, +1, 0}, {8, +1, +1}, {9, 0, +1}, {10, -1, +1}, {12, -1, 0},
};
constexpr uint32_t kNeighbourBits = 0x1747;

// By bit: the offset of the cell in rows of kMapCells, and its step.
struct NeighbourTable {
    int offset[16] = {};
    int dx[16] = {}, dy[16] = {};
    constexpr NeighbourTable() {
        for (const Neighbour& n : kNeighbours) {
            offset[n.bit] = n.dy * kMapCells + n.dx;
            dx[n.bit] = n.dx;
            dy[n.bit] = n.dy;
        }
    }
};
constexpr NeighbourTable kByBit;

// Kept to 32 bytes, so that the pool stays small; the open list's order keys
// are kept apart. A node's children are the passable cells around it when it
// was expanded, each of which holds a node from then on, so they are kept as
// a mask of those cells.
struct SearchNode {
    SearchNode* parent;
    int h;  // squared distance to the target
    int g;  // steps from the start, diagonal ones too; its cell's entry holds it too
    int x, y;
    // y * kMapCells + x. Every node but the start lies inside the map; a start
    // outside it has a cell around inside only when it stands next to it.
    int cell;
    uint16_t children;  // the passable cells around, once expanded
    bool closed;
    Stop stop;
};
static_assert(sizeof(SearchNode) <= 32);

enum class Goal { TargetCell, NextToTarget };

constexpr int kNoCell = -1;

// A cell's entry: the search's stamp in the top bits, valid where it is the
// current search's (so nothing is cleared between searches), above the
// distance of the node holding the cell and the node's pool index.
constexpr int kDistanceShift = 10, kStampShift = 20;
static_assert(kPathNodePool <= 1 << kDistanceShift, "pool indexes and distances fit their fields");
constexpr uint32_t kIndexMask = (1u << kDistanceShift) - 1;

// One search state for the whole program, reset by every search.
struct SearchState {
    SearchNode pool[kPathNodePool];
    int usedNodes = 0;
    PathOpenList open;
    SearchNode* lastClosed = nullptr;  // the closed list only ever yields its newest node
    int remainingBudget = 0;
    SearchNode* stack[kPathStackSize];
    int stackSize = 0;

    const CellGrid* map = nullptr;
    const uint8_t* attributes = nullptr;  // the map's, in rows of kMapCells
    int freeCell = kNoCell;  // the target's cell when counted free and inside the map
    int tx = 0, ty = 0;
    uint32_t innerWidth = 0, innerHeight = 0;  // the columns and rows away from the edges
    bool nearTarget = false;  // no cell of the map lies far enough for its estimate to need the cap
    Goal goal = Goal::TargetCell;

    uint32_t stamp = 0;  // the current search's, shifted into place
    uint32_t cellEntry[kMapCellCount];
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

// The estimate of a cell of the map.
int EstimateInside(int x, int y) {
    if (!g_Search.nearTarget) return Estimate(x, y);
    const int dx = x - g_Search.tx, dy = y - g_Search.ty;
    return dx * dx + dy * dy;
}

bool IsGoal(const SearchNode& node) {
    if (g_Search.goal == Goal::TargetCell) return node.x == g_Search.tx && node.y == g_Search.ty;
    const int64_t dx = int64_t(node.x) - g_Search.tx;
    const int64_t dy = int64_t(node.y) - g_Search.ty;
    return dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 && (dx != 0 || dy != 0);
}

uint16_t IndexOf(const SearchNode* node) { return uint16_t(node - g_Search.pool); }

void Remember(const SearchNode* node) {
    g_Search.cellEntry[node->cell] = g_Search.stamp | uint32_t(node->g) << kDistanceShift | IndexOf(node);
}

// Whether a cell's entry says it holds no node yet or one farther than g.
bool NewOrFarther(uint32_t entry, int g) { return (entry ^ g_Search.stamp) >> kDistanceShift > uint32_t(g); }

// The cell around a node by its bit, where that cell lies inside the map.
int CellAround(const SearchNode& node, int bit) { return node.cell + kByBit.offset[bit]; }

// Away from the map's edges, where every cell around lies inside it.
bool IsInner(const SearchNode& node) {
    return uint32_t(node.x) - 1u < g_Search.innerWidth && uint32_t(node.y) - 1u < g_Search.innerHeight;
}

// Four cells' attributes from a row, the first in the low byte.
uint32_t RowOf(const uint8_t* bytes) {
    uint32_t row;
    std::memcpy(&row, bytes, sizeof row);
    return row;
}

// The passable cells around a node; only the start may stand outside the map.
uint32_t PassableAround(const SearchNode& node, bool inner) {
    const uint8_t* attributes = g_Search.attributes;
    const int freeCell = g_Search.freeCell;
    uint32_t passable = 0;
    if (inner) {
        // Rows above and across from x - 1, the row below from x - 2 so as
        // not to read past the last row, reversed.
        const uint8_t* at = attributes + node.cell;
        const uint32_t across = RowOf(at - 1);
        const __m128i rows = _mm_set_epi32(int(across), int(__builtin_bswap32(RowOf(at + kMapCells - 2))), int(across),
                                           int(RowOf(at - kMapCells - 1)));
        passable = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(rows, _mm_setzero_si128()))) & kNeighbourBits;
        if (freeCell != kNoCell) {
            for (const Neighbour& n : kNeighbours)
                if (node.cell + kByBit.offset[n.bit] == freeCell) passable |= 1u << n.bit;
        }
        return passable;
    }
    const CellGrid& map = *g_Search.map;
    for (const Neighbour& n : kNeighbours) {
        const int64_t nx = int64_t(node.x) + n.dx, ny = int64_t(node.y) + n.dy;
        if (nx < 0 || ny < 0 || nx >= map.Width() || ny >= map.Height()) continue;
        const int around = int(ny) * kMapCells + int(nx);
        if (attributes[around] == kCellWalkable || around == freeCell) passable |= 1u << n.bit;
    }
    return passable;
}

// Of the given cells around a node, those that hold no node yet or one
// farther than g.
uint32_t NewOrFartherAround(const SearchNode& node, bool inner, uint32_t cells, int g) {
    if (cells == 0) return 0;
    if (inner) {
        const uint32_t* at = g_Search.cellEntry + node.cell;
        const __m128i stamp = _mm_set1_epi32(int(g_Search.stamp)), distance = _mm_set1_epi32(g);
        auto farther = [&](const uint32_t* row) {
            const __m128i entries = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
            const __m128i known = _mm_srli_epi32(_mm_xor_si128(entries, stamp), kDistanceShift);
            return _mm_cmpgt_epi32(known, distance);
        };
        const uint32_t above = uint32_t(_mm_movemask_ps(_mm_castsi128_ps(farther(at - kMapCells - 1))));
        const uint32_t across = uint32_t(_mm_movemask_ps(_mm_castsi128_ps(farther(at - 1))));
        const uint32_t below = uint32_t(_mm_movemask_ps(_mm_castsi128_ps(_mm_shuffle_epi32(farther(at + kMapCells - 2), 0x1B))));
        return (above | across << 4 | below << 8 | across << 12) & cells;
    }
    uint32_t result = 0;
    for (uint32_t rest = cells; rest; rest &= rest - 1) {
        const int bit = std::countr_zero(rest);
        result |= uint32_t(NewOrFarther(g_Search.cellEntry[CellAround(node, bit)], g)) << bit;
    }
    return result;
}

// A node got a shorter distance; in the open list its key falls with it.
void Shorten(SearchNode* node, int g, SearchNode* parent) {
    node->g = g;
    node->parent = parent;
    Remember(node);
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
    for (uint32_t farther = NewOrFartherAround(*node, IsInner(*node), node->children, g); farther; farther &= farther - 1) {
        const int around = CellAround(*node, std::countr_zero(farther));
        SearchNode* child = &g_Search.pool[g_Search.cellEntry[around] & kIndexMask];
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
    SearchState& search = g_Search;
    const int g = node->g + 1;
    const bool inner = IsInner(*node);
    const uint32_t passable = PassableAround(*node, inner);
    node->children = uint16_t(passable);
    // A passable cell holding a node no farther than g needs nothing: it is a
    // child already.
    for (uint32_t todo = NewOrFartherAround(*node, inner, passable, g); todo; todo &= todo - 1) {
        const int bit = std::countr_zero(todo);
        const int around = CellAround(*node, bit);
        const uint32_t entry = search.cellEntry[around];
        if ((entry ^ search.stamp) >> kStampShift == 0) {
            SearchNode* known = &search.pool[entry & kIndexMask];
            // A propagation from a cell before may have brought this one nearer.
            if (g >= known->g) continue;
            Shorten(known, g, node);
            if (known->closed) Propagate(known);
            continue;
        }
        if (search.usedNodes == kPathNodePool) return false;
        SearchNode& fresh = search.pool[search.usedNodes++];
        const int x = node->x + kByBit.dx[bit], y = node->y + kByBit.dy[bit];
        fresh = {node, EstimateInside(x, y), g, x, y, around, 0, false, Stop::AtGoal};
        search.open.Insert(IndexOf(&fresh), g + fresh.h);
        Remember(&fresh);
    }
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
    g_Search.attributes = map.Rows();
    g_Search.innerWidth = uint32_t(std::max(map.Width() - 2, 0));
    g_Search.innerHeight = uint32_t(std::max(map.Height() - 2, 0));
    g_Search.freeCell = targetFree && map.Contains(tx, ty) ? ty * kMapCells + tx : kNoCell;
    // Then no estimate of a cell of the map reaches the cap.
    constexpr int kNear = 1 << 14;
    g_Search.nearTarget = tx > -kNear && tx < kNear && ty > -kNear && ty < kNear;
    g_Search.stamp += 1u << kStampShift;
    if (g_Search.stamp == 0) {
        for (uint32_t& entry : g_Search.cellEntry) entry = 0;
        g_Search.stamp = 1u << kStampShift;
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
    SearchNode* node = &g_Search.pool[g_Search.usedNodes++];
    const bool nextToMap = sx >= -1 && sy >= -1 && sx <= kMapCells && sy <= kMapCells;
    *node = {nullptr, Estimate(sx, sy), 0, sx, sy, nextToMap ? sy * kMapCells + sx : kNoCell, 0, false, Stop::AtGoal};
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
