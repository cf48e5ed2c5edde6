/*
 * Steps an effect table against a plain owner and checks how buffs, sparkles, special effects and
 * magic start, run and end. StartEffect changes the owner or passes the row on to it,
 * UpdateEffects advances the counters and charges mana, and an ending buff takes back what it
 * gave. The table works on the owner by reference, so the tests read results from the owner's
 * fields. Some tests swap entries of the global animation set and put them back at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Gos.h"
#include "world/map/EffectTable.h"

namespace {

// A character with just what buffs change; its maximum life follows its base
// life, its skill the base skill plus a fixed part, as a RecalcStats would.
struct TestOwner : KtEffectOwner {
    int32_t dexterity = 15, strength = 25, sight = 18, baseSkill = 0, baseLife = 850, life = 850, mana = 10000;
    // Derived values: they change only in RecalcStats, so a table that alters a base value without
    // calling it leaves these stale.
    int32_t skill = 11, maxLife = 850;
    int recalcs = 0, redraws = 0;
    std::vector<int> specials, casts;

    int32_t& BaseDexterity() override { return dexterity; }
    int32_t& BaseStrength() override { return strength; }
    int32_t& BaseSight() override { return sight; }
    int32_t& BaseSkill() override { return baseSkill; }
    int32_t& BaseLife() override { return baseLife; }
    int32_t& Life() override { return life; }
    int32_t& Mana() override { return mana; }
    int32_t Skill() const override { return skill; }
    int32_t MaxLife() const override { return maxLife; }
    // Leaves life alone even when the maximum drops, so any cut of life seen in a test was made by
    // the table.
    void RecalcStats() override {
        ++recalcs;
        maxLife = baseLife;
        skill = baseSkill + 11;
    }
    void RedrawStats() override { ++redraws; }
    void StartSpecialEffect(int row) override { specials.push_back(row); }
    void OrderCast(int row) override { casts.push_back(row); }
};

// An effect that runs until told otherwise and logs its draws.
struct ProbeEffect : KtEffect {
    int id;
    std::vector<int>* log;
    // A test sets this to kEffectEnded to have the table drop the effect on its next update.
    int result = kEffectKeep;
    ProbeEffect(int ident, std::vector<int>* drawLog) : id(ident), log(drawLog) {}
    int Tick() override {
        ++m_nCounter;
        return result;
    }
    void Draw(int, int) override { log->push_back(id); }
};

class EffectTableTest : public ::testing::Test {
protected:
    void Step(int n) {
        for (int i = 0; i < n; ++i) table.UpdateEffects();
    }
    TestOwner owner;
    // Declared after owner because it binds to it; members are built in this order and destroyed
    // in reverse.
    KtEffectTable table{owner};
};

TEST_F(EffectTableTest, DexterityBuffTakesBackExactlyWhatItGave) {
    table.StartEffect(4);
    EXPECT_EQ(owner.dexterity, 22);  // 15 + 7
    EXPECT_TRUE(table.HasBuff(4));
    EXPECT_EQ(table.SavedBonus()[0], 7);
    // Ending subtracts the saved bonus: 15 + 7 + 3 - 7 = 18. Putting back the old value instead
    // would give 15 and lose the pill.
    owner.dexterity += 3;  // a pill meanwhile
    // The effect is still there at counter 1000 and ends on step 1001. In that time one mana per
    // 20 steps comes to 1001 / 20 = 50.
    Step(1000);
    ASSERT_NE(table.EffectAt(4), nullptr);
    Step(1);
    EXPECT_EQ(table.EffectAt(4), nullptr);
    EXPECT_FALSE(table.HasBuff(4));
    EXPECT_EQ(owner.dexterity, 18);
    EXPECT_EQ(owner.mana, 10000 - 50);  // 1 every 20 steps
}

TEST_F(EffectTableTest, UsingARunningBuffRestartsItWithoutASecondBonus) {
    table.StartEffect(4);
    // Without the restart the buff would end 401 steps from here, so the 1000 steps below prove
    // that the counter really went back to 0.
    Step(600);
    table.StartEffect(4);
    EXPECT_EQ(owner.dexterity, 22);
    EXPECT_EQ(table.CounterAt(4), 0);
    Step(1000);
    EXPECT_NE(table.EffectAt(4), nullptr);  // runs its full duration again
    Step(1);
    EXPECT_EQ(owner.dexterity, 15);
}

TEST_F(EffectTableTest, EachBuffChangesItsOwnerAndUndoesIt) {
    // Expected owner values while the buff runs. Thirds are cut down, so row 5 gives 15 + 5 = 20
    // and 25 + 8 = 33; row 8 gives 11 / 5 + 1 = 3.
    struct Case {
        int row;
        int32_t dexterity, strength, sight, baseSkill, baseLife, life;
    };
    const Case cases[] = {
        {5, 20, 33, 18, 0, 850, 850},    // a third of 15 and of 25
        {7, 15, 25, 22, 0, 850, 850},    // sight + 4
        {8, 15, 25, 18, 3, 850, 850},    // skill 11 / 5 + 1
        {9, 15, 25, 18, 0, 1850, 1850},  // life + 1000
        {0, 15, 25, 18, 0, 850, 850},    // bit only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        TestOwner o;
        KtEffectTable t(o);
        t.StartEffect(c.row);
        EXPECT_TRUE(t.HasBuff(c.row));
        EXPECT_EQ(o.dexterity, c.dexterity);
        EXPECT_EQ(o.strength, c.strength);
        EXPECT_EQ(o.sight, c.sight);
        EXPECT_EQ(o.baseSkill, c.baseSkill);
        EXPECT_EQ(o.baseLife, c.baseLife);
        EXPECT_EQ(o.life, c.life);
        // Ends the buffs at once instead of letting them run out, and must undo the same changes.
        t.EndEffects();
        EXPECT_EQ(t.BuffMask(), 0);
        EXPECT_EQ(o.dexterity, 15);
        EXPECT_EQ(o.strength, 25);
        EXPECT_EQ(o.sight, 18);
        EXPECT_EQ(o.baseSkill, 0);
        EXPECT_EQ(o.baseLife, 850);
        EXPECT_EQ(o.life, 850);
    }
}

TEST_F(EffectTableTest, LifeBuffEndingCutsLifeToTheNewMaximum) {
    table.StartEffect(9);
    // Lies between the normal maximum of 850 and the raised one of 1850, so it is valid now and
    // too high once the buff ends. This row lasts 2000 steps, twice as long as row 4.
    owner.life = 1500;
    Step(2001);
    EXPECT_EQ(table.EffectAt(9), nullptr);
    EXPECT_EQ(owner.maxLife, 850);
    EXPECT_EQ(owner.life, 850);
    EXPECT_EQ(owner.mana, 10000);  // costs nothing
}

TEST_F(EffectTableTest, RunningOutOfManaEndsEveryBuffButNotTheSparkles) {
    static GosFrame frames[4];
    const GosAnimation saved = g_aGosMgcEff[6];
    g_aGosMgcEff[6] = GosAnimation{4, 8, 8, 0, 0, frames};
    owner.mana = 1;
    table.StartEffect(9);   // no cost
    table.StartEffect(4);   // 1 every 20
    table.StartEffect(0);   // 1 every 10
    table.StartEffect(10);  // the life-potion sparkle
    Step(9);
    // The sparkle of row 10 runs without a bit in the mask, which holds buffs alone.
    EXPECT_EQ(table.BuffMask(), (1 << 0) | (1 << 4) | (1 << 9));
    // On step 10 row 0 takes the last point of mana. That ends row 9 as well, although it costs
    // nothing.
    Step(1);
    EXPECT_EQ(owner.mana, 0);
    EXPECT_EQ(table.BuffMask(), 0);
    for (int row : {0, 4, 9}) EXPECT_EQ(table.EffectAt(row), nullptr);
    EXPECT_EQ(owner.dexterity, 15);
    EXPECT_EQ(owner.baseLife, 850);
    EXPECT_GE(owner.redraws, 1);
    g_aGosMgcEff[6] = saved;
}

TEST_F(EffectTableTest, SparkleEndsWhenItsAnimationHasPlayed) {
    static GosFrame frames[3];
    const GosAnimation saved = g_aGosMgcEff[4];
    // A frame lasts two steps, so three frames are over when the counter reaches 6, as 6 / 2 = 3.
    g_aGosMgcEff[4] = GosAnimation{3, 8, 8, 0, 0, frames};
    table.StartEffect(31);  // a talisman: animation 4
    Step(5);                // counter 5: 5 / 2 < 3
    EXPECT_NE(table.EffectAt(31), nullptr);
    Step(1);  // counter 6
    EXPECT_EQ(table.EffectAt(31), nullptr);
    EXPECT_EQ(owner.mana, 10000);
    g_aGosMgcEff[4] = saved;
}

TEST_F(EffectTableTest, ResumedBuffRunsOutTheRestOfItsDuration) {
    owner.dexterity = 22;  // the saved base value already holds the bonus
    // The counters are indexed by row, and row 4 resumes at 900 with 100 steps left to its limit
    // of 1000. The saved bonus of 7 comes along, so the end can bring 22 back to 15.
    table.RestoreBuffs((1 << 4) | (1 << 2), {7, 0, 0}, {-1, -1, -1, -1, 900, -1, -1, -1, -1, -1});
    EXPECT_EQ(owner.dexterity, 22);  // no second change
    EXPECT_EQ(owner.recalcs, 0);
    EXPECT_EQ(table.EffectAt(2), nullptr);  // counter -1: no effect, the bit stays as saved
    EXPECT_TRUE(table.HasBuff(2));
    Step(100);
    EXPECT_NE(table.EffectAt(4), nullptr);
    Step(1);
    EXPECT_EQ(table.EffectAt(4), nullptr);
    EXPECT_EQ(owner.dexterity, 15);
}

TEST_F(EffectTableTest, SavedCountersOutsideTheDurationAreClamped) {
    // A counter above the duration becomes 1000 and ends on the next step; one far below zero
    // becomes 0 and runs in full. Only -1 stands for no effect.
    table.RestoreBuffs(0x3, {}, {INT32_MAX, INT32_MIN, -1, -1, -1, -1, -1, -1, -1, -1});
    EXPECT_EQ(table.CounterAt(0), 1000);
    EXPECT_EQ(table.CounterAt(1), 0);
    Step(1);
    EXPECT_EQ(table.EffectAt(0), nullptr);
    EXPECT_NE(table.EffectAt(1), nullptr);
}

TEST_F(EffectTableTest, SpecialAndMagicRowsGoToTheOwner) {
    // Rows 47, 25, 49, 103, 104 and -1 reach neither list, so numbers outside the table are
    // accepted without a call to the owner.
    for (int row : {23, 24, 27, 28, 29, 30, 35, 37, 46, 48, 47, 25, 49, 103, 104, -1}) table.StartEffect(row);
    EXPECT_EQ(owner.specials, (std::vector<int>{23, 24, 27, 28, 29, 30}));
    EXPECT_EQ(owner.casts, (std::vector<int>{35, 37, 46, 48}));
}

TEST_F(EffectTableTest, RunningEffectsRestartAMagicIsCastAnewButInvincibilityAndHealWait) {
    std::vector<int> log;
    // Ticks the probe to counter 5 before it goes in, so a restart to 0 can be told from an effect
    // left running.
    auto running = [&](int slot) {
        auto e = std::make_unique<ProbeEffect>(slot, &log);
        for (int i = 0; i < 5; ++i) e->Tick();
        return e;
    };
    table.PutInvincibility(running(43));
    EXPECT_EQ(table.IsInvincible(), 1);
    table.PutEffect(37, running(37));
    table.PutEffect(44, running(44));

    // A magic whose last effect still runs is cast (and paid for) again: a
    // restart would repeat the volley for nothing. A running invincibility
    // and heal glow are left as they are, with no cast.
    table.StartEffect(37);
    table.StartEffect(44);
    table.StartEffect(43);
    EXPECT_EQ(owner.casts, (std::vector<int>{37}));
    EXPECT_EQ(table.CounterAt(37), 5);
    EXPECT_EQ(table.CounterAt(44), 5);
    EXPECT_EQ(table.CounterAt(43), 5);
    table.StartEffect(30);  // the talisman restarts the invincibility of slot 43
    EXPECT_TRUE(owner.specials.empty());
    EXPECT_EQ(table.CounterAt(43), 0);

    // The cast holds because the restart kept the probe in slot 43 and merely reset its counter.
    static_cast<ProbeEffect*>(table.EffectAt(43))->result = kEffectEnded;
    table.UpdateEffects();
    EXPECT_EQ(table.EffectAt(43), nullptr);
    EXPECT_EQ(table.IsInvincible(), 0);
}

TEST_F(EffectTableTest, LowGlowsDrawBeneathTheOwnerInTheirOrder) {
    std::vector<int> log;
    // Added in ascending order, yet the low glows must come out as 42, 35, 27. Slots 0 and 60
    // belong to the other pass, so no effect is drawn twice.
    for (int slot : {0, 27, 35, 42, 60}) table.PutEffect(slot, std::make_unique<ProbeEffect>(slot, &log));
    table.DrawBelow(100, 100);
    EXPECT_EQ(log, (std::vector<int>{42, 35, 27}));
    log.clear();
    table.DrawAbove(100, 100);
    EXPECT_EQ(log, (std::vector<int>{0, 60}));
}

TEST(BuffIconTest, BlinksFasterNearItsEnd) {
    // Count how often the icon toggles over 40 steps with 200..161 and 50..11 left.
    auto toggles = [](int32_t startCounter) {
        // The duration is 1000, so a start at 800 leaves 200 steps. Forty steps from there toggle
        // the icon 40 / 4 = 10 times, while from 950 every step does.
        KtBuff buff(0, startCounter);
        int changes = 0;
        bool last = buff.IconShown();
        for (int i = 0; i < 40; ++i) {
            buff.Tick();
            changes += buff.IconShown() != last;
            last = buff.IconShown();
        }
        return changes;
    };
    KtBuff fresh(0, 0);
    EXPECT_TRUE(fresh.IconShown());
    EXPECT_FALSE(fresh.IconBlinks());
    EXPECT_EQ(toggles(800), 10);  // every 4 steps
    EXPECT_EQ(toggles(950), 40);  // every step
}

TEST(BuffIconTest, BobsUpAndDown) {
    KtBuff buff(0, 0);
    std::vector<int> bob;
    // Samples every second step: the bob swings between 2 and -2 and takes 16 steps for a full
    // cycle.
    for (int i = 0; i < 16; i += 2) {
        bob.push_back(buff.Bob());
        buff.Tick();
        buff.Tick();
    }
    EXPECT_EQ(bob, (std::vector<int>{0, 1, 2, 1, 0, -1, -2, -1}));
}

}  // namespace
