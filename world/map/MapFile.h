#pragma once
// The map file (.map: cell grid and 200 object placements) and the tile-set
// file (.til: 27 pages of 32x32 tiles and one attribute byte per tile), read
// through bounded readers and checked whole before anything is applied.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

constexpr int kMapSide = 128;
constexpr size_t kMapFileSize = 66738;
constexpr int kPlacementCount = 200;
constexpr int kTileCount = 2700;
constexpr int kTilePageCount = 27;
constexpr int kTilePageWidth = 640, kTilePageHeight = 160;
constexpr size_t kTilePageBytes = 204800;
constexpr size_t kTileAttrOffset = 5529600;
constexpr size_t kTileSetFileSize = 5532300;
constexpr int kLowerOverlayBase = 10000;
constexpr int kNoTile = -1;
constexpr uint32_t kEmptyCell = 0xFFFFFFFFu;  // no ground, no overlay

// Sprite-table capacities the placements' pictures index.
constexpr int kSpritePictures = 70;  // img\sprite.gos: chests, link points, gates
constexpr int kBackPictures = 70;    // img\back.gos: decorations
constexpr int kEventPictures = 70;   // event-object pictures 0..69
constexpr int kEventCount = 200;     // the event index
constexpr int kMaxItemNumber = 254;

enum PlacementKind : uint8_t {
    kPlaceMonster = 2,
    kPlacePassageOrChest = 3,
    kPlaceEventObject = 4,
    kPlaceDecoration = 5,
    kPlaceLinkPoint = 6,
    kPlacePowerGate = 7,
};

struct Placement {
    uint8_t kind, x, y, a, b, c;
};

inline int16_t GroundOf(uint32_t cell) { return int16_t(cell & 0xFFFF); }
inline int16_t OverlayOf(uint32_t cell) { return int16_t(cell >> 16); }
inline bool IsPlacementUsed(const Placement& p) { return p.kind >= kPlaceMonster && p.kind <= kPlacePowerGate; }

// The map index a link-point or gate destination code leads to in a map of
// the given world; -1 when it names no map of that world.
int DestinationMapIndex(int code, bool surfaceWorld);

// A placement the reader did not accept, by its index in the file.
struct RefusedPlacement {
    int index;
    Placement placement;
};

struct MapFileData {
    uint8_t width = 0, height = 0;
    // Cells outside width x height are cleared to kEmptyCell.
    uint32_t cells[kMapSide][kMapSide];
    // A refused placement is emptied here (kind 0) and listed in refused.
    Placement placements[kPlacementCount];
    std::vector<RefusedPlacement> refused;
};

// 1 when the bytes are a whole map file within every bound: size 1..128 on
// both axes, ground and overlay tiles within the tile set. 0 otherwise, with
// out left in no state to use. A used placement that lies off the map or
// whose numbers fall outside their tables is refused alone: the map keeps the
// rest. Link destinations depend on the map's world and are checked where the
// link is made (DestinationMapIndex).
int ParseMapFile(std::span<const uint8_t> bytes, MapFileData& out);

// The attribute bytes of a tile-set file; 0 when the file is short.
int ParseTileAttributes(std::span<const uint8_t> bytes, uint8_t out[kTileCount]);
// Page p's 204800 bytes of a tile-set file (its size already checked).
std::span<const uint8_t> TilePageBytes(std::span<const uint8_t> file, int page);
