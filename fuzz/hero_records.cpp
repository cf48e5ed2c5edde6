// Hero save, short and player records and hero messages on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "world/characters/HeroRecordIo.h"

// Reads the input twice: first as a hero message, then with a fresh reader as save, short and
// player records in sequence. An accepted message or save with a checked field out of range traps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    platform::ByteReader message(bytes);
    HeroActionMessage m;
    if (ReadHeroActionMessage(message, m) && m.nWeaponKind > 2) __builtin_trap();
    platform::ByteReader reader(bytes);
    HeroSaveRecord save;
    HeroShortRecord shortRecord;
    NetPlayerRecord player;
    if (ReadHeroSaveRecord(reader, save) && (save.nLevel < 1 || save.nFacing > 7)) __builtin_trap();
    ReadHeroShortRecord(reader, shortRecord);
    ReadNetPlayerRecord(reader, player);
    return 0;
}
