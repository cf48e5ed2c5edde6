// The enemy's step cycle: timing, walking, dying by type, corpses, knock-down
// and petrification.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Shell.h"
#include "tests/world/enemies/EnemyFixtures.h"
#include "world/enemies/EnemySeams.h"
#include "world/level/PlacementFactory.h"
#include "world/magic/SpellObjects.h"
#include "world/map/ShortAnims.h"

namespace {

// Every test gets a new map, but the sprite sets are globals that outlive it, so a test installs
// the sets whose frame counts and times it depends on.
class EnemyCycle : public ::testing::Test {
protected:
    void SetUp() override { g_bMultiPlay = 0; }
    // The effects of a class the enemies left on the map.
    template <class Effect>
    std::vector<const Effect*> Effects() const {
        // The result keeps list order, and the cast also accepts classes derived from Effect.
        std::vector<const Effect*> found;
        for (KtMapObject* o = m.map->m_Effects.Head(); o; o = o->ListNext())
            if (const auto* effect = dynamic_cast<const Effect*>(o)) found.push_back(effect);
        return found;
    }
    EnemyMap m;
};

TEST_F(EnemyCycle, AFrameDelayOfNRunsTheHandlerEveryNPlusOneSteps) {
    InstallEnemySets(0, 0, 30, 4, 3);
    KtEnemy* e = m.Add(0, 5, 5);
    ASSERT_EQ(e->Update(), 1);  // idle runs and loads the delay of 3
    EXPECT_EQ(e->m_nFrameDelay, 3);
    e->SetAction(kEnemyWait);
    // Long enough that the wait cannot end during the steps counted below.
    e->m_nWaitLength = 100;
    // The loaded delay of 3 is used up by three steps that leave the handler alone; the fourth
    // runs it and loads the delay again.
    for (int step = 1; step <= 3; ++step) e->Update();
    EXPECT_EQ(e->m_nFrameCounter, 0);
    e->Update();
    EXPECT_EQ(e->m_nFrameCounter, 1);
    for (int step = 1; step <= 4; ++step) e->Update();
    EXPECT_EQ(e->m_nFrameCounter, 2);
    // Age counts steps, not handler runs: 1 + 3 + 1 + 4 = 9.
    EXPECT_EQ(e->m_nAge, 9);
}

TEST_F(EnemyCycle, WalkingAStepMovesByTheStepSpeedAndEndsIdle) {
    InstallEnemySets(0, 0, 30, 4, 0);
    KtEnemy* e = m.Add(0, 5, 5);
    // Fine positions are in 1/256 pixel, so 770 is just over 3 pixels a run. From x 176, ten runs
    // cover 7700 / 256 = 30 pixels and reach 206; the eleventh would pass the tile centre at 208,
    // so the walk ends exactly there.
    e->m_nStepSpeedX = e->m_nStepSpeedY = 770;  // speed 10
    ASSERT_EQ(e->TryStep(DIR_EAST), 1);
    e->StartWalk();
    e->Update();
    EXPECT_EQ(e->m_nX, 179);  // about 3 pixels a run
    // Walking animations start at 5. In the groups tested here offset 0 faces south and 4 north;
    // east is offset 2 drawn mirrored.
    EXPECT_EQ(e->m_nAnimation, 5 + 2);
    EXPECT_EQ(e->m_bMirror, 1);
    for (int run = 2; run <= 10; ++run) e->Update();
    EXPECT_EQ(e->m_nAction, kEnemyWalk);
    EXPECT_LT(e->m_nX, 208);
    EXPECT_GT(e->m_nShownFrame, 0);
    e->Update();
    EXPECT_EQ(e->m_nAction, kEnemyIdle);
    EXPECT_EQ(e->m_nX, 208);
    EXPECT_EQ(e->m_nFineX, 208 * 256);
    EXPECT_EQ(e->m_nTileX, 6);
    EXPECT_EQ(e->m_bReady, 1);
    // After arrival the enemy marks only its new cell, and the one it left is open to others.
    EXPECT_EQ(m.map->CellAttribute(5, 5), kCellWalkable);
    EXPECT_EQ(m.map->CellAttribute(6, 5), kCellOccupied);
}

TEST_F(EnemyCycle, ACorpseFadesInStagesAndIsRemoved) {
    InstallEnemySets(0, 0, 30, 4, 0);
    KtEnemy* e = m.Add(0, 5, 5);  // death type 1, corpse
    e->m_nLife = 1;
    e->TakeHit(DIR_NORTH, 5, kAttackerBlow);
    EXPECT_EQ(e->m_nAction, kEnemyDying);
    EXPECT_EQ(e->m_nState, kAiDead);
    EXPECT_EQ(e->m_nFacing, DIR_NORTH);
    // With a delay of 0 each run shows one of the 4 frames, so three runs still die and the fourth
    // turns the enemy into a corpse.
    for (int run = 1; run <= 3; ++run) e->Update();
    EXPECT_EQ(e->m_nAction, kEnemyDying);
    EXPECT_EQ(e->m_nAnimation, 25 + 4);
    e->Update();
    EXPECT_EQ(e->m_nAction, kEnemyDead);
    EXPECT_EQ(e->m_nFadeStage, 1);
    // A corpse is stored 84 pixels higher than it died; drawing adds the lift back.
    EXPECT_EQ(e->m_nY, 176 - 84);
    EXPECT_EQ(m.map->CellAttribute(5, 5), kCellWalkable);
    // Update returns 1 while the enemy stays and 0 when it is to be removed. Counted from the
    // first run as a corpse, stage 2 begins at run 27, stage 4 is reached by run 86, and run 87
    // ends it.
    for (int run = 1; run <= 26; ++run) ASSERT_EQ(e->Update(), 1);
    EXPECT_EQ(e->m_nFadeStage, 1);
    e->Update();
    EXPECT_EQ(e->m_nFadeStage, 2);
    for (int run = 28; run <= 86; ++run) ASSERT_EQ(e->Update(), 1) << run;
    EXPECT_EQ(e->m_nFadeStage, 4);
    EXPECT_EQ(e->Update(), 0);
}

TEST_F(EnemyCycle, AFlashDeathFadesFlashesAndGoesAtOnce) {
    InstallEnemySets(1, 1, 25, 18, 0);
    KtEnemy* e = m.Add(1, 5, 5);  // death type 2
    e->TakeHit(DIR_SOUTH, 100000, kAttackerBlow);
    std::vector<int> stages, flashFrames;
    for (int run = 0; run < 18; ++run) {
        // Counting before and after the step catches the very run that adds a flash, whose shown
        // frame is then recorded.
        const size_t flashes = Effects<KtBlendedAnim>().size();
        ASSERT_EQ(e->Update(), 1);
        stages.push_back(e->m_nFadeStage);
        if (Effects<KtBlendedAnim>().size() > flashes) flashFrames.push_back(e->m_nShownFrame);
    }
    // Stage 1, the lying corpse, does not occur in this death: eleven runs stay at 0, then the
    // fade starts at 2 while the dying frames still play.
    EXPECT_EQ(stages, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 3, 3, 4, 4, 4}));
    ASSERT_EQ(Effects<KtBlendedAnim>().size(), 1u);
    EXPECT_EQ(Effects<KtBlendedAnim>()[0]->m_nAnimation, 40);
    EXPECT_EQ(flashFrames, std::vector<int>{8});
    EXPECT_EQ(e->m_nAction, kEnemyDead);
    // Unlike a corpse, which frees its cell when the dying ends, this enemy holds the cell until
    // the Update that returns 0.
    EXPECT_EQ(m.map->CellAttribute(5, 5), kCellOccupied);
    EXPECT_EQ(e->Update(), 0);
    EXPECT_EQ(m.map->CellAttribute(5, 5), kCellWalkable);
}

