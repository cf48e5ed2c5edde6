// One game step and one view draw of a crowded map.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Display.h"
#include "world/heroes/PartyHero.h"
#include "world/level/Map.h"

namespace {

// An enemy with almost no work of its own, so the time measured is mainly the map's handling of
// it. It moves one pixel right per step and wraps at the map's width of 1280: from 1279 to 0.
struct Walker : KtEnemy {
    Walker() : KtEnemy(16, 16, 0, 1, Placed{}) {}
    int Update() override {
        m_nX = (m_nX + 1) % (40 * 32);
        return 1;
    }
    void Draw() override {}

protected:
    int HurtGroup() const override { return 20; }
};

struct Spark : KtMapObject {
    int Update() override { return 1; }
    void Draw() override {}
};

// A party hero whose step, drawing, orders and portrait handling do nothing, which leaves only the
// map's own work on heroes to be measured.
struct PartyHero : KtPartyHero {
    PartyHero() : KtPartyHero(0, 0, 1, 1) {}
    int Update() override { return 1; }
    void Draw() override {}
    void EnterMap(int) override {}
    int HasLightBuff() const override { return 0; }
    void SetOrder(int, int, int, int) override {}
    void SetOrderEx(int, int, int, int, int, int) override {}
    void RemovePortrait() override {}
};

// 128 enemies, 3 heroes and 100 effects on a 40x40 dark map.
std::unique_ptr<KtMap> CrowdedMap() {
    auto map = std::make_unique<KtMap>(0);
    map->m_nWidth = map->m_nHeight = 40;
    // The low half of a cell is a number from 0 to 19. The high half is 10100 where x * y divides
    // by 7, which includes all of row 0 and column 0, and 0xFFFF elsewhere: cell (7, 3) has 10100,
    // cell (3, 4) has 0xFFFF.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) map->m_aCells[y][x] = uint32_t((x + y) % 20) | ((x * y) % 7 ? 0xFFFF0000u : (10100u << 16));
    for (int i = 0; i < 128; ++i) {
        auto* e = new Walker;
        // The multipliers scatter the walkers without random numbers, so each run has the same
        // layout: walker 20 starts at (660, 1220).
        e->m_nX = (i * 97) % 1280;
        e->m_nY = (i * 61) % 1280;
        map->AddObject(e, kListEnemies);
    }
    for (int i = 0; i < 3; ++i) {
        auto* h = new PartyHero;
        h->m_nX = 300 + 40 * i;
        h->m_nY = 300;
        map->AddHero(h);
    }
    for (int i = 0; i < 100; ++i) {
        auto* s = new Spark;
        s->m_nY = (i * 37) % 1280;
        map->AddObject(s, kListEffects);
    }
    return map;
}

void BM_UpdateAllCrowded(benchmark::State& state) {
    auto map = CrowdedMap();
    for (auto _ : state) {
        map->UpdateAll();
        map->BuildDrawList();
        // Using the list's head keeps the compiler from dropping the work as unused.
        benchmark::DoNotOptimize(map->DrawListHead());
    }
}
BENCHMARK(BM_UpdateAllCrowded);

void BM_ViewDraw(benchmark::State& state) {
    std::vector<std::unique_ptr<platform::Surface>> pages;
    for (auto& page : g_apTilePages) {
        pages.push_back(std::make_unique<platform::Surface>(640, 160, platform::PixelLayout::Rgb565));
        pages.back()->Fill(0x1234);
        pages.back()->SetColourKey(true);
        page = pages.back().get();
    }
    platform::Surface ring(800, 600, platform::PixelLayout::Rgb565), back(640, 480, platform::PixelLayout::Rgb565);
    g_lpViewBuffer = &ring;
    g_Display.m_lpBackBuffer = &back;
    BuildFogMasks(g_aFogPictureA, g_aFogPictureB);
    auto map = CrowdedMap();
    // Starts away from column 0: at the edge the test in the loop would turn the first step around
    // and scroll off the map.
    map->m_nViewLeft = map->m_nViewTop = 5;
    map->UpdateLight();
    // The direction flips before the scroll whenever the view stands at either end, so it sweeps
    // back and forth over the map.
    int dx = 1;
    for (auto _ : state) {
        // One scroll step, the present, the upper layer and the darkness pass.
        if (map->m_nViewLeft == map->MaxViewLeft() || map->m_nViewLeft == 0) dx = -dx;
        map->Scroll(dx, 0);
        map->ScrollAndPresent();
        map->DrawUpperLayer();
        map->DrawDarkness();
    }
    // These globals point to locals and must not outlast them. The map was declared after the
    // surfaces, so it is destroyed before them.
    g_lpViewBuffer = nullptr;
    g_Display.m_lpBackBuffer = nullptr;
    for (auto& page : g_apTilePages) page = nullptr;
}
BENCHMARK(BM_ViewDraw);

void BM_FullViewRedraw(benchmark::State& state) {
    std::vector<std::unique_ptr<platform::Surface>> pages;
    for (auto& page : g_apTilePages) {
        pages.push_back(std::make_unique<platform::Surface>(640, 160, platform::PixelLayout::Rgb565));
        page = pages.back().get();
    }
    platform::Surface ring(800, 600, platform::PixelLayout::Rgb565);
    g_lpViewBuffer = &ring;
    auto map = CrowdedMap();
    // Redraws the whole view into the ring buffer without presenting it, which is why no back
    // buffer is set here.
    for (auto _ : state) map->DrawView();
    g_lpViewBuffer = nullptr;
    for (auto& page : g_apTilePages) page = nullptr;
}
BENCHMARK(BM_FullViewRedraw);

}  // namespace
