/*
 * Drives heroes over small maps drawn as text and checks how they walk, get blocked, strike,
 * learn, die, revive and change maps. An order is stored in the hero and taken by a later Update,
 * so the tests give an order, step the hero and then look at its action, mode and position. The
 * map's cell grid is the state shared between characters: a hero marks the cell it is heading for
 * as occupied, and m_Cell remembers which mark is its own. Travel tests also use the global
 * current map, which has to be set before the hero leaves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/support/FakeSeams.h"
#include "tests/world/heroes/HeroFixture.h"
#include "world/items/ItemTables.h"

namespace {

// True when the hero rests on the tile's centre, so walking across it does not count. Tile (4, 2)
// has its centre at pixel (144, 80).
bool Arrived(const KtHero& hero, int x, int y) {
    return hero.m_nX == x * 32 + 16 && hero.m_nY == y * 32 + 16 && hero.m_nAction == kHeroIdle;
}

// --- routes ------------------------------------------------------------------------------

TEST_F(HeroTest, WalksARouteCellByCellReservingEachCell) {
    // The target lies in a pocket closed on three sides and open only from below, so the hero
    // cannot go straight but has to walk round the wall.
    auto& map = TextMap(0, {
                               "..........",
                               "..####....",
                               "..#..#....",
                               "..........",
                           });
    KtHero& hero = PlaceHero(map, 1, 0, 0);
    hero.SetOrder(kOrderMove, 4, 2, 0);
    int lastX = hero.m_Cell.X(), lastY = hero.m_Cell.Y(), cells = 0;
    StepUntil(hero, [&] {
        // Exactly one reserved cell: the one walked to (the one stood on when
        // the step target is the position), moving a neighbour at a time.
        EXPECT_EQ(CountOccupied(map), 1);
        EXPECT_EQ(map.m_aCellAttr[hero.m_Cell.Y()][hero.m_Cell.X()], kCellOccupied);
        // The mark runs ahead of the hero: it belongs to the cell of the step's target, not to the
        // one under its feet.
        EXPECT_EQ(hero.m_Cell.X(), hero.m_nStepTargetX / 32);
        EXPECT_EQ(hero.m_Cell.Y(), hero.m_nStepTargetY / 32);
        const bool moved = hero.m_Cell.X() != lastX || hero.m_Cell.Y() != lastY;
        // The larger of the two differences is 1 for straight and diagonal steps alike, so a
        // skipped cell would show as 2.
        EXPECT_EQ(std::max(std::abs(hero.m_Cell.X() - lastX), std::abs(hero.m_Cell.Y() - lastY)), moved ? 1 : 0);
        cells += moved;
        lastX = hero.m_Cell.X();
        lastY = hero.m_Cell.Y();
        return Arrived(hero, 4, 2);
    });
    EXPECT_TRUE(Arrived(hero, 4, 2));
    // Counts the direction codes in front of the end mark. One reserved cell per code means that
    // no step was repeated or left out.
    EXPECT_EQ(cells, int(std::find(hero.m_aRoute, hero.m_aRoute + kRouteLength, DIR_END_OF_ROUTE) - hero.m_aRoute));
    hero.Update();  // the route's end mark ends the mode
    EXPECT_EQ(hero.m_nState, kModeNone);
}

TEST_F(HeroTest, AnUnselectedHeroIgnoresOrdersAndAWallTargetIsRefused) {
    auto& map = TextMap(0, {
                               ".....",
                               ".###.",
                               ".#.#.",
                               ".###.",
                           });
    KtHero& hero = PlaceHero(map, 1, 0, 0);
    // The order is refused when it is given, so no update is needed before looking at it.
    hero.m_bSelected = 0;
    hero.SetOrder(kOrderMove, 4, 0, 0);
    EXPECT_EQ(hero.m_nOrder, kOrderNone);
    hero.m_bSelected = 1;
    // The target cell itself is open, but walls surround it. The order is accepted and then comes
    // to nothing, since no route leads there.
    hero.SetOrder(kOrderMove, 2, 2, 0);  // walled in
    for (int i = 0; i < 30; ++i) hero.Update();
    EXPECT_TRUE(Arrived(hero, 0, 0));
    EXPECT_EQ(hero.m_nState, kModeNone);
}

TEST_F(HeroTest, ABlockedRouteReplansAroundTheTakenCell) {
    auto& map = TextMap(0, {
                               "#######",
                               "#.....#",
                               "#.###.#",
                               "#.....#",
                               "#######",
                           });
    KtHero& hero = PlaceHero(map, 1, 1, 1);
    hero.SetOrder(kOrderMove, 5, 1, 0);
    // One update lets the hero plan along the top row before the cell on that row is taken;
    // blocking it earlier would make the first plan avoid it.
    hero.Update();
    map.m_aCellAttr[1][3] = kCellOccupied;  // another character steps in
    // Both conditions hold only for a while, so they are collected over the steps instead of being
    // read at the end. Row 3 is the only way round.
    bool wasBlocked = false, wentBelow = false;
    StepUntil(hero, [&] {
        wasBlocked = wasBlocked || hero.m_nAction == kHeroBlocked;
        wentBelow = wentBelow || hero.m_Cell.Y() == 3;
        return Arrived(hero, 5, 1);
    });
    EXPECT_TRUE(Arrived(hero, 5, 1));
    EXPECT_TRUE(wasBlocked);
    EXPECT_TRUE(wentBelow);
}

TEST_F(HeroTest, ABlockedHeroWithoutAPathGivesUpAfter70Runs) {
    auto& map = TextMap(0, {
                               "#######",
                               "#.....#",
                               "#.###.#",
                               "#.....#",
                               "#######",
                           });
    KtHero& hero = PlaceHero(map, 1, 1, 1);
    hero.SetOrder(kOrderMove, 5, 1, 0);
    hero.Update();
    // The grid is indexed by row, then column. With both corridors closed in the middle, no way is
    // left from the hero's side to the target.
    map.m_aCellAttr[1][3] = kCellOccupied;
    map.m_aCellAttr[3][3] = kCellOccupied;
    // The first call brings the hero to the blocked state and the second counts how long it stays
    // there, so the walk is not part of the 70.
    StepUntil(hero, [&] { return hero.m_nAction == kHeroBlocked; });
    const int runs = StepUntil(hero, [&] { return hero.m_nAction != kHeroBlocked; });
    EXPECT_EQ(runs, 70);  // the first run found no path and dropped the retry; 70 more without it
    EXPECT_EQ(hero.m_nAction, kHeroIdle);
    EXPECT_EQ(hero.m_nState, kModeNone);
    // It stops on tile 2, right before the taken cell 3. The second half of the condition accepts
    // the position alone.
    EXPECT_TRUE(Arrived(hero, 2, 1) || hero.m_nX == 2 * 32 + 16);
}

TEST_F(HeroTest, AnOrderWaitsForTheNextCellCentreAndTheLastOneWins) {
    auto& map = OpenTextMap(0, 10, 10);
    KtHero& hero = PlaceHero(map, 1, 2, 2);
    hero.SetOrder(kOrderMove, 6, 2, 0);
    // Two updates take the hero off its centre, so the orders that follow arrive in the middle of
    // a step.
    hero.Update();
    hero.Update();
    ASSERT_EQ(hero.m_nAction, kHeroWalk);
    hero.SetOrder(kOrderMove, 2, 6, 0);
    // There is room for one waiting order, so this one replaces the one before it and (2, 6) is
    // never the goal.
    hero.SetOrder(kOrderMove, 3, 6, 0);
    hero.Update();
    EXPECT_EQ(hero.m_nOrder, kOrderMove);  // still between cells
    StepUntil(hero, [&] { return Arrived(hero, 3, 6); });
    EXPECT_TRUE(Arrived(hero, 3, 6));
}

TEST_F(HeroTest, AnOrderTakenBeforeTheWalkRunsKeepsTheReservationUnderTheHero) {
    SetSprites(8, 2);  // the walk runs two ticks after the step is reserved
    auto& map = OpenTextMap(0, 10, 10);
    KtHero& hero = PlaceHero(map, 1, 2, 2);
    hero.Update();
    hero.SetOrder(kOrderMove, 6, 2, 0);
    hero.Update();
    ASSERT_EQ(hero.m_nAction, kHeroWalk);
    // The state under test: the mark is already on tile 3 while the hero still stands on the
    // centre of tile 2.
    ASSERT_EQ(hero.m_nX, 2 * 32 + 16);
    ASSERT_EQ(map.m_aCellAttr[2][3], kCellOccupied);
    hero.SetOrder(kOrderMove, 2, 2, 0);  // stay: taken at once, the hero still on its centre
    StepUntil(hero, [&] { return hero.m_nOrder == kOrderNone && hero.m_nAction == kHeroIdle; }, 20);
    EXPECT_TRUE(Arrived(hero, 2, 2));
    // The mark has to come back under the hero and the one ahead must be released. Left as it was,
    // the hero's own cell would look free to others and tile 3 would stay shut with nobody on it.
    EXPECT_EQ(map.m_aCellAttr[2][2], kCellOccupied);
    EXPECT_EQ(map.m_aCellAttr[2][3], kCellWalkable);
    EXPECT_EQ(CountOccupied(map), 1);
    // A second hero ordered onto that cell stops next to it.
    KtHero& other = PlaceHero(map, 2, 5, 2);
    other.SetOrder(kOrderMove, 2, 2, 0);
    // The second hero may end blocked or arrive; stopping on either keeps the run short, and the
    // check below tells them apart.
    StepUntil(other, [&] { return other.m_nAction == kHeroBlocked || Arrived(other, 2, 2); }, 400);
    EXPECT_FALSE(Arrived(other, 2, 2));
}

TEST_F(HeroTest, ARevivedHeroHoldsTheCellItSnapsTo) {
    struct Case {
        // Whether somebody has taken the cell the hero was walking away from by the time it
        // revives.
        bool cellLeftTaken;
        int x;  // the cell it comes back on
    };
    for (const Case c : {Case{false, 2}, Case{true, 3}}) {
        SCOPED_TRACE(c.cellLeftTaken);
        auto& map = OpenTextMap(0, 10, 10);
        KtHero& hero = PlaceHero(map, 1, 2, 2);
        hero.SetOrder(kOrderMove, 6, 2, 0);
        StepUntil(hero, [&] { return hero.m_nX > 2 * 32 + 16; });
        // Tile 2 covers pixels 64 to 95 with its centre at 80, so the hero dies past the centre
        // but still inside its old tile.
        ASSERT_LT(hero.m_nX, 3 * 32);  // dies before the middle, its next cell reserved
        hero.m_nLife = 0;
        hero.SetAction(kHeroDying);
        StepUntil(hero, [&] { return hero.m_nAction == kHeroActionDead; });
        // A dead hero keeps the cell it had reserved, so the revival is what has to sort out the
        // marks.
        EXPECT_EQ(map.m_aCellAttr[2][3], kCellOccupied);
        if (c.cellLeftTaken) map.m_aCellAttr[2][2] = kCellOccupied;  // another character stepped in
        hero.m_nOrder = kOrderRevive;
        hero.Update();
        ASSERT_EQ(hero.m_nAction, kHeroIdle);
        EXPECT_EQ(hero.m_nX, c.x * 32 + 16);
        EXPECT_EQ(hero.m_Cell.X(), c.x);
        // Occupied in both cases, by the hero itself or by the other character. With the old cell
        // free, the hero snaps back to 80 and lets go of tile 3; otherwise it goes on to 3 * 32 +
        // 16 = 112 and keeps that mark.
        EXPECT_EQ(map.m_aCellAttr[2][2], kCellOccupied);
        EXPECT_EQ(map.m_aCellAttr[2][3], c.cellLeftTaken ? kCellOccupied : kCellWalkable);
    }
}

TEST_F(HeroTest, ARemoteStepMovesOnlyTheHerosOwnMark) {
    auto& map = TextMap(0, {
                               "......",
                               "..#...",
                               "......",
                           });
    KtHero& hero = PlaceHero(map, 1, 1, 1);
    // A hero that is not local moves by what arrives in m_Received, so it can be sent onto cells
    // this map would not let it enter.
    hero.m_bLocal = 0;
    map.m_aCellAttr[2][1] = kCellOccupied;  // an enemy's cell on this machine
    // Plays one received step to its end. The tile is the one the step starts from and the facing
    // says where it goes: (1, 1) with east leads to (2, 1). The record is cleared first, so
    // nothing is left over from the step before.
    auto step = [&](int x, int y, int facing) {
        hero.m_Received = {};
        hero.m_Received.bPending = 1;
        hero.m_Received.nSubType = 3;
        hero.m_Received.nTileX = x;
        hero.m_Received.nTileY = y;
        hero.m_Received.nFacing = uint8_t(facing);
        hero.Update();
        StepUntil(hero, [&] { return hero.m_nAction != kHeroWalk; }, 200);
    };
    step(1, 1, DIR_EAST);   // onto the wall: the peer's map differs
    step(2, 1, DIR_SOUTH);  // and on
    // The hero has crossed the wall and gone on. If it had marked the wall cell or cleared it on
    // leaving, the wall would now be walkable.
    EXPECT_EQ(map.m_aCellAttr[1][2], kCellWall);
    EXPECT_EQ(map.m_aCellAttr[2][2], kCellOccupied);
    step(2, 2, DIR_WEST);  // onto the enemy's cell
    step(1, 2, DIR_EAST);  // and off again
    // Leaving the enemy's cell must not wipe the enemy's mark, or other characters could walk into
    // it. The final count of two is that mark and the hero's own.
    EXPECT_EQ(map.m_aCellAttr[2][1], kCellOccupied);
    EXPECT_EQ(map.m_aCellAttr[2][2], kCellOccupied);
    EXPECT_EQ(map.m_aCellAttr[1][2], kCellWall);
    EXPECT_EQ(CountOccupied(map), 2);
}

TEST_F(HeroTest, TheRouteIsNeverReadPastItsEnd) {
    auto& map = OpenTextMap(0, 10, 10);
    KtHero& hero = PlaceHero(map, 1, 2, 2);
    // The route is filled to the last place without an end mark, so only a check of the position
    // can stop the reading. The positions tried are one past the last place and one before the
    // first.
    for (auto& code : hero.m_aRoute) code = DIR_EAST;
    hero.m_nRoutePos = kRouteLength;
    EXPECT_EQ(hero.FollowRoute(), kStepDone);
    hero.m_nRoutePos = -1;
    EXPECT_EQ(hero.FollowRoute(), kStepDone);
}

// --- chasing and striking ---------------------------------------------------------------

struct CountingHero : KtHero1 {
    using KtHero1::KtHero1;
    // Calls of the two overridden methods, so the test can tell acting on the target from landing
    // the blow.
    int blows = 0, acts = 0;
    // What ActOnTarget returns as the next action; a test sets it to choose what the hero does
    // once it is there.
    uint8_t answer = kHeroIdle;
    // Stands in for the real blow, which is not called: it counts and clears the pending flag, and
    // no target is touched.
    void LandBlow() override {
        ++blows;
        m_bStrikePending = 0;
    }
    uint8_t ActOnTarget() override {
        ++acts;
        return answer;
    }
};

TEST_F(HeroTest, AGoAndActStrikeLandsItsBlow) {
    auto& map = OpenTextMap(0, 10, 10);
    auto* hero = new CountingHero(2 * 32 + 16, 2 * 32 + 16, 1);
    hero->RecalcStats();
    hero->m_bSelected = 1;
    map.AddHero(hero);
    // Equip hands back the item that was worn before, and the caller has to delete it.
    delete hero->Equip(new KtEquipItem(5, 0, 0, 0));
    hero->answer = kHeroBlowA;  // a chest
    // The chest's cell is made an obstacle, so the hero has to stop beside it and turn east. No
    // chest object is needed, since ActOnTarget gives a fixed answer.
    map.m_aCellAttr[2][5] = kCellObstacle;
    hero->SetOrderEx(kOrderAct, 5, 2, kKindChest, 0, 0);
    StepUntil(*hero, [&] { return hero->blows > 0; }, 300);
    EXPECT_EQ(hero->acts, 1);
    EXPECT_EQ(hero->blows, 1);
    EXPECT_EQ(hero->m_nFacing, DIR_EAST);
}

TEST_F(HeroTest, AnIdleSwordHeroAttacksANearEnemyInSinglePlayOnly) {
    auto& map = OpenTextMap(0, 12, 12);
    // The whole map is explored and lit, so that neither can hide the enemy from the hero.
    map.SetAllExplored(1);
    for (auto& row : map.m_aLight)
        for (auto& cell : row) cell = 1;
    KtHero& hero = PlaceHero(map, 1, 2, 2);
    delete hero.Equip(new KtEquipItem(5, 0, 0, 0));
    map.AddObject(new FakeEnemy(4, 4), kListEnemies);  // squared distance 8
    // Multiplayer comes first, while the hero is still idle. The same hero in the same place then
    // starts the chase once the flag is cleared, so the flag alone makes the difference.
    g_bMultiPlay = 1;
    hero.Update();
    EXPECT_EQ(hero.m_nState, kModeNone);
    g_bMultiPlay = 0;
    hero.Update();
    EXPECT_EQ(hero.m_nState, kModeChase);
    StepUntil(hero, [&] { return hero.m_nAction == kHeroBlowA || hero.m_nAction == kHeroBlowB; }, 200);
    EXPECT_EQ(hero.m_bStrikePending, 1);
    // The blow has begun but not landed, and the hero strikes from a neighbouring tile, diagonals
    // included.
    EXPECT_EQ(std::max(std::abs(hero.m_nTileX - 4), std::abs(hero.m_nTileY - 4)), 1);
}

// --- learning ----------------------------------------------------------------------------

struct LearningHero : KtHero1 {
    using KtHero1::KtHero1;
    int learned = 0;
    // Adds up the levels instead of learning them, so the bag and the level bytes play no part
    // here.
    void LearnMagic(int row, int levels) override { learned += levels; }
};

TEST_F(HeroTest, ASecondLessonWhileLearningKeepsTheFirstCountdown) {
    auto& map = OpenTextMap(0, 10, 10);
    auto* hero = new LearningHero(2 * 32 + 16, 2 * 32 + 16, 1);
    map.AddHero(hero);
    hero->OrderLearnMagic(37, 40);
    hero->Update();
    EXPECT_EQ(hero->m_nAction, kHeroLearning);
    // The update that takes the order also counts once, so 40 is already 39.
    EXPECT_EQ(hero->m_nLearnCountdown, 39);
    hero->OrderLearnMagic(38, 400);  // dropped: already learning
    hero->Update();
    EXPECT_EQ(hero->m_nLearnCountdown, 38);
    EXPECT_EQ(hero->m_nMagicRow, 37);
    StepUntil(*hero, [&] { return hero->m_nAction != kHeroLearning; });
    // One level from the first lesson; the dropped second one adds nothing.
    EXPECT_EQ(hero->learned, 1);
    // Cancelling stops without learning.
    hero->OrderLearnMagic(37, 40);
    hero->Update();
    // The order is written straight into the field, as a stand-alone cancel. The countdown must go
    // to 0 as well, and the sum of learned levels must not move.
    hero->m_nOrder = kOrderCancelLearning;
    hero->Update();
    EXPECT_EQ(hero->m_nAction, kHeroIdle);
    EXPECT_EQ(hero->m_nLearnCountdown, 0);
    EXPECT_EQ(hero->learned, 1);
}

// --- death, revival and travel ------------------------------------------------------------

TEST_F(HeroTest, DyingDeadAndRevivedWithOneLife) {
    auto& map = OpenTextMap(0, 10, 10);
    KtHero& hero = PlaceHero(map, 1, 3, 3);
    // Life at 0 does not start the dying here by itself; the action is set by hand and the
    // following updates carry it out.
    hero.m_nLife = 0;
    hero.SetAction(kHeroDying);
    hero.Update();
    EXPECT_EQ(hero.IsAlive(), 0);
    EXPECT_EQ(hero.IsSelected(), 0);
    StepUntil(hero, [&] { return hero.m_nAction == kHeroActionDead; });
    EXPECT_EQ(hero.m_nMana, 0);
    EXPECT_EQ(hero.m_nSight, 9);
    // The body still blocks its cell, so nobody can stand there when the hero is revived.
    EXPECT_EQ(map.m_aCellAttr[3][3], kCellOccupied);
    // Death took the selection away, and an unselected hero ignores orders anyway. Selecting it
    // again makes sure that the refusal comes from being dead.
    hero.m_bSelected = 1;
    hero.SetOrder(kOrderMove, 6, 6, 0);
    for (int i = 0; i < 20; ++i) hero.Update();
    EXPECT_EQ(hero.m_nAction, kHeroActionDead);
    EXPECT_EQ(hero.m_nOrder, kOrderNone);
    // The body keeps one fixed picture through the twenty updates and does not start its animation
    // over.
    EXPECT_EQ(hero.m_nAnimation, 105);
    EXPECT_EQ(hero.m_nShownFrame, 7);
    hero.m_nOrder = kOrderRevive;
    hero.Update();
    EXPECT_EQ(hero.m_nAction, kHeroIdle);
    EXPECT_EQ(hero.IsAlive(), 1);
    EXPECT_EQ(hero.m_nLife, 1);
    // Twice the 9 it had while dead, so the revival brings the full sight back along with the
    // single point of life.
    EXPECT_EQ(hero.m_nSight, 18);
    for (int i = 0; i < 49; ++i) hero.Update();
    EXPECT_EQ(hero.m_nMana, 1);  // mana comes back by regeneration only
}

TEST_F(HeroTest, TravelMovesTheHeroAndTheViewFollowsWithinTheClamp) {
    auto& from = OpenTextMap(0, 20, 20);
    auto& to = OpenTextMap(1, 30, 30);
    auto& small = OpenTextMap(2, 10, 10);
    g_pCurMap = &from;
    struct Screen : FakeHeroScreen {
        // The fake has to change the current map as the real screen would, because the checks
        // below read g_pCurMap.
        void SwitchMap(int n) override { g_pCurMap = g_apMaps[n]; }
    } screen;
    g_HeroScreen.Give(&screen);
    KtHero& hero = PlaceHero(from, 1, 5, 5);
    struct Case {
        KtMap* dest;
        int map, x, y, left, top;
    };
    // The view is 14 tiles wide and high and starts 7 tiles before the hero: (12, 20) gives 5 and
    // 13. For (25, 3) that would be 18 and -4, which become 16 and 0. The cases form a chain, each
    // starting where the last one ended, so their order matters.
    const Case cases[] = {
        {&to, 1, 25, 3, 16, 0},    // clamped to 30 - 14 and to 0
        {&small, 2, 8, 8, 0, 0},   // smaller than the view: stays at 0
        {&to, 1, 12, 20, 5, 13},
        {&from, 0, 5, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        // The old map and tile have to be noted before the travel, since the update overwrites
        // both in the hero.
        KtMap* old = &MapOf(hero);
        const int oldX = hero.m_nTileX, oldY = hero.m_nTileY;
        // PrepareTravel stores the destination and returns the action to set; the move itself
        // happens in the update after SetAction.
        ASSERT_EQ(hero.PrepareTravel(c.map, c.x, c.y), kHeroTravel);
        hero.SetAction(kHeroTravel);
        hero.Update();
        EXPECT_EQ(hero.m_pMap, c.dest);
        // The hero's list index must be valid in the new map's list, and the old list must be
        // empty, or the hero would belong to two maps.
        EXPECT_EQ(c.dest->KtHeroList::GetAt(hero.GetListIndex()), &hero);
        EXPECT_EQ(old->KtHeroList::Count(), 0);
        EXPECT_EQ(old->m_aCellAttr[oldY][oldX], kCellWalkable);
        EXPECT_EQ(c.dest->m_aCellAttr[c.y][c.x], kCellOccupied);
        EXPECT_TRUE(Arrived(hero, c.x, c.y));
        EXPECT_EQ(g_pCurMap, c.dest);
        EXPECT_EQ(c.dest->m_nViewLeft, c.left);
        EXPECT_EQ(c.dest->m_nViewTop, c.top);
    }
    // Watching another map: neither the view nor the current map change.
    g_pCurMap = &small;
    hero.PrepareTravel(1, 10, 10);
    hero.SetAction(kHeroTravel);
    hero.Update();
    EXPECT_EQ(g_pCurMap, &small);
    EXPECT_EQ(hero.m_pMap, &to);
}

TEST_F(HeroTest, TravelToAMapOutsideTheWorldDoesNothing) {
    auto& from = OpenTextMap(0, 20, 20);
    KtHero& hero = PlaceHero(from, 1, 5, 5);
    EXPECT_EQ(hero.PrepareTravel(30, 2, 2), kHeroIdle);  // an underworld map
    EXPECT_EQ(hero.PrepareTravel(99, 2, 2), kHeroIdle);
    EXPECT_EQ(hero.PrepareTravel(3, 2, 2), kHeroIdle);  // no such map loaded
    // Writing the field directly goes round the checks in PrepareTravel, so the travel action has
    // to check the number again before using it to find a map.
    hero.m_nTravelMap = 200;  // from a peer
    hero.SetAction(kHeroTravel);
    hero.Update();
    EXPECT_TRUE(Arrived(hero, 5, 5));
    EXPECT_EQ(from.KtHeroList::GetAt(hero.GetListIndex()), &hero);
}

TEST_F(HeroTest, WarpLandsOnTheNearestFreeCellOfTheWorldsMap) {
    auto& from = OpenTextMap(0, 20, 20);
    auto& to = OpenTextMap(1, 20, 20);
    g_pCurMap = &from;
    struct Screen : FakeHeroScreen {
        void SwitchMap(int n) override { g_pCurMap = g_apMaps[n]; }
    } screen;
    g_HeroScreen.Give(&screen);
    KtHero& hero = PlaceHero(from, 1, 5, 5);
    // The wanted cell is a wall, so the hero has to land beside it, here one tile below.
    to.m_aCellAttr[7][7] = kCellWall;
    // Warp counts maps from 1 while g_apMaps counts from 0, so 2 leads to the map opened as number
    // 1.
    hero.Warp(2, 7, 7);
    hero.Update();
    EXPECT_TRUE(Arrived(hero, 7, 8));
    EXPECT_EQ(hero.m_pMap, &to);
    EXPECT_EQ(g_pCurMap, &to);
    g_bSurfaceWorld = 0;
    // Tried with the surface flag off, and 27 below with it on. Neither may start an action, so
    // the hero stays idle where it landed.
    hero.Warp(23, 1, 1);
    EXPECT_EQ(hero.m_nAction, kHeroIdle);
    g_bSurfaceWorld = 1;
    hero.Warp(27, 1, 1);
    EXPECT_EQ(hero.m_nAction, kHeroIdle);
}

}  // namespace
