// The caster's and the shooter's decisions: the ring they fight from, their
// retreat from heroes that come too close and their fight when cornered.
#include <gtest/gtest.h>

#include "engine/Shell.h"
#include "tests/world/enemies/EnemyFixtures.h"

namespace {

constexpr int kCasterRow = 11, kShooterRow = 4;

using RangedDecision = EnemyDecisionTest;

TEST_F(RangedDecision, CasterInItsRingCastsTheAreaBlowOrPauses) {
    // The two rolls read opposite ways. After last kind 5 it rolls mod 4, where 1 pauses and 0
    // casts; after kinds 1 and 2 it rolls mod 2, where 0 pauses and 1 casts. A cast sends it back
    // to watching, a pause keeps the chase.
    KtEnemy* e = Chasing(kCasterRow, 2, 5, 11, 5);  // 9 tiles east
    const AttackCase cases[] = {
        {5, {{4, 1}}, 112}, {5, {{4, 0}}, kEnemySecondAttack}, {1, {{2, 0}}, 114}, {2, {{2, 1}}, kEnemySecondAttack},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AttackStart(e, c.lastKind, c.draws), c.outcome) << c.lastKind;
        EXPECT_EQ(e->m_nFacing, DIR_EAST);
        EXPECT_EQ(e->m_nState, c.outcome >= 100 ? kAiChase : kAiWatch);
    }
    // Whatever the rolls, never the bolt from the ring.
    Srand(3);
    for (int i = 0; i < 200; ++i) {
        // A cast ends the chase, so it is set again each time; otherwise later decisions would go
        // to finding the hero instead of choosing an attack.
        e->m_nState = kAiChase;
        DecideReady(e);
        EXPECT_NE(e->m_nAction, kEnemyFirstAttack);
    }
}

TEST_F(RangedDecision, CasterBoltsAHeroWithinEightOutsideItsRing) {
    // At 7 tiles the hero is nearer than the ring, and here the bolt is allowed. After last kind 2
    // a roll of 3 in 8 gives the bolt and 0 the area blow; after kind 5 a mod 2 roll chooses
    // between the pause 114 and the bolt.
    KtEnemy* e = Chasing(kCasterRow, 2, 5, 9, 5);  // 7 tiles east
    const AttackCase cases[] = {
        {2, {{8, 3}}, kEnemyFirstAttack},
        {2, {{8, 0}}, kEnemySecondAttack},
        {5, {{2, 0}}, 114},
        {5, {{2, 1}}, kEnemyFirstAttack},
    };
    for (const auto& c : cases) {
        e->m_nState = kAiChase;
        e->m_nLastAttackKind = uint8_t(c.lastKind);
        // Turned away before each case, so that pauses as well as attacks are shown to face the
        // hero.
        e->m_nFacing = DIR_NORTH;
        Srand(SeedGiving(c.draws));
        DecideReady(e);
        EXPECT_EQ(Outcome(e), c.outcome) << c.lastKind;
        EXPECT_EQ(e->m_nFacing, DIR_EAST);
        if (c.outcome == kEnemyFirstAttack) {
            EXPECT_EQ(e->m_nTargetTileX, 9);
            EXPECT_EQ(e->m_nTargetTileY, 5);
            EXPECT_EQ(e->m_bStrikePending, 1);
            EXPECT_EQ(e->m_nLastAttackKind, kEnemyFirstAttack);
        }
    }
}

TEST_F(RangedDecision, CasterWalksTowardAFarTarget) {
    // Twelve tiles is beyond the 9 at which it casts, so it closes in and goes on chasing.
    KtEnemy* e = Chasing(kCasterRow, 2, 5, 14, 5);
    DecideReady(e);
    EXPECT_EQ(e->m_nAction, kEnemyWalk);
    EXPECT_EQ(e->m_nFacing, DIR_EAST);
    EXPECT_EQ(e->m_nState, kAiChase);
}

