// The item records of map-state blocks and snapshots and the item records of
// the change stream, on arbitrary bytes; every accepted record makes an item
// the tables can describe.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "world/items/Item.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::ByteReader reader(std::span<const uint8_t>(data, size));
    const int width = reader.U8(), height = reader.U8();
    while (reader.Remaining() >= 2) {
        if (reader.U8() & 1) {
            ItemRecord record;
            if (!ReadItemRecord(reader, record)) break;
            std::unique_ptr<KtItem> item(MakeItem(record, width, height));
            if (item && (item->GetName()[0] == 0 || item->GetPrice() < 0)) __builtin_trap();
        } else {
            ItemChange change;
            if (!ReadItemChange(reader, reader.U16(), change)) continue;
            if (change.nType > kItemChangeTaken || change.nKind > 1) __builtin_trap();
        }
    }
    return 0;
}
