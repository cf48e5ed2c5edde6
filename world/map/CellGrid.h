#pragma once
// A read-only view of a map's walking grid: the cell attributes (0 walkable,
// 1 wall, 2 obstacle, 3 occupied) of the used columns and rows. A map keeps
// its attributes in rows of 128 cells whatever its width.
#include <algorithm>
#include <cstdint>
#include <span>

constexpr int kMapCells = 128;  // a map has at most 128 columns and 128 rows
constexpr int kMapCellCount = kMapCells * kMapCells;

enum : uint8_t { kCellWalkable = 0, kCellWall = 1, kCellObstacle = 2, kCellOccupied = 3 };

class CellGrid {
public:
    CellGrid() = default;
    // The size is clamped to 0..128 so that no cell outside the storage is read.
    CellGrid(std::span<const uint8_t, kMapCellCount> attributes, int width, int height)
        : m_pAttributes(attributes.data()),
          m_nWidth(std::clamp(width, 0, kMapCells)),
          m_nHeight(std::clamp(height, 0, kMapCells)) {}

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight; }
    // The attribute of a cell inside the map.
    uint8_t Attribute(int x, int y) const { return m_pAttributes[y * kMapCells + x]; }
    // The attributes of every cell, in rows of kMapCells.
    const uint8_t* Rows() const { return m_pAttributes; }
    // Inside the map and free; cells outside are never walkable.
    bool IsWalkable(int x, int y) const { return Contains(x, y) && Attribute(x, y) == kCellWalkable; }

private:
    const uint8_t* m_pAttributes = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