TEST_F(RangedDecision, CasterRetreatsFromANearHeroAndCastsWhenCornered) {
    KtEnemy* e = Chasing(kCasterRow, 5, 5, 8, 5);  // 3 tiles east
    // The first decision only changes the state; the step away comes with the next one. Its roll
    // of 2 in 8 keeps the retreat going.
    DecideReady(e);
    EXPECT_EQ(e->m_nState, kAiFlee);
    EXPECT_EQ(e->m_nAction, kEnemyIdle);
    Srand(SeedGiving({{8, 2}}));
    DecideReady(e);
    EXPECT_EQ(e->m_nAction, kEnemyWalk);
    EXPECT_EQ(e->m_nFacing, DIR_WEST);
    EXPECT_EQ(e->m_nState, kAiFlee);

    // Walled in on every side but toward the hero: cornered at once, then the bolt.
    EnemyMap n;
    KtEnemy* f = n.Add(kCasterRow, 5, 5);
    n.AddHero(8, 5);
    for (int d = 0; d < kDirectionCount; ++d)
        if (d != DIR_EAST) n.map->SetCellAttribute(5 + kDirectionSteps[d].dx, 5 + kDirectionSteps[d].dy, kCellWall);
    f->m_nState = kAiFlee;
    // One seed serves both decisions. The roll of 1 in 8 does not break off the retreat, so it is
    // the walls that corner it; the bolt comes in the second decision.
    Srand(SeedGiving({{8, 1}, {2, 0}}));
    DecideReady(f);
    EXPECT_EQ(f->m_nState, kAiCornered);
    EXPECT_EQ(f->m_nAction, kEnemyIdle);
    DecideReady(f);
    EXPECT_EQ(f->m_nAction, kEnemyFirstAttack);
    EXPECT_EQ(f->m_nTargetTileX, 8);
    EXPECT_EQ(f->m_nTargetTileY, 5);
    EXPECT_EQ(f->m_nFacing, DIR_EAST);
    EXPECT_EQ(f->m_nState, kAiWatch);
    // A retreat breaks off into the corner fight one time in eight.
    f->m_nState = kAiFlee;
    // All eight neighbours are opened again, so the roll of 0 alone can corner it this time.
    for (int d = 0; d < kDirectionCount; ++d)
        n.map->SetCellAttribute(5 + kDirectionSteps[d].dx, 5 + kDirectionSteps[d].dy, kCellWalkable);
    n.map->SetCellAttribute(8, 5, kCellOccupied);
    Srand(SeedGiving({{8, 0}}));
    DecideReady(f);
    EXPECT_EQ(f->m_nState, kAiCornered);
    EXPECT_EQ(f->m_nAction, kEnemyIdle);
}

TEST_F(RangedDecision, CasterHitByAHeroInFrontTurnsAwayToRetreat) {
    KtEnemy* e = m.Add(kCasterRow, 5, 5);
    m.AddHero(7, 5);
    e->m_nState = kAiWasHit;
    e->m_nHitDirection = DIR_EAST;
    DecideReady(e);
    EXPECT_EQ(e->m_nState, kAiFlee);
    EXPECT_EQ(e->m_nFacing, DIR_WEST);
    // From behind it looks for a target instead.
    e->m_nState = kAiWasHitNoDamage;
    // The blow now comes from the west while the hero is still in the east. It faces the blow and
    // chases, and takes the hero as its target although it looks the other way.
    e->m_nHitDirection = DIR_WEST;
    DecideReady(e);
    EXPECT_EQ(e->m_nState, kAiChase);
    EXPECT_EQ(e->m_nTarget, 0);
    EXPECT_EQ(e->m_nFacing, DIR_WEST);
}

TEST_F(RangedDecision, ShooterShotsAndPausesInItsRing) {
    // The hero is 4 columns east and 1 row south, a squared distance of 16 + 1 = 17, which lies in
    // the ring. The facing is the nearest of the eight directions, so one row off still counts as
    // east.
    KtEnemy* e = Chasing(kShooterRow, 5, 5, 9, 6);
    const AttackCase cases[] = {
        {5, {{4, 2}}, 112}, {5, {{4, 0}}, kEnemyFirstAttack}, {1, {{2, 0}}, 110}, {2, {{2, 1}}, kEnemyFirstAttack},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AttackStart(e, c.lastKind, c.draws), c.outcome) << c.lastKind;
        EXPECT_EQ(e->m_nFacing, DIR_EAST);
    }
}

