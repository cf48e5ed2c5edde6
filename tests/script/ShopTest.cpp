// The six shops: opening, the rows' colours, the list's scrolling and the
// trades, each tested again at the click.
#include <climits>

#include "platform/Cp949.h"
#include "script/Shops.h"
#include "tests/script/ScriptFixture.h"
#include "world/magic/MagicTable.h"

namespace {

// Colours A, B, C and the highlight of the shops below.
constexpr const char* kColours = " 1 1 1 2 2 2 3 3 3 9 9 9 ";
constexpr const char* kBuyerColours = " 1 1 1 9 9 9 ";

class ShopTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        m_pHero->m_nCarryLimit = 1000;
    }
    void TearDown() override {
        ScriptTest::TearDown();
    }
    // Runs the event until its shop is open.
    static void OpenShopOf(KtScript& r) {
        for (int i = 0; i < 20 && r.m_nMode < kModeBuyItem; ++i) ASSERT_EQ(r.Run(), 1);
        ASSERT_GE(r.m_nMode, kModeBuyItem);
    }
    static void Click(KtScript& r, int line, int x = 100) {
        r.OnMouseMove(x, r.LineBandTop(line) + 12);
        r.OnLButtonDown(x, r.LineBandTop(line) + 12);
    }
    static int Colour(const KtScript& r, int line) { return r.m_aLineColours[line].r; }
    void GiveMoney(int amount) {
        if (amount > 0) {
            ASSERT_TRUE(m_pHero->AddItem(new KtStackItem(kMoneyRow, 0, 0, amount)));
        }
    }
    // A goods number of the shop lists whose row costs at least 2.
    static int PricedGoods() {
        for (int n = 151; n <= 168; ++n)
            if (StackRow(ItemRowOf(n)).nPrice >= 2) return n;
        return -1;
    }
    void FillBag() {
        for (int slot = 0; slot < KtInventory::kBagSlots; ++slot)
            if (!m_pHero->m_apBag[slot]) m_pHero->m_apBag[slot] = new KtStackItem(kFirstQuestRow + slot, 0, 0, 1);
    }
};

// Goods and a piece that a shop buys for nothing.
struct WorthlessStack : KtStackItem {
    using KtStackItem::KtStackItem;
    int GetPrice() const override { return 0; }
};
struct WorthlessPiece : KtEquipItem {
    using KtEquipItem::KtEquipItem;
    int GetPrice() const override { return 0; }
};

std::string Lists(int first, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "LIST " + std::to_string(first + i) + " ";
    return out;
}

}  // namespace

TEST(ShopPrices, FormulasTruncateInOrder) {
    EXPECT_EQ(EquipSellValue(1000, 20, 40), 575);
    EXPECT_EQ(EquipSellValue(1000, 0, 0), 700);  // a ring
    EXPECT_EQ(RepairCost(1000, 10, 40), 175);
    EXPECT_EQ(RepairCost(1000, 0, 0), 0);  // never divides by 0
    EXPECT_EQ(LessonPrice(3, 10), 300);
    EXPECT_EQ(LessonTime(3, 40, 20), 22);
    EXPECT_EQ(LessonTime(3, 0, 0), 0);
    EXPECT_EQ(GoodsSellPrice(101), 50);
    // Large prices do not overflow.
    EXPECT_EQ(EquipSellValue(INT_MAX, 100, 100), int(550LL * INT_MAX * 6 / 550 / 10));
    EXPECT_EQ(EquipSellValue(INT_MAX, 0, 0), int(int64_t(INT_MAX) * 7 / 10));
}

