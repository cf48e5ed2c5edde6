// The whole single-player save loader on arbitrary bytes: the file is checked
// against maps of 128x128 tiles in both worlds; an accepted file is applied to
// open maps and to three heroes as the load screen does, then dropped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/SaveFile.h"
#include "world/HeroKinds.h"
#include "world/Map.h"
#include "world/SpellEffects.h"

namespace {

std::vector<std::unique_ptr<KtMap>> OpenMaps() {
    RegisterSpellEffects();
    std::vector<std::unique_ptr<KtMap>> maps;
    for (int i = 0; i < kMapCount; ++i) {
        maps.push_back(std::make_unique<KtMap>(i));
        maps.back()->m_nWidth = kMapSide;
        maps.back()->m_nHeight = kMapSide;
        g_apMaps[i] = maps.back().get();
    }
    return maps;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<std::unique_ptr<KtMap>> maps = OpenMaps();
    static const std::vector<MapBounds> bounds(kMapCount, MapBounds{kMapSide, kMapSide});
    auto save = std::make_unique<StagedSave>();
    std::string reason;
    if (!ParseSingleSave(std::span<const uint8_t>(data, size), bounds, *save, reason)) {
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
    for (const auto& map : maps) map->DeleteObjects();
    return 0;
}
