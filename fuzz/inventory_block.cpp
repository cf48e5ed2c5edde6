// The inventory's save block on arbitrary bytes: a block that is accepted is
// applied, written again and read back the same.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/items/Inventory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::ByteReader reader(std::span<const uint8_t>(data, size));
    KtInventory inventory;
    if (!inventory.Load(reader)) return 0;
    std::vector<uint8_t> saved;
    inventory.Save(saved);
    platform::ByteReader again(saved);
    KtInventory copy;
    if (!copy.Load(again)) __builtin_trap();
    std::vector<uint8_t> resaved;
    copy.Save(resaved);
    if (resaved != saved) __builtin_trap();
    return 0;
}
