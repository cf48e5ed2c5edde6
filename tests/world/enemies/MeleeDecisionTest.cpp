// The walking fighters' decision variants, each in a short scripted scene.
#include <gtest/gtest.h>

#include <map>

#include "engine/Shell.h"
#include "tests/world/enemies/EnemyFixtures.h"

namespace {

// Rows of the table by class and AI type.
constexpr int kMeleeAi1 = 0, kMeleeAi2 = 2, kHunterAi3 = 1, kHunterAi5 = 5, kHunterAi4 = 3;

using MeleeDecision = EnemyDecisionTest;

TEST_F(MeleeDecision, AiType1NeverStrikesTwiceWithoutItsPause) {
    KtEnemy* e = m.Add(kMeleeAi1, 5, 5);
    m.AddHero(6, 5);
    // A fixed seed makes the 400 decisions repeatable, so the counts below cannot change from run
    // to run.
    Srand(7);
    std::vector<int> outcomes;
    for (int i = 0; i < 400; ++i) {
        DecideReady(e);
        // An attack sends the enemy back to watching, and its next decision only finds the hero
        // again. That one is skipped so that neighbours in outcomes are true successive choices. A
        // pause also leaves it chasing, but not idle, so it is kept.
        if (e->m_nState == kAiChase && e->m_nAction == kEnemyIdle) continue;  // just found it
        outcomes.push_back(Outcome(e));
        EXPECT_EQ(e->m_nFacing, DIR_EAST);
    }
    std::map<int, int> seen;
    // Each outcome is judged by the one before it, so the first has no check and is not counted.
    for (size_t i = 1; i < outcomes.size(); ++i) {
        ++seen[outcomes[i]];
        // The second attack must be followed by the long pause 112, and the checks below tie each
        // pause to its own attack: 108 to the first, 112 to the second.
        if (outcomes[i - 1] == kEnemySecondAttack) {
            EXPECT_EQ(outcomes[i], 112) << i;
        }
        if (outcomes[i] == 108) {
            EXPECT_EQ(outcomes[i - 1], kEnemyFirstAttack) << i;
        }
        if (outcomes[i] == 112) {
            EXPECT_EQ(outcomes[i - 1], kEnemySecondAttack) << i;
        }
    }
    for (int o : {int(kEnemyFirstAttack), int(kEnemySecondAttack), 108, 112}) EXPECT_GT(seen[o], 0) << o;
    // Reading seen[o] adds a missing key, so the loop above proves that the four outcomes occurred
    // and this size proves that there was no fifth.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(MeleeDecision, AiType1AttackStartByScriptedRolls) {
    KtEnemy* e = m.Add(kMeleeAi1, 5, 5);
    m.AddHero(6, 6);
    // Each draw {n, r} scripts a roll mod n that gives r, in order. After last kind 5, a first
    // roll of 1 pauses, while 0 leads to a second roll that picks the attack: 2 the first, 0 the
    // second. Kinds 1 and 2 go straight to that pick, and kind 6 pauses with no roll.
    const AttackCase cases[] = {
        {5, {{4, 1}}, 108},
        {5, {{4, 0}, {4, 2}}, kEnemyFirstAttack},
        {5, {{4, 0}, {4, 0}}, kEnemySecondAttack},
        {1, {{4, 3}}, kEnemyFirstAttack},
        {2, {{4, 0}}, kEnemySecondAttack},
        {6, {}, 112},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AttackStart(e, c.lastKind, c.draws), c.outcome) << c.lastKind;
        EXPECT_EQ(e->m_bReady, 0);
        // The target tile is the hero's cell even when the outcome is a pause.
        EXPECT_EQ(e->m_nTargetTileX, 6);
        EXPECT_EQ(e->m_nTargetTileY, 6);
        // An attack sends it back to watching; a pause keeps the chase.
        EXPECT_EQ(e->m_nState, c.outcome >= 100 ? kAiChase : kAiWatch);
        // Outcomes below 100 are the attack actions themselves; those from 100 up are pauses,
        // which leave no strike to land.
        if (c.outcome < 100) {
            EXPECT_EQ(e->m_bStrikePending, 1);
            EXPECT_EQ(e->m_nLastAttackKind, c.outcome);
        }
    }
}

