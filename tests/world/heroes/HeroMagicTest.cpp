// Hero magic and the spell and special-item effects: learning into the bag,
// the cast's arithmetic and mana, and each area spell against enemies on a
// small map.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tests/world/heroes/HeroFixture.h"
#include "world/enemies/EnemyClasses.h"
#include "world/heroes/HeroKinds.h"
#include "world/magic/MagicTable.h"
#include "world/magic/Missiles.h"
#include "world/magic/SpellEffects.h"
#include "world/magic/SpellObjects.h"
#include "world/objects/LinkPoint.h"
#include "world/objects/MonsterPassage.h"

namespace {

// A hero that records the heals the heal magic gives it.
struct HealProbe : KtHero1 {
    // Amounts in the order the calls came. The override does not pass them on to KtHero1::Heal, so
    // a recorded heal leaves the probe's life as it was.
    std::vector<int> healed;
    HealProbe(int x, int y) : KtHero1(x, y, 1) {}
    void Heal(int n) override { healed.push_back(n); }
};

// Gives each test a 30x30 map as number 3 with a hero of kind 1 on tile (10, 10). The distances in
// the tests are worked out from that tile, so moving the hero changes which enemies, gates and
// heroes are in reach.
class HeroMagicTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // The effect animations are a global table shared with other tests. The copy has to come
        // before the fill, or TearDown would put blank animations back.
        std::copy(std::begin(g_aGosMgcEff), std::end(g_aGosMgcEff), savedEffects_);
        std::fill(std::begin(g_aGosMgcEff), std::end(g_aGosMgcEff), GosAnimation{});
        map_ = &OpenTextMap(3, 30, 30);
        hero_ = &PlaceHero(*map_, 1, 10, 10);
    }
    // Puts the shared table back before the base class tears down, so tests that run later in the
    // same program find the animations they had.
    void TearDown() override {
        std::copy(std::begin(savedEffects_), std::end(savedEffects_), g_aGosMgcEff);
        HeroTest::TearDown();
    }

    // A living enemy on a tile with the life and guard (resistance + defence) given.
    KtEnemy* Enemy(int tileX, int tileY, int life, int resistance = 0, int defence = 0) {
        // Tiles become pixel centres: tile 12 gives 12 * 32 + 16 = 400. The tests never delete the
        // enemy themselves once it is in the map's list.
        KtEnemy* e = MakePlacedEnemy(tileX * 32 + 16, tileY * 32 + 16, 0, 1);
        EXPECT_TRUE(map_->AddObject(e, kListEnemies));
        e->m_nLife = e->m_nMaxLife = life;
        e->m_nResistance = resistance;
        // The field is a byte, so a defence above 255 would wrap; the largest used here is 100.
        e->m_nDefence = uint8_t(defence);
        return e;
    }
    // Collects the map's effects of one class in list order. The cast also matches classes derived
    // from T. The pointers are borrowed from the map and go stale once the effect is deleted, as
    // by DeleteAll.
    template <class T>
    std::vector<T*> EffectsOf() const {
        std::vector<T*> found;
        for (KtMapObject* o = map_->m_Effects.Head(); o; o = o->ListNext())
            if (auto* t = dynamic_cast<T*>(o)) found.push_back(t);
        return found;
    }
    // Casts a row directly, without going through the bag or the channelling. The level is added
    // to what the hero already knows, and 0 leaves it alone, so a row never taught is cast at
    // level 0. The magic value is written after the learning, so it is the one in force at the
    // cast.
    void Cast(int row, int level, int magic) {
        if (level > 0) hero_->LearnMagic(row, level);
        hero_->m_aEffective[kMagic] = magic;
        hero_->m_nMagicRow = row;
        hero_->CastMagic();
    }

    KtMap* map_ = nullptr;
    KtHero* hero_ = nullptr;
    GosAnimation savedEffects_[std::size(g_aGosMgcEff)];
};

// --- learning ----------------------------------------------------------------------

