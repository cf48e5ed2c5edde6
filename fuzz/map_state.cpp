// The save block of map states on arbitrary bytes against open maps of the
// surface world; an accepted block is applied.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "world/Map.h"
#include "world/MapState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<KtMap> maps[kMapCount];
    for (int i = 0; i < kMapCount; ++i) {
        maps[i] = std::make_unique<KtMap>(i);
        maps[i]->m_nWidth = 40;
        maps[i]->m_nHeight = 40;
        g_apMaps[i] = maps[i].get();
    }
    platform::ByteReader reader(std::span<const uint8_t>(data, size));
    MapStates states;
    if (ParseMapStateBlock(reader, true, states)) ApplyMapStates(true, states);
    for (auto& map : maps) map->DeleteObjects();
    return 0;
}