TEST_F(MeleeDecision, AiType1ChasesOrBreaksOffAndTurnsAround) {
    KtEnemy* e = Chasing(kMeleeAi1, 5, 5, 9, 5);
    // A roll of 3 in 8 keeps the chase; the 0 scripted for the second enemy breaks it off.
    Srand(SeedGiving({{8, 3}}));
    DecideReady(e);
    EXPECT_EQ(e->m_nAction, kEnemyWalk);
    EXPECT_EQ(e->m_nFacing, DIR_EAST);
    // The step takes the next cell and frees the old one as soon as it is decided, before the walk
    // has run.
    EXPECT_EQ(m.map->CellAttribute(6, 5), kCellOccupied);
    EXPECT_EQ(m.map->CellAttribute(5, 5), kCellWalkable);

    KtEnemy* f = m.Add(kMeleeAi1, 5, 8);
    f->m_nState = kAiChase;
    // Target 0 is the hero that Chasing put on this same map, so the second enemy needs no hero of
    // its own.
    f->m_nTarget = 0;
    f->m_nFacing = DIR_EAST;
    Srand(SeedGiving({{8, 0}}));
    DecideReady(f);
    EXPECT_EQ(f->m_nState, kAiWander);
    // Breaking off turns it right round from east to west and starts no action in that decision.
    EXPECT_EQ(f->m_nFacing, DIR_WEST);
    EXPECT_EQ(f->m_nAction, kEnemyIdle);
}

TEST_F(MeleeDecision, AiType2SeesOnlyInFrontUntilItWanders) {
    KtEnemy* e = m.Add(kMeleeAi2, 5, 5);
    m.AddHero(5, 7);  // behind it
    // The hero stands 2 tiles south, so facing north puts it out of sight while the enemy looks
    // only ahead. The roll of 5 in 8 leaves it watching; the later 0 sends it wandering.
    e->m_nFacing = DIR_NORTH;
    Srand(SeedGiving({{8, 5}}));
    DecideReady(e);
    EXPECT_EQ(e->m_nTarget, -1);
    EXPECT_EQ(e->m_nState, kAiWatch);
    Srand(SeedGiving({{8, 0}}));
    DecideReady(e);
    EXPECT_EQ(e->m_nState, kAiWander);
    // Wandering, half of its looks go all round.
    Srand(SeedGiving({{2, 0}}));
    DecideReady(e);
    EXPECT_EQ(e->m_nState, kAiChase);
    EXPECT_EQ(e->m_nTarget, 0);
    // A hit makes it chase, facing the blow.
    e->m_nState = kAiWasHit;
    // The blow comes from the south-west while the hero is due south, which shows that it turns to
    // the blow and not to the hero.
    e->m_nHitDirection = DIR_SOUTH_WEST;
    DecideReady(e);
    EXPECT_EQ(e->m_nState, kAiChase);
    EXPECT_EQ(e->m_nFacing, DIR_SOUTH_WEST);
}

TEST_F(MeleeDecision, AiType2PausesAfterItsAttacks) {
    KtEnemy* e = m.Add(kMeleeAi2, 5, 5);
    m.AddHero(5, 4);
    // Last kind 6 pauses without a roll. Kind 5 first rolls mod 2: 1 pauses, 0 goes on to the mod
    // 4 roll that picks the attack. Kind 1 starts at that pick, where 0 gives the second attack.
    const AttackCase cases[] = {
        {6, {}, 106},
        {5, {{2, 1}}, 104},
        {5, {{2, 0}, {4, 1}}, kEnemyFirstAttack},
        {1, {{4, 0}}, kEnemySecondAttack},
    };
    for (const auto& c : cases) EXPECT_EQ(AttackStart(e, c.lastKind, c.draws), c.outcome) << c.lastKind;
}

