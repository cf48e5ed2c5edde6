#pragma once
// The cell grid of a map with its tile and cell attributes, its loaders and
// the 14x14-tile view drawn through a ring buffer that scrolls a tile at a time.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "platform/Surface.h"
#include "world/map/CellGrid.h"
#include "world/map/MapFile.h"

// The 27 tile pages (640x160, colour key 0) of the loaded tile set.
extern platform::Surface* g_apTilePages[kTilePageCount];
// The number of the tile set whose pages are loaded; -1 for none.
extern int32_t g_nLoadedTileSet;


constexpr int kViewTiles = 14;
constexpr int kRingSize = kViewTiles * 32;  // 448
constexpr int kViewScreenX = 16, kViewScreenY = 16;

static_assert(kMapSide == kMapCells);

class KtTileMap {
public:
    KtTileMap();
    KtTileMap(const KtTileMap&) = delete;
    KtTileMap& operator=(const KtTileMap&) = delete;
    virtual ~KtTileMap();

    // Full redraw of the ring at the current view.
    virtual void DrawView();
    virtual void ScrollAndPresent();
    virtual void DrawUpperLayer();
    // Releases the 27 tile pages and the work surface.
    virtual void Release();
    virtual void DeleteObjects() {}

    // 1 when the map file was read whole; 0 when missing or refused.
    int ReadCells(std::string_view path);
    // ReadCells and the tile attributes, then the cell attributes; nothing is
    // applied unless both files are whole.
    int LoadCellsAndAttributes(std::string_view mapPath, std::string_view tilePath);
    // Fills the tile pages unless that set is loaded already.
    static int LoadTileSet(std::string_view path, int number, int convert);
    static void ConvertPageTo555(platform::Surface& page);

    // Applies a parsed map file and tile attributes (the loaders' last step).
    void ApplyCells(const MapFileData& file);
    // Takes a tile set's attribute bytes and computes the cell attributes.
    void ApplyTileAttributes(const uint8_t (&attributes)[kTileCount]);
    void ComputeCellAttributes();

    void Scroll(int dx, int dy);
    int IsInside(int x, int y) const { return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight; }
    // A cell outside the map answers as a wall: never walkable, and no other cell is read for it.
    uint8_t CellAttribute(int x, int y) const { return IsInside(x, y) ? m_aCellAttr[y][x] : uint8_t(kCellWall); }
    void SetCellAttribute(int x, int y, uint8_t value);
    // Every cell walkable, with no marks.
    void ClearCellAttributes();
    // Marks a cell occupied for a holder (the address of whatever holds it).
    // The map remembers the holder until the cell is written again, so that
    // a holder can tell its own mark from one written over it.
    void MarkOccupied(int x, int y, const void* holder);
    // The cell still bears the mark that holder made.
    bool IsMarkOf(int x, int y, const void* holder) const;
    // The walking grid, for the path finder.
    CellGrid Cells() const {
        return CellGrid(std::span<const uint8_t, kMapCellCount>(&m_aCellAttr[0][0], kMapCellCount), m_nWidth,
                        m_nHeight);
    }
    // Inside and attribute 0.
    int IsWalkable(int x, int y) const { return IsInside(x, y) && m_aCellAttr[y][x] == kCellWalkable; }
    // The highest view origin of an axis (0 for a map smaller than the view).
    int MaxViewLeft() const { return m_nWidth > kViewTiles ? m_nWidth - kViewTiles : 0; }
    int MaxViewTop() const { return m_nHeight > kViewTiles ? m_nHeight - kViewTiles : 0; }
    // A view origin held inside the map, and the view put there.
    int ClampViewLeft(int x) const { return std::clamp(x, 0, MaxViewLeft()); }
    int ClampViewTop(int y) const { return std::clamp(y, 0, MaxViewTop()); }
    void SetViewOrigin(int x, int y) {
        m_nViewLeft = ClampViewLeft(x);
        m_nViewTop = ClampViewTop(y);
    }
    // The view follows a tile: the tile 7 tiles from the view's left and top.
    void FollowTile(int tileX, int tileY) { SetViewOrigin(tileX - kViewTiles / 2, tileY - kViewTiles / 2); }

    int16_t m_nStepX = 0, m_nStepY = 0;
    int32_t m_nRingX = 0, m_nRingY = 0;
    uint8_t m_nWidth = 0, m_nHeight = 0;
    int32_t m_nViewLeft = 0, m_nViewTop = 0;
    uint32_t m_aCells[kMapSide][kMapSide];
    uint8_t m_aTileAttr[kTileCount];
    uint8_t m_aCellAttr[kMapSide][kMapSide];

protected:
    // The holders of the occupied marks, by cell (y * kMapSide + x).
    std::unordered_map<int, const void*> m_CellMarks;

    // Ground (opaque) and lower overlay (keyed) of a cell at a ring position;
    // a cell off the map is drawn black.
    void DrawGroundCell(int x, int y, int ringX, int ringY);
};
