// The single-player menu, the story screens and game over, stepped by hand on
// the data set with the headless platform.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/CdAudio.h"
#include "engine/Display.h"
#include "engine/KeyLatch.h"
#include "engine/Proc.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "platform/Audio.h"
#include "platform/Platform.h"
#include "ui/GameOver.h"
#include "ui/SingleMenu.h"
#include "ui/StoryScreens.h"
#include "tests/support/DataSetScreenTest.h"

namespace {

// Adds what these screens need on top of the open display: an offscreen picture to draw in, sound
// effects and CD audio. The tests then call Update by hand, one call for one step, so the step
// counts below are exact.
class FrontEnd : public DataSetScreenTest {
protected:
    void SetUp() override {
        DataSetScreenTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be
        // checked here before the display is used.
        if (HasFatalFailure()) return;
        KtScreenBuffer::m_lpScreenBuffer = g_Display.CreateOffscreen(640, 480, true);
        ASSERT_EQ(OpenSound(), 1);
        for (int n : {25, 42, 161}) ASSERT_EQ(g_Sound.LoadSound(n), 1);
        ASSERT_EQ(g_CdAudio.Open(), 1);
        // Drops what opening and loading recorded, so that the first count in a test starts from
        // nothing.
        platform::ClearRecordedAudio();
    }
    // Sound and CD are closed before the base shuts the platform down beneath them. GoogleTest
    // also calls this after a failed SetUp, when some of them may not be open.
    void TearDown() override {
        g_CdAudio.Close();
        g_Sound.ReleaseAll();
        DataSetScreenTest::TearDown();
    }
    // Sound-effect plays and voice buffers started since the last call.
    static int Plays() {
        // Each matching call adds one. Since the record is cleared, a bare Plays() whose result is
        // ignored discards the sounds so far.
        int n = 0;
        for (const auto& call : platform::RecordedAudio()) n += call.kind == platform::AudioCall::Kind::PlayBuffer;
        platform::ClearRecordedAudio();
        return n;
    }
    // The key stays down afterwards, so a test calls ClearKeys before it goes on to something Esc
    // must not affect.
    static void PressEsc() {
        SetKeyRaw(KEY_ESC, 1);
        LatchKeys();
    }

};

}  // namespace

TEST_F(FrontEnd, SingleMenuButtonsAndTheLoadPage) {
    KtSingleMenuProc menu;
    ASSERT_EQ(menu.Init(), 1);
    auto& wnd = *static_cast<KtSingleMenuWnd*>(menu.m_pBox);
    // Each row is a press point and the code it must leave. Several pairs probe a button's edge: x
    // 217 starts a new game while 216 does nothing, and y 340 goes back while 336 does nothing.
    const struct {
        int x, y, code;
    } mainPage[] = {{217, 161, KtSingleMenuProc::kNewGame}, {216, 161, 0},
                    {300, 260, 0},  // load opens the page instead
                    {300, 340, KtSingleMenuProc::kBack}, {300, 336, 0}, {300, 300, 0}};
    for (const auto& c : mainPage) {
        // Both are reset for each row. Otherwise the code from row one would still stand in row
        // two, and the load page opened at (300, 260) would receive the presses that follow.
        menu.SetNext(0);
        wnd.m_nPage = KtSingleMenuWnd::kMainPage;
        wnd.OnMouseMove(c.x, c.y);
        wnd.OnLButtonDown(c.x, c.y);
        EXPECT_EQ(menu.GetNext(), c.code) << c.x << "," << c.y;
    }

    // A save in slot 3 only (the data folder holds none of its own).
    const auto save = std::filesystem::current_path() / "OMBRESAV.003";
    {
        // The 12 letters fill bytes 0 to 11 with no terminator copied; byte 12 is zero because the
        // whole header starts as zeros.
        std::vector<char> header(36, 0);
        std::copy_n("VESKA_SINGLE", 12, header.begin());
        header[21] = 14;
        header[28] = header[29] = header[30] = 1;
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // written out and closed before the menu looks for it.
        std::ofstream(save, std::ios::binary).write(header.data(), std::streamsize(header.size()));
    }
    menu.SetNext(0);
    wnd.m_nPage = KtSingleMenuWnd::kMainPage;
    wnd.OnMouseMove(300, 260);
    wnd.OnLButtonDown(300, 260);
    std::filesystem::remove(save);
    ASSERT_EQ(wnd.m_nPage, KtSingleMenuWnd::kLoadPage);
    EXPECT_TRUE(IsEmptySlotLine(wnd.m_aszSlotLines[0]));
    EXPECT_FALSE(IsEmptySlotLine(wnd.m_aszSlotLines[2]));
    Plays();

    // Slot 0 is empty: Load is refused with the error sound.
    wnd.OnMouseMove(200, 400);
    wnd.OnLButtonDown(200, 400);
    EXPECT_EQ(menu.GetNext(), 0);
    EXPECT_EQ(Plays(), 1);
    // A press on the third row selects slot 2. Its file (a header alone, and
    // gone since the listing) is checked before screen 8 is asked for: Load
    // is refused with the error sound and the damaged-save message.
    wnd.OnMouseMove(300, 175);
    wnd.OnLButtonDown(300, 175);
    EXPECT_EQ(wnd.m_nSelectedSlot, 2);
    Plays();
    wnd.OnMouseMove(200, 400);
    // Capture covers just this press and ends with GetCapturedStderr. The check looks for the file
    // name alone, so the message's wording can change.
    testing::internal::CaptureStderr();
    wnd.OnLButtonDown(200, 400);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("OMBRESAV.003"), std::string::npos);
    EXPECT_EQ(menu.GetNext(), 0);
    EXPECT_EQ(Plays(), 1);
    EXPECT_EQ(wnd.m_bLoadRefused, 1);
    // Exit goes back to the main page.
    wnd.OnMouseMove(400, 400);
    wnd.OnLButtonDown(400, 400);
    EXPECT_EQ(wnd.m_nPage, KtSingleMenuWnd::kMainPage);
    menu.Leave();
}

