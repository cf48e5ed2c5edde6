#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "engine/Random.h"
#include "world/map/PathFinder.h"

namespace {

// A 128x128 map with scattered obstacles and wall segments, and pairs of free
// cells to route between, all drawn from a fixed seed.
struct BenchMap {
    std::array<uint8_t, kMapCellCount> cells{};
    std::vector<std::array<int, 4>> trips;

    BenchMap() {
        Srand(2024);
        for (uint8_t& cell : cells) cell = Rand() % 100 < 12 ? kCellObstacle : kCellWalkable;
        for (int wall = 0; wall < 60; ++wall) {
            const int x = Rand() % kMapCells, y = Rand() % kMapCells, length = 4 + Rand() % 20;
            const bool across = Rand() & 1;
            for (int i = 0; i < length; ++i) {
                const int cx = across ? x + i : x, cy = across ? y : y + i;
                if (cx < kMapCells && cy < kMapCells) cells[cy * kMapCells + cx] = kCellWall;
            }
        }
        while (trips.size() < 1000) {
            const int sx = Rand() % kMapCells, sy = Rand() % kMapCells;
            // Heroes are ordered within a screen or two of where they stand.
            const int tx = sx + Rand() % 61 - 30, ty = sy + Rand() % 61 - 30;
            const CellGrid grid = Grid();
            if (grid.IsWalkable(sx, sy) && grid.IsWalkable(tx, ty)) trips.push_back({sx, sy, tx, ty});
        }
    }
    CellGrid Grid() const { return CellGrid(cells, kMapCells, kMapCells); }
};

const BenchMap& Map() {
    static const BenchMap map;
    return map;
}

void BM_FindPath(benchmark::State& state) {
    const BenchMap& map = Map();
    const CellGrid grid = map.Grid();
    std::array<uint8_t, 500> route;
    size_t trip = 0;
    for (auto _ : state) {
        const auto& t = map.trips[trip++ % map.trips.size()];
        benchmark::DoNotOptimize(FindPath(t[0], t[1], t[2], t[3], route, grid));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindPath);

// The worst case: the target walled in, so every search spends its budget.
void BM_FindPathUnreachable(benchmark::State& state) {
    BenchMap map;
    for (int y = 60; y <= 68; ++y)
        for (int x = 90; x <= 98; ++x) map.cells[y * kMapCells + x] = kCellWall;
    const CellGrid grid = map.Grid();
    std::array<uint8_t, 500> route;
    size_t trip = 0;
    for (auto _ : state) {
        const auto& t = map.trips[trip++ % map.trips.size()];
        benchmark::DoNotOptimize(FindPath(t[0], t[1], 94, 64, route, grid));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindPathUnreachable);

}  // namespace
