#pragma once
// The one cell a character keeps marked occupied in its map's walking grid:
// the cell it stands on, or while walking the cell it walks to. Every move,
// placement, snap and removal of a character goes through it, and it frees
// only the mark it made itself, so a character never changes what a cell is.
#include <cstdint>

#include "world/map/CellGrid.h"

class KtTileMap;

class CellReservation {
public:
    // The map knows a mark by its reservation's address: no copies.
    CellReservation() = default;
    CellReservation(const CellReservation&) = delete;
    CellReservation& operator=(const CellReservation&) = delete;

    // Moves the reservation to a cell of a map (null: no map), freeing the
    // last mark. Only a walkable cell inside the map is marked; a wall, an
    // obstacle or another character's cell is stood on unmarked and kept as it is.
    void Take(KtTileMap* map, int x, int y);
    // As Take, but an obstacle is marked too and gets its attribute back when
    // left (a flyer hovers over obstacles).
    void Hover(KtTileMap* map, int x, int y);
    // Frees the mark, when one is held and still in place.
    void Release();

    int X() const { return m_nX; }
    int Y() const { return m_nY; }
    bool IsHeld() const { return m_bHeld; }
    // What the marked cell was before the mark.
    uint8_t Under() const { return m_nUnder; }

private:
    void Mark(KtTileMap* map, int x, int y, bool overObstacle);

    KtTileMap* m_pMap = nullptr;
    int32_t m_nX = -1, m_nY = -1;
    uint8_t m_nUnder = kCellWalkable;
    bool m_bHeld = false;
};
