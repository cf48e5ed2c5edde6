#pragma once
// The cells of a map reachable on foot from a start cell, for the data set's
// tests.
#include <deque>
#include <utility>
#include <vector>

#include "world/level/Map.h"

// Walkable cells joined to (sx, sy) in the 8 directions heroes walk; indexed
// y * 128 + x.
inline std::vector<bool> Reachable(const KtMap& map, int sx, int sy) {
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
