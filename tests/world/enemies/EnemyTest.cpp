// The monster table's statistics, loot, the enemy list and the hit arithmetic.
#include <gtest/gtest.h>

#include "engine/Shell.h"
#include "platform/Cp949.h"
#include "platform/Platform.h"
#include "tests/world/enemies/EnemyFixtures.h"
#include "world/characters/Experience.h"
#include "world/enemies/EnemySeams.h"
#include "world/items/Item.h"

namespace {

struct Rolls {
    int speed, rate, facing;
};
// The draws a statistics roll makes, from the tick seed it takes.
Rolls ExpectedRolls() {
    // The enemy seeds itself from the same clock, so this matches only while the tick stays the
    // same until the enemy is made; call it directly before.
    Srand(platform::GetTickCount());
    // The order of the draws is part of the check: speed first, then rate, then facing. Each gives
    // 0 to 4.
    const int speed = Rand() % 5, rate = Rand() % 5;
    return {speed, rate, Rand() % 5};
}

TEST(EnemyStats, RowZeroAtTwoLevels) {
    platform::StartHeadless();
    struct Case {
        int level, life, resistance, attack, defence, dexterity, speedBase, rateBase;
    };
    // Defence shows how the level counts, as 12 + 16 * (level + 3) / 12 + 4 in whole numbers: 12 +
    // 5 + 4 = 21 at level 1 and 12 + 44 + 4 = 60 at level 30. Life grows by 20 a level, 320 + 29 *
    // 20 = 900.
    for (const Case& c : {Case{1, 320, 36, 17, 21, 5, 9, 11}, Case{30, 900, 87, 82, 60, 32, 14, 17}}) {
        const Rolls r = ExpectedRolls();
        std::unique_ptr<KtEnemy> e(MakePlacedEnemy(176, 176, 0, c.level));
        ASSERT_TRUE(dynamic_cast<KtMeleeEnemy*>(e.get()));
        EXPECT_EQ(e->m_nMaxLife, c.life);
        EXPECT_EQ(e->m_nLife, c.life);
        EXPECT_EQ(e->m_nResistance, c.resistance);
        EXPECT_EQ(e->m_nAttack, c.attack);
        EXPECT_EQ(e->m_nDefence, c.defence);
        EXPECT_EQ(e->m_nDexterity, c.dexterity);
        EXPECT_EQ(e->m_nSpeed, c.speedBase + r.speed);
        EXPECT_EQ(e->m_nAttackRate, c.rateBase + r.rate);
        // Both derived speeds include the roll. At level 1 with rolls of 0 they are 12 * 9 + 650 =
        // 758 and 3 * 11 + 110 = 143.
        EXPECT_EQ(e->m_nStepSpeedX, 12 * e->m_nSpeed + 650);
        EXPECT_EQ(e->m_nAttackIncrement, 3 * e->m_nAttackRate + 110);
        EXPECT_EQ(e->m_nFacing, r.facing);
        EXPECT_EQ(e->m_nAnimation, r.facing);
        EXPECT_EQ(e->m_nAction, kEnemyIdle);
        EXPECT_EQ(e->m_nState, kAiWatch);
    }
}

TEST(EnemyStats, LevelsAreClampedAndStatisticsSaturate) {
    std::unique_ptr<KtEnemy> wrapped(MakePlacedEnemy(176, 176, 0, 177));
    EXPECT_EQ(wrapped->m_nLevel, 99);
    // The defence is worked out from the clamped level: 99 + 3 = 102, which gives 12 + 136 + 4 =
    // 152.
    EXPECT_EQ(wrapped->m_nDefence, 12 + 16 * 102 / 12 + 4);
    std::unique_ptr<KtEnemy> zero(MakePlacedEnemy(176, 176, 0, 0));
    EXPECT_EQ(zero->m_nLevel, 1);
    std::unique_ptr<KtEnemy> strong(MakePlacedEnemy(176, 176, 43, 255));
    EXPECT_EQ(strong->m_nAttack, 255);
    EXPECT_EQ(strong->m_nDefence, 255);
    // Speed stops at 50, and the step speed follows the limited value: 12 * 50 + 650 = 1250. The
    // attack rate is below its own limit of 255, at 12 + 3 + 19 + 4 = 38.
    std::unique_ptr<KtEnemy> fast(MakeLevelledEnemy(176, 176, 7, 99, 100, 3, 0));
    EXPECT_EQ(fast->m_nSpeed, 50);
    EXPECT_EQ(fast->m_nStepSpeedX, 1250);
    EXPECT_EQ(fast->m_nAttackRate, 12 + 3 + 99 / 5 + 4);
    std::unique_ptr<KtEnemy> restored(MakeRestoredEnemy(176, 176, 7, 300, 0xFFFF, 250, 90, 300, 13, 0, 0));
    EXPECT_EQ(restored->m_nLevel, 99);
    EXPECT_EQ(restored->m_nSpeed, 50);
    EXPECT_EQ(restored->m_nAttackRate, 255);
    EXPECT_EQ(restored->m_nLife, restored->m_nMaxLife);
    // Facing 13 is brought into the eight directions as 13 - 8 = 5. Facings past 4 are drawn as
    // mirror images, so 5 uses the picture of 8 - 5 = 3 with the mirror flag set.
    EXPECT_EQ(restored->m_nFacing, 5);
    EXPECT_EQ(restored->m_nAnimation, 5 + 3);
    EXPECT_EQ(restored->m_bMirror, 1);
    EXPECT_EQ(restored->m_nAge, 25);
    // A row can yield no enemy at all, so a caller has to be ready for null.
    EXPECT_EQ(MakePlacedEnemy(176, 176, 47, 1), nullptr);
}

TEST(EnemyClasses, ChosenByAiTypeAndAttackGroups) {
    // dynamic_cast also accepts a class derived from the one asked for, so a match shows the
    // family of the enemy, not necessarily its exact class.
    const struct {
        int row;
        bool (*is)(KtEnemy*);
    } cases[] = {
        {0, [](KtEnemy* e) { return dynamic_cast<KtMeleeEnemy*>(e) != nullptr; }},
        {1, [](KtEnemy* e) { return dynamic_cast<KtHunterEnemy*>(e) != nullptr; }},
        {4, [](KtEnemy* e) { return dynamic_cast<KtShooterEnemy*>(e) != nullptr; }},
        {11, [](KtEnemy* e) { return dynamic_cast<KtCasterEnemy*>(e) != nullptr; }},
        {12, [](KtEnemy* e) { return dynamic_cast<KtFlyingEnemy*>(e) != nullptr; }},
    };
    for (const auto& c : cases) {
        std::unique_ptr<KtEnemy> e(MakePlacedEnemy(16, 16, c.row, 1));
        EXPECT_TRUE(c.is(e.get())) << "row " << c.row;
    }
    // The table holds its names in code page 949, so the UTF-8 literal is converted before the
    // comparison.
    EXPECT_EQ(std::string(g_aMonsterTable[0].szName), platform::Utf8ToCp949("낫괴물"));
    EXPECT_EQ(g_aLootTable[86], 10700);
}

TEST(EnemyLoot, ScriptedRolls) {
    // A drop code other than 0 settles the result without a draw. Otherwise t is 12 * level - 8
    // plus the first two draws: 4 + 9 + 2 = 15 at level 1, 340 + 9 + 4 = 353 at level 29. Table
    // entries above 10000 are money with 10000 taken off, so 10032 pays 32.
    const struct {
        int level, dropCode;
        std::initializer_list<std::pair<int, int>> draws;
        LootDrop::Kind kind;
        int number, count;
    } cases[] = {
        {1, 37, {}, LootDrop::kEvent, 37, 0},
        {1, 160, {}, LootDrop::kGoods, 160, 1},
        {1, 20, {}, LootDrop::kEquipment, 20, 0},
        {1, 0, {{10, 0}, {20, 1}, {2, 0}}, LootDrop::kGoods, 163, 1},   // t = 5: entry 0
        {1, 0, {{10, 0}, {20, 0}, {2, 0}}, LootDrop::kMoney, 0, 14},    // t = 4: money t + 10
        {1, 0, {{10, 0}, {20, 0}, {2, 1}}, LootDrop::kNothing, 0, 0},   // odd third draw
        {1, 0, {{10, 9}, {20, 2}, {2, 0}}, LootDrop::kMoney, 0, 32},    // t = 15: entry 2, 10032
        {29, 0, {{10, 9}, {20, 4}, {2, 0}}, LootDrop::kMoney, 0, 700},  // t = 353: the last entry
        {30, 0, {{10, 9}, {20, 19}, {2, 0}}, LootDrop::kNothing, 0, 0}, // t = 380
    };
    for (const auto& c : cases) {
        Srand(SeedGiving(c.draws));
        const LootDrop d = RollLoot(c.level, c.dropCode);
        EXPECT_EQ(d.kind, c.kind) << c.level << "/" << c.dropCode;
        EXPECT_EQ(d.number, c.number);
        EXPECT_EQ(d.count, c.count);
    }
}

// Kept outside the test because a member function of a local class cannot use the test's local
// variables.
int g_nStartedEvent = 0;

TEST(EnemyLoot, DropsOnTheMapOrStartsTheEvent) {
    EnemyMap m;
    struct Starter : KtEventStarter {
        void StartNumberedEvent(int n) override { g_nStartedEvent = n; }
    } starter;
    g_EventStarter.Give(&starter);
    KtEnemy* event = m.Add(0, 3, 3);
    event->m_nDropCode = 37;
    event->DropLoot();
    EXPECT_EQ(g_nStartedEvent, 37);
    EXPECT_EQ(m.map->CountItems(), 0);
    event->DropLoot();  // once only
    g_nStartedEvent = 0;
    KtEnemy* goods = m.Add(0, 6, 6);
    goods->m_nDropCode = 160;
    goods->DropLoot();
    EXPECT_EQ(m.map->CountItems(), 1);
    KtEnemy* money = m.Add(0, 9, 9);
    Srand(SeedGiving({{10, 0}, {20, 0}, {2, 0}}));
    money->DropLoot();
    ASSERT_EQ(m.map->CountItems(), 2);
    // The global holds a pointer to the local starter, so it has to be cleared before the starter
    // goes out of scope.
    g_EventStarter.Give(nullptr);
    // Without a starter nothing starts and nothing drops.
    KtEnemy* quiet = m.Add(0, 12, 12);
    quiet->m_nDropCode = 35;
    quiet->DropLoot();
    EXPECT_EQ(g_nStartedEvent, 0);
    EXPECT_EQ(m.map->CountItems(), 2);
}

TEST(EnemyList, SlotsAndQueries) {
    EnemyMap m;
    KtEnemy* a = m.Add(0, 4, 4);
    KtEnemy* b = m.Add(0, 8, 4);
    EXPECT_EQ(m.map->CellAttribute(4, 4), kCellOccupied);
    // The qualified name picks the enemy list's own GetAt. Valid slots run from 0 to 127, and an
    // index on either side gives null.
    EXPECT_EQ(m.map->KtEnemyList::GetAt(-1), nullptr);
    EXPECT_EQ(m.map->KtEnemyList::GetAt(128), nullptr);
    EXPECT_EQ(m.map->EnemyIndexAtTile(8, 4), 1);
    EXPECT_EQ(m.map->NearestEnemy(6, 4), 0);  // equal distance: the lower slot
    // From (6, 8) both enemies are 2 across and 4 up, which is too far for 4; from (6, 7) they are
    // 2 and 3 and in range, and the lower slot wins again.
    EXPECT_EQ(m.map->NearestEnemyWithin(6, 8, 4), -1);
    EXPECT_EQ(m.map->NearestEnemyWithin(6, 7, 4), 0);
    b->m_bAlive = 0;  // a corpse
    // Queries differ on the dead: EnemyAtTile passes over a corpse, while EnemyNextTo and
    // CountOfKind still include it. Choose by whether a body should matter.
    EXPECT_EQ(m.map->EnemyAtTile(8, 4), nullptr);
    EXPECT_EQ(m.map->EnemyNextTo(7, 4, DIR_EAST), 1);
    EXPECT_EQ(m.map->CountOfKind(0), 2);
    // Setting a used slot lets its enemy go: its cell is free again.
    g_nFakeDeletes = 0;
    KtEnemy* c = MakePlacedEnemy(10 * 32 + 16, 10 * 32 + 16, 1, 1);
    // The pointer a may dangle after this call, so the checks below look only at c and at the
    // cell.
    EXPECT_EQ(m.map->InsertObject(c, kListEnemies, 0), 1);
    EXPECT_EQ(m.map->KtEnemyList::GetAt(0), c);
    EXPECT_EQ(m.map->CellAttribute(4, 4), kCellWalkable);
    EXPECT_EQ(c->GetListIndex(), 0);
    (void)a;
}

TEST(EnemyList, AGroundEnemyPlacedOnAWallLeavesTheWallStanding) {
    for (uint8_t under : {kCellWall, kCellObstacle}) {
        SCOPED_TRACE(int(under));
        EnemyMap m;
        m.map->SetCellAttribute(4, 4, under);  // map data, a save or a peer put it there
        KtEnemy* e = m.Add(0, 4, 4);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(m.map->CellAttribute(4, 4), under);
        // Stepping away normally makes the old cell walkable. Here the enemy never marked it as
        // its own, so the wall or obstacle must remain, while the new cell is taken as usual.
        ASSERT_EQ(e->TryStep(DIR_EAST), 1);
        EXPECT_EQ(m.map->CellAttribute(4, 4), under);
        EXPECT_EQ(m.map->CellAttribute(5, 4), kCellOccupied);
        // Nor does one that dies there, or whose slot is taken.
        KtEnemy* dead = m.Add(0, 4, 4);
        // This enemy lets go of its cell twice, first by hand and then when its slot is reused,
        // and neither may open the wall.
        dead->LeaveCell();
        EXPECT_EQ(m.map->InsertObject(MakePlacedEnemy(9 * 32 + 16, 9 * 32 + 16, 0, 1), kListEnemies,
                                      dead->GetListIndex()),
                  1);
        EXPECT_EQ(m.map->CellAttribute(4, 4), under);
    }
}

// Draw order: f, [miss sound | hit sound], knock-down roll.
TEST(EnemyHits, BlowArithmetic) {
    EnemyMap m;
    KtEnemy* e = m.Add(0, 5, 5);  // dexterity 5, defence 21, life 320
    Srand(SeedGiving({{20, 5}, {4, 0}, {13, 0}}));
    // HitByBlow returns 0 for a hit that does not kill, for a miss and for an empty tile, so only
    // life and state tell these apart. A kill returns the experience.
    EXPECT_EQ(m.map->HitByBlow(5, 5, DIR_WEST, 30, 20, 7, 14, 1), 0);  // f = 25: 83 damage
    EXPECT_EQ(e->m_nLife, 320 - 83);
    EXPECT_EQ(e->m_nState, kAiWasHit);
    EXPECT_EQ(e->m_nHitDirection, DIR_WEST);
    // Skill 6 against dexterity 24 always misses.
    e->m_nDexterity = 24;
    // No seed is set, since the outcome must not depend on the rolls.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(m.map->HitByBlow(5, 5, DIR_WEST, 30, 20, 6, 14, 1), 0);
    EXPECT_EQ(e->m_nLife, 320 - 83);
    EXPECT_EQ(e->m_nState, kAiWasHitNoDamage);
    // A kill pays once.
    e->m_nDexterity = 5;
    e->m_nLife = 10;
    // Only two draws are scripted: a killing blow makes no knock-down roll. The 83 damage far
    // exceeds the 10 life left, and 17, 21 and 5 in the payment are the enemy's attack, defence
    // and dexterity.
    Srand(SeedGiving({{20, 5}, {4, 0}}));
    EXPECT_EQ(m.map->HitByBlow(5, 5, DIR_WEST, 30, 20, 7, 14, 1), CalcExperience(1, 1, 17, 21, 5));
    EXPECT_EQ(CalcExperience(1, 1, 17, 21, 5), 43);
    EXPECT_FALSE(e->IsAlive());
    EXPECT_EQ(e->m_nAction, kEnemyDying);
    EXPECT_EQ(m.map->HitByBlow(5, 5, DIR_WEST, 30, 20, 7, 14, 1), 0);
    EXPECT_EQ(m.map->HitByBlow(6, 6, DIR_WEST, 30, 20, 7, 14, 1), 0);  // nobody there
}

TEST(EnemyHits, MissileBoxIsHalfOpen) {
    g_bMultiPlay = 0;
    // The enemy stands at pixel 176, so the box covers 158 to 193 on each axis: -18 is inside, 18
    // is not. A missile that passes by or is dodged returns -1, unlike a missed blow, which
    // returns 0.
    const struct {
        int dx, dy;
        std::initializer_list<std::pair<int, int>> draws;
        int result, life;
    } cases[] = {
        {-18, 0, {{20, 19}, {10, 0}, {13, 0}}, 0, 320 - 43},  // 10 * 15 * 6 / 21 + 1
        {17, -18, {{20, 19}, {10, 0}, {13, 0}}, 0, 320 - 43},
        {18, 0, {}, -1, 320},
        {0, 18, {}, -1, 320},
        {0, 0, {{20, 7}}, -1, 320},  // 8 * 12 / 17 = 5: dodged
    };
    for (const auto& c : cases) {
        EnemyMap m;
        KtEnemy* e = m.Add(0, 5, 5);
        e->m_nAttack = 10;
        Srand(SeedGiving(c.draws));
        EXPECT_EQ(m.map->HitByMissile(176 + c.dx, 176 + c.dy, DIR_EAST, 10, 0, 1, 0), c.result) << c.dx << "," << c.dy;
        EXPECT_EQ(e->m_nLife, c.life);
    }
}

TEST(EnemyHits, SplashDividesByDefenceAndResistance) {
    // 570 / 57 takes 10, and 10 / 57 would be 0 but is raised to 1. In the last case 10 damage
    // meets 5 life, which stops at 0 and does not go negative, and half of 43 pays 21.
    const struct {
        int power, life, result, lifeAfter;
    } cases[] = {
        {570, 320, 0, 310},  // 570 / (21 + 36)
        {10, 320, 0, 319},   // at least 1
        {570, 5, 43 / 2, 0}, // a kill pays half
    };
    for (const auto& c : cases) {
        EnemyMap m;
        KtEnemy* e = m.Add(0, 5, 5);
        e->m_nLife = c.life;
        Srand(SeedGiving({{13, 0}}));
        EXPECT_EQ(m.map->HitBySplash(176 + 23, 176 - 24, DIR_EAST, c.power, 1), c.result);
        EXPECT_EQ(e->m_nLife, c.lifeAfter);
    }
    EnemyMap m;
    m.Add(0, 5, 5);
    // The splash box is wider than a missile's but also half open: an offset of -24 or 23 is
    // struck above, and 24 is outside.
    EXPECT_EQ(m.map->HitBySplash(176 + 24, 176, DIR_EAST, 570, 1), -1);
}

}  // namespace
