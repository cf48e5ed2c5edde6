// Received event-object command records over arbitrary payloads: a command
// byte, then its payload; out-of-range maps, tiles, numbers, pictures, types
// and slots are refused without touching anything outside the maps' tables.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/ByteReader.h"
#include "script/EventObject.h"
#include "world/GameState.h"
#include "world/Map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_bSurfaceWorld = 1;
    auto map = std::make_unique<KtMap>(2);
    map->m_nWidth = map->m_nHeight = 20;
    KtMap* saved = g_apMaps[2];
    g_apMaps[2] = map.get();
    platform::ByteReader in({data, size});
    while (in.Remaining() > 0) {
        const int command = in.U8() & 0x0F;
        if (!ApplyEventCommandRecord(command, in)) break;
    }
    g_apMaps[2] = saved;
    return 0;
}
