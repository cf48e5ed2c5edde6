// Every sound an enemy makes and its chance: each plays on the one roll that
// hits and stays silent on the others; hurt, death and the area blow always.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Shell.h"
#include "tests/support/PlayedSounds.h"
#include "tests/world/enemies/EnemyFixtures.h"

namespace {

constexpr int kMeleeRow = 2;    // swing 0, hurt 21, alert 62, step 3, death 4, impact 12
constexpr int kWatcherRow = 0;  // AI type 1, which alerts: 45
constexpr int kCasterRow = 11;

enum class Moment { Step, Swing, Impact, Hurt, Death, Alert, Cast, AreaCast, AreaBlow };
using Draws = std::vector<std::pair<int, int>>;

// Starts the moment and runs the enemy through it; the draws before the
// sound's own roll, if any, keep their sounds silent.
Draws Before(Moment moment) {
    switch (moment) {
    case Moment::Impact: return {{4, 1}, {25, 0}};  // no swing sound; the blow's roll
    case Moment::AreaBlow: return {{2, 1}};         // no area cast sound
    default: return {};
    }
}

void RunThrough(KtEnemy* e, Moment moment) {
    const auto runAction = [e](int action, bool strike) {
        e->SetAction(action);
        e->m_bStrikePending = strike;
        e->m_bReady = 0;  // no decision in between
        for (int i = 0; i < 100 && e->m_nAction == action; ++i) e->Update();
    };
    switch (moment) {
    case Moment::Step:
        ASSERT_EQ(e->TryStep(DIR_EAST), 1);
        e->StartWalk();
        e->Update();
        break;
    case Moment::Swing:
    case Moment::Cast: runAction(kEnemyFirstAttack, false); break;
    case Moment::AreaCast: runAction(kEnemySecondAttack, false); break;
    case Moment::Impact: runAction(kEnemyFirstAttack, true); break;
    case Moment::AreaBlow: runAction(kEnemySecondAttack, true); break;
    case Moment::Hurt: runAction(kEnemyHurt, false); break;
    case Moment::Death:
        e->SetAction(kEnemyDying);
        e->Update();
        break;
    case Moment::Alert:
        e->m_nState = kAiWatch;
        e->SetAction(kEnemyIdle);
        e->m_bReady = 1;
        e->Decide();
        ASSERT_EQ(e->m_nState, kAiChase);
        break;
    }
}

TEST(EnemySounds, EachSoundPlaysWithItsChance) {
    const struct {
        const char* what;
        int row;
        Moment moment;
        int sound;
        int odds;  // one in `odds`; 1 always
    } cases[] = {
        {"step", kMeleeRow, Moment::Step, 3, 512},
        {"swing", kMeleeRow, Moment::Swing, 0, 4},
        {"impact", kMeleeRow, Moment::Impact, 12, 2},
        {"hurt", kMeleeRow, Moment::Hurt, 21, 1},
        {"death", kMeleeRow, Moment::Death, 4, 1},
        {"alert", kWatcherRow, Moment::Alert, 45, 4},
        {"cast", kCasterRow, Moment::Cast, 56, 4},
        {"area cast", kCasterRow, Moment::AreaCast, 16, 2},
        {"area blow", kCasterRow, Moment::AreaBlow, 145, 1},
    };
    g_bMultiPlay = 0;
    for (int set : {kWatcherRow, kMeleeRow, kCasterRow}) InstallEnemySets(set, set, 30, 4, 0);
    PlayedSounds sounds({0, 3, 4, 12, 16, 21, 45, 56, 145});
    for (const auto& c : cases) {
        // The hitting roll, the one beside it, half way and the last.
        const std::set<int> rolls = c.odds == 1 ? std::set<int>{0} : std::set<int>{0, 1, c.odds / 2, c.odds - 1};
        for (int roll : rolls) {
            EnemyMap m;
            KtEnemy* e = m.Add(c.row, 5, 5);
            if (c.moment == Moment::Alert) m.AddHero(7, 5);  // no hero for the blows to strike
            e->m_nTargetTileX = 6;
            e->m_nTargetTileY = 5;
            g_SoundListener = {m.map->m_nMapIndex, 0, 0};
            Draws draws = Before(c.moment);
            if (c.odds > 1) draws.emplace_back(c.odds, roll);
            Srand(SeedGiving(draws));
            sounds.Played();
            RunThrough(e, c.moment);
            EXPECT_EQ(sounds.Played(), roll == 0 ? std::vector<int>{c.sound} : std::vector<int>{})
                << c.what << " roll " << roll;
        }
    }
    g_SoundListener = {};
}

}  // namespace
