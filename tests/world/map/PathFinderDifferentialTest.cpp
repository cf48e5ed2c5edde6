// The path finder against a plain model of its search: linked open and closed
// lists walked node by node, a map from cell to node, nothing clever. Any
// difference in a route, a result or a first step on random maps is a fault
// of the fast search.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "world/map/PathFinder.h"

namespace {

// One cell met by the search. f is g plus h: the steps taken from the start plus the squared
// distance to the target. Parent links lead back to the start and give the route; children holds
// the neighbours seen when the node was expanded, so that a shorter g can be handed on later.
struct ModelNode {
    int f = 0, h = 0, g = 0, x = 0, y = 0;
    int cell = 0;  // -1 exhausted, -2 given up
    ModelNode* parent = nullptr;
    std::vector<ModelNode*> children;
    ModelNode* next = nullptr;  // in the open or the closed list
};

// One search from one start. The pool, both lists and the cell map fill up during Run and are not
// reset, so a new object is built for each search. Returned nodes live in the pool and die with
// the object.
class ModelSearch {
public:
    ModelSearch(const CellGrid& map, int tx, int ty, bool targetFree, bool nextToTarget)
        : m_map(map), m_tx(tx), m_ty(ty), m_targetFree(targetFree), m_nextToTarget(nextToTarget) {}

    // Takes the front of the open list, closes it and expands it until the goal, the budget or the
    // node pool ends the search. The result is never null: callers read the outcome from the
    // node's cell and the route from its parents. The start is not tested for being walkable, so
    // it may be blocked or off the map.
    ModelNode* Run(int sx, int sy, int budget) {
        // List, parent, child and map pointers all point into this vector. NewNode stops two short
        // of the reserved size, so no growth can invalidate them.
        m_pool.reserve(kPathNodePool);  // nodes never move
        ModelNode* start = NewNode(sx, sy, 0, nullptr);
        InsertOpen(start);
        int remaining = budget - 1;
        for (;;) {
            ModelNode* node = m_openHead.next;
            if (!node) {
                // The node closed last stands in for "no route". The start has been closed by now,
                // so there is one; cutting its parent leaves no steps to read back.
                ModelNode* exhausted = m_closedHead.next;
                exhausted->cell = -1;
                exhausted->parent = nullptr;
                return exhausted;
            }
            m_openHead.next = node->next;
            node->next = m_closedHead.next;
            m_closedHead.next = node;
            // Counted before the goal test, so a target reached on the last take still counts as
            // given up. With budget 4, remaining starts at 3: two nodes are examined and the third
            // take gives up. A budget of 1 or less gives up on the start.
            if (--remaining <= 0) {
                node->cell = -2;
                return node;
            }
            if (IsGoal(node)) return node;
            if (!Expand(node)) {
                node->cell = -2;
                return node;
            }
        }
    }

private:
    bool Walkable(int x, int y) const {
        // Must come first: it keeps the attribute lookup inside the map, and it makes a target off
        // the map unreachable even when the target counts as free.
        if (!m_map.Contains(x, y)) return false;
        return m_map.Attribute(x, y) == kCellWalkable || (m_targetFree && x == m_tx && y == m_ty);
    }

    bool IsGoal(const ModelNode* node) const {
        const int dx = node->x - m_tx, dy = node->y - m_ty;
        if (!m_nextToTarget) return dx == 0 && dy == 0;
        // The target's own cell is excluded, so a search that starts on the target has to step off
        // it.
        return dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 && (dx != 0 || dy != 0);
    }

    // Returns null once the pool is used up. A node stays registered under its cell for the whole
    // search, open or closed, so a cell never gets a second one.
    ModelNode* NewNode(int x, int y, int g, ModelNode* parent) {
        if (m_pool.size() + 2 == size_t(kPathNodePool)) return nullptr;  // the heads count too
        ModelNode& node = m_pool.emplace_back();
        // The square overestimates the steps left (3 cells away counts as 9), so routes need not
        // be the shortest and the order in which nodes are taken decides the result.
        node.h = (x - m_tx) * (x - m_tx) + (y - m_ty) * (y - m_ty);
        node.g = g;
        node.f = g + node.h;
        node.x = x, node.y = y;
        // Can be negative for a start outside the map, but a goal that was walked to is inside it,
        // so a negative cell there does mean failure.
        node.cell = x + kMapCells * y;
        node.parent = parent;
        m_byCell[{x, y}] = &node;
        return &node;
    }

