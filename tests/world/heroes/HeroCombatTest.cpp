#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Shell.h"
#include "tests/world/enemies/EnemyFixtures.h"
#include "tests/world/heroes/HeroFixture.h"
#include "world/enemies/EnemySeams.h"
#include "world/items/ItemTables.h"
#include "world/magic/MissileSeams.h"
#include "world/magic/Missiles.h"
#include "world/map/ShortAnims.h"
#include "world/objects/MapObjectKinds.h"

namespace {

struct EndlessEffect : KtEffect {
    int Tick() override { return kEffectKeep; }
    void Draw(int, int) override {}
};

struct FakeChest : KtChest {
    FakeChest(int x, int y) : KtChest(x, y, 0, 0, 0) {}
    int Update() override { return 1; }
    void Draw() override {}
    void Open() override { m_bOpened = 1; }
    void OpenQuietly() override { m_bOpened = 1; }
};

// Records the strike messages and the frames the hits land on.
struct CombatHero : KtHero1 {
    using KtHero1::KtHero1;
    std::vector<int> sent, blowFrames, shotFrames;
    int SendAction(int subType) override {
        sent.push_back(subType);
        return 1;
    }
    void LandBlow() override {
        blowFrames.push_back(m_nShownFrame);
        KtHero::LandBlow();
    }
    void LandShot() override {
        shotFrames.push_back(m_nShownFrame);
        KtHero::LandShot();
    }
};

// The blood splashes on a map's effects.
std::vector<const KtBloodSplash*> Blood(const KtMap& map) {
    std::vector<const KtBloodSplash*> found;
    for (KtMapObject* o = map.m_Effects.Head(); o; o = o->ListNext())
        if (const auto* blood = dynamic_cast<const KtBloodSplash*>(o)) found.push_back(blood);
    return found;
}

class HeroCombat : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        g_nGameClock = 0;
    }
    void TearDown() override {
        g_nGameClock = 0;
        g_bMultiPlay = 0;
        HeroTest::TearDown();
    }

    CombatHero& AddHero(KtMap& map, int tileX, int tileY) {
        auto* hero = new CombatHero(tileX * 32 + 16, tileY * 32 + 16, 1);
        hero->RecalcStats();
        hero->RestoreFull();
        hero->m_bSelected = 1;
        EXPECT_EQ(map.AddHero(hero), 1);
        return *hero;
    }
    // A hero on (5, 5) of a 12x12 map with round numbers to reckon with.
    CombatHero& Fighter() {
        KtMap& map = OpenTextMap(0, 12, 12);
        CombatHero& hero = AddHero(map, 5, 5);
        hero.m_nSkill = 20;
        hero.m_nDefence = 10;
        hero.m_aEffective[kMagic] = 10;
        hero.m_nLife = 1000;
        hero.m_nAction = kHeroWalk;  // not idle: only a heavy hit staggers
        return hero;
    }
};

// --- taking a hit --------------------------------------------------------------------

