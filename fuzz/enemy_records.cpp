// Enemy state records, change records and hit reports on arbitrary bytes;
// every accepted value lies in the ranges the readers promise.
#include <cstddef>
#include <cstdint>

#include "world/enemies/EnemyRecords.h"
#include "world/map/MapInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    platform::ByteReader report(bytes);
    EnemyHitReport hit;
    if (ReadEnemyHitReport(report, hit) && (hit.nMap >= kMapCount || hit.nSlot >= kEnemySlots)) __builtin_trap();
    platform::ByteReader reader(bytes);
    while (reader.Remaining() >= 2) {
        EnemyStateRecord state;
        if (reader.U8() & 1) {
            if (ReadEnemyStateRecord(reader, state) && (state.nLife > kMaxPackedLife || state.nFacing > 7))
                __builtin_trap();
        } else {
            EnemyChangeRecord change;
            if (ReadEnemyChange(reader, reader.U16(), change) && (change.nType > 7 || change.nSlot >= kEnemySlots))
                __builtin_trap();
        }
    }
    return 0;
}
