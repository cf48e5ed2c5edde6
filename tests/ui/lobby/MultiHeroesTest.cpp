// Screen 4's slot list, presses and loads over prepared hero files, and the
// starting heroes of screen 9.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/Display.h"
#include "engine/Proc.h"
#include "engine/Shell.h"
#include "platform/Platform.h"
#include "platform/Cp949.h"
#include "platform/DataFiles.h"
#include "ui/lobby/MultiHeroes.h"
#include "world/map/GameState.h"
#include "world/characters/Characters.h"
#include "world/items/Item.h"
#include "tests/support/DataSetScreenTest.h"

namespace {

// Gives a test an empty directory of its own as the current one, named after the test, and clears
// the globals that carry the chosen slot and the hero from one screen to the next. Those globals
// outlive a test, so a stale slot or hero would otherwise leak into the next.
class HeroSelect : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("ombrel_heroselect_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run never reaches TearDown, so hero files it left under the same name must go
        // first, or slots expected empty would be taken.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
        g_pHero1 = nullptr;
        g_nMultiSlot = 0;
        g_bMultiSlotNew = 0;
    }
    void TearDown() override {
        // The loading tests leave a hero in the global, which the fixture then owns; for the
        // others it is null and the delete does nothing.
        delete g_pHero1;
        g_pHero1 = nullptr;
        // Step out before removing: Windows will not delete the current directory, and the next
        // SetUp asks for the current path again.
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }

    // A saved hero in a slot: a new hero of the kind, raised to the level.
    static void SaveHero(int slot, int kind, const char* utf8Name, int level = 10) {
        std::unique_ptr<KtHeroBase> hero(MakeStartingMultiHero(kind, platform::Utf8ToCp949(utf8Name)));
        // A starting hero is already level 10, so only the difference is added: level 12 adds 2,
        // and the default adds 0.
        hero->AddLevel(level - hero->m_nLevel);
        // A failed ASSERT leaves only this helper; the calling test records the failure and runs
        // on.
        ASSERT_TRUE(SaveMultiHero(slot, *hero));
    }
    // A press at (x, y) with the mouse moved there first, as the stack does.
    void Press(int x, int y) {
        // The position goes into the globals as well as the arguments, so code reading either one
        // sees the same point.
        g_nMouseX = x;
        g_nMouseY = y;
        window_.OnMouseMove(x, y);
        window_.OnLButtonDown(x, y);
    }
    std::string Label(int slot) const { return platform::Cp949ToUtf8(window_.m_aszLabels[slot]); }

    std::filesystem::path old_, dir_;
    // Declared before window_, which is built with its address and destroyed first.
    KtHeroSelectProc proc_;
    KtHeroSelectWnd window_{&proc_};
};

}  // namespace

TEST_F(HeroSelect, SlotsListSavedHeroesAndBadFilesAsEmpty) {
    SaveHero(0, 1, "가람", 12);
    SaveHero(4, 3, "새로운 주인공");  // a hero named like the empty label is still a hero
    const std::vector<uint8_t> junk(200, 7);
    // File extensions count from one and slots from zero, so .002 is slot 1. Its 200 bytes of 7
    // are no valid save, and the slot must show the empty label.
    ASSERT_TRUE(platform::WriteDataFile("MULTISAV.002", junk));
    window_.Reset();
    EXPECT_EQ(Label(0), "가람");
    EXPECT_EQ(window_.m_aHeaders[0].nLevel, 12);
    EXPECT_EQ(window_.m_aHeaders[0].nKind, 1);
    EXPECT_EQ(Label(1), "새로운 주인공");
    EXPECT_TRUE(window_.IsEmptySlot(1));
    EXPECT_TRUE(window_.IsEmptySlot(8));
    EXPECT_FALSE(window_.IsEmptySlot(4));
    EXPECT_EQ(window_.m_nSelectedSlot, 0);
}

TEST_F(HeroSelect, ListClicksSelectByRowAndKeepTheSelectionElsewhere) {
    window_.Reset();
    // Rows are 32 pixels high from y = 100, so (300, 250) gives 150 / 32 = row 4 and y = 379 gives
    // row 8, the last. The edges at x = 40 and 439 and at y = 100 and 380 are already outside and
    // leave slot 3 selected.
    const struct {
        int x, y;
        int selected;  // after the press, from slot 3
    } cases[] = {
        {100, 101, 0}, {100, 100, 3}, {100, 379, 8}, {100, 380, 3}, {41, 132, 1},
        {40, 200, 3},  {439, 200, 3}, {440, 200, 3}, {300, 250, 4}, {600, 250, 3},
    };
    for (const auto& c : cases) {
        window_.m_nSelectedSlot = 3;
        Press(c.x, c.y);
        EXPECT_EQ(window_.m_nSelectedSlot, c.selected) << c.x << "," << c.y;
        // A press in the list only moves the selection; no other screen is asked for.
        EXPECT_EQ(proc_.GetNext(), 0);
    }
}