// Draw order: the hit roll, the damage roll (kind 1, on a hit), the stagger roll.
TEST_F(HeroCombat, HitKindsRollsAndDamageBuffs) {
    struct Case {
        int kind, damage, roll, attackerSkill;
        std::initializer_list<std::pair<int, int>> draws;
        int buffs;  // mask of buff rows 0 and 1
        int lost;   // life lost
        bool blood;
    };
    const Case cases[] = {
        // A blow: f = 40 (r + 1) / 30 must pass 11; (100 + 10) (20 + f) / 30.
        {0, 100, 20, 30, {{30, 7}, {13, 0}}, 0, 0, false},
        {0, 100, 20, 30, {{30, 8}, {13, 0}}, 0, 117, true},
        {0, 100, 20, 30 + 256, {{30, 8}, {13, 0}}, 0, 117, true},  // the skill counts as a byte
        {2, 100, 20, 30, {{30, 8}, {13, 0}}, 0, 117, true},        // other kinds are blows
        {0, 100, 20, 30, {{30, 8}, {13, 0}}, 1, 58, true},
        {0, 100, 20, 30, {{30, 8}, {13, 0}}, 2, 23, true},
        {0, 100, 20, 30, {{30, 8}, {13, 0}}, 3, 58, true},  // halving wins
        {0, -10, 0, 30, {{30, 8}, {13, 0}}, 0, 1, true},   // at least 1
        // A missile: (r + 1) x 40 / 34 must pass 8; 100 (r2 + 15) 3 / 25.
        {1, 100, 0, 30, {{20, 6}, {13, 0}}, 0, 0, false},
        {1, 100, 0, 30, {{20, 7}, {10, 5}, {13, 0}}, 0, 240, true},
        {1, 100, 0, 30, {{20, 7}, {10, 5}, {13, 0}}, 2, 48, true},
        {1, 1, 0, 30, {{20, 7}, {10, 0}, {13, 0}}, 2, 1, true},  // at least 1 after the buff
        // Magic: damage / (defence + MAGIC), then the buffs, no minimum.
        {3, 100, 0, 0, {{13, 0}}, 0, 5, true},
        {3, 100, 0, 0, {{13, 0}}, 2, 1, true},
        {3, 19, 0, 0, {{13, 0}}, 0, 0, false},
        {3, 0, 0, 0, {{13, 0}}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " damage " << c.damage << " buffs " << c.buffs);
        CombatHero& hero = Fighter();
        for (int row = 0; row < 2; ++row)
            if (c.buffs >> row & 1) hero.StartEffect(row);
        const uint32_t seed = SeedGiving(c.draws);
        Srand(seed);
        for (size_t i = 0; i < c.draws.size(); ++i) Rand();
        const int next = Rand();
        Srand(seed);
        EXPECT_EQ(hero.TakeHit(DIR_WEST, c.damage, c.roll, c.attackerSkill, c.kind), 1);
        EXPECT_EQ(Rand(), next);  // no draw beyond the scripted ones
        EXPECT_EQ(1000 - hero.m_nLife, c.lost);
        const auto blood = Blood(MapOf(hero));
        ASSERT_EQ(blood.size(), c.blood ? 1u : 0u);
        if (c.blood) {
            EXPECT_EQ(blood[0]->m_nX, hero.m_nX);
            EXPECT_EQ(blood[0]->m_nAnimation, KtBloodSplash::AnimationFor(DIR_WEST, c.kind, 0));
        }
        EXPECT_EQ(hero.m_nAction, kHeroWalk);
    }
}

TEST_F(HeroCombat, InvincibilityByTheDaysTheClockHasRun) {
    struct Case {
        uint32_t clock;
        int damage;
        int lost;  // through a magic hit whose divisor is 1
    };
    const Case cases[] = {
        {0, 655, 0},    {0, 656, 50},          {25599, 655, 0},        {25600, 661, 0},
        {25600, 662, 50}, {100 * 25600, 1255, 0}, {100 * 25600, 1256, 50}, {100 * 25600, 2000, 794},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clock " << c.clock << " damage " << c.damage);
        CombatHero& hero = Fighter();
        hero.m_nDefence = 0;
        hero.m_aEffective[kMagic] = 1;
        hero.Effects().PutInvincibility(std::make_unique<EndlessEffect>());
        g_nGameClock = c.clock;
        Srand(SeedGiving({{13, 0}}));
        hero.TakeHit(DIR_WEST, c.damage, 0, 0, 3);
        EXPECT_EQ(1000 - hero.m_nLife, c.lost);
    }
}

TEST_F(HeroCombat, AnAbsorbedHitTurnsTheHeroOnTheEnemyAhead) {
    CombatHero& hero = Fighter();
    MapOf(hero).AddObject(new FakeEnemy(5, 6), kListEnemies);  // south, the hero's facing
    hero.Effects().PutInvincibility(std::make_unique<EndlessEffect>());
    hero.m_nState = kModeRoute;
    hero.m_nTargetId = 7;
    Srand(3);
    const int next = Rand();
    Srand(3);
    hero.TakeHit(DIR_NORTH, 600, 100, 255, 0);
    EXPECT_EQ(Rand(), next);  // nothing rolled
    EXPECT_EQ(hero.m_nLife, 1000);
    EXPECT_EQ(hero.m_nState, kModeChase);
    EXPECT_EQ(hero.m_nTargetId, 0);
    // Nobody ahead: the mode ends; a chase goes on untouched.
    hero.m_nFacing = DIR_NORTH;
    hero.m_nState = kModeRoute;
    hero.TakeHit(DIR_NORTH, 600, 100, 255, 0);
    EXPECT_EQ(hero.m_nState, kModeNone);
    hero.m_nState = kModeChase;
    hero.TakeHit(DIR_NORTH, 600, 100, 255, 0);
    EXPECT_EQ(hero.m_nState, kModeChase);
    // A dead hero takes nothing, however strong the hit.
    hero.m_bAlive = 0;
    hero.TakeHit(DIR_NORTH, 5000, 100, 255, 0);
    EXPECT_EQ(hero.m_nLife, 1000);
}

