// Questions by cell, free-cell searches and laying items down.
#include "engine/Random.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "world/level/Map.h"
#include "world/map/CellGrid.h"

KtLinkPoint* KtMap::FindLinkPointAt(int x, int y) const {
    return static_cast<KtLinkPoint*>(m_LinkPoints.FindVisibleAt(x, y, m_aLight));
}

KtEventObject* KtMap::FindEventObjectAt(int x, int y) const {
    return static_cast<KtEventObject*>(m_EventObjects.FindVisibleAt(x, y, m_aLight));
}

// Types 0 and 1 are the item categories and pass straight to HasItem. Chests and gates ignore
// value, and any type not listed answers 0.
int KtMap::HasObjectAt(int x, int y, int type, int value) const {
    switch (type) {
    case 0:
    case 1: return m_Items.HasItem(x, y, type, value);
    case 2: return m_EventObjects.HasNumberAt(x, y, value);
    case 5: return m_LinkPoints.HasLinkTo(x, y, value);
    case 7: return FindChestAt(x, y) ? 1 : 0;
    case 8: return m_PassagesAndGates.HasActiveGateAt(x, y, m_aLight);
    default: return 0;
    }
}

// Picks a random walkable cell at exactly ring cells from (tx, ty), widening the ring up to 6
// while none is free. Returns the ring used, which may be larger than the one asked for, or -1.
// When (hx, hy) is already the target, that cell and the given ring come straight back.
int KtMap::FindFormationCell(int tx, int ty, int hx, int hy, int ring, int& outX, int& outY) const {
    if (hx == tx && hy == ty) {
        outX = hx;
        outY = hy;
        return ring;
    }
    if (ring < 0 || ring > 6) return -1;
    for (int r = ring; r <= 6; ++r) {
        // Ring r has 8 * r cells, so 48 is enough for the widest. The loops scan the whole square
        // and d keeps its edge: for r = 2, 16 of 25 cells.
        int cells[8 * 6][2];
        int count = 0;
        for (int y = ty - r; y <= ty + r; ++y)
            for (int x = tx - r; x <= tx + r; ++x) {
                const int d = std::max(std::abs(x - tx), std::abs(y - ty));
                if (d != r || !IsWalkable(x, y)) continue;
                cells[count][0] = x;
                cells[count][1] = y;
                ++count;
            }
        if (!count) continue;
        const int pick = r == 0 ? 0 : Rand() % count;
        outX = cells[pick][0];
        outY = cells[pick][1];
        return r;
    }
    return -1;
}

namespace {

// The square spiral of the free-cell searches: from (x, y + 1), legs of 1, 1,
// 2, 2, ... 9, 9 cells, first along y then along x, forwards for odd lengths.
template <class Accept>
bool SpiralFrom(int x, int y, Accept accept) {
    // The first step moves before testing, so the walk begins at (x, y + 2); FreeCellWalk has
    // tried the two cells above it. The last legs end at x + 5 and y + 6, which is why kWalkReach
    // is 6.
    int cx = x, cy = y + 1;
    for (int length = 1; length <= 9; ++length) {
        const int d = (length & 1) ? 1 : -1;
        for (int i = 0; i < length; ++i)
            if (accept(cx, cy += d)) return true;
        for (int i = 0; i < length; ++i)
            if (accept(cx += d, cy)) return true;
    }
    return false;
}

// The walk's cells lie within this many cells of its start.
constexpr int kWalkReach = 6;

// The walk of the free-cell searches: the cell, the cell below, the spiral.
// Every accepted cell lies inside the map, so a start beyond the walk's reach
// of any map finds none; its steps could overflow (a script's WARP takes any
// number), so it is not walked.
template <class Accept>
void FreeCellWalk(int& x, int& y, Accept accept) {
    const auto near = [](int v) { return v >= -kWalkReach && v < kMapCells + kWalkReach; };
    if (!near(x) || !near(y)) {
        x = y = 1;
        return;
    }
    int fx = x, fy = y;
    // Accepted cells go to fx and fy, so x and y stay the fixed start until the walk is over.
    auto take = [&](int cx, int cy) {
        if (!accept(cx, cy)) return false;
        fx = cx;
        fy = cy;
        return true;
    };
    if (take(x, y) || take(x, y + 1) || SpiralFrom(x, y, take)) {
        x = fx;
        y = fy;
        return;
    }
    // The fallback cell (1, 1) is not tested with accept.
    x = y = 1;
}

}  // namespace

void KtMap::FindFreeCell(int& x, int& y) const {
    FreeCellWalk(x, y, [this](int cx, int cy) { return IsWalkable(cx, cy) != 0; });
}

void KtMap::FindItemDropCell(int& x, int& y) const {
    FreeCellWalk(x, y, [this](int cx, int cy) {
        // The walk can leave the map, so this must precede the array access.
        if (!IsInside(cx, cy)) return false;
        const uint8_t a = m_aCellAttr[cy][cx];
        return a != kCellWall && a != kCellObstacle && m_Items.IsFree(cx, cy);
    });
}

