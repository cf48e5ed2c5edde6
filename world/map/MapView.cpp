// The map view: ground and lower overlays live in a 448x448 ring inside the
// work surface, so a one-tile scroll redraws one column or row and the frame
// is presented with at most four copies.
#include "world/map/TileMap.h"

#include "engine/Display.h"
#include "world/map/MapBase.h"

namespace {

// A page holds 100 tiles, 20 across and 5 down. Tile 147 is column 7, row 2 of page 1, so its
// rectangle starts at (224, 64).
platform::Rect TileRect(int tile) {
    const int x = (tile % 20) * 32, y = ((tile % 100) / 20) * 32;
    return {x, y, x + 32, y + 32};
}

// A tile number out of range or a page that is null leaves the destination untouched.
void CopyTile(platform::Surface& to, int x, int y, int tile, bool keyed) {
    if (tile < 0 || tile >= kTileCount) return;
    const platform::Surface* page = g_apTilePages[tile / 100];
    if (page) to.CopyFrom(x, y, *page, TileRect(tile), keyed);
}

int Wrap(int v) { return ((v % kRingSize) + kRingSize) % kRingSize; }
int Back(int origin) { return origin == 0 ? kRingSize - 32 : origin - 32; }
int Forward(int origin) { return origin == kRingSize - 32 ? 0 : origin + 32; }

}  // namespace

void KtTileMap::DrawGroundCell(int x, int y, int ringX, int ringY) {
    if (!g_lpViewBuffer) return;
    if (!IsInside(x, y)) {
        // Blanks cells beyond the map, since the slot still holds pixels of whatever cell used it
        // before.
        g_lpViewBuffer->Fill({ringX, ringY, ringX + 32, ringY + 32}, 0);
        return;
    }
    const uint32_t cell = m_aCells[y][x];
    const int ground = GroundOf(cell), overlay = OverlayOf(cell);
    // The unkeyed ground goes first because it overwrites the whole slot; the keyed overlay then
    // lies on top.
    if (ground != kNoTile) CopyTile(*g_lpViewBuffer, ringX, ringY, ground, false);
    if (overlay >= kLowerOverlayBase) CopyTile(*g_lpViewBuffer, ringX, ringY, overlay - kLowerOverlayBase, true);
}

void KtTileMap::DrawView() {
    // A full redraw starts from an unrotated ring and drops pending steps, which would otherwise
    // shift it again at the next present.
    m_nRingX = m_nRingY = 0;
    m_nStepX = m_nStepY = 0;
    for (int i = 0; i < kViewTiles; ++i)
        for (int j = 0; j < kViewTiles; ++j) DrawGroundCell(m_nViewLeft + j, m_nViewTop + i, 32 * j, 32 * i);
}

void KtTileMap::Scroll(int dx, int dy) {
    auto step = [](int32_t& view, int16_t& pending, int d, int max) {
        // One step per axis waits until ScrollAndPresent draws it; that redraws a single column or
        // row, so a second step would leave a stale one.
        if (pending) return;
        int v = view + d;
        const bool clamped = v < 0 || v > max;
        v = v < 0 ? 0 : (v > max ? max : v);
        view = v;
        if (!clamped && d) pending = int16_t(d);
    };
    step(m_nViewLeft, m_nStepX, dx, MaxViewLeft());
    step(m_nViewTop, m_nStepY, dy, MaxViewTop());
    UpdateSoundListener();
}

void KtTileMap::ScrollAndPresent() {
    // The view has already moved, so the new column needs the ring row origin as it will be after
    // the vertical step. From 0 going down it is 32, and the cell 416 pixels below wraps to 0.
    const int newRingY = m_nStepY < 0 ? Back(m_nRingY) : (m_nStepY > 0 ? Forward(m_nRingY) : m_nRingY);
    if (m_nStepX) {
        const int column = m_nStepX < 0 ? m_nViewLeft : m_nViewLeft + kViewTiles - 1;
        // Going left, the origin steps back first and the new column takes that slot; going right,
        // it overwrites the departing column at the old origin, which then advances.
        if (m_nStepX < 0) m_nRingX = Back(m_nRingX);
        for (int e = 0; e < kViewTiles; ++e) DrawGroundCell(column, m_nViewTop + e, m_nRingX, Wrap(newRingY + 32 * e));
        if (m_nStepX > 0) m_nRingX = Forward(m_nRingX);
    }
    if (m_nStepY) {
        const int row = m_nStepY < 0 ? m_nViewTop : m_nViewTop + kViewTiles - 1;
        if (m_nStepY < 0) m_nRingY = Back(m_nRingY);
        for (int k = 0; k < kViewTiles; ++k) DrawGroundCell(m_nViewLeft + k, row, Wrap(m_nRingX + 32 * k), m_nRingY);
        if (m_nStepY > 0) m_nRingY = Forward(m_nRingY);
    }
    m_nStepX = m_nStepY = 0;

    platform::Surface* back = g_Display.m_lpBackBuffer;
    if (!back || !g_lpViewBuffer) return;
    const int ox = m_nRingX, oy = m_nRingY;
    const int left = kViewScreenX, top = kViewScreenY, right = left + kRingSize, bottom = top + kRingSize;
    // The ring is unrolled from its origin: with ox = 32 and oy = 0, columns 32 to 447 go to the
    // left edge and the first 32 fill the right.
    back->CopyFrom(left, top, *g_lpViewBuffer, {ox, oy, kRingSize, kRingSize});
    if (oy) back->CopyFrom(left, bottom - oy, *g_lpViewBuffer, {ox, 0, kRingSize, oy});
    if (ox) back->CopyFrom(right - ox, top, *g_lpViewBuffer, {0, oy, ox, kRingSize});
    if (ox && oy) back->CopyFrom(right - ox, bottom - oy, *g_lpViewBuffer, {0, 0, ox, oy});
}

// Draws straight onto the back buffer, so it must follow ScrollAndPresent, whose copies would
// cover it.
void KtTileMap::DrawUpperLayer() {
    platform::Surface* back = g_Display.m_lpBackBuffer;
    if (!back) return;
    for (int i = 0; i < kViewTiles; ++i)
        for (int j = 0; j < kViewTiles; ++j) {
            const int x = m_nViewLeft + j, y = m_nViewTop + i;
            if (!IsInside(x, y)) continue;
            const int overlay = OverlayOf(m_aCells[y][x]);
            if (overlay >= 0 && overlay < kLowerOverlayBase)
                CopyTile(*back, kViewScreenX + 32 * j, kViewScreenY + 32 * i, overlay, true);
        }
}