TEST_F(HeroCombat, StaggerSnapsTurnsAndHurts) {
    // A magic hit weaker than defence + MAGIC: no damage, no blood, yet an idle
    // hero at its cell centre staggers into the hurt action.
    {
        CombatHero& hero = Fighter();
        hero.m_nAction = kHeroIdle;
        hero.m_nShownFrame = 3;
        hero.m_bStepReady = 1;
        MapOf(hero).AddObject(new FakeEnemy(6, 5), kListEnemies);  // east
        Srand(SeedGiving({{13, 12}}));
        hero.TakeHit(DIR_EAST, 5, 0, 0, 3);
        EXPECT_EQ(hero.m_nLife, 1000);
        EXPECT_TRUE(Blood(MapOf(hero)).empty());
        EXPECT_EQ(hero.m_nAction, kHeroHurt);
        EXPECT_EQ(hero.m_nShownFrame, 0);
        EXPECT_EQ(hero.m_nFacing, DIR_EAST);
        EXPECT_EQ(hero.m_bStepReady, 0);
        EXPECT_EQ(hero.m_nState, kModeChase);  // counter-targets the attacker
    }
    // A heavy blow (damage x roll >= 500) staggers a walking hero within 2 px of
    // the cell it walks to; it snaps onto that centre.
    {
        CombatHero& hero = Fighter();
        hero.m_nX += 2;
        hero.m_nFineX += 2 * 256;
        hero.m_nState = kModeRoute;
        Srand(SeedGiving({{30, 29}, {13, 12}}));  // f = 40, 110 x 60 / 30 = 220
        hero.TakeHit(DIR_NORTH, 100, 20, 30, 0);
        EXPECT_EQ(hero.m_nLife, 780);
        EXPECT_EQ(hero.m_nX, 5 * 32 + 16);
        EXPECT_EQ(hero.m_nFineX, (5 * 32 + 16) * 256);
        EXPECT_EQ(hero.m_nAction, kHeroHurt);
        EXPECT_EQ(hero.m_nState, kModeRoute);  // a route is kept
    }
    // Off the cell centre nothing staggers; a killing hit still starts dying.
    {
        CombatHero& hero = Fighter();
        hero.m_nX += 3;
        hero.m_nLife = 100;
        Srand(SeedGiving({{30, 29}}));
        hero.TakeHit(DIR_NORTH, 100, 20, 30, 0);
        EXPECT_EQ(hero.m_nLife, 0);
        EXPECT_EQ(hero.m_nAction, kHeroDying);
        EXPECT_EQ(hero.m_nFacing, DIR_SOUTH);
    }
    // A staggered miss turns the hero but leaves its action.
    {
        CombatHero& hero = Fighter();
        hero.m_nAction = kHeroIdle;
        Srand(SeedGiving({{30, 0}, {13, 0}}));
        hero.TakeHit(DIR_WEST, 100, 20, 30, 0);
        EXPECT_EQ(hero.m_nLife, 1000);
        EXPECT_EQ(hero.m_nAction, kHeroIdle);
        EXPECT_EQ(hero.m_nFacing, DIR_WEST);
    }
}