TEST_F(ShopTest, GoodsShopLayoutScrollAndSkippedNumbers) {
    // Twelve goods and two numbers a goods shop does not keep.
    SetText(Event(1, 1, "BASIC", std::string("BOX RED 6 @BUY_ITEM \"shop\"") + kColours + "LIST 5 " + Lists(151, 12) +
                                     "LIST 255 BUY_ITEM_END @END @"));
    GiveMoney(100000);
    KtEventScript r(1, m_pHero.get());
    OpenShopOf(r);
    EXPECT_EQ(r.m_nMode, kModeBuyItem);
    EXPECT_EQ(r.m_Shop.nListCount, 12);
    EXPECT_EQ(r.m_Shop.nTitleLine, 0);
    EXPECT_EQ(r.m_Shop.nVisibleRows, 4);
    EXPECT_EQ(r.m_nLineCount, 6);
    EXPECT_STREQ(r.m_aszLines[0], "shop");
    EXPECT_STREQ(r.m_aszLines[1], StackRow(ItemRowOf(151)).szName);
    EXPECT_STREQ(r.m_aszLines[4], StackRow(ItemRowOf(154)).szName);
    EXPECT_EQ(r.m_aszLines[5], platform::Utf8ToCp949("나가기"));
    EXPECT_EQ(r.m_abSelectable[0], 0);
    for (int line = 1; line < 6; ++line) EXPECT_EQ(r.m_abSelectable[line], 1);

    // The numbered runner's arrows: up at the top does nothing, down stops
    // when the last entry is in the bottom row.
    Click(r, 0, 350);
    EXPECT_EQ(r.m_Shop.nScroll, 0);
    for (int i = 0; i < 20; ++i) Click(r, 0, 380);
    EXPECT_EQ(r.m_Shop.nScroll, 8);
    EXPECT_STREQ(r.m_aszLines[4], StackRow(ItemRowOf(162)).szName);
    Click(r, 0, 372);  // between the numbered runner's ranges
    Click(r, 0, 340);
    EXPECT_EQ(r.m_Shop.nScroll, 8);
    Click(r, 0, 350);
    EXPECT_EQ(r.m_Shop.nScroll, 7);

    // The exit row closes the shop; the event goes on.
    Click(r, 5);
    EXPECT_EQ(r.m_nMode, kModeNotWaiting);
    EXPECT_EQ(r.m_bReady, 1);
    EXPECT_EQ(r.m_nLineCount, 0);
    EXPECT_EQ(r.Run(), 0);  // END
}

TEST_F(ShopTest, ObjectRunnerArrowsPressAndRefuse) {
    SetText(Event(7, 1, "BASIC", std::string("BOX RED 6 @BUY_ITEM \"shop\"") + kColours + Lists(151, 6) +
                                     "BUY_ITEM_END @END @"));
    KtScriptedObject* object = AddObject(8, 8, 1, 3, 0, 7);
    ASSERT_TRUE(object);
    KtNpcScript r(7, 0, m_pHero.get(), object);
    OpenShopOf(r);
    r.OnMouseMove(350, r.LineBandTop(0) + 12);
    EXPECT_EQ(r.m_bUpHover, 1);
    EXPECT_EQ(r.m_bDownHover, 0);
    r.OnLButtonDown(340, 0);  // at the top: refused, no press shown
    EXPECT_EQ(r.m_Shop.nScroll, 0);
    EXPECT_EQ(r.m_bUpPressed, 0);
    Click(r, 0, 372);
    EXPECT_EQ(r.m_bDownHover, 1);
    EXPECT_EQ(r.m_Shop.nScroll, 1);
    EXPECT_EQ(r.m_bDownPressed, 1);
    r.OnMouseMove(100, 0);
    EXPECT_EQ(r.m_bUpHover + r.m_bDownHover, 0);
}

