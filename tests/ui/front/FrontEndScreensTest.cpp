// The single-player menu, the story screens and game over, stepped by hand on
// the data set with the headless platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/CdAudio.h"
#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/KeyLatch.h"
#include "engine/Proc.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "platform/Audio.h"
#include "platform/Platform.h"
#include "ui/front/GameOver.h"
#include "ui/front/SingleMenu.h"
#include "ui/front/StoryScreens.h"
#include "tests/support/DataSetScreenTest.h"

namespace {

class FrontEnd : public DataSetScreenTest {
protected:
    void SetUp() override {
        DataSetScreenTest::SetUp();
        if (HasFatalFailure()) return;
        KtScreenBuffer::m_lpScreenBuffer = g_Display.CreateOffscreen(640, 480, true);
        ASSERT_EQ(OpenSound(), 1);
        for (int n : {25, 42, 161}) ASSERT_EQ(g_Sound.LoadSound(n), 1);
        ASSERT_EQ(g_CdAudio.Open(), 1);
        platform::ClearRecordedAudio();
    }
    void TearDown() override {
        g_CdAudio.Close();
        g_Sound.ReleaseAll();
        DataSetScreenTest::TearDown();
    }
    // Sound-effect plays and voice buffers started since the last call.
    static int Plays() {
        int n = 0;
        for (const auto& call : platform::RecordedAudio()) n += call.kind == platform::AudioCall::Kind::PlayBuffer;
        platform::ClearRecordedAudio();
        return n;
    }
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
    const struct {
        int x, y, code;
    } mainPage[] = {{217, 161, KtSingleMenuProc::kNewGame}, {216, 161, 0},
                    {300, 260, 0},  // load opens the page instead
                    {300, 340, KtSingleMenuProc::kBack}, {300, 336, 0}, {300, 300, 0}};
    for (const auto& c : mainPage) {
        menu.SetNext(0);
        wnd.m_nPage = KtSingleMenuWnd::kMainPage;
        wnd.OnMouseMove(c.x, c.y);
        wnd.OnLButtonDown(c.x, c.y);
        EXPECT_EQ(menu.GetNext(), c.code) << c.x << "," << c.y;
    }

    // A save in slot 3 only (the data folder holds none of its own).
    const auto save = std::filesystem::current_path() / "OMBRESAV.003";
    {
        std::vector<char> header(36, 0);
        std::copy_n("VESKA_SINGLE", 12, header.begin());
        header[21] = 14;
        header[28] = header[29] = header[30] = 1;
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
    for (int step = 0; step < 1025; ++step) wnd->Update();
    EXPECT_EQ(prologue.GetNext(), 0);
    wnd->Update();
    EXPECT_EQ(prologue.GetNext(), KtPrologueProc::kSurfaceStartScreen);
    prologue.Leave();

    ASSERT_EQ(prologue.Init(), 1);
    EXPECT_EQ(wnd->m_nCounter, 0);  // entered again from the start
    wnd->Update();
    wnd->Update();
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
    for (int step = 0; step < 1050; ++step) end2.m_pBox->Update();
    EXPECT_EQ(end2.GetNext(), 0);
    end2.m_pBox->Update();
    EXPECT_NE(end2.GetNext(), 0);
    end2.Leave();
}

TEST_F(FrontEnd, StoryRowsRiseIntoTheStoryArea) {
    // Row r of the story set is one pixel per frame: 0x1000 + 16 r + frame.
    GosAnimation saved[47];
    std::copy(std::begin(g_aGosStory), std::end(g_aGosStory), saved);
    static uint8_t rows[47][2][5];
    static GosFrame frames[47][2];
    for (int r = 0; r < 47; ++r) {
        for (int f = 0; f < 2; ++f) {
            const uint16_t p = uint16_t(0x1000 + 16 * r + f);
            const uint8_t bytes[5] = {0x00, 0x01, uint8_t(p), uint8_t(p >> 8), 0xFF};
            std::copy(bytes, bytes + 5, rows[r][f]);
            frames[r][f] = {2, rows[r][f]};
        }
        g_aGosStory[r] = {2, 1, 1, 0, 0, frames[r]};
    }
    constexpr uint16_t kGround = 0x0841;
    const platform::Surface& back = *g_Display.m_lpBackBuffer;
    // The rows drawn: (row, frame, x, y) from the top, and nothing else.
    auto drawn = [&](KtWindow& wnd, int counter) {
        KtScreenBuffer::m_lpScreenBuffer->Fill(kGround);
        wnd.m_nCounter = counter;
        wnd.Draw();
        std::vector<std::array<int, 4>> out;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (const uint16_t p = back.Row(y)[x]; p != kGround)
                    out.push_back({(p - 0x1000) / 16, (p - 0x1000) % 16, x, y});
        return out;
    };
    using Rows = std::vector<std::array<int, 4>>;
    KtPrologueWnd prologue(nullptr);
    // 400 x 28 / 50 = 224: row 0 at the top of the area (128), row 7 just below it (352).
    Rows expected;
    for (int i = 0; i < 7; ++i)
        for (int f = 0; f < 2; ++f) expected.push_back({i, f, f ? 310 : 118, 128 + 32 * i});
    EXPECT_EQ(drawn(prologue, 400), expected);
    KtEnd1Wnd end1(nullptr);
    // 300 x 31 / 50 = 186: rows 11.. from y 166.
    const Rows first = drawn(end1, 300);
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(first.front(), (std::array<int, 4>{11, 0, 118, 166}));
    EXPECT_EQ(first.back(), (std::array<int, 4>{16, 1, 310, 326}));
    KtEnd2Wnd end2(nullptr);
    // 101 x 3 / 5 = 60: rows 23 and 24 at 292 and 324.
    EXPECT_EQ(drawn(end2, 101), (Rows{{23, 0, 118, 292}, {23, 1, 310, 292}, {24, 0, 118, 324}, {24, 1, 310, 324}}));
    // The credits: frame 0 at x 194, each row below the heights of those above.
    KtCreditWnd credits(nullptr);
    const Rows rolled = drawn(credits, 401);  // 200 up: row i at 152 + 33 i
    ASSERT_EQ(rolled.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(rolled[size_t(i)], (std::array<int, 4>{36 + i, 0, 194, 152 + 33 * i}));
    std::copy(std::begin(saved), std::end(saved), g_aGosStory);
}

TEST_F(FrontEnd, CreditsRepeatUntilEscOrAClick) {
    KtCreditProc credits;
    ASSERT_EQ(credits.Init(), 1);
    auto* wnd = credits.m_pBox;
    for (int step = 0; step < 3700; ++step) wnd->Update();
    EXPECT_EQ(wnd->m_nCounter, 3700);
    wnd->Update();
    EXPECT_EQ(wnd->m_nCounter, 0);
    EXPECT_EQ(credits.GetNext(), 0);
    PressEsc();
    wnd->Update();
    EXPECT_EQ(credits.GetNext(), KtCreditProc::kTitleScreen);
    ClearKeys();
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
        if (Plays()) soundAt.push_back(step);
    }
    EXPECT_EQ(soundAt, (std::vector<int>{60, 110}));
    EXPECT_EQ(gameOver.GetNext(), 0);
    EXPECT_EQ(gameOver.m_pBox->OnLButtonDown(300, 300), 1);
    EXPECT_EQ(gameOver.GetNext(), KtGameOverProc::kQuitScreen);
    gameOver.Leave();
}