TEST_F(FrontEnd, PrologueRunsItsStepsOrEscSkipsIt) {
    KtPrologueProc prologue;
    ASSERT_EQ(prologue.Init(), 1);
    auto* wnd = prologue.m_pBox;
    EXPECT_EQ(wnd->m_nCounter, 0);
    // Pins the exact length: after 1025 updates the screen still stays, and the 1026th asks for
    // the next one.
    for (int step = 0; step < 1025; ++step) wnd->Update();
    EXPECT_EQ(prologue.GetNext(), 0);
    wnd->Update();
    EXPECT_EQ(prologue.GetNext(), KtPrologueProc::kSurfaceStartScreen);
    prologue.Leave();

    ASSERT_EQ(prologue.Init(), 1);
    // wnd was taken before Leave, so the test relies on the second Init using the same window
    // object.
    EXPECT_EQ(wnd->m_nCounter, 0);  // entered again from the start
    wnd->Update();
    wnd->Update();
    // The code left by the first run must be gone, or the Esc check below would pass without Esc
    // doing anything.
    EXPECT_EQ(prologue.GetNext(), 0);
    PressEsc();
    wnd->Update();
    EXPECT_EQ(prologue.GetNext(), KtPrologueProc::kSurfaceStartScreen);
    prologue.Leave();
    ClearKeys();
}

TEST_F(FrontEnd, EndingsIgnoreEscAndEndOnTime) {
    KtEnd1Proc end1;
    ASSERT_EQ(end1.Init(), 1);
    // Esc is latched before the first step, yet the ending must run through 965 updates and finish
    // on the 966th.
    PressEsc();
    for (int step = 0; step < 965; ++step) end1.m_pBox->Update();
    EXPECT_EQ(end1.GetNext(), 0);
    end1.m_pBox->Update();
    EXPECT_EQ(end1.GetNext(), KtEnd1Proc::kUnderStartScreen);
    end1.Leave();
    ClearKeys();

    KtEnd2Proc end2;
    ASSERT_EQ(end2.Init(), 1);
    EXPECT_TRUE(g_CdAudio.IsStopped());
    // Looser than the first ending: it must be over within 1051 updates, with no check of the
    // exact step or screen.
    for (int step = 0; step < 1051; ++step) end2.m_pBox->Update();
    EXPECT_NE(end2.GetNext(), 0);
    end2.Leave();
}

TEST_F(FrontEnd, CreditsRepeatUntilEscOrAClick) {
    KtCreditProc credits;
    ASSERT_EQ(credits.Init(), 1);
    auto* wnd = credits.m_pBox;
    // The counter reaches 3700 and the next update wraps it to 0, so one round takes 3701 updates.
    for (int step = 0; step < 3700; ++step) wnd->Update();
    EXPECT_EQ(wnd->m_nCounter, 3700);
    wnd->Update();
    EXPECT_EQ(wnd->m_nCounter, 0);
    EXPECT_EQ(credits.GetNext(), 0);
    PressEsc();
    wnd->Update();
    EXPECT_EQ(credits.GetNext(), KtCreditProc::kTitleScreen);
    ClearKeys();
    // Clears the code that Esc left, so the click has to set it anew.
    credits.SetNext(0);
    EXPECT_EQ(wnd->OnLButtonDown(5, 5), 1);
    EXPECT_EQ(credits.GetNext(), KtCreditProc::kTitleScreen);
    credits.Leave();
}

TEST_F(FrontEnd, GameOverCallsTwiceAndLeadsToTheQuitScreen) {
    KtGameOverProc gameOver;
    ASSERT_EQ(gameOver.Init(), 1);
    Plays();
    std::vector<int> soundAt;
    for (int step = 1; step <= 200; ++step) {
        gameOver.m_pBox->Update();
        // Reading the count after each update ties a sound to the step that started it. Steps run
        // from 1, so 60 means the sixtieth update.
        if (Plays()) soundAt.push_back(step);
    }
    EXPECT_EQ(soundAt, (std::vector<int>{60, 110}));
    // The screen does not leave by itself within 200 updates; the click below is what ends it.
    EXPECT_EQ(gameOver.GetNext(), 0);
    EXPECT_EQ(gameOver.m_pBox->OnLButtonDown(300, 300), 1);
    EXPECT_EQ(gameOver.GetNext(), KtGameOverProc::kQuitScreen);
    gameOver.Leave();
}