TEST_F(EnemyCycle, KnockDownNeedsDamageTimesRollOf500) {
    InstallEnemySets(0, 0, 30, 4, 0);
    // The product must reach 500: 50 * 10 does and 50 * 9 = 450 does not. A roll of 0 fails
    // whatever the damage.
    const struct {
        int damage, roll;
        bool knocked;
    } cases[] = {{50, 10, true}, {50, 9, false}, {500, 1, true}, {500, 0, false}};
    for (const auto& c : cases) {
        EnemyMap local;
        KtEnemy* e = local.Add(0, 5, 5);
        e->m_nLife = 100000;
        e->m_nX += 2;  // still centred
        // The roll is one draw modulo 13, so it lies in 0..12; the seed is searched for so that
        // the first draw gives the wanted value.
        Srand(SeedGiving({{13, c.roll}}));
        e->TakeHit(DIR_EAST, c.damage, kAttackerBlow);
        EXPECT_EQ(e->m_nAction == kEnemyHurt, c.knocked) << c.damage << "/" << c.roll;
        EXPECT_EQ(e->m_nState, kAiWasHit);
        if (c.knocked) {
            // The knock-down puts the enemy back on its tile centre, undoing the 2 pixels added
            // above.
            EXPECT_EQ(e->m_nX, 176);
            EXPECT_EQ(e->m_nFacing, DIR_EAST);
            EXPECT_EQ(e->m_bReady, 0);
        } else {
            EXPECT_EQ(e->m_nHitDirection, DIR_EAST);
        }
    }
    KtEnemy* e = m.Add(0, 5, 5);
    e->m_nLife = 100000;
    e->m_nX += 3;  // off centre: no knock-down roll at all
    Srand(7);
    e->TakeHit(DIR_EAST, 500, kAttackerBlow);
    // If the hit had drawn a number, this would be the second draw of seed 7 and not the first,
    // which the reseeded source gives below.
    const int next = Rand();
    Srand(7);
    EXPECT_EQ(next, Rand());
    EXPECT_EQ(e->m_nAction, kEnemyIdle);
    e->TakeHit(DIR_WEST, 0, kAttackerBlow);
    EXPECT_EQ(e->m_nState, kAiWasHitNoDamage);
    EXPECT_TRUE(e->IsAlive());
}