TEST_F(ShopTest, TooDearRowsRefuseAndMoneyFromABuyerMakesThemAffordable) {
    const int goods = 152, sold = 161;
    const int price = StackRow(ItemRowOf(goods)).nPrice;
    const int earned = GoodsSellPrice(StackRow(ItemRowOf(sold)).nPrice);
    ASSERT_GT(earned, 0);
    ASSERT_GT(price, earned);
    const std::string shop = std::string("BUY_ITEM \"shop\"") + kColours + "LIST " + std::to_string(goods) +
                             " BUY_ITEM_END @";
    SetText(Event(1, 1, "BASIC", "BOX RED 4 @" + shop + "SELL_ITEM \"buyer\"" + kBuyerColours + "@" + shop + "END @"));
    GiveMoney(price - earned);
    GiveHero(sold, 1);
    KtEventScript r(1, m_pHero.get());
    OpenShopOf(r);
    ASSERT_EQ(r.Run(), 1);
    EXPECT_EQ(Colour(r, 1), 2);  // B
    EXPECT_EQ(r.m_Shop.abEnabled[0], 0);
    Click(r, 1);
    EXPECT_EQ(m_pHero->GetMoney(), price - earned);
    EXPECT_FALSE(m_pHero->HasItem(goods));
    Click(r, 3);  // leave

    ASSERT_EQ(r.Run(), 1);  // SELL_ITEM
    EXPECT_EQ(r.m_nMode, kModeSellItem);
    EXPECT_EQ(r.m_Shop.nListCount, 1);  // the money is not for sale
    EXPECT_EQ(Colour(r, 1), 1);
    Click(r, 1);
    EXPECT_EQ(m_pHero->GetMoney(), price);
    // The last piece leaves the list at once.
    EXPECT_EQ(r.m_Shop.nListCount, 0);
    EXPECT_STREQ(r.m_aszLines[1], "");
    Click(r, 3);

    ASSERT_EQ(r.Run(), 1);  // the shop again
    EXPECT_EQ(Colour(r, 1), 3);  // C
    // Two clicks before the next step: only the paid one trades.
    Click(r, 1);
    Click(r, 1);
    EXPECT_EQ(m_pHero->GetMoney(), 0);
    ASSERT_TRUE(m_pHero->FindStack(ItemRowOf(goods)));
    EXPECT_EQ(m_pHero->FindStack(ItemRowOf(goods))->GetCount(), 1);
    EXPECT_EQ(Colour(r, 1), 2);
}

TEST_F(ShopTest, AFullBagBuysNothingAndSellsNothing) {
    const int goods = PricedGoods();
    SetText(Event(1, 1, "BASIC", std::string("BOX RED 4 @BUY_ITEM \"shop\"") + kColours + "LIST " +
                                     std::to_string(goods) + " BUY_ITEM_END @SELL_ITEM \"buyer\"" + kBuyerColours +
                                     "@END @"));
    m_pHero->m_apBag[0] = new KtStackItem(ItemRowOf(goods), 0, 0, 2);
    FillBag();  // no money stack, no free slot
    KtEventScript r(1, m_pHero.get());
    OpenShopOf(r);
    EXPECT_EQ(Colour(r, 1), 1);  // A
    Click(r, 1);
    EXPECT_EQ(m_pHero->GetBagItem(0)->GetCount(), 2);
    Click(r, 3);
    ASSERT_EQ(r.Run(), 1);
    ASSERT_EQ(r.m_nMode, kModeSellItem);
    Click(r, 1);  // the money has nowhere to go: no sale
    EXPECT_EQ(m_pHero->GetBagItem(0)->GetCount(), 2);
    EXPECT_EQ(m_pHero->GetMoney(), 0);
}

