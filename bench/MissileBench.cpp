// One step of a map's effect list with 50 missiles in flight among 128 enemies.
#include <benchmark/benchmark.h>

#include <memory>

#include "world/level/Map.h"
#include "world/magic/Missiles.h"
#include "world/magic/SpellObjects.h"

namespace {

struct Target : KtEnemy {
    Target(int x, int y) : KtEnemy(x, y, 0, 1, Placed{}) { m_nLife = m_nMaxLife = 1 << 30; }
    int Update() override { return 1; }
    void Draw() override {}

protected:
    int HurtGroup() const override { return 20; }
};

constexpr int kMissiles = 50, kEnemies = 128, kSide = 64;

// Homing fireballs, spirit balls and arrows, one of each in turn, from the
// map's middle toward enemy i.
KtMapObject* MakeMissile(KtMap& map, int i) {
    const int slot = i % kEnemies;
    const KtEnemy* e = map.KtEnemyList::GetAt(slot);
    const int dx = e->m_nX / 32 > kSide / 2 ? 1 : -1, dy = e->m_nY / 32 > kSide / 2 ? 1 : -1;
    switch (i % 3) {
    case 0: return new KtFireball(kSide / 2, kSide / 2, dx, dy, 500, RefToEnemy(map, slot), {});
    case 1: return new KtSpiritBall(kSide / 2, kSide / 2, dx, 0, 500, RefToEnemy(map, slot), {});
    default: return new KtArrow(0, kSide / 2, kSide / 2, e->m_nX / 32, e->m_nY / 32, 20, 20, {}, 1, 1);
    }
}

void BM_MissilesInFlight(benchmark::State& state) {
    auto map = std::make_unique<KtMap>(0);
    KtMap* saved = g_apMaps[0];
    g_apMaps[0] = map.get();
    map->m_nWidth = map->m_nHeight = kSide;
    for (int i = 0; i < kEnemies; ++i)
        map->AddObject(new Target((i * 37) % kSide * 32 + 16, (i * 53 + 7) % kSide * 32 + 16), kListEnemies);
    int made = 0;
    for (auto _ : state) {
        // Keep 50 missiles in flight (arrows and impacts end and are replaced).
        int flying = 0;
        for (KtMapObject* o = map->m_Effects.Head(); o; o = o->ListNext())
            flying += dynamic_cast<KtMissileTrail*>(o) == nullptr;
        for (; flying < kMissiles; ++flying) map->AddObject(MakeMissile(*map, made++), kListEffects);
        map->m_Effects.UpdateAll();
    }
    state.counters["missiles made"] = made;
    map->DeleteObjects();
    g_apMaps[0] = saved;
}
BENCHMARK(BM_MissilesInFlight);

}  // namespace