TEST_F(HeroMagicTest, LearningRaisesTheStackAndItsLevelByte) {
    hero_->LearnMagic(37, 2);
    ASSERT_NE(hero_->FindStack(37), nullptr);
    EXPECT_EQ(hero_->FindStack(37)->GetCount(), 2);
    EXPECT_NE(hero_->Effects().EffectAt(18), nullptr);  // the stat-change marker
    // A second lesson adds to the stack in the bag instead of opening another: 2 + 1 = 3, and the
    // level follows the count.
    hero_->LearnMagic(37, 1);
    EXPECT_EQ(hero_->FindStack(37)->GetCount(), 3);
    EXPECT_EQ(hero_->GetMagicLevel(37), 3);
    // The level stays within 1 to 99: 3 + 500 stops at 99, and 99 - 500 stops at 1, so a negative
    // lesson does not make the hero forget the magic.
    hero_->LearnMagic(37, 500);
    EXPECT_EQ(hero_->GetMagicLevel(37), 99);
    hero_->LearnMagic(37, -500);
    EXPECT_EQ(hero_->GetMagicLevel(37), 1);

    // The seal and the revive keep their one level.
    for (int row : {35, 48}) {
        // The second lesson, of four levels, must change neither the stack nor the level.
        hero_->LearnMagic(row, 1);
        hero_->LearnMagic(row, 4);
        EXPECT_EQ(hero_->FindStack(row)->GetCount(), 1) << row;
        EXPECT_EQ(hero_->GetMagicLevel(row), 1) << row;
    }
    // The double, and rows outside the magics, are never learned.
    for (int row : {47, 34, 49, -1, 200}) {
        hero_->LearnMagic(row, 1);
        EXPECT_EQ(hero_->FindStack(row), nullptr) << row;
    }
}

TEST_F(HeroMagicTest, LearningWithAFullBagDropsTheLastGoodsThatAreNotMagic) {
    // Each slot gets a potion, so there is no free slot and no stack of row 41 to add to. The new
    // magic has to push something out.
    for (int s = 0; s < KtInventory::kBagSlots; ++s) hero_->m_apBag[s] = new KtStackItem(10, 0, 0, 1);
    hero_->LearnMagic(41, 1);
    EXPECT_EQ(hero_->m_apBag[49]->GetRow(), 41);
    EXPECT_EQ(hero_->GetMagicLevel(41), 1);
    EXPECT_EQ(map_->CountItems(), 1);  // the potion lies by the hero

    // Slot 49 now holds magic: the next one gives up slot 48.
    hero_->LearnMagic(42, 1);
    EXPECT_EQ(hero_->m_apBag[48]->GetRow(), 42);
    EXPECT_EQ(map_->CountItems(), 2);

    // A bag of magic only learns nothing.
    for (int s = 0; s < KtInventory::kBagSlots; ++s) {
        // The bag holds raw pointers, so the old item is deleted before its slot is overwritten.
        // Row 36 differs from the row taught below, so no existing stack can take the lesson.
        delete hero_->m_apBag[s];
        hero_->m_apBag[s] = new KtStackItem(36, 0, 0, 1);
    }
    hero_->LearnMagic(45, 1);
    // With nothing to give up, the lesson leaves neither a stack nor a level; a level without its
    // stack would let the two disagree.
    EXPECT_EQ(hero_->FindStack(45), nullptr);
    EXPECT_EQ(hero_->GetMagicLevel(45), 0);
}

// --- the cast's arithmetic -----------------------------------------------------------

