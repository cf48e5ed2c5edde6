/*
 * Holds a map's cells and derives from them the attributes that decide where characters may walk.
 * A load parses its files into temporaries, copies the cells with the map size, then the tile
 * attributes, and last computes one attribute per cell. Occupied marks live beside the attributes
 * in m_CellMarks, and the methods here that rewrite a cell's attribute keep both in step. The tile
 * pages are global, so releasing them through one map affects every map.
 */
#include "world/map/TileMap.h"

#include <cstring>
#include <memory>

#include "platform/DataFiles.h"
#include "world/map/GameState.h"

// Width and height are still 0, so CellAttribute answers a wall everywhere until cells are
// applied.
KtTileMap::KtTileMap() {
    std::fill(&m_aCells[0][0], &m_aCells[0][0] + kMapSide * kMapSide, kEmptyCell);
    std::memset(m_aTileAttr, 0, sizeof m_aTileAttr);
    ClearCellAttributes();
}

KtTileMap::~KtTileMap() = default;

void KtTileMap::SetCellAttribute(int x, int y, uint8_t value) {
    if (x < 0 || y < 0 || x >= kMapSide || y >= kMapSide) return;
    m_aCellAttr[y][x] = value;
    // Dropping the mark stops an earlier holder from taking the new value for its own.
    m_CellMarks.erase(y * kMapSide + x);
}

void KtTileMap::ClearCellAttributes() {
    std::memset(m_aCellAttr, 0, sizeof m_aCellAttr);
    m_CellMarks.clear();
}

void KtTileMap::MarkOccupied(int x, int y, const void* holder) {
    if (x < 0 || y < 0 || x >= kMapSide || y >= kMapSide) return;
    m_aCellAttr[y][x] = kCellOccupied;
    m_CellMarks[y * kMapSide + x] = holder;
}

bool KtTileMap::IsMarkOf(int x, int y, const void* holder) const {
    const auto mark = m_CellMarks.find(y * kMapSide + x);
    // An x outside the row can form another cell's key (x = -1, y = 1 gives the last cell of row
    // 0); CellAttribute checks the real coordinates.
    return mark != m_CellMarks.end() && mark->second == holder && CellAttribute(x, y) == kCellOccupied;
}

void KtTileMap::Release() {
    // The surfaces belong to the display, which frees them when it closes;
    // the map forgets them.
    for (auto& page : g_apTilePages) page = nullptr;
    // Without this reset, LoadTileSet would take the old set for loaded and leave new pages
    // unfilled.
    g_nLoadedTileSet = -1;
}

namespace {

int ReadMapFile(std::string_view path, MapFileData& out) {
    platform::MappedFile file;
    if (!file.Open(path)) return 0;
    return ParseMapFile(file.Bytes(), out);
}

}  // namespace

void KtTileMap::ApplyCells(const MapFileData& file) {
    m_nWidth = file.width;
    m_nHeight = file.height;
    std::memcpy(m_aCells, file.cells, sizeof m_aCells);
}

int KtTileMap::ReadCells(std::string_view path) {
    auto file = std::make_unique<MapFileData>();
    if (!ReadMapFile(path, *file)) return 0;
    ApplyCells(*file);
    return 1;
}

int KtTileMap::LoadCellsAndAttributes(std::string_view mapPath, std::string_view tilePath) {
    auto file = std::make_unique<MapFileData>();
    if (!ReadMapFile(mapPath, *file)) return 0;
    platform::MappedFile tiles;
    uint8_t attributes[kTileCount];
    if (!tiles.Open(tilePath) || !ParseTileAttributes(tiles.Bytes(), attributes)) return 0;
    // Cells go first, because computing the attributes reads them and the new width and height.
    ApplyCells(*file);
    ApplyTileAttributes(attributes);
    return 1;
}

void KtTileMap::ApplyTileAttributes(const uint8_t (&attributes)[kTileCount]) {
    static_assert(sizeof m_aTileAttr == sizeof attributes);
    std::memcpy(m_aTileAttr, attributes, sizeof m_aTileAttr);
    ComputeCellAttributes();
}

void KtTileMap::ComputeCellAttributes() {
    m_CellMarks.clear();
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x) {
            const int ground = GroundOf(m_aCells[y][x]);
            const int overlay = OverlayOf(m_aCells[y][x]);
            uint8_t attribute = ground == kNoTile ? 0 : m_aTileAttr[ground];
            // The ground's attribute wins when it is not 0; the overlay counts only over ground
            // that is missing or has attribute 0. Lower overlays are numbered from
            // kLowerOverlayBase, which is taken off to index the same table.
            if (attribute == 0 && overlay != kNoTile)
                attribute = m_aTileAttr[overlay >= kLowerOverlayBase ? overlay - kLowerOverlayBase : overlay];
            m_aCellAttr[y][x] = attribute;
        }
}
