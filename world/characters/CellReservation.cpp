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
    map->MarkOccupied(x, y, this);
}

void CellReservation::Release() {
    if (!m_bHeld) return;
    m_bHeld = false;
    // A script, an event object, a reset or another character may have
    // written the cell since: only the own mark is freed.
    if (m_pMap && m_pMap->IsMarkOf(m_nX, m_nY, this)) m_pMap->SetCellAttribute(m_nX, m_nY, m_nUnder);
}