TEST_F(RangedDecision, ShooterBacksAwayAndFightsWhenCornered) {
    KtEnemy* e = Chasing(kShooterRow, 5, 5, 8, 5);  // 9: inside its ring's hole
    // As with the caster, the first decision only turns the chase into a retreat and the second
    // takes the step.
    DecideReady(e);
    EXPECT_EQ(e->m_nState, kAiFlee);
    DecideReady(e);
    EXPECT_EQ(e->m_nAction, kEnemyWalk);
    EXPECT_EQ(e->m_nFacing, DIR_WEST);
    EXPECT_EQ(e->m_nState, kAiFlee);

    EnemyMap n;
    KtEnemy* f = n.Add(kShooterRow, 5, 5);
    n.AddHero(7, 5);
    // Walling the three cells away from the hero is enough to corner it, though north, south and
    // the hero's side are free.
    for (int y : {4, 5, 6}) n.map->SetCellAttribute(4, y, kCellWall);
    f->m_nState = kAiFlee;
    DecideReady(f);
    EXPECT_EQ(f->m_nState, kAiCornered);
    const AttackCase cases[] = {
        {5, {{4, 1}}, 110}, {5, {{4, 0}}, kEnemyFirstAttack}, {1, {{2, 0}}, 108}, {1, {{2, 1}}, kEnemyFirstAttack},
    };
    for (const auto& c : cases) {
        // Every outcome here ends in watching, pauses included, unlike in the ring where a pause
        // keeps the chase. The corner state must therefore be set again for each case.
        f->m_nState = kAiCornered;
        f->m_nFacing = DIR_NORTH;
        f->m_nLastAttackKind = uint8_t(c.lastKind);
        // The rolls work as in the ring, but each pause is 2 shorter: 110 instead of 112 after
        // last kind 5, and 108 instead of 110 after kind 1.
        Srand(SeedGiving(c.draws));
        DecideReady(f);
        EXPECT_EQ(Outcome(f), c.outcome) << c.lastKind;
        EXPECT_EQ(f->m_nFacing, DIR_EAST);
        EXPECT_EQ(f->m_nState, kAiWatch);
    }
}

TEST_F(RangedDecision, ShooterHitByAHeroInFrontTurnsAway) {
    KtEnemy* e = m.Add(kShooterRow, 5, 5);
    m.AddHero(5, 3);
    e->m_nState = kAiWasHit;
    // The hero is 2 tiles north, on the side the blow came from, so the retreat turns it south.
    e->m_nHitDirection = DIR_NORTH;
    DecideReady(e);
    EXPECT_EQ(e->m_nState, kAiFlee);
    EXPECT_EQ(e->m_nFacing, DIR_SOUTH);
}

TEST_F(RangedDecision, RangedEnemiesWatchAndWander) {
    // The wander roll is rare, a 0 out of 512 for the caster and out of 256 for the shooter, so it
    // is scripted.
    const struct {
        int row, range, wanderMask;
    } cases[] = {{kCasterRow, 14, 512}, {kShooterRow, 12, 256}};
    for (const auto& c : cases) {
        EnemyMap n;
        KtEnemy* e = n.Add(c.row, 1, 1);
        // One tile too far: the caster at x = 1 with range 14 has the hero at x = 16, 15 tiles
        // away, and wanders. Moved to x = 15, exactly at the range, the hero is found.
        FakeHero* hero = n.AddHero(1 + c.range + 1, 1);
        Srand(SeedGiving({{c.wanderMask, 0}}));
        DecideReady(e);
        EXPECT_EQ(e->m_nState, kAiWander) << c.row;
        hero->MoveTo(1 + c.range, 1);
        DecideReady(e);
        EXPECT_EQ(e->m_nState, kAiChase) << c.row;
        EXPECT_EQ(e->m_nTarget, 0);
    }
}

}  // namespace