TEST_F(MeleeDecision, ATargetBeyondRangeOrDeadIsLost) {
    const struct {
        int row, range;
    } cases[] = {{kMeleeAi1, 12}, {kMeleeAi2, 6}, {kHunterAi3, 11}, {kHunterAi5, 11}, {kHunterAi4, 12}};
    for (const auto& c : cases) {
        EnemyMap n;
        KtEnemy* e = n.Add(c.row, 1, 5);
        // One tile past the range: with range 12 the hero stands at x = 14, 13 tiles from the
        // enemy at x = 1.
        FakeHero* hero = n.AddHero(1 + c.range + 1, 5);
        e->m_nState = kAiChase;
        e->m_nTarget = 0;
        DecideReady(e);
        EXPECT_EQ(e->m_nState, kAiWatch) << c.row;
        // The hero now stands exactly at the range, so its death alone is the reason for losing
        // it. The chase is set again because the first loss ended it.
        hero->MoveTo(1 + c.range, 5);
        hero->m_bAlive = 0;
        e->m_nState = kAiChase;
        DecideReady(e);
        EXPECT_EQ(e->m_nState, kAiWatch) << c.row;
    }
}

TEST_F(MeleeDecision, HunterStepOrders) {
    // East blocked: the standard order tries south-east first, the mirrored
    // one north-east, the random one as its roll says.
    const struct {
        int row;
        std::initializer_list<std::pair<int, int>> draws;
        int facing;
    } cases[] = {
        {kHunterAi4, {}, DIR_SOUTH_EAST},
        {kHunterAi3, {{4, 1}}, DIR_NORTH_EAST},
        {kHunterAi5, {{2, 0}}, DIR_SOUTH_EAST},
        {kHunterAi5, {{2, 1}}, DIR_NORTH_EAST},
    };
    for (const auto& c : cases) {
        EnemyMap n;
        KtEnemy* e = Chasing(n, c.row, 5, 5, 8, 5);
        // Only the straight way to the hero is walled. Both diagonals stay free, so the facing
        // shows which of them was tried first.
        n.map->SetCellAttribute(6, 5, kCellWall);
        Srand(SeedGiving(c.draws));
        DecideReady(e);
        EXPECT_EQ(e->m_nAction, kEnemyWalk) << c.row;
        EXPECT_EQ(e->m_nFacing, c.facing) << c.row;
    }
}

TEST_F(MeleeDecision, HunterAttacksOnlyWithItsFirstAttack) {
    // The last kind decides whether a roll is made at all. Row kHunterAi3 rolls mod 2 after kind 5
    // and mod 4 after kind 1, where 0 pauses and 2 attacks. The other two rows roll after kind 5
    // but attack without a roll after kinds 1 and 2.
    const struct {
        int row, lastKind;
        std::initializer_list<std::pair<int, int>> draws;
        int outcome;
    } cases[] = {
        {kHunterAi3, 5, {{2, 0}}, kEnemyFirstAttack}, {kHunterAi3, 5, {{2, 1}}, 110},
        {kHunterAi3, 1, {{4, 0}}, 110},              {kHunterAi3, 1, {{4, 2}}, kEnemyFirstAttack},
        {kHunterAi5, 1, {}, kEnemyFirstAttack},      {kHunterAi5, 5, {{2, 1}}, 108},
        {kHunterAi4, 2, {}, kEnemyFirstAttack},      {kHunterAi4, 5, {{2, 1}}, 106},
        {kHunterAi4, 5, {{2, 0}}, kEnemyFirstAttack},
    };
    for (const auto& c : cases) {
        EnemyMap n;
        KtEnemy* e = n.Add(c.row, 5, 5);
        n.AddHero(4, 6);
        EXPECT_EQ(AttackStart(e, c.lastKind, c.draws), c.outcome) << c.row << " " << c.lastKind;
        EXPECT_EQ(e->m_nFacing, DIR_SOUTH_WEST);
    }
}

