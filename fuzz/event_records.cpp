// Received event-object command records over arbitrary payloads: a command
// byte, then its payload; out-of-range maps, tiles, numbers, pictures, types
// and slots are refused without touching anything outside the maps' tables.
// The map is built once and emptied after each input.
#include <cstddef>
#include <cstdint>

#include "fuzz/OpenMaps.h"
#include "platform/ByteReader.h"
#include "script/EventObject.h"
#include "world/map/GameState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static OpenMaps maps(20, {2});
    g_bSurfaceWorld = 1;
    platform::ByteReader in({data, size});
    while (in.Remaining() > 0) {
        const int command = in.U8() & 0x0F;
        if (!ApplyEventCommandRecord(command, in)) break;
    }
    maps.Empty();
    return 0;
}
