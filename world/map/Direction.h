#pragma once
// Direction codes of routes and facings, shared by characters and missiles:
// 0 south, then clockwise; 255 ends a route.
#include <cstdint>

enum Direction : uint8_t {
    DIR_SOUTH = 0,
    DIR_SOUTH_WEST,
    DIR_WEST,
    DIR_NORTH_WEST,
    DIR_NORTH,
    DIR_NORTH_EAST,
    DIR_EAST,
    DIR_SOUTH_EAST,
    DIR_END_OF_ROUTE = 255,
};

constexpr int kDirectionCount = 8;

struct DirectionStep {
    int dx;
    int dy;  // y grows southward
};

// The cell step of each code 0..7.
inline constexpr DirectionStep kDirectionSteps[kDirectionCount] = {
    {0, +1}, {-1, +1}, {-1, 0}, {-1, -1}, {0, -1}, {+1, -1}, {+1, 0}, {+1, +1},
};

constexpr bool IsStepDirection(int code) { return code >= 0 && code < kDirectionCount; }

// The code of the step from cell (px, py) towards (cx, cy), judged by the signs
// of the differences. The same cell falls through to west, as callers that
// turn a character towards its own cell expect.
constexpr Direction DirectionBetween(int px, int py, int cx, int cy) {
    if (cx == px) {
        if (cy < py) return DIR_NORTH;
        if (cy > py) return DIR_SOUTH;
    }
    if (cx > px) return cy < py ? DIR_NORTH_EAST : cy == py ? DIR_EAST : DIR_SOUTH_EAST;
    return cy < py ? DIR_NORTH_WEST : cy == py ? DIR_WEST : DIR_SOUTH_WEST;
}