TEST_F(HeroMagicTest, PowerDurationAndManaFollowTheTable) {
    // Expected values are written as factor times magic term times level term. For row 41 at level
    // 2 with magic 50 the magic term is 150 / 10 + 23 = 38 and the level term 5, so the power is
    // 5700 and the duration 100. The division drops the remainder: magic 33 gives 99 / 10 = 9,
    // hence 32.
    struct Case {
        int row, level, magic, power, duration;
    };
    // power = factor x (3M/10 + 23) x (L + 3), duration = factor x (L + 3)
    const Case cases[] = {
        {41, 1, 0, 30 * 23 * 4, 20 * 4},
        {41, 2, 50, 30 * 38 * 5, 20 * 5},
        {45, 6, 33, 18 * 32 * 9, 15 * 9},
        {46, 99, 200, 12 * 83 * 102, 40 * 102},
    };
    for (const Case& c : cases) {
        // Each case needs a clean hero, because Cast adds levels. Row 41 comes twice, and without
        // clearing the bag and the level bytes its second case would run at level 3 instead of 2.
        // Old spells must go too, or the count of one below would fail.
        map_->m_Effects.DeleteAll();
        for (KtStackItem*& s : hero_->m_apBag) {
            delete s;
            s = nullptr;
        }
        std::fill(std::begin(hero_->m_aMagicLevels), std::end(hero_->m_aMagicLevels), 0);
        hero_->m_nMana = 1000;
        Cast(c.row, c.level, c.magic);
        EXPECT_EQ(hero_->m_nMana, 1000 - MagicOfRow(c.row).nManaCost) << c.row;
        auto spells = EffectsOf<KtScatterSpell>();
        ASSERT_EQ(spells.size(), 1u) << c.row;
        EXPECT_EQ(spells[0]->m_nPower, c.power) << c.row << " level " << c.level;
        EXPECT_EQ(spells[0]->m_nDuration, c.duration) << c.row << " level " << c.level;
        // Besides the spell on the map, the hero carries an effect of its own in the slot numbered
        // like the row.
        EXPECT_NE(hero_->Effects().EffectAt(c.row), nullptr);
    }
    // Mana that fell while channelling: the cast still happens and leaves 0.
    hero_->m_nMana = 10;
    // Row 41 was wiped before the last case, so this casts at level 0. Its cost of 45 against 10
    // mana must stop at 0 instead of going to -35. The spell of row 46 is still on the map, which
    // is why the count asks for the ground blast's class.
    Cast(41, 0, 0);
    EXPECT_EQ(hero_->m_nMana, 0);
    EXPECT_EQ(EffectsOf<KtGroundBlast>().size(), 1u);
}

TEST(MagicTable, CostsPricesAndCastSoundsByRow) {
    struct Row {
        int row, power, duration, cost, price;
    };
    const Row rows[] = {
        {35, 0, 0, 120, 100}, {36, 8, 30, 35, 70},  {37, 25, 0, 20, 60},   {38, 40, 0, 40, 80},
        {39, 75, 0, 65, 65},  {40, 15, 6, 35, 120}, {41, 30, 20, 45, 120}, {42, 0, 50, 120, 110},
        {43, 0, 120, 100, 140}, {44, 0, 0, 35, 70}, {45, 18, 15, 20, 115}, {46, 12, 40, 48, 80},
        {47, 0, 0, 0, 0},     {48, 0, 0, 100, 200},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        const MagicRecord& m = MagicOfRow(r.row);
        EXPECT_EQ(m.nPowerFactor, r.power);
        EXPECT_EQ(m.nDurationFactor, r.duration);
        EXPECT_EQ(m.nManaCost, r.cost);
        EXPECT_EQ(m.nPriceBase, r.price);
        // The casting voices: the kind's block + 10 + the row's place; the revive takes the double's.
        for (int kind = 1; kind <= kHeroKinds; ++kind) {
            // This hero is never put on a map, so the test owns it and frees it after each kind.
            std::unique_ptr<KtHero> hero(MakeHero(kind, 48, 48, 1));
            hero->m_nMagicRow = r.row;
            // For kind 2 and row 41 this is 95 + 10 + 6 = 111. For kind 1, rows 47 and 48 both
            // give 72 + 10 + 12 = 94.
            EXPECT_EQ(hero->CastSound(), (kind == 1 ? 72 : kind == 2 ? 95 : 118) + 10 + (r.row == 48 ? 12 : r.row - 35))
                << kind;
        }
    }
}

