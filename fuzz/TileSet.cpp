// The tile-set reader (attributes and pages) on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "world/MapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    uint8_t attributes[kTileCount];
    if (!ParseTileAttributes(bytes, attributes)) return 0;
    unsigned sum = 0;
    for (int page = 0; page < kTilePageCount; ++page) {
        const auto p = TilePageBytes(bytes, page);
        if (p.size() != kTilePageBytes) __builtin_trap();
        sum += p[0];
    }
    return int(sum & 0);
}
