// Twenty heroes walking back and forth across an open map, one game step per
// iteration: the order layer, routes, cell reservation and the walk action.
#include <benchmark/benchmark.h>

#include <memory>

#include "world/HeroKinds.h"
#include "world/Map.h"

namespace {

GosFrame g_aFrames[10];

void BM_TwentyHeroesWalking(benchmark::State& state) {
    GosAnimation saved[kHeroAnimations];
    std::copy(g_aGosHero1, g_aGosHero1 + kHeroAnimations, saved);
    for (auto& a : g_aGosHero1) a = GosAnimation{10, 1, 1, 0, 0, g_aFrames};
    KtMap* savedMap = g_apMaps[0];
    auto map = std::make_unique<KtMap>(0);
    map->m_nWidth = map->m_nHeight = 64;
    g_apMaps[0] = map.get();
    KtHero* heroes[20];
    for (int i = 0; i < 20; ++i) {
        heroes[i] = MakeHero(1, (2 + 3 * (i % 10)) * 32 + 16, (2 + 30 * (i / 10)) * 32 + 16, 1);
        heroes[i]->RecalcStats();
        heroes[i]->m_bSelected = 1;
        map->AddHero(heroes[i]);
    }
    int step = 0;
    for (auto _ : state) {
        if (step++ % 400 == 0)
            for (KtHero* h : heroes) h->SetOrder(1, h->m_nTileX, h->m_nTileY < 32 ? 60 : 2, 0);
        map->KtHeroList::UpdateAll();
    }
    map.reset();
    g_apMaps[0] = savedMap;
    std::copy(saved, saved + kHeroAnimations, g_aGosHero1);
}
BENCHMARK(BM_TwentyHeroesWalking);

}  // namespace
