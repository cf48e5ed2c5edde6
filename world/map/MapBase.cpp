#include "world/map/MapBase.h"

bool IsPointInDark(const LightGrid& light, int x, int y) {
    const int col = x >> 4, row = y >> 4;  // arithmetic shift keeps negatives off the grid
    if (col < 0 || col > 255 || row < 0 || row > 255) return true;
    return light[row][col] > 8;
}
