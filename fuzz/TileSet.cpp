// The tile-set reader in its parts, with a map as the game loads them: a whole
// tile set is larger than a fuzz input, so the input is a map file followed by
// the attribute bytes (short ones padded with zeros), laid into a tile set of
// the right size. The attributes are read back from it, and a map that parses
// gets its cell attributes from them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "world/map/MapFile.h"
#include "world/map/TileMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<uint8_t> tileSet(kTileSetFileSize);
    static auto map = std::make_unique<MapFileData>();
    static auto tiles = std::make_unique<KtTileMap>();
    const size_t mapBytes = std::min(size, kMapFileSize);
    const size_t attributeBytes = std::min(size - mapBytes, size_t(kTileCount));
    std::memset(&tileSet[kTileAttrOffset], 0, kTileCount);
    std::memcpy(&tileSet[kTileAttrOffset], data + mapBytes, attributeBytes);

    uint8_t attributes[kTileCount];
    if (!ParseTileAttributes(tileSet, attributes) || std::memcmp(attributes, &tileSet[kTileAttrOffset], kTileCount))
        __builtin_trap();
    if (ParseTileAttributes(std::span(tileSet).first(kTileSetFileSize - 1), attributes)) __builtin_trap();
    for (int page = 0; page < kTilePageCount; ++page)
        if (TilePageBytes(tileSet, page).size() != kTilePageBytes) __builtin_trap();

    if (ParseMapFile({data, mapBytes}, *map)) {
        tiles->ApplyCells(*map);
        tiles->ApplyTileAttributes(attributes);
        unsigned walkable = 0;
        for (int y = 0; y < map->height; ++y)
            for (int x = 0; x < map->width; ++x) walkable += tiles->IsWalkable(x, y);
        if (walkable > unsigned(map->width) * map->height) __builtin_trap();
    }
    return 0;
}
