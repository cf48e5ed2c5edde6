// The data set's shops beside the start: placed near the new game's view
// centre, and each opens its shop with rows the first hero's 100 coins buy.
#include <cstdlib>
#include <filesystem>

#include "platform/DataFiles.h"
#include "script/Shops.h"
#include "tests/script/ScriptFixture.h"
#include "world/map/MapFile.h"
#include "world/map/MapInfo.h"
#include "tests/support/DataSet.h"

namespace {

class ShopData : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        const char* data = DataSetDir();
        m_Old = std::filesystem::current_path();
        std::filesystem::current_path(data);
        ASSERT_EQ(LoadWorldEvents(1), 1);
        ASSERT_TRUE(m_pHero->AddItem(new KtStackItem(kMoneyRow, 0, 0, 100)));
        m_pHero->m_nCarryLimit = 500;
        m_pHero->m_aEffective[kMagic] = m_pHero->m_aEffective[kBrain] = 20;
    }
    void TearDown() override {
        std::filesystem::current_path(m_Old);
        ScriptTest::TearDown();
    }
    // Runs to the next wait of a mode, clicking through WAITs.
    static void RunTo(KtScript& r, int mode) {
        for (int i = 0; i < 200 && r.m_nMode != mode; ++i) ASSERT_EQ(r.Run(), 1);
        ASSERT_EQ(r.m_nMode, mode);
    }
    static void Click(KtScript& r, int line) {
        r.OnMouseMove(100, r.LineBandTop(line) + 12);
        r.OnLButtonDown(100, r.LineBandTop(line) + 12);
    }
    // The first row the hero can use now.
    static int FirstEnabledRow(const KtScript& r) {
        for (int row = 0; row < r.m_Shop.nVisibleRows; ++row)
            if (r.m_Shop.anList[row] != -1 && r.m_Shop.abEnabled[row]) return r.m_Shop.nTitleLine + 1 + row;
        return -1;
    }
    // Back to the hundred coins of a new game.
    void Refill() {
        m_pHero->PayMoney(m_pHero->GetMoney());
        ASSERT_TRUE(m_pHero->AddItem(new KtStackItem(kMoneyRow, 0, 0, 100)));
    }
    std::filesystem::path m_Old;
};

}  // namespace

TEST_F(ShopData, ShopsStandNearTheStart) {
    const auto bytes = platform::ReadDataFile(std::string("map\\") + g_aMapInfo[14].szMapFile);
    ASSERT_TRUE(bytes);
    auto map = std::make_unique<MapFileData>();
    ASSERT_EQ(ParseMapFile(*bytes, *map), 1);
    int shops = 0;
    for (const Placement& p : map->placements) {
        if (p.kind != kPlaceEventObject || p.c < 5 || p.c > 7) continue;
        ++shops;
        EXPECT_LE(std::max(std::abs(p.x - 46), std::abs(p.y - 33)), 8);
        EXPECT_EQ(g_aEvents[p.c].nObject, p.a);
    }
    EXPECT_EQ(shops, 3);
}

TEST_F(ShopData, EachShopSellsWithinAHundredCoins) {
    KtEventScript keeper(5, m_pHero.get());
    RunTo(keeper, kModeChoice);
    Click(keeper, 1);  // buy
    RunTo(keeper, kModeBuyItem);
    const int row = FirstEnabledRow(keeper);
    ASSERT_GT(row, 0);
    Click(keeper, row);
    EXPECT_LT(m_pHero->GetMoney(), 100);

    Refill();
    KtEventScript smith(6, m_pHero.get());
    RunTo(smith, kModeChoice);
    Click(smith, 1);
    RunTo(smith, kModeBuyWeapon);
    EXPECT_GT(FirstEnabledRow(smith), 0);

    Refill();
    KtEventScript teacher(7, m_pHero.get());
    RunTo(teacher, kModeLearnMagic);
    const int lesson = FirstEnabledRow(teacher);
    ASSERT_GT(lesson, 0);
    Click(teacher, lesson);
    EXPECT_EQ(m_pHero->m_nOrder, kOrderLearn);
    EXPECT_EQ(teacher.m_nMode, kModeNotWaiting);
}

// The veteran beside the shops: near the start, and his first talk alone
// gives the 650 experience of the second level.
TEST_F(ShopData, VeteranGivesTheSecondLevelOnce) {
    const auto bytes = platform::ReadDataFile(std::string("map\\") + g_aMapInfo[14].szMapFile);
    ASSERT_TRUE(bytes);
    auto map = std::make_unique<MapFileData>();
    ASSERT_EQ(ParseMapFile(*bytes, *map), 1);
    int veterans = 0;
    for (const Placement& p : map->placements) {
        if (p.kind != kPlaceEventObject || p.c != 8) continue;
        ++veterans;
        EXPECT_LE(std::max(std::abs(p.x - 46), std::abs(p.y - 33)), 8);
        EXPECT_EQ(g_aEvents[8].nObject, p.a);
    }
    EXPECT_EQ(veterans, 1);

    m_pHero->m_nLevel = 1;
    m_pHero->m_nExperience = 0;
    m_pHero->m_nPoints = 0;
    for (int talk = 0; talk < 2; ++talk) {
        KtEventScript veteran(8, m_pHero.get());
        int steps = 0;
        while (steps < 400 && veteran.Run()) {
            veteran.OnLButtonDown(100, 100);  // through the typing and the WAIT
            ++steps;
        }
        EXPECT_LT(steps, 400);
    }
    EXPECT_EQ(m_pHero->m_nExperience, 650);
    EXPECT_EQ(m_pHero->m_nLevel, 2);
    EXPECT_EQ(m_pHero->m_nPoints, 5);
}
