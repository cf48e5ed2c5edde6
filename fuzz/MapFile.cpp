// The map-file reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "world/map/MapFile.h"

// Parses each input into one reused MapFileData and traps if an accepted map has a used placement
// at or beyond its width or height.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto out = std::make_unique<MapFileData>();
    const std::span<const uint8_t> bytes(data, size);
    if (ParseMapFile(bytes, *out))
        for (const Placement& p : out->placements)
            if (IsPlacementUsed(p) && (p.x >= out->width || p.y >= out->height)) __builtin_trap();
    return 0;
}
