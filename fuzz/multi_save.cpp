// The multiplayer hero file's checked reader on arbitrary bytes; a file it
// accepts must make a hero within the bounds it promises.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ui/saves/MultiSave.h"
#include "world/characters/Characters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = ReadMultiSave(std::span<const uint8_t>(data, size));
    if (!file) return 0;
    const MultiSaveHeaderRecord& h = file->header;
    if (h.nKind < 1 || h.nKind > 3 || h.nLevel < 1 || h.nLevel > kMaxLevel) __builtin_trap();
    if (strnlen(h.szName, sizeof h.szName) > size_t(kMultiSaveNameSize)) __builtin_trap();
    for (const InventorySaveRecord& r : file->inventory.records)
        if (r.nKind == 1 && (r.nSlot < 0 || r.nSlot >= KtInventory::kBagSlots)) __builtin_trap();
    return 0;
}