TEST_F(ShopTest, EquipmentShopFollowsWeightAndBuyerNeverKeepsASoldPiece) {
    const int row = ItemRowOf(1);
    const int weight = EquipRow(row).nWeight, price = EquipRow(row).nPrice;
    ASSERT_GT(weight, 0);
    SetText(Event(1, 1, "BASIC", std::string("BOX RED 4 @BUY_WEAPON \"smith\"") + kColours +
                                     "LIST 151 LIST 1 BUY_WEAPON_END @SELL_WEAPON \"buyer\"" + kBuyerColours + "@END @"));
    GiveMoney(3 * price);
    m_pHero->m_nCarryLimit = m_pHero->GetCarriedWeight() + 2 * weight;
    KtEventScript r(1, m_pHero.get());
    OpenShopOf(r);
    EXPECT_EQ(r.m_Shop.nListCount, 1);  // 151 is no equipment
    EXPECT_EQ(r.m_Shop.nFreeWeight, 2 * weight);
    Click(r, 1);
    EXPECT_EQ(r.m_Shop.nFreeWeight, weight);  // at once, not at the next step
    Click(r, 1);
    EXPECT_EQ(Colour(r, 1), 1);  // too heavy now
    Click(r, 1);
    EXPECT_EQ(m_pHero->GetMoney(), price);
    Click(r, 3);

    ASSERT_EQ(r.Run(), 1);
    ASSERT_EQ(r.m_nMode, kModeSellWeapon);
    ASSERT_EQ(r.m_Shop.nListCount, 2);
    KtEquipItem* first = m_pHero->GetCarried(0);
    const int value = SellValueOf(*first);
    Click(r, 1);
    // The list shrank: the entry behind it keeps nothing of the piece sold.
    ASSERT_EQ(r.m_Shop.nListCount, 1);
    EXPECT_EQ(r.m_Shop.anList[1], -1);
    EXPECT_EQ(r.m_Shop.apItems[1], nullptr);
    Click(r, 1);
    EXPECT_EQ(m_pHero->GetMoney(), price + 2 * value);
    EXPECT_EQ(m_pHero->GetCarried(0), nullptr);
    EXPECT_EQ(r.m_Shop.nListCount, 0);
    EXPECT_EQ(r.m_Shop.apItems[0], nullptr);
}

TEST_F(ShopTest, RepairListsWornThenCarriedAndPaysOnlyWhatItCan) {
    auto* worn = new KtEquipItem(ItemRowOf(1), 0, 0, 0);
    const int max = worn->GetMaxDurability();
    ASSERT_GT(max, 1);
    worn->m_nDurability = 10;  // one unit left
    delete m_pHero->Equip(worn);
    auto* carried = new KtEquipItem(ItemRowOf(2), 0, 0, 0);
    carried->m_nDurability = 10;
    ASSERT_TRUE(m_pHero->AddItem(carried));
    ASSERT_TRUE(m_pHero->AddItem(new KtEquipItem(ItemRowOf(3), 0, 0, 0)));  // whole: not listed
    SetText(Event(1, 1, "BASIC", std::string("BOX RED 5 @REPAIR_WEAPON \"smith\"") + kColours + "@END @"));
    const int cost = RepairCostOf(*worn);
    GiveMoney(cost);
    KtEventScript r(1, m_pHero.get());
    OpenShopOf(r);
    ASSERT_EQ(r.m_Shop.nListCount, 2);
    EXPECT_EQ(r.m_Shop.apItems[0], worn);
    EXPECT_EQ(r.m_Shop.anList[0], cost);
    EXPECT_EQ(Colour(r, 1), 2);  // worn
    EXPECT_EQ(Colour(r, 2), RepairCostOf(*carried) <= cost ? 3 : 1);
    Click(r, 1);
    EXPECT_EQ(worn->GetDurability(), max);
    EXPECT_EQ(m_pHero->GetMoney(), 0);
    EXPECT_EQ(Colour(r, 2), 1);  // too dear now
    Click(r, 2);
    EXPECT_EQ(carried->GetDurability(), 1);
}

TEST_F(ShopTest, TeacherPaysOnlyForALessonTheHeroTakes) {
    SetText(Event(1, 1, "BASIC", std::string("BOX RED 4 @LEARN_MAGIC \"teacher\"") + kColours +
                                     "LIST 0 LIST 1 LIST 15 LEARN_MAGIC_END @END @"));
    m_pHero->m_aMagicLevels[0] = 3;
    m_pHero->m_aEffective[kMagic] = 40;
    m_pHero->m_aEffective[kBrain] = 20;
    const int price = LessonPrice(3, g_aMagicRecords[0].nPriceBase);
    GiveMoney(price);
    KtEventScript r(1, m_pHero.get());
    OpenShopOf(r);
    ASSERT_EQ(r.m_Shop.nListCount, 1);
    EXPECT_EQ(r.m_Shop.anList[0], kFirstMagicRow);
    EXPECT_EQ(r.m_Shop.anLearningTimes[0], 22);
    EXPECT_EQ(Colour(r, 1), 3);

    m_pHero->m_nAction = kHeroLearning;  // learning already: no fee, no order
    Click(r, 1);
    EXPECT_EQ(m_pHero->GetMoney(), price);
    EXPECT_EQ(r.m_nMode, kModeLearnMagic);

    m_pHero->m_nAction = 0;
    Click(r, 1);
    EXPECT_EQ(m_pHero->GetMoney(), 0);
    EXPECT_EQ(m_pHero->m_nOrder, kOrderLearn);
    EXPECT_EQ(m_pHero->m_nOrderArg, kFirstMagicRow);
    EXPECT_EQ(m_pHero->m_nOrderX, 880);
    EXPECT_EQ(r.m_nMode, kModeNotWaiting);  // one lesson closes the teacher
    EXPECT_EQ(r.m_bReady, 1);
}

