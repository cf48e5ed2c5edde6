#pragma once
// The fixed table of the 48 maps: files, world, kind, world-map marker,
// darkness and tile set.
#include <cstdint>

constexpr int kMapCount = 48;
constexpr int kFirstUnderworldMap = 26;

struct MapInfo {
    char szMapFile[20];
    char szTileFile[20];
    char szPlaceName[20];  // CP949
    int32_t nWorld;        // 1 surface, 2 underworld
    int32_t nMapKind;      // 0 castle, 1 field, 2 cave, 3 town, 4 underworld field, 5 underworld town
    int32_t bHidden;
    int32_t nMarkerX, nMarkerY;
    int32_t nMarkerIcon;   // 0 plain, 1 town, 2 castle
    int32_t bDark;
    int32_t nTileSet;      // 1..3, "st<n>.til"
};

// The rows (place names in CP949), indexed by map index.
extern const MapInfo (&g_aMapInfo)[kMapCount];

// The place name of a map, null for an index outside 0..47.
const char* GetMapPlaceName(int mapIndex);