TEST_F(HeroSelect, ButtonsByHoverRectangles) {
    window_.Reset();
    // Points sit on both sides of the button edges: x = 147 and 245 light the select button, 146
    // and 246 do not. The gaps between the buttons must light nothing.
    const struct {
        int x, y;
        int32_t KtHeroSelectWnd::*hover;  // null: none
    } cases[] = {
        {147, 389, &KtHeroSelectWnd::m_bSelectHover}, {146, 400, nullptr}, {245, 411, &KtHeroSelectWnd::m_bSelectHover},
        {246, 400, nullptr},  {383, 389, &KtHeroSelectWnd::m_bExitHover}, {382, 400, nullptr},
        {285, 400, &KtHeroSelectWnd::m_bDeleteHover}, {284, 400, nullptr}, {344, 400, nullptr},
    };
    for (const auto& c : cases) {
        window_.OnMouseMove(c.x, c.y);
        // The window is not reset between points, so the sum also catches a highlight left over
        // from the previous one.
        const int lit = window_.m_bSelectHover + window_.m_bExitHover + window_.m_bDeleteHover;
        EXPECT_EQ(lit, c.hover ? 1 : 0) << c.x << "," << c.y;
        if (c.hover) {
            EXPECT_EQ(window_.*c.hover, 1) << c.x << "," << c.y;
        }
    }
    Press(400, 400);
    EXPECT_EQ(proc_.GetNext(), KtHeroSelectProc::kTitle);
}

TEST_F(HeroSelect, DeletingAskesFirstAndEmptiesTheSlot) {
    SaveHero(2, 2, "다온");
    window_.Reset();
    Press(300, 400);  // delete on the empty slot 0: refused
    EXPECT_EQ(window_.m_nMode, KtHeroSelectWnd::kListMode);
    // y = 169 lies in row 2, since 69 / 32 = 2; the slot's file is MULTISAV.003.
    Press(300, 100 + 2 * 32 + 5);
    Press(300, 400);
    ASSERT_EQ(window_.m_nMode, KtHeroSelectWnd::kConfirmMode);
    Press(400, 320);  // no
    EXPECT_EQ(window_.m_nMode, KtHeroSelectWnd::kListMode);
    EXPECT_TRUE(platform::DataFileExists("MULTISAV.003"));
    Press(300, 400);
    // In list mode this point would select row 3. The selection is still 2 at the end, so the list
    // takes no presses while the question is open.
    Press(300, 200);  // neither answer: nothing
    EXPECT_EQ(window_.m_nMode, KtHeroSelectWnd::kConfirmMode);
    Press(150, 320);  // yes
    EXPECT_EQ(window_.m_nMode, KtHeroSelectWnd::kListMode);
    EXPECT_FALSE(platform::DataFileExists("MULTISAV.003"));
    // The label changes without another Reset, so the deletion itself refreshes the list.
    EXPECT_EQ(Label(2), "새로운 주인공");
    EXPECT_TRUE(window_.IsEmptySlot(2));
    EXPECT_EQ(window_.m_nSelectedSlot, 2);
}

TEST_F(HeroSelect, SelectingAnEmptySlotAsksForANewHeroASavedOneLoads) {
    SaveHero(5, 2, "다온", 21);
    window_.Reset();
    Press(300, 100 + 32 + 5);
    Press(200, 400);
    EXPECT_EQ(proc_.GetNext(), KtHeroSelectProc::kNewHero);
    EXPECT_EQ(g_nMultiSlot, 1);
    EXPECT_EQ(g_pHero1, nullptr);

    // Clears the earlier request, so the next value can only come from the following presses.
    proc_.SetNext(0);
    Press(300, 100 + 5 * 32 + 5);
    Press(200, 400);
    EXPECT_EQ(proc_.GetNext(), KtHeroSelectProc::kConnect);
    EXPECT_EQ(g_nMultiSlot, 5);
    ASSERT_NE(g_pHero1, nullptr);
    EXPECT_EQ(g_pHero1->m_nKind, 2);
    EXPECT_EQ(g_pHero1->m_nLevel, 21);
    EXPECT_EQ(g_pHero1->m_nLevel, 21);  // the new-session dialog offers the underworld from 20
    EXPECT_EQ(platform::Cp949ToUtf8(g_pHero1->GetName()), "다온");
    EXPECT_EQ(g_pHero1->GetMoney(), 5000);
    EXPECT_EQ(g_pHero1->IsSelected(), 1);

    // A file gone bad since the list was read: nothing happens.
    proc_.SetNext(0);
    ASSERT_TRUE(platform::WriteDataFile("MULTISAV.006", std::vector<uint8_t>(10, 0)));
    // Slot 5 is still selected, so the press tries the damaged file. A failed load must leave the
    // current hero in place, hence the comparison of pointers.
    KtHeroBase* before = g_pHero1;
    Press(200, 400);
    EXPECT_EQ(proc_.GetNext(), 0);
    EXPECT_EQ(g_pHero1, before);
}

