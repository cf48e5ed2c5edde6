// Heroes on a map, one game step per iteration: twenty walking back and forth
// (the order layer, routes, cell reservation and the walk action), and a
// crowded battle with its drawn frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Display.h"
#include "engine/Random.h"
#include "engine/Shell.h"
#include "world/characters/MonsterTable.h"
#include "world/enemies/Enemy.h"
#include "world/enemies/EnemySprites.h"
#include "world/heroes/HeroKinds.h"
#include "world/items/Item.h"
#include "world/level/Map.h"
#include "world/magic/MissileSeams.h"
#include "world/magic/Missiles.h"

namespace {

// Ten zeroed frames, matching the frame count of 10 in the animations built below.
GosFrame g_aFrames[10];

void BM_TwentyHeroesWalking(benchmark::State& state) {
    // The sprite table and map slot 0 are globals shared with the rest of the process, so both are
    // saved here and put back at the end.
    GosAnimation saved[kHeroAnimations];
    std::copy(g_aGosHero1, g_aGosHero1 + kHeroAnimations, saved);
    for (auto& a : g_aGosHero1) a = GosAnimation{10, 1, 1, 0, 0, g_aFrames};
    KtMap* savedMap = g_apMaps[0];
    auto map = std::make_unique<KtMap>(0);
    map->m_nWidth = map->m_nHeight = 64;
    g_apMaps[0] = map.get();
    KtHero* heroes[20];
    for (int i = 0; i < 20; ++i) {
        // Ten columns three tiles apart, in rows 2 and 32, each hero at the centre of a 32-pixel
        // tile. Hero 13 gets tile (11, 32), which is pixel (368, 1040).
        heroes[i] = MakeHero(1, (2 + 3 * (i % 10)) * 32 + 16, (2 + 30 * (i / 10)) * 32 + 16, 1);
        heroes[i]->RecalcStats();
        heroes[i]->m_bSelected = 1;
        map->AddHero(heroes[i]);
    }
    int step = 0;
    for (auto _ : state) {
        // The first iteration gives orders too, since step is tested before it grows. Every 400
        // steps each hero is sent along its own column: from above row 32 down to row 60,
        // otherwise up to row 2. At the start the two rows therefore set off in opposite
        // directions.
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

// One play step and one drawn frame of a crowded dark map: 20 heroes (ten
// swords, ten bows) fighting 128 enemies of the monster table, with 50
// missiles in flight (the heroes' arrows, topped up with casters' bolts at
// the heroes). Enemies only take blows here: their own decisions are not
// part of this build.
namespace {

constexpr int kSide = 64, kHeroes = 20, kEnemies = 128, kMissiles = 50;
constexpr int kFrameW = 24, kFrameH = 40;

// One solid frame kFrameW x kFrameH in the sprite row format.
std::vector<uint8_t> SolidRows() {
    std::vector<uint8_t> rows;
    for (int y = 0; y < kFrameH; ++y) {
        // A row is 0 and the width 24, then 24 two-byte pixels of 0x1234 with the low byte first,
        // then 0xFF: 51 bytes, or 2040 for the 40 rows.
        rows.insert(rows.end(), {0, uint8_t(kFrameW)});
        for (int x = 0; x < kFrameW; ++x) rows.insert(rows.end(), {0x34, 0x12});
        rows.push_back(0xFF);
    }
    return rows;
}

// Swaps the hero and enemy sprite tables for one solid animation while it lives, and puts the
// saved contents back in its destructor. The frames point into this object's own rows and the
// global tables point to its frames, so it must stay in place and outlive whatever draws with
// them.
struct BattleSprites {
    std::vector<uint8_t> rows = SolidRows();
    GosFrame frames[8];
    std::vector<GosAnimation> savedHeroes[kHeroKinds * 2];
    std::vector<GosAnimation> savedEnemies;
    BattleSprites() {
        // All eight frames share one pixel buffer, which is complete by now because member
        // initialisers run before the constructor body.
        for (auto& f : frames) f = GosFrame{1, rows.data()};
        const GosAnimation a{8, kFrameW, kFrameH, kFrameW / 2, kFrameH - 4, frames};
        for (int k = 1; k <= kHeroKinds; ++k) {
            auto& traits = HeroKindOf(k);
            // Kinds count from 1, so kind k keeps its sprites in slot 2k-2 and its shadows in slot
            // 2k-1: kind 3 uses slots 4 and 5.
            savedHeroes[2 * k - 2].assign(traits.sprites, traits.sprites + kHeroAnimations);
            savedHeroes[2 * k - 1].assign(traits.shadows, traits.shadows + kHeroAnimations);
            std::fill(traits.sprites, traits.sprites + kHeroAnimations, a);
            std::fill(traits.shadows, traits.shadows + kHeroAnimations, a);
        }
        for (auto& set : g_aEnemySprites) {
            savedEnemies.insert(savedEnemies.end(), set, set + kEnemySetCapacity);
            // The fill stops one short of the capacity, so the last animation of each set keeps
            // its old value, while the saved copy covers the full set.
            std::fill(set, set + kEnemySetCapacity - 1, a);
        }
        for (auto& set : g_aEnemyShadows) {
            savedEnemies.insert(savedEnemies.end(), set, set + kEnemySetCapacity);
            std::fill(set, set + kEnemySetCapacity - 1, a);
        }
    }
    ~BattleSprites() {
        for (int k = 1; k <= kHeroKinds; ++k) {
            std::copy(savedHeroes[2 * k - 2].begin(), savedHeroes[2 * k - 2].end(), HeroKindOf(k).sprites);
            std::copy(savedHeroes[2 * k - 1].begin(), savedHeroes[2 * k - 1].end(), HeroKindOf(k).shadows);
        }
        // The saved enemy sets lie end to end in one vector, sprites first and then shadows. This
        // walk must follow the order in which the constructor appended them, or sets would land in
        // the wrong tables.
        auto from = savedEnemies.begin();
        for (auto& set : g_aEnemySprites) {
            std::copy_n(from, kEnemySetCapacity, set);
            from += kEnemySetCapacity;
        }
        for (auto& set : g_aEnemyShadows) {
            std::copy_n(from, kEnemySetCapacity, set);
            from += kEnemySetCapacity;
        }
    }
};

void BM_CrowdedBattleStepAndFrame(benchmark::State& state) {
    // Declared first and so destroyed last: the sprite tables change back only after the map has
    // gone.
    BattleSprites sprites;
    std::vector<std::unique_ptr<platform::Surface>> pages;
    for (auto& page : g_apTilePages) {
        // The vector owns the surfaces, while the global table holds plain pointers that must be
        // cleared before the vector ends.
        pages.push_back(std::make_unique<platform::Surface>(640, 160, platform::PixelLayout::Rgb565));
        pages.back()->Fill(0x1234);
        page = pages.back().get();
    }
    platform::Surface ring(800, 600, platform::PixelLayout::Rgb565), back(640, 480, platform::PixelLayout::Rgb565);
    g_lpViewBuffer = &ring;
    g_Display.m_lpBackBuffer = &back;
    BuildFogMasks(g_aFogPictureA, g_aFogPictureB);
    g_bMultiPlay = 0;
    // A fixed seed makes each run start from the same random sequence.
    Srand(1);

    KtMap* savedMap = g_apMaps[0];
    auto map = std::make_unique<KtMap>(0);
    g_apMaps[0] = map.get();
    map->m_nWidth = map->m_nHeight = kSide;
    map->m_bDark = 1;
    // The low half of a cell runs through 0 to 19 along the diagonals and the high half is all
    // ones: cell (3, 19) gets 2 in its low half.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) map->m_aCells[y][x] = uint32_t((x + y) % 20) | 0xFFFF0000u;
    // The heroes in two rows in the middle, the enemies in a block around them.
    std::vector<KtHero*> heroes;
    for (int i = 0; i < kHeroes; ++i) {
        // Kinds 1 to 3 take turns, in rows 30 and 34 from column 22 on. Hero 13 is of kind 2 and
        // stands on tile (28, 34).
        KtHero* h = MakeHero(1 + i % 3, (22 + 2 * (i % 10)) * 32 + 16, (30 + 4 * (i / 10)) * 32 + 16, 1);
        // Equip hands back the item it displaced, which is the caller's to delete; deleting null
        // does nothing. The stats are recalculated afterwards so that they take in the new item.
        delete h->Equip(new KtEquipItem(i % 2 ? 36 : 5, 0, 0, 0));
        h->RecalcStats();
        // A life of 536,870,912 keeps the heroes from dying during the run, so the load stays
        // steady; the enemies get the same.
        h->m_nLife = 1 << 29;
        map->AddHero(h);
        heroes.push_back(h);
    }
    for (int i = 0; i < kEnemies; ++i) {
        // Four rows of 32 enemies at y 26, 29, 36 and 39. The extra 4 from the third row on leaves
        // room for the heroes' rows: enemy 70 stands on tile (22, 36).
        const int x = 16 + i % 32, y = 26 + (i / 32) * 3 + (i / 32 >= 2 ? 4 : 0);
        KtEnemy* e = MakePlacedEnemy(x * 32 + 16, y * 32 + 16, i % kMonsterRows, 5);
        e->m_nLife = e->m_nMaxLife = 1 << 29;
        map->AddObject(e, kListEnemies);
    }
    map->m_nViewLeft = 18;
    map->m_nViewTop = 24;
    map->UpdateLight();
    // The full view is drawn once before timing starts, as the loop only scrolls it by one tile at
    // a time.
    map->DrawView();

    int made = 0, step = 0;
    for (auto _ : state) {
        // Everything on the effect list counts toward the 50, not only bolts. The made counter
        // runs on across iterations, so casters and targets rotate: bolt 130 flies from enemy 2 to
        // hero 10.
        int flying = map->m_Effects.Count();
        for (; flying < kMissiles; ++flying, ++made) {
            const KtEnemy* e = map->KtEnemyList::GetAt(made % kEnemies);
            const KtHero* h = heroes[size_t(made % kHeroes)];
            map->AddObject(new KtCasterBolt(e->m_nX / 32, e->m_nY / 32, h->m_nTileX, h->m_nTileY, 30, 20), kListEffects);
        }
        // The play step.
        map->UpdateAll();
        map->UpdateLight();
        // The frame.
        map->BuildDrawList();
        // Scrolls by -1 and +1 in turn, so the view swings between columns 17 and 18 and never
        // reaches the map's edge.
        map->Scroll(step++ % 2 ? 1 : -1, 0);
        map->ScrollAndPresent();
        map->DrawObjects();
        map->DrawUpperLayer();
        map->DrawDarkness();
    }
    // Counted once after the last step and reported, so that the output shows whether the heroes
    // were still fighting.
    int striking = 0;
    for (const KtHero* h : heroes) striking += h->m_nState == kModeChase;
    state.counters["heroes chasing"] = striking;
    state.counters["bolts made"] = made;
    // The map goes while its surfaces still exist. The globals are then cleared because they point
    // to locals of this function.
    map.reset();
    g_apMaps[0] = savedMap;
    g_lpViewBuffer = nullptr;
    g_Display.m_lpBackBuffer = nullptr;
    for (auto& page : g_apTilePages) page = nullptr;
}
BENCHMARK(BM_CrowdedBattleStepAndFrame);

}  // namespace