TEST_F(HeroCombat, HitsWearHelmetArmourAndMissesTheShield) {
    CombatHero& hero = Fighter();
    auto* helmet = new KtEquipItem(kFirstHelmetRow, 0, 0, 0);
    auto* armour = new KtEquipItem(kFirstArmourRow, 0, 0, 0);
    auto* shield = new KtEquipItem(kFirstShieldRow, 0, 0, 0);
    for (KtEquipItem* piece : {helmet, armour, shield}) delete hero.Equip(piece);
    hero.m_nSkill = 20;
    hero.m_nDefence = 10;
    hero.m_nLife = 1000;
    const int h0 = helmet->GetRawDurability(), a0 = armour->GetRawDurability(), s0 = shield->GetRawDurability();
    // Landed 240: helmet (270 / 150) 1, armour (270 / 120) 2; the portrait flashes.
    Srand(SeedGiving({{20, 7}, {10, 5}, {13, 0}}));
    hero.TakeHit(DIR_WEST, 100, 0, 30, 1);
    EXPECT_EQ(h0 - helmet->GetRawDurability(), 1);
    EXPECT_EQ(a0 - armour->GetRawDurability(), 2);
    EXPECT_EQ(shield->GetRawDurability(), s0);
    EXPECT_EQ(hero.Portrait().m_nFlash, 2);
    // Missed 500 with the halving buff: the shield wears (250 + 50) / 110 = 2.
    hero.StartEffect(0);
    Srand(SeedGiving({{20, 0}, {13, 0}}));
    hero.TakeHit(DIR_WEST, 500, 0, 30, 1);
    EXPECT_EQ(s0 - shield->GetRawDurability(), 2);
    EXPECT_EQ(h0 - helmet->GetRawDurability(), 1);
    // A piece worn through is deleted and its place emptied.
    shield->m_nDurability = 1;
    Srand(SeedGiving({{20, 0}, {13, 0}}));
    hero.TakeHit(DIR_WEST, 500, 0, 30, 1);
    EXPECT_EQ(hero.GetWorn(kWornShield), nullptr);
}

// --- striking ------------------------------------------------------------------------

// The first run of a strike: random mod 100 below STR / 3 - BRAIN + 60 (blow)
// or STR / 4 - BRAIN + 70 (shot) wears the weapon by 1.
TEST_F(HeroCombat, TheStrikeWearsTheWeaponByItsRoll) {
    struct Case {
        int action, weaponRow, draw;
        bool wears;
    };
    const Case cases[] = {
        {kHeroBlowA, 5, 49, true}, {kHeroBlowA, 5, 50, false}, {kHeroBlowB, 5, 49, true},
        {kHeroShoot, kFirstBowRow, 56, true}, {kHeroShoot, kFirstBowRow, 57, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << " draw " << c.draw);
        CombatHero& hero = Fighter();
        auto* weapon = new KtEquipItem(c.weaponRow, 0, 0, 0);
        delete hero.Equip(weapon);
        hero.m_aEffective[kStrength] = 30;  // blow 10 - 20 + 60 = 50; shot 7 - 20 + 70 = 57
        hero.m_aEffective[kBrain] = 20;
        const int before = weapon->GetRawDurability();
        hero.m_bStrikePending = 0;
        hero.SetAction(c.action);
        Srand(SeedGiving({{100, c.draw}}));
        hero.Update();
        EXPECT_EQ(before - weapon->GetRawDurability(), c.wears ? 1 : 0);
        EXPECT_TRUE(hero.sent.empty());  // single play sends nothing
    }
}

TEST_F(HeroCombat, ANetworkStrikeSendsItsPackedPower) {
    CombatHero& hero = Fighter();
    delete hero.Equip(new KtEquipItem(kFirstBowRow + 3, 0, 0, 0));
    const int arrowKind = EquipRow(kFirstBowRow + 3).aStats[11];
    hero.StartEffect(3);  // triple strike
    g_bMultiPlay = 1;
    hero.m_bStrikePending = 0;
    hero.SetAction(kHeroShoot);
    hero.Update();
    EXPECT_EQ(hero.sent, std::vector<int>{4});
    EXPECT_EQ(hero.m_nStrikePower, hero.m_nAttack * 3 + arrowKind * 8192);
    // A remote hero neither wears nor sends.
    hero.sent.clear();
    hero.m_bLocal = 0;
    const int durability = hero.GetWorn(kWornWeapon)->GetRawDurability();
    hero.SetAction(kHeroShoot);
    Srand(SeedGiving({{100, 0}}));
    hero.Update();
    EXPECT_TRUE(hero.sent.empty());
    EXPECT_EQ(hero.GetWorn(kWornWeapon)->GetRawDurability(), durability);
}