TEST_F(MeleeDecision, HunterAiType4FleesWhenBadlyHurt) {
    KtEnemy* e = m.Add(kHunterAi4, 5, 5);
    m.AddHero(3, 5);
    // Three tenths of its life, rounded down, is already low enough to flee, whereas the flying
    // enemy fights on at the same share.
    e->m_nLife = e->m_nMaxLife * 3 / 10;
    e->m_nState = kAiWasHit;
    e->m_nHitDirection = DIR_EAST;
    DecideReady(e);
    EXPECT_EQ(e->m_nState, kAiFlee);
    EXPECT_EQ(e->m_nFacing, DIR_EAST);
    // It steps away from the hero west of it, one cell a decision.
    DecideReady(e);
    EXPECT_EQ(e->m_nAction, kEnemyWalk);
    EXPECT_EQ(e->m_nFacing, DIR_EAST);
    EXPECT_EQ(e->m_nState, kAiFlee);
    EXPECT_EQ(m.map->CellAttribute(6, 5), kCellOccupied);
    // Boxed in, it stops fleeing.
    EnemyMap n;
    KtEnemy* f = n.Add(kHunterAi4, 5, 5);
    n.AddHero(3, 5);
    // The walls cover just the three cells on the side away from the hero. North, south and the
    // hero's side stay open, yet it gives up, so a retreat does not try them.
    for (int y : {4, 5, 6}) n.map->SetCellAttribute(6, y, kCellWall);
    f->m_nState = kAiFlee;
    DecideReady(f);
    EXPECT_EQ(f->m_nState, kAiWatch);
    EXPECT_EQ(f->m_nAction, kEnemyIdle);
    // No hero within 8: it stops fleeing too.
    EnemyMap o;
    KtEnemy* g = o.Add(kHunterAi4, 1, 5);
    // Nine tiles away, one more than the 8 within which a hero keeps it fleeing. The target is
    // cleared along with the state.
    o.AddHero(10, 5);
    g->m_nState = kAiFlee;
    DecideReady(g);
    EXPECT_EQ(g->m_nState, kAiWatch);
    EXPECT_EQ(g->m_nTarget, -1);
}

TEST_F(MeleeDecision, HunterAiType4TurnsOnTheWeakerHero) {
    KtEnemy* e = m.Add(kHunterAi4, 5, 5);
    m.AddHero(8, 5, 800);  // the hero that hit it, 3 tiles away
    m.AddHero(5, 7, 200);  // a weaker one 2 tiles away
    // It starts with the stronger hero as its target, so ending on 1 proves a change. Both heroes
    // are within 3 tiles.
    e->m_nTarget = 0;
    e->m_nState = kAiWasHit;
    e->m_nHitDirection = DIR_WEST;
    DecideReady(e);
    EXPECT_EQ(e->m_nState, kAiChase);
    EXPECT_EQ(e->m_nTarget, 1);
    // A startle keeps the target when nobody is within 3.
    EnemyMap n;
    KtEnemy* f = n.Add(kHunterAi4, 5, 5);
    n.AddHero(10, 5);
    f->m_nTarget = 0;
    // The only hero is 5 tiles away, so the search within 3 finds nobody and the old target has to
    // survive it.
    f->m_nState = kAiWasHitNoDamage;
    DecideReady(f);
    EXPECT_EQ(f->m_nState, kAiChase);
    EXPECT_EQ(f->m_nTarget, 0);
}

TEST_F(MeleeDecision, PetrifiedGoesBackToWatchingAndStartsNothing) {
    for (int row : {kMeleeAi1, kMeleeAi2, kHunterAi3, kHunterAi5, kHunterAi4}) {
        EnemyMap n;
        KtEnemy* e = n.Add(row, 5, 5);
        n.AddHero(6, 5);
        // Petrified once, it must stay so through all four decisions below. The hero beside it
        // would otherwise be a target to attack.
        e->Petrify(50);
        for (int state : {kAiWatch, kAiChase, kAiWander, kAiFlee}) {
            e->m_nState = uint8_t(state);
            e->m_nTarget = 0;
            DecideReady(e);
            EXPECT_EQ(e->m_nState, kAiWatch) << row << " " << state;
            EXPECT_EQ(e->m_nAction, kEnemyIdle);
        }
        // Not ready: nothing at all.
        e->m_bPetrified = 0;
        e->m_nState = kAiChase;
        e->m_bReady = 0;
        e->Decide();
        EXPECT_EQ(e->m_nState, kAiChase);
    }
}

}  // namespace