// The table runs from row 35 to 48. The rows tried include 49, just past its end, as well as
// negative and very large ones, since a row used as an index unchecked would read outside the
// table. Mana, the effect list and the sound number show that nothing happened.
TEST_F(HeroMagicTest, ARowOutsideTheTableCastsAndSoundsNothing) {
    hero_->m_nMana = 500;
    for (int row : {-7, 0, 30, 49, 103, 100000}) {
        hero_->m_nMagicRow = row;
        hero_->CastMagic();
        hero_->PlayCastSound();
        hero_->Effects().DrawCastAura(0, 0, row);
    }
    EXPECT_EQ(hero_->m_nMana, 500);
    EXPECT_EQ(map_->m_Effects.Head(), nullptr);
    EXPECT_EQ(hero_->CastSound(), -1);
}

TEST_F(HeroMagicTest, RowsFromOrdersAndSavesAreCheckedWhereTheyEnter) {
    hero_->SetOrder(kOrderCast, 10, 10, 500);
    // The condition is never true, so the hero runs for the full five steps, enough for the order
    // to be taken and turned down.
    StepUntil(*hero_, [] { return false; }, 5);
    EXPECT_EQ(hero_->m_nState, kModeNone);
    EXPECT_EQ(hero_->m_nMagicRow, 0);
    // A negative row must not start the learning action, although the countdown of 40 is a usable
    // one.
    hero_->OrderLearnMagic(-3, 40);
    hero_->Update();
    EXPECT_NE(hero_->m_nAction, kHeroLearning);

    // The same record is loaded twice and only the row differs: 1000 is replaced by 0, while 45 is
    // kept, so the check does not throw away good rows.
    HeroSaveRecord record;
    record.nMagicRow = 1000;
    record.nAction = kHeroLearning;
    record.nLearnCountdown = 3;
    KtHero1 loaded(16, 16, record, 1);
    EXPECT_EQ(loaded.m_nMagicRow, 0);
    record.nMagicRow = 45;
    KtHero1 learning(16, 16, record, 1);
    EXPECT_EQ(learning.m_nMagicRow, 45);
}

TEST_F(HeroMagicTest, FireWallRaisesSixteenPillarsAroundTheCaster) {
    // With level 2 and magic 10 the magic term is 3 + 23 = 26 and the level term 5, so each pillar
    // does 8 * 26 * 5 = 1040 damage and stands for 150 steps.
    Cast(36, 2, 10);
    auto pillars = EffectsOf<KtFireWallPillar>();
    ASSERT_EQ(pillars.size(), 16u);
    std::vector<std::pair<int, int>> offsets;
    for (auto* p : pillars) {
        EXPECT_EQ(p->m_nDuration, 30 * 5);
        EXPECT_EQ(p->m_nDamage, 8 * 26 * 5);
        // Offsets are taken from the caster's pixel position. They lie on a circle of 64 pixels
        // cut to whole pixels: on the diagonal 64 * 0.707 = 45.25 gives 45. The four looked for
        // below cover two axes, a diagonal and a point between.
        offsets.push_back({p->m_nX - hero_->m_nX, p->m_nY - hero_->m_nY});
    }
    for (auto o : std::vector<std::pair<int, int>>{{64, 0}, {0, -64}, {-45, 45}, {-24, -59}})
        EXPECT_NE(std::find(offsets.begin(), offsets.end(), o), offsets.end()) << o.first << "," << o.second;
}

// --- area spells ------------------------------------------------------------------------