    // Stops at the first node whose f is not smaller, which puts a new node ahead of its equals: 5
    // inserted into 3, 5, 6 lands right after the 3 and is taken before the older 5.
    void InsertOpen(ModelNode* node) {
        ModelNode* before = &m_openHead;
        while (before->next && before->next->f < node->f) before = before->next;
        node->next = before->next;
        before->next = node;
    }

    // Opens or improves the eight neighbours; false means the pool ran out part way, which Run
    // treats as giving up.
    bool Expand(ModelNode* node) {
        // North-west first, then clockwise. The order shapes the routes, because among neighbours
        // of equal f the one inserted last is taken first.
        static constexpr int kOrder[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
        const int g = node->g + 1;
        for (const auto& step : kOrder) {
            const int x = node->x + step[0], y = node->y + step[1];
            if (!Walkable(x, y)) continue;
            const auto known = m_byCell.find({x, y});
            if (known != m_byCell.end()) {
                ModelNode* other = known->second;
                // Recorded even when this way is no shorter: a later drop in this node's g may
                // make it so, and Propagate reaches only recorded children.
                node->children.push_back(other);
                if (g < other->g) {
                    other->parent = node;
                    other->g = g;
                    // An open node keeps its place in the list although its f has dropped, so the
                    // list is not strictly sorted from here on. Moving the node would change which
                    // one is taken next.
                    other->f = other->h + g;
                    // A closed node has already given its old g to its children and must correct
                    // them. An open one has not been expanded and has none.
                    if (IsClosed(other)) Propagate(other);
                }
                continue;
            }
            ModelNode* fresh = NewNode(x, y, g, node);
            if (!fresh) return false;
            InsertOpen(fresh);
            node->children.push_back(fresh);
        }
        return true;
    }

    bool IsClosed(const ModelNode* node) const {
        for (const ModelNode* closed = m_closedHead.next; closed; closed = closed->next)
            if (closed == node) return true;
        return false;
    }

    // Hands a lowered g down through the children, depth first. Child links can form loops, but a
    // node is pushed only when its g drops, so the walk ends.
    void Propagate(ModelNode* node) {
        std::vector<ModelNode*> stack;
        auto passOn = [&](ModelNode* from) {
            for (ModelNode* child : from->children) {
                if (child->g <= from->g + 1) continue;
                child->g = from->g + 1;
                child->f = child->h + child->g;
                child->parent = from;
                // With the stack full the child itself is still corrected, but its own children
                // are not visited from here.
                if (stack.size() < size_t(kPathStackSize)) stack.push_back(child);
            }
        };
        passOn(node);
        while (!stack.empty()) {
            ModelNode* top = stack.back();
            stack.pop_back();
            passOn(top);
        }
    }

    const CellGrid& m_map;
    int m_tx, m_ty;
    bool m_targetFree, m_nextToTarget;
    std::vector<ModelNode> m_pool;
    // Dummy heads, so that inserting or taking at the front needs no special case; their f is
    // never compared.
    ModelNode m_openHead, m_closedHead;
    std::map<std::pair<int, int>, ModelNode*> m_byCell;
};

struct Trip {
    int sx, sy, tx, ty;
};

// Returns 1 also when the search gave up, with a route to the nearest node on the branch it had
// reached. The capacity of the route doubles as the search budget.
int ModelFindPath(const Trip& t, std::span<uint8_t> route, const CellGrid& map, bool targetFree) {
    if (route.empty()) return 0;
    int result = 1;
    if (t.sx == t.tx && t.sy == t.ty) {
        route[0] = DIR_END_OF_ROUTE;
    } else {
        ModelSearch search(map, t.tx, t.ty, targetFree, false);
        ModelNode* end = search.Run(t.sx, t.sy, int(route.size()));
        if (end->cell == -2) {
            ModelNode* best = nullptr;
            // Walks from the end towards the start and replaces only on a smaller h, so of equally
            // near nodes the one furthest along wins. The start is left out; if the search gave up
            // there, the route is empty.
            for (ModelNode* node = end; node->parent; node = node->parent)
                if (!best || node->h < best->h) best = node;
            if (best) end = best;
        }
        std::vector<uint8_t> steps;
        for (ModelNode* node = end; node->parent; node = node->parent)
            steps.insert(steps.begin(), DirectionBetween(node->parent->x, node->parent->y, node->x, node->y));
        // One place is needed for the end mark, so a buffer of 5 holds at most 4 steps.
        if (end->cell == -1 || steps.size() >= route.size()) {
            route[0] = DIR_END_OF_ROUTE;
            result = 0;
        } else {
            std::copy(steps.begin(), steps.end(), route.begin());
            route[steps.size()] = DIR_END_OF_ROUTE;
        }
    }
    // Applied to a route that was given up as well, which also loses its last step: 6, 6, 6
    // becomes 6, 6. An empty route stays as it is.
    if (targetFree) {  // the route stops one step short
        size_t end = 0;
        while (end < route.size() && route[end] != DIR_END_OF_ROUTE) ++end;
        if (end > 0 && end < route.size()) route[end - 1] = DIR_END_OF_ROUTE;
    }
    return result;
}

int ModelReaches(const Trip& t, int budget, const CellGrid& map, bool targetFree) {
    if (t.sx == t.tx && t.sy == t.ty) return 1;
    ModelSearch search(map, t.tx, t.ty, targetFree, false);
    return search.Run(t.sx, t.sy, budget)->cell >= 0 ? 1 : 0;
}

// Unlike the other two, it has no shortcut for start and target being the same cell. A start
// already next to the target comes back without a parent, giving 0 and the bare end mark.
int ModelFirstStep(const Trip& t, uint8_t& direction, int budget, const CellGrid& map) {
    direction = DIR_END_OF_ROUTE;
    ModelSearch search(map, t.tx, t.ty, false, true);
    const ModelNode* node = search.Run(t.sx, t.sy, budget);
    if (node->cell < 0 || !node->parent) return 0;
    while (node->parent->parent) node = node->parent;
    // The loop has stopped at the child of the start, so this is the first step of the route.
    direction = DirectionBetween(t.sx, t.sy, node->x, node->y);
    return 1;
}

// A random map: scattered blocked cells of every kind, wall segments, and at
// times a walled pocket round the target so that searches spend their budget.
struct RandomCase {
    std::array<uint8_t, kMapCellCount> cells{};
    int width = 0, height = 0;
    Trip trip{};
    int length = 0;  // the route capacity, also FindPath's budget
    int budget = 0;  // for the reachability tests and the first step

