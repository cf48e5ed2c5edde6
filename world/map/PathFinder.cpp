#include "world/map/PathFinder.h"

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/Platform.h"

namespace {

// How a search stopped, marked on the node it returns.
enum class Stop : uint8_t {
    AtGoal,
    Exhausted,  // the open list ran empty
    GivenUp,    // the budget or the node pool ran out
};

// Estimates far beyond any map are capped so that g + h cannot overflow.
constexpr int64_t kEstimateCap = int64_t(1) << 30;

// Kept to 32 bytes, so that the pool stays small; the children are kept apart.
struct SearchNode {
    SearchNode* parent;
    int f;  // g + h, the open list's order key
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

// The open list in order of f, ascending, kept as an array whose last entry is
// the first node: taking the best node and inserting near the front (where
// most new nodes go) touch only the tail. Each entry pairs a node's pool
// index with its f as it was inserted, clamped to 16 bits, so an insertion
// compares keys side by side instead of visiting every node.
class OpenList {
public:
    void Clear() { m_count = 0; }

    // Before the first node whose f is not smaller: among equal f the newest
    // leads. Nodes whose f was lowered in place are not moved, so the walk
    // goes by the current values, as a walk down a linked list would. f only
    // ever falls in place, so a key below the new node's proves its node
    // smaller (a clamped key is never below another); one that is not is
    // checked against the node itself.
    void Insert(SearchNode* node, SearchNode* pool) {
        const int f = node->f;
        const int16_t key = Key(f);
        int at = m_count;  // the entry the node goes before in the list
        for (;;) {
            at = MoveUpWhileSmaller(at, key);
            if (at == 0 || pool[m_entries[at - 1] >> 16].f >= f) break;
            --at;
            m_entries[at + 1] = m_entries[at];
        }
        m_entries[at] = uint32_t(node - pool) << 16 | uint16_t(key);
        ++m_count;
    }

    SearchNode* TakeFirst(SearchNode* pool) { return m_count > 0 ? &pool[m_entries[--m_count] >> 16] : nullptr; }

private:
    static int16_t Key(int f) { return int16_t(f < INT16_MAX ? f : INT16_MAX); }
    int16_t KeyAt(int i) const { return int16_t(m_entries[i] & 0xFFFF); }

    // Moves the entries just before `end` whose keys are below `key` one
    // place up, making room in the same pass that finds it, and returns the
    // free place.
    int MoveUpWhileSmaller(int end, int16_t key) {
#ifdef __SSE2__
        // Eight entries a time: the keys sit in the low halves, 0x3333 of
        // each compare's byte mask.
        const __m128i keys = _mm_set1_epi32(key);
        while (end >= 8) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&m_entries[end - 8]));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&m_entries[end - 4]));
            const uint32_t smaller = uint32_t(_mm_movemask_epi8(_mm_cmplt_epi16(low, keys))) |
                                     uint32_t(_mm_movemask_epi8(_mm_cmplt_epi16(high, keys))) << 16;
            if (~smaller & 0x33333333u) break;  // the place lies among these
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&m_entries[end - 3]), high);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&m_entries[end - 7]), low);
            end -= 8;
        }
#endif
        for (; end > 0 && KeyAt(end - 1) < key; --end) m_entries[end] = m_entries[end - 1];
        return end;
    }

    uint32_t m_entries[kPathNodePool];  // pool index << 16 | key
    int m_count = 0;
};

// One search state for the whole program, reset by every search.
struct SearchState {
    SearchNode pool[kPathNodePool];
    uint16_t children[kPathNodePool][kDirectionCount];  // pool indexes, in the order generated
    int usedNodes = 0;
    OpenList open;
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
    node->f = g + h;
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
        child->g = g;
        child->f = child->h + g;
        child->parent = node;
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
                // An open node keeps its place in the open list.
                known->parent = node;
                known->g = g;
                known->f = known->h + g;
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
        g_Search.open.Insert(fresh, g_Search.pool);
        addChild(fresh);
        Remember(fresh);
    }
    node->childCount = children;
    return true;
}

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
    g_Search.open.Clear();
    g_Search.lastClosed = nullptr;
    g_Search.usedNodes = 2;  // the heads of the open and closed lists take two nodes
}

// Runs one search and returns the node it ended on: a goal, or a node marked
// exhausted or given up.
SearchNode* Search(int sx, int sy, int tx, int ty, int budget, const CellGrid& map, Goal goal,
                   bool targetFree) {
    BeginSearch(tx, ty, map, goal, targetFree);
    g_Search.remainingBudget = budget > 0 ? budget - 1 : 0;

    SearchNode* start = NewNode(sx, sy, 0, nullptr);
    g_Search.open.Insert(start, g_Search.pool);
    if (map.Contains(sx, sy)) Remember(start);

    for (;;) {
        SearchNode* node = g_Search.open.TakeFirst(g_Search.pool);
        if (!node) {
            // Every reachable cell was searched. This answer stands even when
            // the budget runs out on the same take: the target is unreachable.
            node = g_Search.lastClosed;
            node->stop = Stop::Exhausted;
            node->parent = nullptr;
            return node;
        }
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