TEST_F(HeroMagicTest, ElectricWaveDividesWhatIsLeftAtEveryEnemy) {
    // Row by row from the top: a, then b, then c; d stands outside the 15x15.
    KtEnemy* a = Enemy(12, 5, 100000, 5, 5);
    KtEnemy* b = Enemy(8, 9, 100000, 10, 0);
    KtEnemy* c = Enemy(10, 16, 100000, 0, 100);
    // The square reaches 7 tiles from the hero's tile 10, so it covers 3 to 17, and tile 18 is the
    // first one out.
    KtEnemy* d = Enemy(18, 10, 100000, 0, 1);
    Cast(39, 1, 0);  // power 75 x 23 x 4 = 6900
    // The guard is resistance plus defence, here 10, and the quotient is both the damage and what
    // the next enemy divides: 6900 / 10 = 690, then 690 / 10 = 69. Visiting the enemies in another
    // order would change all three results.
    EXPECT_EQ(a->m_nLife, 100000 - 690);
    EXPECT_EQ(b->m_nLife, 100000 - 69);
    EXPECT_EQ(c->m_nLife, 100000 - 1);  // 69 / 100 is 0: at least 1
    EXPECT_EQ(d->m_nLife, 100000);
    EXPECT_EQ(EffectsOf<KtElectricSpark>().size(), 3u);
}

TEST_F(HeroMagicTest, HealGivesLessTheMoreHeroesStandNear) {
    // The probes stand 2 and 15 tiles from the caster, one inside the reach of 5 and one well
    // outside it.
    auto* near = new HealProbe(12 * 32 + 16, 10 * 32 + 16);
    near->RecalcStats();
    ASSERT_TRUE(map_->AddHero(near));
    auto* far = new HealProbe(25 * 32 + 16, 10 * 32 + 16);
    far->RecalcStats();
    ASSERT_TRUE(map_->AddHero(far));
    Cast(44, 3, 0);
    // Two heroes within 5 tiles of the caster's tile: the caster and near.
    ASSERT_EQ(near->healed.size(), 1u);
    // Two heroes take 20 each off 190, which leaves 150 * 4 + 100 = 700. The distant probe must
    // neither be healed nor lower this amount.
    EXPECT_EQ(near->healed[0], (190 - 20 * 2) * 4 + 100);
    EXPECT_TRUE(far->healed.empty());
}

TEST_F(HeroMagicTest, PetrifyMarksEveryEnemyOfTheSquare) {
    // The square covers tiles 3 to 17 both ways, so (17, 17) is its last corner and 18 is just
    // past it.
    Enemy(4, 4, 50);
    Enemy(17, 17, 50);
    Enemy(18, 10, 50);  // outside
    Cast(42, 0, 0);
    auto marks = EffectsOf<KtPetrifyMark>();
    ASSERT_EQ(marks.size(), 2u);
    // Cast without a lesson, the level is 0 and the level term 3, so the mark lasts 150 steps.
    EXPECT_EQ(marks[0]->m_nDuration, 50 * 3);
    // A mark keeps a reference that is looked up through the map, not a plain pointer, so it has
    // to be resolved before use.
    EXPECT_NE(ResolveEnemy(*map_, marks[0]->m_Enemy), nullptr);
}

TEST_F(HeroMagicTest, ReviveWakesOnlyTheFirstHeroOfACell) {
    KtHero& dead = PlaceHero(*map_, 2, 12, 12);
    dead.m_bAlive = 0;
    // This hero and the next stand on neighbouring cells of their own, so both are found and
    // woken; sharing a cell is what matters, not standing close.
    KtHero& hidden = PlaceHero(*map_, 3, 8, 8);
    KtHero& alsoDead = PlaceHero(*map_, 2, 9, 8);
    alsoDead.m_bAlive = 0;
    hidden.m_bAlive = 0;
    // A living hero first on the cell hides a dead one behind it.
    KtHero& living = PlaceHero(*map_, 1, 14, 14);
    KtHero& behind = PlaceHero(*map_, 2, 13, 13);
    // The hero is first placed on a free cell and then moved by pixel position onto the living
    // one, which puts two heroes on one cell with the living one first.
    behind.PlaceAt(living.m_nX, living.m_nY);
    behind.m_bAlive = 0;
    Cast(48, 0, 0);
    // The cast only hands out the order; the hero comes back to life when a later update takes it,
    // so the order is what can be checked here.
    EXPECT_EQ(dead.m_nOrder, kOrderRevive);
    EXPECT_EQ(hidden.m_nOrder, kOrderRevive);
    EXPECT_EQ(alsoDead.m_nOrder, kOrderRevive);
    EXPECT_NE(behind.m_nOrder, kOrderRevive);
    EXPECT_EQ(EffectsOf<KtReviveGlow>().size(), 3u);
}

