#pragma once
// The fixed table of the 48 maps: files, world, kind, world-map marker,
// darkness and tile set.
#include <cstdint>

constexpr int kMapCount = 48;
// Each world's maps are consecutive: the surface 0..25, the underworld 26..47.
constexpr int kFirstUnderworldMap = 26;

constexpr int FirstMapOfWorld(bool surfaceWorld) { return surfaceWorld ? 0 : kFirstUnderworldMap; }
constexpr int MapCountOfWorld(bool surfaceWorld) {
    return surfaceWorld ? kFirstUnderworldMap : kMapCount - kFirstUnderworldMap;
}
constexpr int LastMapOfWorld(bool surfaceWorld) { return FirstMapOfWorld(surfaceWorld) + MapCountOfWorld(surfaceWorld) - 1; }

// The map index of a map number counted from 1 within a world (the numbers
// that scripts and link codes use), -1 outside that world.
constexpr int MapIndexOfNumber(int number, bool surfaceWorld) {
    return number >= 1 && number <= MapCountOfWorld(surfaceWorld) ? FirstMapOfWorld(surfaceWorld) + number - 1 : -1;
}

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