TEST_F(EnemyCycle, HurtBleedsOnceAndReturnsToIdle) {
    InstallEnemySets(0, 0, 30, 3, 0);
    KtEnemy* e = m.Add(0, 5, 5);
    // Setting the action directly avoids the damage and the knock-down roll of TakeHit.
    e->SetAction(kEnemyHurt);
    e->m_nFacing = DIR_SOUTH;
    for (int run = 0; run < 3; ++run) e->Update();
    EXPECT_EQ(Effects<KtBloodSplash>().size(), 1u);
    EXPECT_EQ(e->m_nAnimation, 20);
    EXPECT_EQ(e->m_nAction, kEnemyIdle);
    EXPECT_EQ(e->m_bReady, 1);
}

TEST_F(EnemyCycle, PetrificationIsCappedByResistanceAndThaws) {
    InstallEnemySets(0, 0, 30, 4, 0);
    KtEnemy* e = m.Add(0, 5, 5);
    // Resistance sets a ceiling, not a share: at 450 a duration of 100 is cut to 25, but 20 stays
    // 20. At 100 even 300 passes whole. The cases run on one enemy, so they also show that each
    // call replaces the timer, upwards or downwards.
    const struct {
        int resistance, duration, timer;
    } cases[] = {{250, 100, 75}, {450, 100, 25}, {450, 20, 20}, {350, 100, 50}, {100, 300, 300}};
    for (const auto& c : cases) {
        e->m_nResistance = c.resistance;
        e->Petrify(c.duration);
        EXPECT_EQ(e->m_nPetrifyTimer, c.timer);
    }
    e->Petrify(2);
    e->Update();
    EXPECT_EQ(Effects<KtReverseGlow>().size(), 0u);
    EXPECT_EQ(e->m_bPetrified, 1);
    e->Update();
    EXPECT_EQ(Effects<KtReverseGlow>().size(), 1u);
    EXPECT_EQ(e->m_bPetrified, 0);
    // One that dies petrified is thawed by the dead action without a glow.
    KtEnemy* d = m.Add(1, 8, 8);
    // The petrification would last far longer than this test runs, so it is the dead action and
    // not the timer that clears it. The glow count stays at the one left by the first enemy.
    d->Petrify(100);
    d->TakeHit(DIR_SOUTH, 100000, kAttackerBlow);
    d->SetAction(kEnemyDead);
    d->Update();
    EXPECT_EQ(d->m_bPetrified, 0);
    EXPECT_EQ(d->m_nPetrifyTimer, 0);
    EXPECT_EQ(Effects<KtReverseGlow>().size(), 1u);
}

TEST_F(EnemyCycle, ARestoredDyingEnemyDoesNotDropItsLootAgain) {
    InstallEnemySets(0, 0, 30, 4, 0);
    // The enemy comes back with its dying already under way, at the centre of tile (5, 5), and is
    // given the same 160 that serves as the fresh enemy's drop code below.
    KtEnemy* e = MakeRestoredEnemy(5 * 32 + 16, 5 * 32 + 16, 0, 3, 0, 5, 10, 10, 2, 160, 1);
    ASSERT_TRUE(m.map->AddObject(e, kListEnemies));
    EXPECT_FALSE(e->IsAlive());
    EXPECT_EQ(e->m_nAction, kEnemyDying);
    EXPECT_EQ(e->m_nAge, 0);
    e->Update();
    EXPECT_EQ(m.map->CountItems(), 0);
    KtEnemy* fresh = m.Add(0, 9, 9);
    fresh->m_nDropCode = 160;
    fresh->TakeHit(DIR_SOUTH, 100000, kAttackerBlow);
    fresh->Update();
    fresh->TakeHit(DIR_SOUTH, 100000, kAttackerBlow);  // a late report changes nothing
    fresh->Update();
    // The restored enemy left nothing, so the single item is the fresh one's, despite its second
    // fatal hit.
    EXPECT_EQ(m.map->CountItems(), 1);
}

// A thawing enemy leaves the reverse glow, one dying by death type 2 the
// flash of blend mode 0.
TEST(EnemyEffectsOfTheGame, AThawGlowsAndADeathFlashes) {
    InstallEnemySets(0, 0, 30, 4, 0);
    InstallEnemySets(1, 1, 25, 18, 0);
    EnemyMap m;
    KtEnemy* e = m.Add(0, 5, 5);
    e->Petrify(1);
    e->Update();
    ASSERT_EQ(m.map->m_Effects.Count(), 1);
    const auto* glow = dynamic_cast<const KtReverseGlow*>(m.map->m_Effects.Head());
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->m_nX, e->m_nX);
    KtEnemy* d = m.Add(1, 8, 8);
    d->TakeHit(DIR_SOUTH, 100000, kAttackerBlow);
    // The flash comes when frame 8 of 18 is shown, so ten runs reach it and the enemy is still on
    // the map to compare with. New effects join the end of the list, behind the glow.
    for (int run = 0; run < 10; ++run) d->Update();
    const auto* flash = dynamic_cast<const KtBlendedAnim*>(m.map->m_Effects.Tail());
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->m_nAnimation, 40);
    EXPECT_EQ(flash->m_nBlendMode, 0);
    EXPECT_EQ(flash->m_nY, d->m_nY + 1);
}

}  // namespace