TEST_F(HeroMagicTest, SealTriesTheSpiralAndRewardsTheCaster) {
    // The passage is one tile off the caster diagonally, so the search has to go past the caster's
    // own cell to find it.
    auto* passage = new KtMonsterPassage(9, 9, 1, 1, 3, 0);  // the spiral's 6th cell
    ASSERT_TRUE(map_->AddObject(passage, kListPassages));
    const int before = hero_->m_nExperience;
    Cast(35, 0, 0);
    EXPECT_TRUE(passage->IsSealed());
    // The gain is compared instead of the total, so the hero's starting experience does not
    // matter. At level 1 it would be 135.
    EXPECT_EQ(hero_->m_nExperience - before, 15 * hero_->m_nLevel + 120);
}

TEST_F(HeroMagicTest, HeatWaveStrikesEveryTwentyStepsWhereTheHeroStands) {
    // At 9 tiles the enemy is in reach of the wave. Its guard of 3 makes each strike 1380 / 3 =
    // 460.
    KtEnemy* e = Enemy(19, 10, 100000, 3, 0);
    Cast(40, 1, 0);  // power 15 x 23 x 4 = 1380, duration 6 x 4 = 24 steps
    std::vector<int> struck;
    for (int step = 1; step <= 24; ++step) {
        const int life = e->m_nLife;
        hero_->UpdateEffects();
        if (e->m_nLife != life) struck.push_back(step);
    }
    // Strikes fall on steps 1 and 21; the next would be step 41, past the 24 steps the wave lasts.
    EXPECT_EQ(struck, (std::vector<int>{1, 21}));
    EXPECT_EQ(e->m_nLife, 100000 - 2 * 460);

    // A longer wave follows the hero: from (10, 10) the enemy at 21 is out of reach.
    KtEnemy* far = Enemy(21, 10, 100000);
    hero_->LearnMagic(40, 20);  // level 21: 144 steps
    // Level 0 here means no further lesson, so the wave runs at the 21 learned: 6 * 24 = 144
    // steps.
    Cast(40, 0, 0);
    std::vector<int> farStruck;
    for (int step = 1; step <= 50; ++step) {
        // Only the tile is changed, not the pixel position, so the reach is measured from the
        // tile. The strikes on steps 1 and 21 see the enemy 11 tiles away and miss; on step 41 it
        // is 8 away and is hit.
        if (step == 30) hero_->m_nTileX = 13;
        const int life = far->m_nLife;
        hero_->UpdateEffects();
        if (far->m_nLife != life) farStruck.push_back(step);
    }
    EXPECT_EQ(farStruck, std::vector<int>{41});
}

TEST_F(HeroMagicTest, VolleyOfLevelThreeLaunchesFour) {
    // Eight places are enough, because the count is the level plus one and stops at eight: level 3
    // gives 4, levels 7 and 99 both give 8.
    int out[8];
    ASSERT_EQ(KtVolleyEffect::Directions(3, 2, out), 4);
    EXPECT_EQ(std::vector<int>(out, out + 4), (std::vector<int>{3, 1, 6, 2}));
    EXPECT_EQ(KtVolleyEffect::Directions(1, 0, out), 2);
    EXPECT_EQ(KtVolleyEffect::Directions(7, 0, out), 8);
    EXPECT_EQ(KtVolleyEffect::Directions(99, 0, out), 8);

    KtEnemy* e = Enemy(10, 14, 100000);
    hero_->m_nFacing = 0;
    Cast(37, 3, 0);
    // The fireballs are looked for after one update of the hero's effects, and all four aim at the
    // single enemy there is, whatever direction they leave in.
    hero_->UpdateEffects();
    auto balls = EffectsOf<KtFireball>();
    ASSERT_EQ(balls.size(), 4u);
    for (auto* b : balls) EXPECT_EQ(ResolveEnemy(*map_, b->m_Target), e);
    EXPECT_EQ(balls[0]->m_nPower, 25 * 23 * 6);
}