// Blow A and the shot land on frame count / 2, blow B on frame count - 2.
TEST_F(HeroCombat, HitsLandOnTheirFrameForEveryAnimationLength) {
    for (int frames = 1; frames <= 9; ++frames) {
        for (int action : {kHeroBlowA, kHeroBlowB, kHeroShoot}) {
            SCOPED_TRACE(testing::Message() << "frames " << frames << " action " << action);
            const int group = action == kHeroShoot ? 80 : action == kHeroBlowA ? 45 : 40;
            SetAnimation(group, frames, 0);  // facing south
            CombatHero& hero = Fighter();
            hero.m_nFacing = DIR_SOUTH;
            delete hero.Equip(new KtEquipItem(action == kHeroShoot ? kFirstBowRow : 5, 0, 0, 0));
            hero.m_nTargetTileX = 5;
            hero.m_nTargetTileY = 9;
            hero.m_nAttackIncrement = 256;  // one frame a run
            hero.m_bStrikePending = 1;
            hero.SetAction(action);
            const int effectsBefore = MapOf(hero).m_Effects.Count();
            std::vector<int> arrowsAtFrame;
            for (int run = 0; run < 20 && hero.m_nAction == action; ++run) {
                hero.Update();
                if (MapOf(hero).m_Effects.Count() > effectsBefore && arrowsAtFrame.empty())
                    arrowsAtFrame.push_back(hero.m_nShownFrame);
            }
            const int expected = action == kHeroBlowB ? frames - 2 : frames / 2;
            const auto& landed = action == kHeroShoot ? hero.shotFrames : hero.blowFrames;
            if (expected < 0) {
                EXPECT_TRUE(landed.empty());
                EXPECT_EQ(hero.m_bStrikePending, 1);
                continue;
            }
            EXPECT_EQ(landed, std::vector<int>{expected});
            EXPECT_EQ(hero.m_bStrikePending, 0);
            if (action == kHeroShoot) {
                EXPECT_EQ(arrowsAtFrame, std::vector<int>{expected});
            }
            EXPECT_EQ(hero.m_nAction, kHeroIdle);
        }
    }
}

TEST_F(HeroCombat, TheShotMakesAnArrowUnlessAChestTakesIt) {
    CombatHero& hero = Fighter();
    delete hero.Equip(new KtEquipItem(kFirstBowRow + 3, 0, 0, 0));
    hero.m_nTargetTileX = 9;
    hero.m_nTargetTileY = 5;
    hero.StartEffect(2);  // double strike
    hero.m_bStrikePending = 1;
    hero.SetAction(kHeroShoot);
    hero.LandShot();
    EXPECT_EQ(hero.m_bStrikePending, 0);
    ASSERT_EQ(MapOf(hero).m_Effects.Count(), 1);
    auto* arrow = dynamic_cast<KtArrow*>(MapOf(hero).m_Effects.Head());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->m_nAttack, hero.m_nAttack * 2);
    EXPECT_EQ(arrow->m_nAccuracy, hero.m_nSkill);
    EXPECT_EQ(arrow->m_nPicture, 1);  // the long bow's arrow kind
    EXPECT_EQ(arrow->m_nVX, 30);  // due east
    EXPECT_EQ(arrow->m_nVY, 0);
    EXPECT_EQ(arrow->m_bApply, 1);
    // A remote hero's arrow carries the received power and picture, not applied.
    hero.m_bLocal = 0;
    hero.m_Received.nPower = 8192 * 2 + 77;
    hero.m_Received.nMissileKind = 2;
    hero.LandShot();
    ASSERT_EQ(MapOf(hero).m_Effects.Count(), 2);
    auto* remote = dynamic_cast<KtArrow*>(MapOf(hero).m_Effects.Head()->ListNext());
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->m_nAttack, 77);
    EXPECT_EQ(remote->m_nPicture, 2);
    EXPECT_EQ(remote->m_bApply, 0);
    // A closed chest on the target cell opens and no arrow flies.
    auto* chest = new FakeChest(9, 5);
    MapOf(hero).AddObject(chest, kListChests);
    hero.LandShot();
    EXPECT_EQ(chest->IsOpened(), 1);
    EXPECT_EQ(MapOf(hero).m_Effects.Count(), 2);
}