// Two games on one data folder both make a new hero in the first empty slot;
// the one that saves second takes the next empty slot instead of overwriting,
// and keeps it for its later saves.
TEST_F(HeroSelect, ANewHeroTakesAnEmptySlotWhenItIsFirstSaved) {
    SaveHero(1, 1, "하나");
    window_.Reset();
    Press(200, 400);  // slot 0, empty
    ASSERT_EQ(proc_.GetNext(), KtHeroSelectProc::kNewHero);
    std::unique_ptr<KtHeroBase> own(MakeStartingMultiHero(3, platform::Utf8ToCp949("셋")));
    SaveHero(0, 2, "다른");  // the other game saves first

    // Slot 0 was filled after it was chosen and slot 1 was taken from the start, so the first free
    // slot is 2.
    ASSERT_TRUE(SaveOwnMultiHero(*own));
    EXPECT_EQ(g_nMultiSlot, 2);
    // Level 11 marks the second save: found in slot 2 with slot 3 still empty, it shows that the
    // hero overwrote its own file.
    own->AddLevel(1);
    ASSERT_TRUE(SaveOwnMultiHero(*own));
    window_.Reset();
    EXPECT_EQ(Label(0), "다른");
    EXPECT_EQ(Label(1), "하나");
    EXPECT_EQ(Label(2), "셋");
    EXPECT_EQ(LoadMultiSave(2)->header.nLevel, 11);
    EXPECT_FALSE(LoadMultiSave(3)) << "a later save stays in the slot taken";

    // A chosen slot still empty is kept; with every slot taken nothing is written.
    g_nMultiSlot = 7;
    // Marks the hero as not yet saved, so the next save checks again whether the slot is free.
    // Slot 7 is, and stays chosen.
    g_bMultiSlotNew = 1;
    ASSERT_TRUE(SaveOwnMultiHero(*own));
    EXPECT_EQ(g_nMultiSlot, 7);
    // Slots 0, 1, 2 and 7 are already in use, so these five fill all nine.
    for (int slot : {3, 4, 5, 6, 8}) SaveHero(slot, 1, "가득");
    g_bMultiSlotNew = 1;
    EXPECT_FALSE(SaveOwnMultiHero(*own));
    EXPECT_EQ(platform::Cp949ToUtf8(LoadMultiSave(0)->header.szName), "다른");
}

TEST(NewHero, StartingHeroesOfTheThreeKinds) {
    const struct {
        int kind;
        int base[5];
        int worn;
        int stacks;  // goods stacks with the money
    } cases[] = {
        {1, {43, 52, 28, 34, 36}, 4, 8},
        {2, {35, 34, 50, 28, 40}, 4, 10},
        {3, {34, 35, 38, 40, 43}, 5, 9},
    };
    for (const auto& c : cases) {
        std::unique_ptr<KtHeroBase> hero(MakeStartingMultiHero(c.kind, "Nim"));
        ASSERT_TRUE(hero);
        EXPECT_EQ(hero->m_nKind, c.kind);
        EXPECT_EQ(hero->m_nLevel, 10);
        for (int a = 0; a < 5; ++a) EXPECT_EQ(hero->m_aBase[a], c.base[a]) << c.kind;
        int worn = 0;
        // Counts the pieces worn over the eight equipment places; which place holds which piece is
        // not checked.
        for (KtEquipItem* piece : {hero->m_pHelmet, hero->m_pArmour, hero->m_pBoots, hero->m_pWeapon, hero->m_pShield,
                                   hero->m_pNecklace, hero->m_pRing1, hero->m_pRing2})
            worn += piece != nullptr;
        EXPECT_EQ(worn, c.worn) << c.kind;
        EXPECT_EQ(hero->m_pCarried, nullptr);
        int stacks = 0;
        for (int slot = 0; slot < KtInventory::kBagSlots; ++slot) stacks += hero->GetBagItem(slot) != nullptr;
        EXPECT_EQ(stacks, c.stacks) << c.kind;
        EXPECT_EQ(hero->GetMoney(), 5000);
        EXPECT_EQ(hero->m_nLife, hero->m_nMaxLife);
        EXPECT_EQ(hero->m_nMana, hero->m_nMaxMana);
        EXPECT_EQ(hero->IsSelected(), 1);
        EXPECT_STREQ(hero->GetName(), "Nim");
    }
    // Kinds run from 1 to 3; a number on either side yields null instead of a hero.
    EXPECT_EQ(MakeStartingMultiHero(0, "Nim"), nullptr);
    EXPECT_EQ(MakeStartingMultiHero(4, "Nim"), nullptr);
    // Fifteen bytes at most, never half a character.
    std::unique_ptr<KtHeroBase> longName(MakeStartingMultiHero(1, platform::Utf8ToCp949("가나다라마바사아")));
    EXPECT_EQ(platform::Cp949ToUtf8(longName->GetName()), "가나다라마바사");
}