// --- special items ------------------------------------------------------------------------

TEST_F(HeroMagicTest, SpiritStrikeWithoutEnemiesFliesUnaimed) {
    hero_->StartEffect(23);
    hero_->UpdateEffects();
    auto strikes = EffectsOf<KtSpiritStrike>();
    ASSERT_EQ(strikes.size(), 4u);
    // A serial of 0 is the target reference that names no enemy.
    for (auto* s : strikes) EXPECT_EQ(s->m_Target.serial, 0u);
    EXPECT_EQ(hero_->Effects().EffectAt(23), nullptr);  // it ends at once

    Enemy(3, 20, 500);
    hero_->StartEffect(24);
    hero_->UpdateEffects();
    EXPECT_EQ(EffectsOf<KtFireStrike>().size(), 6u);
}

TEST_F(HeroMagicTest, CrystalWakesGatesWithinFiveTilesOnly) {
    // The hero is on (10, 10). This gate is 5 tiles away both ways and still counts, so the reach
    // is a square and not a circle; the next gate is 6 tiles off along one axis. The third is in
    // reach but already active.
    auto* nearGate = new KtPowerGate(15 * 32 + 16, 5 * 32 + 16, 0, 0, 1, 0, 0);
    auto* farGate = new KtPowerGate(16 * 32 + 16, 10 * 32 + 16, 1, 0, 1, 0, 0);
    auto* shining = new KtPowerGate(5 * 32 + 16, 15 * 32 + 16, 2, 0, 1, 0, 1);
    for (auto* g : {nearGate, farGate, shining}) ASSERT_TRUE(map_->AddObject(g, kListGates));
    const int fade = shining->m_nFade;
    hero_->StartEffect(27);
    const int half = KtGlowEffect::HalfLife();
    // Stops one update short of the glow's half, to pin the waking to the exact update that
    // reaches it.
    for (int i = 1; i < half; ++i) hero_->UpdateEffects();
    EXPECT_FALSE(nearGate->IsActive());
    hero_->UpdateEffects();
    EXPECT_TRUE(nearGate->IsActive());
    EXPECT_FALSE(farGate->IsActive());
    EXPECT_EQ(shining->m_nFade, fade);  // no second activation
    // The second half only lets the glow run out; after twice the half life its slot is empty
    // again.
    for (int i = 0; i < half; ++i) hero_->UpdateEffects();
    EXPECT_EQ(hero_->Effects().EffectAt(27), nullptr);
}

TEST_F(HeroMagicTest, TalismanTakesFortyEightPercent) {
    KtEnemy* a = Enemy(4, 4, 1000);
    KtEnemy* b = Enemy(10, 11, 1);
    KtEnemy* c = Enemy(18, 18, 1000);  // outside the 15x15
    hero_->StartEffect(29);
    hero_->UpdateEffects();
    // 48 percent of 1000 is 480. For the enemy with 1 life the share rounds down to nothing, so
    // the talisman cannot kill it, yet it still gets its flash.
    EXPECT_EQ(a->m_nLife, 520);
    EXPECT_TRUE(b->IsAlive());
    EXPECT_EQ(c->m_nLife, 1000);
    EXPECT_EQ(EffectsOf<KtTalismanFlash>().size(), 2u);
}

