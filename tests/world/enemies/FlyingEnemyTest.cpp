// The flying enemy: its decisions, its flight over tile obstacles, its volley
// size and its fall.
#include <gtest/gtest.h>

#include "engine/Shell.h"
#include "tests/world/enemies/EnemyFixtures.h"

namespace {

constexpr int kFlyerRow = 12;  // sprite set 12, shadow set 0, death type 6

class FlyingEnemy : public EnemyDecisionTest {
protected:
    // The base SetUp has to run first. Both sprite sets are installed before a test adds an enemy,
    // because the flyer needs set 12.
    void SetUp() override {
        EnemyDecisionTest::SetUp();
        InstallEnemySets(12, 0, 25, 7, 0);
        InstallEnemySets(0, 0, 30, 4, 0);
    }
    // Steps the enemy until it stands idle and ready again.
    static void FinishAction(KtEnemy* e) {
        // The cap of 200 updates keeps an action that does not end from hanging the test. Reaching
        // it reports nothing, so the caller's next expectation has to catch it.
        for (int i = 0; i < 200 && !(e->m_bReady && e->m_nAction == kEnemyIdle); ++i) e->Update();
    }
    // The cast is unchecked: it holds only while kFlyerRow makes a KtFlyingEnemy. The enemy joins
    // the fixture's map m; scenes that need a second map repeat the cast on their own EnemyMap.
    KtFlyingEnemy* Flyer(int x, int y, int level = 1) {
        return static_cast<KtFlyingEnemy*>(m.Add(kFlyerRow, x, y, level));
    }
};

TEST_F(FlyingEnemy, CrossesObstaclesAndLeavesThemAsTheyWere) {
    KtFlyingEnemy* f = Flyer(2, 5);
    KtEnemy* walker = m.Add(0, 2, 8);
    // The whole column is blocked, so the flyer in row 5 and the walker in row 8 meet the same
    // barrier. The walker's step is refused and it keeps its own cell.
    for (int y = 0; y < 20; ++y) m.map->SetCellAttribute(3, y, kCellObstacle);
    EXPECT_EQ(walker->TryStep(DIR_EAST), 0);
    EXPECT_EQ(m.map->CellAttribute(2, 8), kCellOccupied);

    ASSERT_EQ(f->TryStep(DIR_EAST), 1);
    f->StartWalk();
    // The occupied mark moves when the walk starts, not when it ends, so no other enemy can claim
    // the cell meanwhile. Under() keeps the obstacle that the mark replaced.
    EXPECT_EQ(m.map->CellAttribute(3, 5), kCellOccupied);
    EXPECT_EQ(m.map->CellAttribute(2, 5), kCellWalkable);
    EXPECT_EQ(f->m_Cell.Under(), kCellObstacle);
    FinishAction(f);
    EXPECT_EQ(f->m_nX, 3 * 32 + 16);
    ASSERT_EQ(f->TryStep(DIR_EAST), 1);
    f->StartWalk();
    FinishAction(f);
    // Leaving the cell writes the remembered obstacle back. Without that, each flight would open a
    // path for walkers.
    EXPECT_EQ(m.map->CellAttribute(3, 5), kCellObstacle);
    EXPECT_EQ(m.map->CellAttribute(4, 5), kCellOccupied);
    EXPECT_EQ(f->m_Cell.Under(), kCellWalkable);
    // Walls and occupied cells stop it.
    m.map->SetCellAttribute(5, 5, kCellWall);
    m.map->SetCellAttribute(5, 4, kCellOccupied);
    EXPECT_EQ(f->TryStep(DIR_EAST), 0);
    EXPECT_EQ(f->TryStep(DIR_NORTH_EAST), 0);
    // From (4, 5) the refused cells are (5, 5) and (5, 4). A refused step must not turn the enemy,
    // so it still faces east after trying north-east.
    EXPECT_EQ(f->m_nFacing, DIR_EAST);
}

TEST_F(FlyingEnemy, ApproachesANearHeroAndShootsAFarOne) {
    KtFlyingEnemy* f = Flyer(5, 5);
    m.AddHero(8, 5);  // 3 tiles: approached
    f->m_nState = kAiChase;
    f->m_nTarget = 0;
    DecideReady(f);
    EXPECT_EQ(f->m_nAction, kEnemyWalk);
    EXPECT_EQ(f->m_nFacing, DIR_EAST);
    // The first walk ends on x = 6, still 2 tiles from the hero, so it walks again. The second
    // ends on x = 7, next to the hero at 8, where it bites.
    FinishAction(f);
    DecideReady(f);
    EXPECT_EQ(f->m_nAction, kEnemyWalk);
    FinishAction(f);
    // Next to it: the bite (no pause at the start).
    Srand(SeedGiving({{2, 1}}));
    DecideReady(f);
    EXPECT_EQ(f->m_nAction, kEnemyFirstAttack);
    EXPECT_EQ(f->m_nTargetTileX, 8);
    EXPECT_EQ(f->m_nState, kAiWatch);

    EnemyMap n;
    auto* g = static_cast<KtFlyingEnemy*>(n.Add(kFlyerRow, 2, 5));
    n.AddHero(8, 5);  // 6 tiles: shot at
    g->m_nState = kAiChase;
    g->m_nTarget = 0;
    // Facing away from the hero at first proves that the shot itself turns the enemy.
    g->m_nFacing = DIR_NORTH;
    DecideReady(g);
    EXPECT_EQ(g->m_nAction, kEnemySecondAttack);
    EXPECT_EQ(g->m_nFacing, DIR_EAST);
    EXPECT_EQ(g->m_nTargetTileX, 8);
    EXPECT_EQ(g->m_nTargetTileY, 5);
    EXPECT_EQ(g->m_bStrikePending, 1);
    // The shot plays the second attack but is recorded as the first, so the recorded kind cannot
    // be read from the action.
    EXPECT_EQ(g->m_nLastAttackKind, kEnemyFirstAttack);
    // After an attack, a pause of 10 half the time.
    g->m_nState = kAiChase;
    // The shot left it watching, so the chase is set again by hand. A draw {2, 0} scripts a roll
    // mod 2 that gives 0, which pauses; the 1 used for the bite does not. The pause keeps the
    // chase.
    Srand(SeedGiving({{2, 0}}));
    DecideReady(g);
    EXPECT_EQ(g->m_nAction, kEnemyWait);
    EXPECT_EQ(g->m_nWaitLength, 10);
    EXPECT_EQ(g->m_nState, kAiChase);
}

TEST_F(FlyingEnemy, FleesBelowThirtyPercent) {
    // The two values sit on either side of the limit: 29 flees, 30 does not. Integer division
    // drops any fraction of the life.
    for (int percent : {29, 30}) {
        EnemyMap n;
        auto* f = static_cast<KtFlyingEnemy*>(n.Add(kFlyerRow, 5, 5));
        n.AddHero(7, 5);
        f->m_nLife = f->m_nMaxLife * percent / 100;
        f->m_nState = kAiWasHit;
        f->m_nHitDirection = DIR_EAST;
        DecideReady(f);
        if (percent == 29) {
            EXPECT_EQ(f->m_nState, kAiFlee);
            // The blow came from the east, where the hero stands. A fleeing enemy turns its back
            // on it, while one that fights on faces it.
            EXPECT_EQ(f->m_nFacing, DIR_WEST);
            Srand(SeedGiving({{8, 1}}));
            DecideReady(f);
            EXPECT_EQ(f->m_nAction, kEnemyWalk);
            EXPECT_EQ(f->m_nFacing, DIR_WEST);
        } else {
            EXPECT_EQ(f->m_nState, kAiChase);
            EXPECT_EQ(f->m_nFacing, DIR_EAST);
        }
    }
}

TEST_F(FlyingEnemy, CorneredItBitesOrFires) {
    KtFlyingEnemy* f = Flyer(5, 5);
    m.AddHero(6, 6);
    f->m_nState = kAiCornered;
    DecideReady(f);
    EXPECT_EQ(f->m_nAction, kEnemyFirstAttack);
    EXPECT_EQ(f->m_nFacing, DIR_SOUTH_EAST);
    EXPECT_EQ(f->m_nState, kAiWatch);

    EnemyMap n;
    auto* g = static_cast<KtFlyingEnemy*>(n.Add(kFlyerRow, 5, 5));
    // Five tiles is too far to bite, so the cornered flyer fires, where the diagonal neighbour
    // above was bitten.
    n.AddHero(5, 10);  // 5 tiles south
    g->m_nState = kAiCornered;
    DecideReady(g);
    EXPECT_EQ(g->m_nAction, kEnemySecondAttack);
    EXPECT_EQ(g->m_nFacing, DIR_SOUTH);
    EXPECT_EQ(g->m_nTargetTileY, 10);
}

TEST_F(FlyingEnemy, VolleySizeByLevel) {
    // The sizes follow level / 8 + 1 in whole numbers, capped at 8: level 20 gives 2 + 1 = 3 and
    // 56 gives 7 + 1 = 8, while 64 would give 9 and is held at 8.
    const struct {
        int level, size;
    } cases[] = {{1, 1}, {7, 1}, {8, 2}, {20, 3}, {56, 8}, {63, 8}, {64, 8}, {200, 8}};
    for (const auto& c : cases) EXPECT_EQ(Flyer(1, 1, c.level)->VolleySize(), c.size) << c.level;
}

TEST_F(FlyingEnemy, FallsFromItsAltitudeAndDropsNoLootAboveAnObstacle) {
    for (uint8_t under : {kCellWalkable, kCellObstacle}) {
        EnemyMap n;
        // The ground is set before the enemy is added, since adding it covers the cell with its
        // occupied mark.
        n.map->SetCellAttribute(5, 5, under);
        auto* f = static_cast<KtFlyingEnemy*>(n.Add(kFlyerRow, 5, 5));
        f->m_nDropCode = 160;  // one goods item
        f->TakeHit(DIR_EAST, 100000, kAttackerBlow);
        std::vector<int> altitudes;
        while (f->m_nAction == kEnemyDying) {
            f->Update();
            altitudes.push_back(f->m_nAltitude);
        }
        // The fall speeds up by 2 an update, with drops of 4, 6, 8 and 10. The next would be 12
        // from a height of 10, so it stops at 0 instead of going below ground.
        EXPECT_EQ(altitudes, (std::vector<int>{38, 34, 28, 20, 10, 0, 0}));
        EXPECT_EQ(f->m_nAction, kEnemyDead);
        EXPECT_EQ(f->m_nFadeStage, 1);
        EXPECT_EQ(f->Altitude(), 0);
        EXPECT_EQ(f->m_nY, 5 * 32 + 16 - kCorpseLift);
        EXPECT_EQ(n.map->CountItems(), under == kCellWalkable ? 1 : 0);
        // The corpse does not hold its cell: the ground gets back the attribute it had before,
        // obstacle or walkable.
        EXPECT_EQ(n.map->CellAttribute(5, 5), under);
    }
}

}  // namespace
