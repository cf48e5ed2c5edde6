// The map-file reader on arbitrary bytes, in both worlds.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "world/MapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto out = std::make_unique<MapFileData>();
    const std::span<const uint8_t> bytes(data, size);
    for (bool surface : {true, false})
        if (ParseMapFile(bytes, surface, *out))
            for (const Placement& p : out->placements)
                if (IsPlacementUsed(p) && (p.x >= out->width || p.y >= out->height)) __builtin_trap();
    return 0;
}
