/*
 * Checks how a hero's statistics come from its attributes, worn pieces and running effects, how
 * experience and levels grow and where they stop, and how facing, animation and walking pace
 * follow from them. Number tests use a hero made on its own; tests of movement, frames and facing
 * place one on a small text map and drive it with Update. Equipping, unequipping and effects
 * recompute the statistics themselves, but after a direct write to an attribute RecalcStats must
 * be called. The hero takes over a piece it equips, and a piece it hands back belongs to the test,
 * which deletes it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "tests/world/heroes/HeroFixture.h"
#include "world/characters/Experience.h"
#include "world/items/ItemTables.h"

namespace {

// The values RecalcStats derives, compared whole.
struct Derived {
    // The cases fill these by position, so the order here must stay the same as in DerivedOf and
    // PrintTo.
    int attack, defence, skill, sight, move, attackSpeed, maxMana, maxLife, range;
    // Compares member by member, so a new member is covered without further work.
    bool operator==(const Derived&) const = default;
};
Derived DerivedOf(const KtHeroBase& h) {
    return {h.m_nAttack,  h.m_nDefence, h.m_nSkill,   h.m_nSight,       h.m_nMoveSpeed,
            h.m_nAttackSpeed, h.m_nMaxMana, h.m_nMaxLife, h.m_nAttackRange};
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Derived.
// Without it a failed comparison would print only raw bytes.
void PrintTo(const Derived& d, std::ostream* os) {
    *os << "attack " << d.attack << ", defence " << d.defence << ", skill " << d.skill << ", sight " << d.sight
        << ", move " << d.move << ", attack speed " << d.attackSpeed << ", max mana " << d.maxMana << ", max life "
        << d.maxLife << ", range " << d.range;
}

// --- attributes, experience and levels ------------------------------------------------

TEST_F(HeroTest, NewLevelOneHeroesOfEachKind) {
    // For kind 1, with STRENGTH 25, DEXTERITY 14 and HEALTH 23: attack is (14 + 4 * 25) / 10 = 11,
    // move speed 1 + 3 * 14 / 10 + 3 = 8, and life 850 + 6 * 25 + 10 + 13 * 23 = 1309. Divisions
    // drop the remainder.
    struct Case {
        int kind, attack, defence, skill, move, attackSpeed, maxMana, maxLife, carry;
    };
    // Kind 1 as given; kinds 2 and 3 by the same steps from their attributes.
    const Case cases[] = {
        {1, 11, 8, 11, 8, 8, 129, 1309, 309},
        {2, 6, 5, 11, 7, 7, 153, 1139, 264},
        {3, 7, 6, 14, 8, 9, 136, 1158, 269},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<KtHero> hero(MakeHero(c.kind, 48, 48, 1));
        hero->RecalcStats();
        // Sight 18 and range 0 are the same for all three kinds, so they are not in the table.
        EXPECT_EQ(DerivedOf(*hero), (Derived{c.attack, c.defence, c.skill, 18, c.move, c.attackSpeed, c.maxMana,
                                             c.maxLife, 0}));
        EXPECT_EQ(hero->m_nNextLevelExp, 650);
        EXPECT_EQ(hero->m_nCarryLimit, c.carry);
        // A move speed of 8 gives 12 * 8 + 650 = 746, the step that the walking test further down
        // counts with.
        EXPECT_EQ(hero->m_nStepSpeedX, 12 * c.move + 650);
        EXPECT_EQ(hero->m_nAttackIncrement, 3 * c.attackSpeed + 110);
        EXPECT_TRUE(hero->KtNumSet::Contains(c.kind));
    }
}

TEST_F(HeroTest, EquipmentAndBuffsEnterTheStatistics) {
    std::unique_ptr<KtHero> hero(MakeHero(1, 48, 48, 1));
    hero->RecalcStats();
    // A sword: its attack and speed replace the bare ones, its attribute bytes
    // join the attributes the derived values come from.
    const int sword = 5;
    const EquipRecord& r = EquipRow(sword);
    delete hero->Equip(new KtEquipItem(sword, 0, 0, 0));
    // The attributes of a new hero of kind 1 plus the sword's bytes. Attack, speed and life below
    // must come from these sums, not from the base values.
    const int s = 25 + r.aStats[4], d = 14 + r.aStats[6], h = 23 + r.aStats[3];
    EXPECT_EQ(hero->m_aEffective[kStrength], s);
    EXPECT_EQ(hero->m_nAttack, r.aStats[0] + (d + 4 * s) / 10);
    // The speed is capped at 50, so the expected value is capped as well to hold for any sword
    // row.
    EXPECT_EQ(hero->m_nAttackSpeed, std::min(r.aStats[1] + 1 + 4 * d / 10 + 2, 50));
    EXPECT_EQ(hero->m_nMaxLife, 850 + 10 * r.aStats[8] + 6 * s + 10 + 13 * h);
    EXPECT_EQ(hero->m_nWeaponKind, kWeaponSword);
    delete hero->Unequip(kWornWeapon);
    // Back to the bare value with no call to RecalcStats, since Unequip recomputes by itself.
    EXPECT_EQ(hero->m_nAttack, 11);
    // The dexterity buff adds half the base DEXTERITY until it ends.
    hero->m_nMana = 100;
    hero->StartEffect(4);
    // 14 + 14 / 2 = 21. The buff changes the base attribute itself, so EndEffects has to take the
    // same amount off again.
    EXPECT_EQ(hero->m_aBase[kDexterity], 21);
    EXPECT_EQ(hero->m_nMoveSpeed, 1 + 63 / 10 + 3);
    hero->EndEffects();
    EXPECT_EQ(hero->m_aBase[kDexterity], 14);
    EXPECT_EQ(hero->m_nMoveSpeed, 8);
    // Speeds stop at 50 however high DEXTERITY goes.
    hero->m_aBase[kDexterity] = 200;
    // The base was written directly, so nothing has been recomputed yet. Uncapped, the move speed
    // would be 1 + 60 + 3 = 64 and the attack speed 1 + 80 + 2 = 83.
    hero->RecalcStats();
    EXPECT_EQ(hero->m_nMoveSpeed, 50);
    EXPECT_EQ(hero->m_nAttackSpeed, 50);
    // A remote hero's values come from its messages.
    hero->m_bLocal = 0;
    // With DEXTERITY 14 a local hero would fall back to 8; staying at 50 shows that RecalcStats
    // leaves a remote hero's values alone.
    hero->m_aBase[kDexterity] = 14;
    hero->RecalcStats();
    EXPECT_EQ(hero->m_nMoveSpeed, 50);
}

// Kind 1 at level 1 (HEALTH 23, STRENGTH 25, MAGIC 15, DEXTERITY 14, BRAIN 16)
// wearing one piece of each place, its bytes read from the rows in full.
TEST_F(HeroTest, EachWornPlaceAddsItsOwnBytes) {
    struct Case {
        const char* what;
        std::vector<int> rows;
        Derived derived;  // attack, defence, skill, sight, move, attack speed, max mana, max life, range
        // The periods of a hero without the two special rings, so only those rings need to name
        // them.
        int manaPeriod = 50, lifePeriod = 0;
    };
    // Attributes a piece adds also move the values derived from them. Shield 53 makes STRENGTH 35
    // and DEXTERITY 9, so attack is (9 + 140) / 10 = 14 and move speed 1 + 27 / 10 + 3 = 6.
    // Percentages drop the remainder: necklace 109 adds 2 to STRENGTH 25, and necklace 101 turns
    // 1309 life into 1701.
    const Case cases[] = {
        {"bare", {}, {11, 8, 11, 18, 8, 8, 129, 1309, 0}},
        // defence 5, skill 5, sight 4, BRAIN 10
        {"helmet 63", {63}, {11, 13, 20, 22, 8, 8, 132, 1309, 0}},
        // defence 28, HEALTH 5, life 20
        {"armour 73", {73}, {11, 37, 11, 18, 8, 8, 129, 1574, 0}},
        // defence 5, DEXTERITY 5, move speed 8 (+ 1 the base)
        {"boots 82", {82}, {11, 14, 11, 18, 17, 10, 129, 1309, 0}},
        // range 10, attack 55, attack speed 3, MAGIC 10, life 40, sight 6
        {"bow 48", {48}, {66, 8, 11, 24, 8, 11, 146, 1709, 10}},
        // defence 27, STRENGTH 10, DEXTERITY -5
        {"shield 53", {53}, {14, 36, 11, 18, 6, 6, 129, 1369, 0}},
        // every attribute 3
        {"ring 94", {94}, {12, 9, 13, 18, 9, 9, 135, 1366, 0}},
        // attack 20, attack speed 10
        {"ring 99", {99}, {31, 8, 11, 18, 8, 18, 129, 1309, 0}},
        // life 30 %
        {"necklace 101", {101}, {11, 8, 11, 18, 8, 8, 129, 1701, 0}},
        // every attribute 10 %
        {"necklace 109", {109}, {12, 9, 12, 18, 8, 9, 132, 1347, 0}},
        {"two rings", {94, 99}, {32, 9, 13, 18, 9, 19, 135, 1366, 0}},
        // the spirit and angel rings: their periods
        {"ring 96", {96}, {}, 20, 0},
        {"ring 97", {97}, {}, 50, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<KtHero> hero(MakeHero(1, 48, 48, 1));
        hero->RecalcStats();
        // The first ring goes to the first ring place and the second to the next one, so the
        // second does not replace the first.
        int ring = kWornRing1;
        for (int row : c.rows) {
            auto* piece = new KtEquipItem(row, 0, 0, 0);
            // A ring needs its place named, while Equip finds the place of other pieces itself.
            // Whatever was worn there comes back and is deleted.
            delete (piece->Record().nWear == kItemRing ? hero->EquipAccessory(piece, ring++) : hero->Equip(piece));
        }
        EXPECT_EQ(hero->m_nManaRegenPeriod, c.manaPeriod);
        EXPECT_EQ(hero->m_nLifeRegenPeriod, c.lifePeriod);
        // An attack of 0 marks a case that checks only the periods. A real one cannot be 0, since
        // the bare hero already has 11.
        if (c.derived.attack) {
            EXPECT_EQ(DerivedOf(*hero), c.derived);
        }
    }
}

// A piece that breaks in use must leave the same hero as one that never wore it. A second, bare
// hero serves as the measure.
TEST_F(HeroTest, APieceWornThroughTakesItsBonusesWithIt) {
    struct Case {
        int place, row;
    };
    for (const Case c : {Case{kWornHelmet, 63}, Case{kWornArmour, 73}, Case{kWornBoots, 82}, Case{kWornWeapon, 48},
                         Case{kWornShield, 53}}) {
        SCOPED_TRACE(c.row);
        std::unique_ptr<KtHero> bare(MakeHero(1, 48, 48, 1));
        bare->RecalcStats();
        std::unique_ptr<KtHero> hero(MakeHero(1, 48, 48, 1));
        auto* piece = new KtEquipItem(c.row, 0, 0, 0);
        // One tenth is left, so the single Wear below uses the piece up. It is gone from its place
        // afterwards, and the test does not touch the pointer again.
        piece->m_nDurability = 1;
        delete hero->Equip(piece);
        // If the piece changed nothing while worn, the equality at the end would prove nothing.
        ASSERT_NE(DerivedOf(*hero), DerivedOf(*bare));
        hero->Wear(c.place, 1);
        EXPECT_EQ(hero->GetWorn(c.place), nullptr);
        // This holds for every case: either the bow itself broke or no weapon was worn at all.
        EXPECT_EQ(hero->m_nWeaponKind, kWeaponNone);
        for (int i = 0; i < kAttributeCount; ++i) EXPECT_EQ(hero->m_aEffective[i], bare->m_aEffective[i]);
        EXPECT_EQ(DerivedOf(*hero), DerivedOf(*bare));
    }
}

TEST_F(HeroTest, AttributeAndLevelClamps) {
    std::unique_ptr<KtHero> hero(MakeHero(1, 48, 48, 1));
    struct Case {
        int attribute, n, expected;
    };
    // Only a sum below 0 is lifted to the minimum, 10 for STRENGTH, HEALTH and DEXTERITY, 5 for
    // MAGIC and BRAIN. STRENGTH 25 - 30 = -5 becomes 10, but BRAIN 16 - 16 = 0 stays 0. The two
    // raises land exactly on 200.
    const Case cases[] = {
        {kStrength, -30, 10}, {kHealth, -24, 10}, {kDexterity, -15, 10}, {kMagic, -30, 5},
        {kBrain, -17, 5},     {kStrength, 175, 200}, {kMagic, 185, 200}, {kBrain, -16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attribute << " " << c.n);
        const int before = hero->m_aBase[c.attribute];
        hero->AddAttribute(c.attribute, c.n);
        EXPECT_EQ(hero->m_aBase[c.attribute], c.expected);
        // Puts the attribute back so that each case counts from the values of a new hero.
        hero->m_aBase[c.attribute] = before;
    }
    struct LevelCase {
        int start, n, expected;
    };
    // The level stays within 1 to 99, so 5 - 10 ends at 1 and 50 + 60 at 99.
    for (const LevelCase c : {LevelCase{1, -1, 1}, LevelCase{5, -10, 1}, LevelCase{98, 1, 99}, LevelCase{50, 60, 99},
                              LevelCase{3, 2, 5}}) {
        hero->m_nLevel = c.start;
        hero->AddLevel(c.n);
        EXPECT_EQ(hero->m_nLevel, c.expected);
        // The threshold must follow the level as clamped, not as asked for. Level 1 gives 1 * 3 *
        // 160 + 170 = 650.
        EXPECT_EQ(hero->m_nNextLevelExp, c.expected * (c.expected + 2) * 160 + 170);
    }
}

TEST_F(HeroTest, ExperienceRaisesOneLevelAtATime) {
    std::unique_ptr<KtHero> hero(MakeHero(1, 48, 48, 1));
    hero->RecalcStats();
    struct Case {
        int gain, level, points;
    };
    // Thresholds: 650, 1450, 2570, 4010, 5770 for levels 1 to 5; 5650 in all.
    const Case cases[] = {{649, 1, 0}, {1, 2, 5}, {5000, 3, 10}, {0, 4, 15}, {0, 5, 20}, {0, 5, 20}};
    for (const Case& c : cases) {
        hero->GainExperience(c.gain);
        EXPECT_EQ(hero->m_nLevel, c.level);
        EXPECT_EQ(hero->m_nPoints, c.points);
    }
    EXPECT_EQ(hero->m_nLife, hero->m_nMaxLife);
    EXPECT_EQ(hero->m_nMana, hero->m_nMaxMana);
    // 99 is the top level, and there a gain is not even added to the count.
    hero->m_nLevel = 99;
    const int before = hero->m_nExperience;
    hero->GainExperience(100);
    EXPECT_EQ(hero->m_nExperience, before);

    hero->SetNewHeroStats(3, 20, 20, 20, 20, 20);
    // This is 1450, the threshold of level 2, so a hero set to level 3 starts with just the
    // experience that leads there.
    EXPECT_EQ(hero->m_nExperience, (3 * 160 - 160) * 4 + 170);
    hero->SetNewHeroStats(0, 20, 20, 20, 20, 20);  // a level 0 from a peer's file
    EXPECT_EQ(hero->m_nLevel, 1);
}

// Gifts beyond the range of the count (a script's "GIVE EXP" takes any
// number) stop at its ends; each still raises one level at most.
TEST_F(HeroTest, ExperienceStopsAtTheEndsOfItsRange) {
    std::unique_ptr<KtHero> hero(MakeHero(1, 48, 48, 1));
    hero->RecalcStats();
    hero->GainExperience(INT32_MAX);
    // The count is already full, so the sum would overflow; it stays at the maximum while the
    // level still goes from 2 to 3.
    hero->GainExperience(INT32_MAX);
    EXPECT_EQ(hero->m_nExperience, INT32_MAX);
    EXPECT_EQ(hero->m_nLevel, 3);
    hero->m_nExperience = INT32_MIN + 5;
    hero->GainExperience(-100);
    // The gift before this one already stopped at the lower end. Losing experience does not lower
    // the level.
    hero->GainExperience(INT32_MIN);
    EXPECT_EQ(hero->m_nExperience, INT32_MIN);
    EXPECT_EQ(hero->m_nLevel, 3);
}

// Against a weaker enemy the reward is scaled by enemy level over hero level. At a third of the
// level DEXTERITY is left out too, 3 * 50 / 9 = 16; at 8 against 10 it still counts, 8 * 60 / 10 =
// 48.
TEST(CalcExperience, ByLevelRatio) {
    struct Case {
        int hero, enemy, attack, defence, dexterity, expected;
    };
    const Case cases[] = {
        {10, 10, 30, 20, 10, 60},        // same level: attack + defence + dexterity
        {9, 3, 30, 20, 10, 3 * 50 / 9},  // a third of the level: level-scaled attack + defence
        {10, 8, 30, 20, 10, 8 * 60 / 10},
        {0, 5, 30, 20, 10, 60},  // a level 0 never divides
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcExperience(c.hero, c.enemy, c.attack, c.defence, c.dexterity), c.expected) << c.hero;
}

// --- facing, animation and the slope rule ------------------------------------------------------

TEST_F(HeroTest, FacingPicksTheGroupMemberAndMirror) {
    auto& map = OpenTextMap(0, 10, 10);
    KtHero& hero = PlaceHero(map, 1, 4, 4);
    struct Case {
        uint8_t action;
        uint8_t weapon;
        // The number of the group's first animation; the facing adds 0 to 4 to it.
        int group;
    };
    const Case cases[] = {
        {kHeroIdle, kWeaponNone, 0},  {kHeroIdle, kWeaponSword, 30}, {kHeroIdle, kWeaponBow, 70},
        {kHeroHurt, kWeaponNone, 10}, {kHeroHurt, kWeaponSword, 50}, {kHeroHurt, kWeaponBow, 85},
        {kHeroDying, kWeaponBow, 105},
    };
    // Only five directions have pictures of their own. Facings 5, 6 and 7 use members 3, 2 and 1
    // again, mirrored.
    const int member[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    for (const Case& c : cases)
        for (uint8_t facing = 0; facing < 8; ++facing) {
            SCOPED_TRACE(testing::Message() << int(c.action) << " " << int(c.weapon) << " " << int(facing));
            hero.m_nWeaponKind = c.weapon;
            hero.m_nFacing = facing;
            hero.SetAction(c.action);
            // With a delay left over, Update could let this tick pass without choosing the
            // animation.
            hero.m_nFrameDelay = 0;
            hero.Update();
            EXPECT_EQ(hero.m_nAnimation, c.group + member[facing]);
            EXPECT_EQ(hero.m_bMirror, facing > 4 ? 1 : 0);
            // The dying action must not leave a dead hero for the next round.
            hero.m_bAlive = 1;
        }
}

TEST_F(HeroTest, WalkingUsesTheWalkGroupOfTheWeapon) {
    auto& map = OpenTextMap(0, 10, 10);
    KtHero& hero = PlaceHero(map, 1, 4, 4);
    hero.m_nWeaponKind = kWeaponBow;
    hero.SetOrder(kOrderMove, 1, 4, 0);  // west
    hero.Update();
    EXPECT_EQ(hero.m_nAction, kHeroWalk);
    // West is member 2 of the bow's walk group, which starts at 75, and is drawn unmirrored.
    EXPECT_EQ(hero.m_nAnimation, 75 + 2);
    EXPECT_EQ(hero.m_bMirror, 0);
    hero.m_nWeaponKind = kWeaponNone;
    // Waits for the centre of column 1, 32 + 16 = 48, so the next order starts from a hero at
    // rest.
    StepUntil(hero, [&] { return hero.m_nX == 16 + 32 && hero.m_nAction == kHeroIdle; });
    hero.SetOrder(kOrderMove, 3, 2, 0);  // north-east
    hero.Update();
    EXPECT_EQ(hero.m_nAnimation, 5 + 3);
    // North-east shares the picture of north-west, member 3, and is its mirror image.
    EXPECT_EQ(hero.m_bMirror, 1);
}

TEST_F(HeroTest, ShootingFacesBySlope) {
    auto& map = OpenTextMap(0, 30, 30);
    KtHero& hero = PlaceHero(map, 1, 10, 10);
    delete hero.Equip(new KtEquipItem(kFirstBowRow, 0, 0, 0));
    // Set after Equip, which works the range out anew and would overwrite it.
    hero.m_nAttackRange = 8;
    struct Case {
        int dx, dy, facing;
    };
    // A direction is straight when one distance is clearly more than twice the other: (5, 2) is
    // east, while (2, 1), exactly twice, is still diagonal. The hero's own tile, (0, 0), gives
    // south.
    const Case cases[] = {
        {0, -3, DIR_NORTH},     {0, 3, DIR_SOUTH},      {0, 0, DIR_SOUTH},     {1, 3, DIR_SOUTH},
        {-1, 3, DIR_SOUTH},
        {3, 1, DIR_EAST},       {-3, -1, DIR_WEST},     {2, 1, DIR_SOUTH_EAST},     {5, 2, DIR_EAST},      {5, 3, DIR_SOUTH_EAST},
        {-5, -3, DIR_NORTH_WEST}, {5, -3, DIR_NORTH_EAST}, {-5, 3, DIR_SOUTH_WEST}, {2, -5, DIR_NORTH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // CanShoot not only answers but also turns the hero to the target, so the facing is read
        // right after it.
        EXPECT_EQ(hero.CanShoot(10 + c.dx, 10 + c.dy), 1);
        EXPECT_EQ(hero.m_nFacing, c.facing);
    }
    EXPECT_EQ(hero.CanShoot(18, 10), 0);  // 64 is not below 8 squared
    delete hero.Unequip(kWornWeapon);
    // The target is next to the hero, so it is the missing bow and not the distance that refuses.
    EXPECT_EQ(hero.CanShoot(11, 10), 0);
    EXPECT_EQ(hero.CanAttack(11, 10), 0);
}

// --- pacing ------------------------------------------------------------------------------------

TEST_F(HeroTest, WalkRunsFromCentreToCentreByStepSpeed) {
    // 32 pixels are 8192 units: 11 runs at 746 (move speed 8), 12 at 734 (7).
    struct Case {
        int kind, runs;
    };
    for (const Case c : {Case{1, 11}, Case{2, 12}, Case{3, 11}}) {
        SCOPED_TRACE(c.kind);
        // Each kind gets its own map, so the heroes of earlier rounds do not stand on the same
        // tiles.
        auto& map = OpenTextMap(c.kind, 10, 10);
        KtHero& hero = PlaceHero(map, c.kind, 2, 2);
        hero.SetOrder(kOrderMove, 3, 2, 0);
        int walkRuns = 0;
        // The limit of 40 ticks ends the loop if the hero never arrives; the count of runs then
        // fails the check.
        for (int tick = 0; tick < 40 && !(hero.m_nX == 3 * 32 + 16 && hero.m_nAction == kHeroIdle); ++tick) {
            hero.Update();
            ++walkRuns;
        }
        EXPECT_EQ(walkRuns, c.runs);
        // The last step is cut to the centre: 11 runs of 746 make 8206 units, 14 more than the
        // 8192 of a tile. A pixel has 256 units.
        EXPECT_EQ(hero.m_nFineX, (3 * 32 + 16) * 256);
    }
}

TEST_F(HeroTest, FrameTimeNRunsTheActionEveryNPlusOneTicks) {
    auto& map = OpenTextMap(0, 10, 10);
    for (int time : {0, 1, 2, 3}) {
        SCOPED_TRACE(time);
        SetAnimation(0, 5, time);  // idle, facing south
        KtHero& hero = PlaceHero(map, 1, 1 + time, 1);
        for (int tick = 0; tick < 12; ++tick) hero.Update();
        // The action runs on the first tick and then every time + 1 ticks, so the count is 12 /
        // (time + 1) rounded up. For time 3 that is (12 + 3) / 4 = 3.
        EXPECT_EQ(hero.m_nFrameCounter, (12 + time) / (time + 1));
    }
}

TEST_F(HeroTest, StrikeFramesFollowTheAttackSpeed) {
    auto& map = OpenTextMap(0, 10, 10);
    SetAnimation(45, 8, 0);  // blow A facing south
    KtHero& hero = PlaceHero(map, 1, 4, 4);
    delete hero.Equip(new KtEquipItem(5, 0, 0, 0));
    // Must follow Equip, which derives the increment from the attack speed and would replace it. A
    // whole frame is 256.
    hero.m_nAttackIncrement = 128;  // half a frame per run
    hero.m_bStrikePending = 1;
    hero.SetAction(kHeroBlowA);
    int runs = 0;
    // The limit of 100 runs keeps a blow that never ends from hanging the test.
    while (hero.m_nAction == kHeroBlowA && runs < 100) {
        hero.Update();
        ++runs;
    }
    EXPECT_EQ(runs, 15);  // frame k shown on run 2k + 1, the counter growing every second run
    // The blow has eight frames, and the last, frame 7, comes up on run 2 * 7 + 1 = 15, where the
    // action ends.
    EXPECT_EQ(hero.m_nShownFrame, 7);
    EXPECT_EQ(hero.m_bStepReady, 1);
}

TEST_F(HeroTest, LifeAndManaOperationsCapAndShowOnThePortrait) {
    std::unique_ptr<KtHero> hero(MakeHero(1, 48, 48, 1));
    // Both start low, so filling one shows that the other is left alone.
    hero->m_nLife = hero->m_nMana = 1;
    hero->Portrait().m_bDirty = 0;
    hero->FillLife();
    EXPECT_EQ(hero->m_nLife, hero->m_nMaxLife);
    EXPECT_EQ(hero->m_nMana, 1);
    EXPECT_TRUE(hero->Portrait().m_bDirty);
    // Cleared before each operation, so that each has to mark the portrait for redrawing by
    // itself.
    hero->Portrait().m_bDirty = 0;
    hero->FillMana();
    EXPECT_EQ(hero->m_nMana, hero->m_nMaxMana);
    EXPECT_TRUE(hero->Portrait().m_bDirty);
    // A saved hero's values come back as saved, but never above the maxima.
    hero->Portrait().m_bDirty = 0;
    hero->RestoreLifeAndMana(hero->m_nMaxLife - 5, hero->m_nMaxMana + 5);
    EXPECT_EQ(hero->m_nLife, hero->m_nMaxLife - 5);
    EXPECT_EQ(hero->m_nMana, hero->m_nMaxMana);
    EXPECT_TRUE(hero->Portrait().m_bDirty);
}

}  // namespace