// Dialog 107 on the headless platform, driven through the window procedure.
namespace {

// Stands in for a neighbouring screen and counts how often it is entered, which tells the tests
// where the dialog led.
struct StubScreen : KtProc {
    int inits = 0;
    int Init() override { return ++inits, 1; }
    int Frame() override { return 1; }
    void Leave() override {}
};

class NewHeroDialog : public DataSetScreenTest {
protected:
    void SetUp() override {
        DataSetScreenTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked before going on.
        if (HasFatalFailure()) return;
        g_bActive = 1;
        ResetProcTable();
        RegisterProc(KtNewHeroDlgProc::kId, &dialog_);
        RegisterProc(KtHeroSelectProc::kId, &select_);
        RegisterProc(10, &connect_);
        ASSERT_EQ(SwitchProc(KtNewHeroDlgProc::kId), 1);
        ASSERT_EQ(Frame(), 1);
    }
    void TearDown() override {
        delete g_pHero1;
        g_pHero1 = nullptr;
        // The table holds pointers to this fixture's members, so it is emptied while they still
        // exist.
        ResetProcTable();
        DataSetScreenTest::TearDown();
    }
    static int Frame() {
        const int result = g_pCurProc->Frame();
        platform::FrameDone();
        return result;
    }
    static void Click(int x, int y) {
        // A full click needs all three messages, because a push button acts on the release over
        // itself, not on the press.
        for (platform::Msg id : {platform::Msg::MouseMove, platform::Msg::LButtonDown, platform::Msg::LButtonUp})
            MainWndProc({id, 0, platform::MouseParam(x, y), {}});
    }
    static void Type(const char* utf8) {
        MainWndProc({platform::Msg::Text, 0, 0, platform::Utf8ToCp949(utf8)});
    }
    KtDialog& Dialog() { return *dialog_.Dialog(); }
    bool ChooseEnabled() { return Dialog().Item(1014)->IsEnabled(); }

    KtNewHeroDlgProc dialog_;
    StubScreen select_, connect_;
};

}  // namespace

TEST_F(NewHeroDialog, TheNameEnablesChooseAndTheCheckedKindIsMade) {
    EXPECT_EQ(g_bDialogMode, 1);
    EXPECT_FALSE(ChooseEnabled());
    EXPECT_TRUE(Dialog().ItemAs<KtRadioButton>(1027).IsChecked());
    EXPECT_EQ(Dialog().ItemAs<KtEdit>(1008).Limit(), 15u);
    Click(380, 240);  // the name
    Type("가");
    EXPECT_TRUE(ChooseEnabled());
    // One backspace removes both bytes of the character, which empties the name and disables the
    // button again.
    MainWndProc({platform::Msg::KeyDown, platform::vk::kBack, 0, {}});
    EXPECT_FALSE(ChooseEnabled());
    Click(240, 344);  // refused while disabled
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(g_pHero1, nullptr);
    Type("가나다라마바사아");
    EXPECT_EQ(Dialog().Item(1008)->Text(), platform::Utf8ToCp949("가나다라마바사"));
    Click(260, 268);  // the third kind
    Click(240, 344);
    // The change of screen shows once a frame has run after the click, so the counter is read
    // after it.
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(connect_.inits, 1);
    ASSERT_NE(g_pHero1, nullptr);
    EXPECT_EQ(g_pHero1->m_nKind, 3);
    EXPECT_EQ(g_pHero1->m_nLevel, 10);
    EXPECT_EQ(platform::Cp949ToUtf8(g_pHero1->GetName()), "가나다라마바사");
}

TEST_F(NewHeroDialog, CancelReturnsToTheSelectionWithoutAHero) {
    Click(380, 240);
    Type("Nim");
    // SetUp left this at 1; zeroing it proves that the 1 expected below is set on the way out
    // through cancel.
    g_bActive = 0;
    Click(390, 344);  // 취소
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(g_bActive, 1);
    EXPECT_EQ(select_.inits, 1);
    EXPECT_EQ(connect_.inits, 0);
    EXPECT_EQ(g_pHero1, nullptr);
}