void KtMap::FindLinkPointCell(int number, int& outX, int& outY) const {
    for (KtMapObject* o = m_LinkPoints.Head(); o; o = o->ListNext())
        if (static_cast<KtLinkPoint*>(o)->GetId() == number) {
            outX = o->m_nTileX;
            outY = o->m_nTileY;
            // The point's own cell is both the start and the first candidate; the search
            // overwrites it in place.
            FindFreeCell(outX, outY);
            return;
        }
    outX = outY = 1;
}

// The first gate with the number decides. An inactive one gives 0 and leaves the outputs alone,
// while an unknown number gives 1 and cell (1, 1).
int KtMap::FindGateCell(int number, int& outX, int& outY) const {
    for (KtMapObject* o = m_PassagesAndGates.Head(); o; o = o->ListNext()) {
        // The list mixes passages and gates, so the kind is checked before the cast.
        if (o->GetKind() != kKindPowerGate || static_cast<KtPowerGate*>(o)->GetId() != number) continue;
        if (!static_cast<KtPowerGate*>(o)->IsActive()) return 0;
        outX = o->m_nTileX;
        outY = o->m_nTileY;
        FindFreeCell(outX, outY);
        return 1;
    }
    outX = outY = 1;
    return 1;
}

namespace {
// Puts the item on one cell if that cell is inside, free of items and walkable, or occupied when
// the caller allows it. On 0 the item is not deleted here, so DropSearch can offer the same
// pointer to the next cell.
int PutItem(KtMap& map, int x, int y, KtItem* item, bool creatureCellAllowed) {
    if (!map.IsInside(x, y) || !map.m_Items.IsFree(x, y)) return 0;
    const uint8_t a = map.m_aCellAttr[y][x];
    if (a != kCellWalkable && !(creatureCellAllowed && a == kCellOccupied)) return 0;
    // AddObject receives no coordinates, so the tile is set first.
    item->m_nTileX = x;
    item->m_nTileY = y;
    if (!map.AddObject(item, kListItems)) return 0;
    // Marked only after the add succeeded, so a refused cell queues nothing.
    if (g_bMultiPlay) item->MarkChange(0);
    return 1;
}
}  // namespace

int KtMap::TryPutItem(int x, int y, KtItem* item) { return PutItem(*this, x, y, item, false); }

int KtMap::TryPutItemOnFloor(int x, int y, KtItem* item) { return PutItem(*this, x, y, item, true); }

// Tries a random neighbour of (x, y), then spirals with legs of 1, 1, 2, 2 up to 19, 19 cells: at
// most 381 tries. The random start keeps repeated drops from always filling cells in the same
// order.
template <class Accept>
int KtMap::DropSearch(int x, int y, Accept accept) {
    struct Start { int dx, dy; bool firstAlongY; int firstDir, secondDir; };
    static constexpr Start starts[8] = {
        {-1, -1, true, 1, 1}, {0, -1, false, -1, 1}, {1, -1, false, -1, 1}, {1, 0, true, -1, -1},
        {1, 1, true, -1, -1}, {0, 1, false, 1, -1},  {-1, 1, false, 1, -1}, {-1, 0, true, 1, 1},
    };
    // Each row turns the spiral so that it soon crosses the centre: from (-1, -1) it goes to (-1,
    // 0) and then (0, 0).
    const Start& s = starts[Rand() % 8];
    int cx = x + s.dx, cy = y + s.dy;
    if (accept(cx, cy)) return 1;
    for (int i = 1; i <= 19; ++i) {
        const int sign = (i & 1) ? 1 : -1;
        for (int leg = 0; leg < 2; ++leg) {
            const bool alongY = (leg == 0) == s.firstAlongY;
            const int d = sign * (leg == 0 ? s.firstDir : s.secondDir);
            for (int k = 0; k < i; ++k) {
                if (alongY) cy += d;
                else cx += d;
                if (accept(cx, cy)) return 1;
            }
        }
    }
    return 0;
}

// Tries the given cell before the spiral and accepts cells a creature stands on. The sound plays
// even if no cell is found.
int KtMap::DropItemNear(int x, int y, KtItem* item) {
    PlayItemSound(item->GetCategory(), item->GetKind(), item->GetEquipClass());
    if (TryPutItemOnFloor(x, y, item)) return 1;
    return DropSearch(x, y, [&](int cx, int cy) { return TryPutItemOnFloor(cx, cy, item) != 0; });
}

// Silent, skips occupied cells and starts beside (x, y), not on it.
int KtMap::DropItemNearFree(int x, int y, KtItem* item) {
    return DropSearch(x, y, [&](int cx, int cy) { return TryPutItem(cx, cy, item) != 0; });
}