TEST_F(ShopTest, OpeningNeedsRoomAndWellFormedStatements) {
    struct Case {
        const char* body;
        int steps;  // Run calls that return 1 before the event ends
    };
    const std::string goods = std::string("BUY_ITEM \"s\"") + kColours;
    const Case cases[] = {
        {"BOX RED 3 @TALK \"a\" @SELL_ITEM \"s\" 1 1 1 9 9 9 @END @", 5},  // 1 + 3 is not below 3
        {"BOX RED 4 @SELL_ITEM \"s\" 1 1 1 @END @", 2},                  // a colour missing
        {"BOX RED 4 @BUY_ITEM 1 1 1 @END @", 2},                         // no title
    };
    for (const Case& c : cases) {
        SetText(Event(1, 1, "BASIC", c.body));
        KtEventScript r(1, m_pHero.get());
        EXPECT_EQ(StepsToEnd(r), c.steps) << c.body;
    }
    // 200 goods fit, a 201st ends the event; skipped numbers do not count.
    std::string list;
    for (int i = 0; i < 200; ++i) list += "LIST 151 LIST 5 ";
    for (const auto& [extra, opens] : {std::pair{"", true}, {"LIST 152 ", false}}) {
        SetText(Event(1, 1, "BASIC", "BOX RED 4 @" + goods + list + extra + "BUY_ITEM_END @END @"));
        KtEventScript r(1, m_pHero.get());
        EXPECT_EQ(r.Run(), 1);
        EXPECT_EQ(r.Run(), 1);
        EXPECT_EQ(r.Run(), opens ? 1 : 0);
        if (opens) {
            EXPECT_EQ(r.m_Shop.nListCount, 200);
        }
    }
}

TEST_F(ShopTest, BuyersTakeWhatIsWorthNothingAndSoundTheTrade) {
    PlayedSounds sounds({25});
    SetText(Event(1, 1, "BASIC", std::string("BOX RED 4 @SELL_ITEM \"buyer\"") + kBuyerColours +
                                     "@SELL_WEAPON \"buyer\"" + kBuyerColours + "@END @"));
    m_pHero->m_apBag[0] = new WorthlessStack(ItemRowOf(151), 0, 0, 2);
    ASSERT_TRUE(m_pHero->AddItem(new WorthlessPiece(ItemRowOf(1), 0, 0, 0)));
    KtEventScript r(1, m_pHero.get());
    OpenShopOf(r);
    ASSERT_EQ(r.m_Shop.nListCount, 1);
    sounds.Played();
    Click(r, 1);
    EXPECT_EQ(m_pHero->GetBagItem(0)->GetCount(), 1);
    EXPECT_EQ(sounds.Played(), std::vector<int>{25});
    // No money stack of nothing takes a bag slot.
    EXPECT_EQ(m_pHero->GetBagItem(1), nullptr);
    Click(r, 3);

    ASSERT_EQ(r.Run(), 1);
    ASSERT_EQ(r.m_nMode, kModeSellWeapon);
    ASSERT_EQ(r.m_Shop.anList[0], 0);
    sounds.Played();
    Click(r, 1);
    EXPECT_EQ(m_pHero->GetCarried(0), nullptr);
    EXPECT_EQ(sounds.Played(), std::vector<int>{25});
    EXPECT_EQ(m_pHero->GetMoney(), 0);
}
