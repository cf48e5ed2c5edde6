// The save block of map states on arbitrary bytes against open maps of the
// surface world; an accepted block is applied.
#include <cstddef>
#include <cstdint>

#include "fuzz/OpenMaps.h"
#include "world/level/MapState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static OpenMaps maps(40);
    platform::ByteReader reader(std::span<const uint8_t>(data, size));
    MapStates states;
    if (ParseMapStateBlock(reader, true, states)) {
        ApplyMapStates(true, states);
        maps.Empty();
    }
    return 0;
}
