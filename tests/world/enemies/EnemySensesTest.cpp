// What enemies see: the facing rule, the attack rings, reachability and ties.
#include <gtest/gtest.h>

#include "tests/world/enemies/EnemyFixtures.h"

namespace {

// y grows southward, and a zero offset counts as south. The shorter side decides between straight
// and diagonal: 5 to 11 is still diagonal, 5 to 12 is already straight, so the border lies between
// ratios of about 0.417 and 0.455.
TEST(EnemySenses, FacingRule) {
    const struct {
        int dx, dy;
        Direction facing;
    } cases[] = {
        {3, 1, DIR_EAST},        {1, 3, DIR_SOUTH},      {-2, -1, DIR_NORTH_WEST}, {2, -1, DIR_NORTH_EAST},
        {0, -2, DIR_NORTH},      {0, 0, DIR_SOUTH},      {-3, 1, DIR_WEST},        {-2, 1, DIR_SOUTH_WEST},
        {5, 11, DIR_SOUTH_EAST}, {5, 12, DIR_SOUTH}, {-1, -3, DIR_NORTH},
    };
    for (const auto& c : cases) EXPECT_EQ(FacingToward(c.dx, c.dy), c.facing) << c.dx << "," << c.dy;
}

TEST(EnemySenses, AttackRanges) {
    EnemyMap m;
    KtEnemy* caster = m.Add(11, 2, 2);
    KtEnemy* shooter = m.Add(4, 2, 2);
    KtEnemy* melee = m.Add(0, 2, 2);
    // The rings fit squared distances. The caster reaches 64 (8, 0) to 100 (6, 8) but not 58 (7,
    // 3) or 101 (10, 1); the shooter reaches 10 (3, 1) to 58 but not 9 or 64. Melee takes a
    // neighbouring tile or its own.
    const struct {
        KtEnemy* enemy;
        int dx, dy, can;
    } cases[] = {
        {caster, 8, 0, 1},   {caster, 6, 8, 1},    {caster, 7, 7, 1}, {caster, 10, 1, 0}, {caster, 7, 3, 0},
        {shooter, 3, 1, 1},  {shooter, 3, 0, 0},   {shooter, 8, 0, 0}, {shooter, 7, 3, 1},
        {melee, 1, -1, 1},   {melee, 0, 0, 1},     {melee, 2, 0, 0},
    };
    for (const auto& c : cases) {
        // CanAttack turns the enemy when it succeeds, so both values are put back before each
        // case; a refusal must leave the facing as it was.
        c.enemy->m_nFacing = DIR_NORTH;
        c.enemy->m_nTargetTileX = c.enemy->m_nTargetTileY = -1;
        EXPECT_EQ(c.enemy->CanAttack(2 + c.dx, 2 + c.dy), c.can) << c.dx << "," << c.dy;
        if (!c.can) {
            EXPECT_EQ(c.enemy->m_nFacing, DIR_NORTH);
        }
    }
    // Facing by the rule for the rings; the adjacent test also aims the strike.
    caster->CanAttack(2 + 6, 2 + 8);
    EXPECT_EQ(caster->m_nFacing, DIR_SOUTH_EAST);
    EXPECT_EQ(caster->m_nTargetTileX, -1);
    melee->CanAttack(3, 1);
    EXPECT_EQ(melee->m_nFacing, DIR_NORTH_EAST);
    EXPECT_EQ(melee->m_nTargetTileX, 3);
    EXPECT_EQ(melee->m_nTargetTileY, 1);
    // On its own tile a melee enemy turns west, whereas FacingToward gives south for a zero
    // offset, so the adjacent test does not share that rule.
    melee->CanAttack(2, 2);
    EXPECT_EQ(melee->m_nFacing, DIR_WEST);
}

TEST(EnemySenses, ReachabilityWithBlockedDiagonals) {
    EnemyMap m;
    KtEnemy* e = m.Add(0, 5, 5);
    m.map->SetCellAttribute(6, 4, kCellWall);
    m.map->SetCellAttribute(6, 6, kCellObstacle);
    m.AddHero(7, 5);
    // The straight way through (6, 5) is open, so the closed cells on both sides of it do not
    // matter yet.
    EXPECT_EQ(e->FindNearestHero(12), 0);
    m.map->SetCellAttribute(6, 5, kCellWall);
    // Now the three cells on the hero's side are closed, and none of the walking searches looks
    // for a way around them.
    EXPECT_EQ(e->FindNearestHero(12), -1);
    EXPECT_EQ(e->FindWeakestHero(12), -1);
    EXPECT_EQ(e->FindHeroInFront(12), -1);
    // A flyer passes over the obstacle.
    EXPECT_EQ(e->FindNearestHeroFlying(12), 0);
    // A hero next to it, with both cells beside that one blocked, is never found.
    EnemyMap n;
    KtEnemy* f = n.Add(0, 5, 5);
    n.map->SetCellAttribute(6, 4, kCellWall);
    n.map->SetCellAttribute(6, 6, kCellWall);
    n.AddHero(6, 5);
    EXPECT_EQ(f->FindNearestHero(12), -1);
    EXPECT_EQ(f->FindNearestHeroFlying(12), -1);
}

TEST(EnemySenses, SearchesKeepTheLowerSlotOnATie) {
    EnemyMap m;
    KtEnemy* e = m.Add(0, 8, 8);
    m.AddHero(8, 11, 300);  // slot 0, south
    m.AddHero(8, 5, 300);   // slot 1, north
    FakeHero* far = m.AddHero(13, 8, 100);
    // Slots 0 and 1 are both three tiles away with 300 life, so the lower slot wins. Slot 2 is
    // weaker but five tiles off: it is chosen within 12 and ignored within 4, where the tie
    // decides again.
    EXPECT_EQ(e->FindNearestHero(12), 0);
    EXPECT_EQ(e->FindWeakestHero(12), 2);
    EXPECT_EQ(e->FindWeakestHero(4), 0);
    e->m_nFacing = DIR_NORTH;
    EXPECT_EQ(e->FindHeroInFront(12), 1);
    far->m_bAlive = 0;
    EXPECT_EQ(e->FindWeakestHero(12), 0);
    e->m_nTarget = 1;
    // A target exactly at the range is still held, three tiles against 3, and lost at 2. A dead
    // target is lost at whatever range, as slot 2 shows below.
    EXPECT_EQ(e->TargetLost(3), 0);
    EXPECT_EQ(e->TargetLost(2), 1);
    e->m_nTarget = 2;
    EXPECT_EQ(e->TargetLost(12), 1);
}

TEST(EnemySenses, StepOrdersAndTheBoxedInWanderer) {
    EnemyMap m;
    KtEnemy* e = m.Add(0, 5, 5);
    m.map->SetCellAttribute(5, 6, kCellWall);  // south blocked
    // With south blocked, StepToward tries south-west next and StepTowardMirrored south-east, so
    // the two go around the same obstacle on opposite sides.
    EXPECT_EQ(e->StepToward(DIR_SOUTH), 1);
    EXPECT_EQ(e->m_nFacing, DIR_SOUTH_WEST);
    EXPECT_EQ(e->m_Cell.X(), 4);
    // The cells change hands when the step begins, not on arrival, so the goal is already reserved
    // while the enemy walks. The step target is the middle of tile (4, 6) in pixels: 4 * 32 + 16 =
    // 144 and 208.
    EXPECT_EQ(m.map->CellAttribute(5, 5), kCellWalkable);
    EXPECT_EQ(m.map->CellAttribute(4, 6), kCellOccupied);
    EXPECT_EQ(e->m_nAction, kEnemyWalk);
    EXPECT_EQ(e->m_bReady, 0);
    EXPECT_EQ(e->m_nStepTargetX, 4 * 32 + 16);
    EXPECT_EQ(e->m_nStepTargetY, 6 * 32 + 16);

    EnemyMap n;
    KtEnemy* g = n.Add(0, 5, 5);
    n.map->SetCellAttribute(5, 6, kCellWall);
    EXPECT_EQ(g->StepTowardMirrored(DIR_SOUTH), 1);
    EXPECT_EQ(g->m_nFacing, DIR_SOUTH_EAST);

    EnemyMap boxed;
    KtEnemy* w = boxed.Add(0, 5, 5);
    for (int d = 0; d < 8; ++d)
        boxed.map->SetCellAttribute(5 + kDirectionSteps[d].dx, 5 + kDirectionSteps[d].dy, kCellWall);
    // Several seeds, because the wanderer draws which way to turn; with all eight neighbours
    // walled in, the facing must be left alone whatever is drawn.
    for (int seed = 1; seed < 4; ++seed) {
        Srand(uint32_t(seed));
        w->m_nFacing = DIR_WEST;
        EXPECT_EQ(w->WanderTurn(), 0);
        EXPECT_EQ(w->m_nFacing, DIR_WEST);
    }
    EXPECT_EQ(w->StepAway(DIR_EAST, true), 0);
    boxed.map->SetCellAttribute(5, 4, kCellWalkable);  // north opens
    Srand(SeedGiving({{3, 0}}));                       // turns forward: west, north-west, north
    EXPECT_EQ(w->WanderTurn(), 1);
    EXPECT_EQ(w->m_nFacing, DIR_NORTH);
}

}  // namespace
