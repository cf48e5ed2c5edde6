#include "world/characters/CellReservation.h"

#include "world/map/TileMap.h"

void CellReservation::Take(KtTileMap* map, int x, int y) { Mark(map, x, y, false); }

void CellReservation::Hover(KtTileMap* map, int x, int y) { Mark(map, x, y, true); }

void CellReservation::Mark(KtTileMap* map, int x, int y, bool overObstacle) {
    Release();
    m_pMap = map;
    m_nX = x;
    m_nY = y;
    if (!map || !map->IsInside(x, y)) return;
    const uint8_t cell = map->CellAttribute(x, y);
    if (cell != kCellWalkable && !(overObstacle && cell == kCellObstacle)) return;
    m_nUnder = cell;
    m_bHeld = true;
    map->SetCellAttribute(x, y, kCellOccupied);
}

void CellReservation::Release() {
    if (!m_bHeld) return;
    m_bHeld = false;
    // A script or a reset may have rewritten the cell since: only the own mark is freed.
    if (m_pMap && m_pMap->CellAttribute(m_nX, m_nY) == kCellOccupied) m_pMap->SetCellAttribute(m_nX, m_nY, m_nUnder);
}
