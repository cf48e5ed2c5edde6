#pragma once
// The path finder: an A* search over a map's walking grid, bounded by a budget
// of searched nodes, that gives routes as Direction codes ended by 255.
// Every entry point takes tile coordinates and the map last. Searches share one
// static node pool and run one at a time on the game thread.
#include <cstdint>
#include <span>

#include "world/map/CellGrid.h"
#include "world/map/Direction.h"

constexpr int kPathNodePool = 800;  // the open and closed list heads included
constexpr int kPathStackSize = 300; // nodes waiting to pass on a shorter distance

// 1 when start and target are the same cell or the search reaches the target.
int PathExists(int sx, int sy, int tx, int ty, int budget, const CellGrid& map);
// As PathExists, with the target cell counted free (a target standing on an
// occupied cell: an enemy, a hero, a chest).
int PathExistsToOccupied(int sx, int sy, int tx, int ty, int budget, const CellGrid& map);

// Writes the route to the target into `route`; its size is both the node budget
// and the route capacity (callers pass a 500-byte route). When the budget runs
// out, the route leads to the node of the searched branch nearest the target.
// 0 with the route 255 when the target cannot be reached or the route would
// not fit; 1 otherwise.
int FindPath(int sx, int sy, int tx, int ty, std::span<uint8_t> route, const CellGrid& map);
// As FindPath with the target cell counted free; the route stops one step
// short, on the cell next to the target.
int FindPathToOccupied(int sx, int sy, int tx, int ty, std::span<uint8_t> route, const CellGrid& map);

// Searches for any of the eight cells around the target and writes the first
// step of that route; 1 on success. Writes 255 and answers 0 when the start is
// already next to the target or no such cell was reached.
int FirstStepNextTo(int sx, int sy, int tx, int ty, uint8_t& direction, int budget, const CellGrid& map);
