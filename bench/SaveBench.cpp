// Saving and loading a full single-player game: every saved map with 128
// enemies, 300 items and 255 event objects, three heroes with full bags. The
// file is built in memory (the disk write and its fsync are not timed); the
// load checks it whole into a staged save and applies it to the maps and
// heroes (the world's map and event files are read by the load screen apart).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "script/EventManager.h"
#include "ui/saves/SaveFile.h"
#include "world/enemies/EnemyClasses.h"
#include "world/map/GameState.h"
#include "world/heroes/HeroKinds.h"
#include "world/items/Item.h"
#include "world/level/Map.h"
#include "script/EventObject.h"
#include "world/level/PlacementFactory.h"
#include "world/magic/SpellEffects.h"

namespace {

// Both sides of every map here, and again the bounds handed to the load. The placements in Fill
// stay inside it: the highest column used is 120 and the highest row 112.
constexpr int kSide = 128;

// Owns the maps and heroes, while the globals hold plain pointers to them, so a FullGame must stay
// alive as long as BuildSingleSave or the Apply calls run.
struct FullGame {
    std::vector<std::unique_ptr<KtMap>> maps;
    std::vector<std::unique_ptr<KtHero>> heroes;

    FullGame() {
        RegisterEventScripts();
        // Static because the global maker keeps its address, and each benchmark builds a FullGame
        // of its own.
        static KtScriptedObjectMaker s_EventObjects;  // as the game wires it
        g_EventObjectMaker.Give(&s_EventObjects);
        for (int n = 0; n < kMapCount; ++n) {
            maps.push_back(std::make_unique<KtMap>(n));
            g_apMaps[n] = maps.back().get();
            maps.back()->m_nWidth = maps.back()->m_nHeight = kSide;
        }
        // Only the saved range is filled; the other maps exist at full size but get no objects
        // here.
        for (int n = FirstSavedMap(true); n < FirstSavedMap(true) + SavedMapCount(true); ++n) Fill(*g_apMaps[n]);
        for (int kind = 1; kind <= 3; ++kind) {
            heroes.push_back(std::unique_ptr<KtHero>(MakeHero(kind, 40 * 32 + 16, (30 + kind) * 32 + 16, 1)));
            KtHero& hero = *heroes.back();
            // Whatever PutInBag hands back is deleted at once; deleting null does nothing.
            for (int slot = 0; slot < KtInventory::kBagSlots; ++slot)
                delete hero.PutInBag(new KtStackItem(slot, 0, 0, 5), slot);
            for (int row = 0; row < 40; ++row) hero.AddItem(new KtEquipItem(row, 0, 0, 0));
        }
        g_pHero1 = heroes[0].get();
        g_pHero2 = heroes[1].get();
        g_pHero3 = heroes[2].get();
        g_pCurMap = g_apMaps[14];
        g_bSurfaceWorld = 1;
        g_nGameClock = 123456;
    }
    ~FullGame() {
        // The objects go first, while the maps and the global pointers are still valid. The
        // members are destroyed after this body, heroes before maps.
        for (auto& map : maps) map->DeleteObjects();
        for (KtMap*& map : g_apMaps) map = nullptr;
        g_pHero1 = g_pHero2 = g_pHero3 = nullptr;
        g_pCurMap = nullptr;
    }
    static void Fill(KtMap& map) {
        // A grid of 16 by 8 enemies, eight tiles apart, each at the middle of a 32-pixel tile:
        // slot 17 is column 1, row 1, so both coordinates are 8 * 32 + 16 = 272.
        for (int slot = 0; slot < 128; ++slot)
            map.InsertObject(MakePlacedEnemy((slot % 16) * 8 * 32 + 16, (slot / 16) * 8 * 32 + 16, slot % 40, 10),
                             kListEnemies, slot);
        // Rows of 100 from tile row 100 down: item 250 lands at column 50, row 102.
        for (int i = 0; i < 300; ++i)
            map.AddObject(new KtStackItem(i % 50, (i % 100) * 32, (i / 100 + 100) * 32, 3), kListItems);
        for (int i = 0; i < 255; ++i) {
            const uint8_t record[8] = {uint8_t(i % 200), uint8_t(i % 120), uint8_t(i / 120 + 110), 0, 0, 0, 0, 0};
            if (KtMapObject* object = MakeEventObjectFromRecord(record)) map.AddObject(object, kListEventObjects);
        }
    }
};

void BM_SaveFullGame(benchmark::State& state) {
    FullGame game;
    size_t size = 0;
    for (auto _ : state) {
        std::vector<uint8_t> file = BuildSingleSave();
        size = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_SaveFullGame)->Unit(benchmark::kMillisecond);

void BM_LoadFullGame(benchmark::State& state) {
    FullGame game;
    const std::vector<uint8_t> file = BuildSingleSave();
    const std::vector<MapBounds> bounds(kMapCount, MapBounds{kSide, kSide});
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass starts from maps cleared of the previous pass's objects, and the clearing is
        // kept off the clock.
        for (auto& map : game.maps) map->DeleteObjectsKeepHeroes();
        state.ResumeTiming();
        auto save = std::make_unique<StagedSave>();
        std::string reason;
        if (!ParseSingleSave(file, bounds, *save, reason)) {
            state.SkipWithError(reason.c_str());
            break;
        }
        ApplyMapStates(true, save->states);
        ApplyMapExplored(true, save->explored);
        for (const StagedHero& saved : save->heroes) {
            // Each hero is a local, so building and destroying it is timed too. The qualified
            // calls below run exactly the named base class's version, even if it is virtual.
            KtHero1 hero(saved.record.nTileX * 32 + 16, saved.record.nTileY * 32 + 16, saved.record, 1);
            hero.KtInventory::Apply(saved.inventory);
            platform::ByteReader numbers(saved.numbers);
            hero.KtNumSet::Load(numbers);
        }
    }
    state.counters["bytes"] = double(file.size());
}
BENCHMARK(BM_LoadFullGame)->Unit(benchmark::kMillisecond);

}  // namespace