    // All draws come from the one generator in a fixed order, so a seed reproduces its cases;
    // adding or moving a draw changes every case after it.
    explicit RandomCase(std::mt19937& rng) {
        auto below = [&](int n) { return int(rng() % unsigned(n)); };
        const bool full = below(3) == 0;
        width = full ? kMapCells : 1 + below(60);
        height = full ? kMapCells : 1 + below(60);
        const int density = below(50);
        // Fills the whole storage, not just width by height, so cells beyond the map's edge hold
        // varied values too.
        for (uint8_t& cell : cells) cell = below(100) < density ? uint8_t(1 + below(3)) : uint8_t(kCellWalkable);
        for (int wall = below(full ? 40 : 6); wall > 0; --wall) {
            const int x = below(width), y = below(height), length = 2 + below(20);
            const bool across = below(2);
            for (int i = 0; i < length; ++i) {
                const int cx = across ? x + i : x, cy = across ? y : y + i;
                if (cx < kMapCells && cy < kMapCells) cells[cy * kMapCells + cx] = kCellWall;
            }
        }
        // Mostly inside, sometimes just outside the map.
        auto coordinate = [&](int size) { return below(8) == 0 ? below(size + 4) - 2 : below(size); };
        trip = {coordinate(width), coordinate(height), coordinate(width), coordinate(height)};
        if (below(4) == 0) {
            const int r = 1 + below(4);
            for (int y = trip.ty - r; y <= trip.ty + r; ++y)
                for (int x = trip.tx - r; x <= trip.tx + r; ++x)
                    if (x >= 0 && y >= 0 && x < kMapCells && y < kMapCells &&
                        (std::abs(x - trip.tx) == r || std::abs(y - trip.ty) == r))
                        cells[y * kMapCells + x] = kCellWall;
        }
        // Puts the start within two cells of the target, possibly on it or inside the pocket.
        if (below(4) == 0) trip.sx = trip.tx + below(5) - 2, trip.sy = trip.ty + below(5) - 2;
        // Corner to corner, the start just outside: estimates above 16 bits.
        if (full && below(6) == 0) trip = {-1 - below(2), -1 - below(2), kMapCells - 1 - below(3), kMapCells - 1 - below(3)};
        auto drawBudget = [&] {
            switch (below(4)) {
            case 0: return below(12);
            case 1: return 500;
            case 2: return 1 + below(600);
            default: return 600 + below(3000);  // the node pool runs out first
            }
        };
        // Drawn separately, so route length and budget differ; either can be 0, which gives an
        // empty route buffer or a search that gives up at once.
        length = drawBudget();
        budget = drawBudget();
    }
    CellGrid Grid() const { return CellGrid(cells, width, height); }
};

void ExpectAgreement(const RandomCase& c, int trial) {
    const CellGrid grid = c.Grid();
    const Trip& t = c.trip;
    for (bool targetFree : {false, true}) {
        // The extra byte lies outside the spans. Comparing the whole buffers shows a write past
        // the capacity, and also any difference behind the end mark.
        std::vector<uint8_t> expected(size_t(c.length) + 1, 0xEE), found(expected);
        const std::span<uint8_t> expectedRoute(expected.data(), size_t(c.length));
        const std::span<uint8_t> foundRoute(found.data(), size_t(c.length));
        const int expectedResult = ModelFindPath(t, expectedRoute, grid, targetFree);
        const int foundResult = targetFree ? FindPathToOccupied(t.sx, t.sy, t.tx, t.ty, foundRoute, grid)
                                           : FindPath(t.sx, t.sy, t.tx, t.ty, foundRoute, grid);
        ASSERT_EQ(foundResult, expectedResult) << "trial " << trial << " target free " << targetFree;
        ASSERT_EQ(found, expected) << "trial " << trial << " target free " << targetFree;

        const int reaches = targetFree ? PathExistsToOccupied(t.sx, t.sy, t.tx, t.ty, c.budget, grid)
                                       : PathExists(t.sx, t.sy, t.tx, t.ty, c.budget, grid);
        ASSERT_EQ(reaches, ModelReaches(t, c.budget, grid, targetFree))
            << "trial " << trial << " target free " << targetFree;
    }
    // 0 is a real direction, so a search that fails without writing the end mark is noticed.
    uint8_t expectedStep = 0, foundStep = 0;
    const int expectedResult = ModelFirstStep(t, expectedStep, c.budget, grid);
    ASSERT_EQ(FirstStepNextTo(t.sx, t.sy, t.tx, t.ty, foundStep, c.budget, grid), expectedResult) << trial;
    ASSERT_EQ(foundStep, expectedStep) << trial;
}

TEST(PathFinder, AgreesWithAPlainModelOfTheSearch) {
    std::mt19937 rng(20261217);
    for (int trial = 0; trial < 3000; ++trial) {
        ExpectAgreement(RandomCase(rng), trial);
        // A failed ASSERT leaves only ExpectAgreement; without this check the remaining trials
        // would still run.
        if (HasFatalFailure()) return;
    }
}

// A target far off the map spreads the estimates over more values than the
// open list keeps apart, so that several share a place in it.
TEST(PathFinder, AgreesWithAPlainModelWhenTheTargetIsFarOff) {
    std::mt19937 rng(20261218);
    for (int trial = 0; trial < 600; ++trial) {
        RandomCase c(rng);
        // Up to 20000 cells away, where squared distances still fit the model's ints.
        auto far = [&](int size) {
            const int away = 150 + int(rng() % 20000u);
            // Either beyond the far edge or below zero, at least 150 cells away, so such a target
            // is never reached and the search ends exhausted or given up.
            return rng() % 2 ? size + away : -away;
        };
        // Each axis is moved in about two of three trials, so roughly one trial in nine keeps its
        // original target.
        c.trip.tx = rng() % 3 ? far(c.width) : c.trip.tx;
        c.trip.ty = rng() % 3 ? far(c.height) : c.trip.ty;
        ExpectAgreement(c, trial);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
