#pragma once
// Sprite sets, seeds, maps and the decision fixture for the enemy tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "engine/Shell.h"
#include "tests/world/level/WorldFakes.h"
#include "world/characters/MonsterTable.h"
#include "world/enemies/EnemyClasses.h"
#include "world/enemies/EnemySprites.h"

// A set's bytes: two unread bytes, then per animation its record (count, w,
// h, hot x, hot y, 19 unread bytes) and frames of solid rows of one colour
// whose display time is given (frame f in colour + f * frameStep); 0xFF
// after the list when asked.
struct AnimTraits {
    int frames, width, height, hotX, hotY, time;
    uint16_t colour = 0x1234;
    uint16_t frameStep = 0;
};
inline std::vector<uint8_t> GosBytes(const std::vector<AnimTraits>& animations, bool endMark = true) {
    std::vector<uint8_t> out = {0, 0};
    for (const AnimTraits& a : animations) {
        const size_t start = out.size();
        out.insert(out.end(), {uint8_t(a.frames), uint8_t(a.width), uint8_t(a.width >> 8), uint8_t(a.height),
                               uint8_t(a.height >> 8), uint8_t(a.hotX), uint8_t(a.hotX >> 8), uint8_t(a.hotY),
                               uint8_t(a.hotY >> 8)});
        out.resize(start + 28, 0);
        for (int f = 0; f < a.frames; ++f) {
            std::vector<uint8_t> rows;
            const uint16_t colour = uint16_t(a.colour + f * a.frameStep);
            for (int y = 0; y < a.height; ++y) {
                rows.insert(rows.end(), {0, uint8_t(a.width)});
                for (int x = 0; x < a.width; ++x) rows.insert(rows.end(), {uint8_t(colour), uint8_t(colour >> 8)});
                rows.push_back(0xFF);
            }
            out.insert(out.end(), {uint8_t(rows.size()), uint8_t(rows.size() >> 8), 0, 0, uint8_t(a.time)});
            out.insert(out.end(), rows.begin(), rows.end());
        }
    }
    if (endMark) out.push_back(0xFF);
    return out;
}

// Installs a sprite set and a shadow set for the tests: every animation of
// `count` with the given frames and time, 4x4 with the hot point at (2, 3).
inline void InstallEnemySets(int spriteSet, int shadowSet, int count, int frames, int time, uint16_t colour = 0x1234) {
    static std::vector<std::vector<uint8_t>> files;
    static GosFrameStore store;
    std::vector<AnimTraits> sprites(size_t(count), AnimTraits{frames, 4, 4, 2, 3, time, colour});
    std::vector<AnimTraits> shadows(size_t(count), AnimTraits{frames, 4, 4, 0, 0, time, 0xFFFF});
    files.push_back(GosBytes(sprites));
    ParseEnemySet(files.back(), g_aEnemySprites[spriteSet], false, store);
    files.push_back(GosBytes(shadows));
    ParseEnemySet(files.back(), g_aEnemyShadows[shadowSet], true, store);
}

// A seed after which the random source's next draws give the values asked
// for, each as (modulus, value) of one draw.
inline uint32_t SeedGiving(const std::vector<std::pair<int, int>>& draws) {
    for (uint32_t seed = 1;; ++seed) {
        Srand(seed);
        bool all = true;
        for (auto [modulus, value] : draws) all = all && Rand() % modulus == value;
        if (all) return seed;
    }
}

// An open map with g_apMaps-free enemies made by the table's class rule.
struct EnemyMap {
    std::unique_ptr<KtMap> map = OpenMap(20, 20);
    KtEnemy* Add(int row, int tileX, int tileY, int level = 1) {
        KtEnemy* e = MakePlacedEnemy(tileX * 32 + 16, tileY * 32 + 16, row, level);
        return map->AddObject(e, kListEnemies) ? e : nullptr;
    }
    FakeHero* AddHero(int tileX, int tileY, int life = 850) {
        auto* hero = new FakeHero(tileX, tileY);
        hero->m_nLife = life;
        map->AddHero(hero);
        map->SetCellAttribute(tileX, tileY, kCellOccupied);
        return hero;
    }
};

// A single-player map for enemy decisions.
class EnemyDecisionTest : public ::testing::Test {
protected:
    void SetUp() override { g_bMultiPlay = 0; }
    // One decision of an enemy that has finished its action.
    static void DecideReady(KtEnemy* e) {
        e->SetAction(kEnemyIdle);
        e->m_bReady = 1;
        e->Decide();
    }
    // The outcome of an attack start: 5 or 6 for an attack, 100 + length for a pause.
    static int Outcome(const KtEnemy* e) {
        return e->m_nAction == kEnemyWait ? 100 + e->m_nWaitLength : e->m_nAction;
    }
    // One attack start: the last act, the rolls' draws and the outcome.
    struct AttackCase {
        int lastKind;
        std::initializer_list<std::pair<int, int>> draws;
        int outcome;
    };
    // The outcome of a chase of hero 0 in reach, after the last act
    // `lastKind`, with the rolls giving `draws`.
    static int AttackStart(KtEnemy* e, int lastKind, const std::vector<std::pair<int, int>>& draws) {
        e->m_nState = kAiChase;
        e->m_nTarget = 0;
        e->m_nLastAttackKind = uint8_t(lastKind);
        Srand(SeedGiving(draws));
        DecideReady(e);
        return Outcome(e);
    }
    // An enemy chasing hero 0 on map `on`.
    static KtEnemy* Chasing(EnemyMap& on, int row, int x, int y, int heroX, int heroY) {
        KtEnemy* e = on.Add(row, x, y);
        on.AddHero(heroX, heroY);
        e->m_nState = kAiChase;
        e->m_nTarget = 0;
        return e;
    }
    KtEnemy* Chasing(int row, int x, int y, int heroX, int heroY) { return Chasing(m, row, x, y, heroX, heroY); }
    EnemyMap m;
};