// Draw order of a blow: the voice, the roll, then the enemy list's hit roll.
TEST_F(HeroCombat, TheBlowStrikesTheEnemyWithTheMultipliedRoll) {
    CombatHero& hero = Fighter();
    delete hero.Equip(new KtEquipItem(5, 0, 0, 0));
    auto* enemy = new FakeEnemy(6, 5);
    MapOf(hero).AddObject(enemy, kListEnemies);
    enemy->m_nDexterity = 6;
    enemy->m_nDefence = 10;
    enemy->m_nLife = 10000;
    hero.m_nAttack = 20;
    hero.m_nSkill = 20;  // f = (r + 20) x 34 / 22, 30 with r = 0
    hero.m_nFacing = DIR_EAST;
    hero.m_nTargetTileX = 6;
    hero.m_nTargetTileY = 5;
    // No buff, then double strike, then both (double wins over triple).
    for (int buff : {-1, 2, 3}) {
        SCOPED_TRACE(buff);
        if (buff >= 0) hero.StartEffect(buff);
        const int multiplier = buff < 0 ? 1 : 2;
        const int life = enemy->m_nLife;
        hero.m_bStrikePending = 1;
        hero.m_nAction = kHeroBlowA;
        Srand(SeedGiving({{3, 0}, {25, 0}, {20, 0}}));
        hero.LandBlow();
        EXPECT_EQ(hero.m_bStrikePending, 0);
        EXPECT_EQ(life - enemy->m_nLife, 20 * (20 * multiplier + 30) * 13 / 10 / 10);
    }
}

TEST_F(HeroCombat, AKillPaysAndAGoneTargetPaysNothing) {
    CombatHero& hero = Fighter();
    delete hero.Equip(new KtEquipItem(5, 0, 0, 0));
    auto* enemy = new FakeEnemy(5, 6);
    MapOf(hero).AddObject(enemy, kListEnemies);
    enemy->m_nDexterity = 0;
    enemy->m_nLife = 1;
    hero.m_nTargetTileX = 5;
    hero.m_nTargetTileY = 6;
    hero.m_nAction = kHeroBlowB;
    hero.m_nExperience = 0;
    hero.LandBlow();
    EXPECT_FALSE(enemy->IsAlive());
    const int earned = hero.m_nExperience;
    EXPECT_GT(earned, 0);
    hero.LandBlow();  // the corpse is not struck again
    EXPECT_EQ(hero.m_nExperience, earned);
    // A closed chest on the struck cell opens.
    auto* chest = new FakeChest(5, 6);
    MapOf(hero).AddObject(chest, kListChests);
    hero.LandBlow();
    EXPECT_EQ(chest->IsOpened(), 1);
}

TEST_F(HeroCombat, ARemoteBlowFallsOnThisMachinesHeroOnly) {
    KtMap& map = OpenTextMap(0, 12, 12);
    CombatHero& remote = AddHero(map, 5, 5);
    CombatHero& mine = AddHero(map, 6, 5);
    auto* enemy = new FakeEnemy(6, 5);  // beside the struck hero
    map.AddObject(enemy, kListEnemies);
    const int enemyLife = enemy->m_nLife;
    g_bMultiPlay = 1;
    g_pHero1 = &mine;
    remote.m_bLocal = 0;
    remote.m_Received.nPower = 400;
    remote.m_nFacing = DIR_EAST;
    remote.m_nTargetTileX = 6;
    remote.m_nTargetTileY = 5;
    remote.m_nAction = kHeroBlowA;
    mine.m_nSkill = 0;
    mine.m_nLife = 5000;
    mine.m_nAction = kHeroWalk;
    Srand(SeedGiving({{3, 0}, {25, 0}, {30, 29}, {13, 0}}));
    remote.LandBlow();
    EXPECT_LT(mine.m_nLife, 5000);
    EXPECT_EQ(enemy->m_nLife, enemyLife);
    g_pHero1 = nullptr;
}

TEST_F(HeroCombat, TheMissilesReachTheHeroesThroughTheirTargets) {
    CombatHero& hero = Fighter();
    KtHeroTargets& targets = MapOf(hero);
    Srand(SeedGiving({{20, 19}, {10, 0}, {13, 0}}));
    EXPECT_EQ(targets.MissileHitAt(hero.m_nX, hero.m_nY, DIR_WEST, 100, 255, -1), 1);
    EXPECT_LT(hero.m_nLife, 1000);
    EXPECT_EQ(targets.MissileHitAt(hero.m_nX, hero.m_nY, DIR_WEST, 100, 255, 0), 0);
    const KtCharacter& character = hero;
    EXPECT_EQ(character.CombatLevel(), hero.m_nLevel);
}

}  // namespace
