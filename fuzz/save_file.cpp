// The whole single-player save loader on arbitrary bytes: the file is checked
// against maps of 128x128 tiles in both worlds; an accepted file is applied to
// open maps and to three heroes as the load screen does, then dropped.
// An input is a save without its explored buffers, which the target puts back
// (zeroed) where the map-state block ends: 1.4 MB that the loader copies without
// reading anything in them, left out so that inputs stay small and fast.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/OpenMaps.h"
#include "platform/ByteReader.h"
#include "ui/saves/SaveFile.h"
#include "world/heroes/HeroKinds.h"
#include "world/level/MapState.h"
#include "world/magic/SpellEffects.h"

namespace {

// The header's world byte, and the map-state block's clock and size after the header.
constexpr size_t kWorldAt = 20, kStateBlockAt = 36, kStateHeaderSize = 8;

std::span<const uint8_t> WithExploredBuffers(const uint8_t* data, size_t size) {
    if (size < kStateBlockAt + kStateHeaderSize) return {data, size};
    platform::ByteReader sizeField(std::span<const uint8_t>(data + kStateBlockAt + 4, 4));
    const size_t blockEnd = std::min(size, kStateBlockAt + kStateHeaderSize + size_t(sizeField.U32()));
    const size_t explored = size_t(SavedMapCount(data[kWorldAt] == 0)) * kExploredSize;
    static std::vector<uint8_t> file;
    file.assign(data, data + blockEnd);
    file.resize(blockEnd + explored, 0);
    file.insert(file.end(), data + blockEnd, data + size);
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static OpenMaps maps(kMapSide);
    static const std::vector<MapBounds> bounds(kMapCount, MapBounds{kMapSide, kMapSide});
    auto save = std::make_unique<StagedSave>();
    std::string reason;
    if (!ParseSingleSave(WithExploredBuffers(data, size), bounds, *save, reason)) {
        if (reason.empty()) __builtin_trap();  // every refusal says why
        return 0;
    }
    const bool surface = save->header.nWorld == 0;
    ApplyMapStates(surface, save->states);
    ApplyMapExplored(surface, save->explored);
    for (int n = 0; n < kSavedHeroes; ++n) {
        const StagedHero& saved = save->heroes[size_t(n)];
        KtHero1 hero(saved.record.nTileX * 32 + 16, saved.record.nTileY * 32 + 16, saved.record, 1);
        hero.KtInventory::Apply(saved.inventory);
        platform::ByteReader numbers(saved.numbers);
        if (!hero.KtNumSet::Load(numbers)) __builtin_trap();
    }
    maps.Empty();
    return 0;
}