TEST_F(HeroMagicTest, InvincibilityUsedAgainStartsOver) {
    hero_->StartEffect(30);
    EXPECT_EQ(hero_->Effects().IsInvincible(), 1);
    auto* shield = dynamic_cast<KtInvincibility*>(hero_->Effects().EffectAt(kInvincibilitySlot));
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->Duration(), 3500);
    for (int i = 0; i < 10; ++i) hero_->UpdateEffects();
    EXPECT_FALSE(shield->InFirstPhase());
    hero_->StartEffect(30);
    // Read through the pointer taken before the second use: the running effect is reset in place,
    // not exchanged for a new object.
    EXPECT_TRUE(shield->InFirstPhase());
    EXPECT_EQ(shield->GetCounter(), 0);

    // The cast's own: duration 120 x (L + 3); it ends, and so does invincibility.
    Cast(43, 1, 0);
    // The pointer is fetched again, because the cast may have put another object into the slot.
    // Level 1 gives 120 * 4 = 480.
    shield = dynamic_cast<KtInvincibility*>(hero_->Effects().EffectAt(kInvincibilitySlot));
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->Duration(), 480);
    // Two updates more than the duration, so the effect has certainly ended when the flag is read.
    for (int i = 0; i < 482; ++i) hero_->UpdateEffects();
    EXPECT_EQ(hero_->Effects().IsInvincible(), 0);

    // A loaded hero's invincibility resumes with its remaining duration.
    HeroSaveRecord record;
    record.bInvincible = 1;
    record.nInvincibleDuration = 700;
    KtHero1 loaded(16, 16, record, 1);
    const auto* resumed = dynamic_cast<const KtInvincibility*>(loaded.Effects().EffectAt(kInvincibilitySlot));
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->Duration(), 700);
}

// The invincibility and the heal magic used while their slot still holds an
// effect (the talisman guard's 3500 steps, the heal glow) leave it running
// and take no mana; any other magic is cast over what its last cast left.
TEST_F(HeroMagicTest, ARunningInvincibilityOrHealGlowIsNotCastOver) {
    struct Case {
        const char* what;
        int row;
        // Puts the hero into the state to be tested. The lambdas capture nothing, so they convert
        // to plain function pointers.
        void (*before)(KtHero&);
        int stepsBefore;
        bool cast;
    };
    const Case cases[] = {
        {"the talisman guard's invincibility", 43, [](KtHero& h) { h.StartEffect(30); }, 28, false},
        {"the heal glow", 44, [](KtHero& h) { h.Heal(1); }, 0, false},
        {"no invincibility", 43, [](KtHero&) {}, 28, true},
        {"the heat wave's effect", 40,
         [](KtHero& h) { h.Effects().PutEffect(40, std::make_unique<KtUseSparkle>(0)); }, 0, true},
    };
    int x = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The step of 3 puts the heroes on tiles 5, 8, 11 and 14 of row 20, apart from each other
        // and from the fixture's hero.
        KtHero& hero = PlaceHero(*map_, 1, x += 3, 20);
        hero.LearnMagic(c.row, 1);
        // Mana starts at its maximum, so a value under 500 at the end shows that a cast was paid
        // for.
        hero.m_nMana = hero.m_nMaxMana = 500;
        c.before(hero);
        for (int i = 0; i < c.stepsBefore; ++i) hero.Update();
        const KtEffect* before = hero.Effects().EffectAt(c.row);
        ASSERT_NE(hero.FindStack(c.row), nullptr);
        // UseItem wants a bag slot, not a row, so the slot that holds the magic's stack is
        // searched first.
        int slot = 0;
        while (slot < KtInventory::kBagSlots && hero.GetBagItem(slot) != hero.FindStack(c.row)) ++slot;
        ASSERT_LT(slot, KtInventory::kBagSlots);
        hero.UseItem(slot, 1);
        for (int i = 0; i < 300; ++i) hero.Update();
        EXPECT_EQ(hero.m_nMana < 500, c.cast);
        // The 3500 steps outlast the 28 + 300 updates, so the pointer taken before still names a
        // live effect. A cast at level 1 would have left 480 instead. The heal glow gets no such
        // check, and its pointer is not followed.
        if (c.row == 43 && !c.cast) {
            EXPECT_EQ(hero.Effects().EffectAt(43), before);
            const auto* shield = dynamic_cast<const KtInvincibility*>(before);
            ASSERT_NE(shield, nullptr);
            EXPECT_EQ(shield->Duration(), 3500);
            EXPECT_EQ(hero.Effects().IsInvincible(), 1);
        }
    }
}

}  // namespace
