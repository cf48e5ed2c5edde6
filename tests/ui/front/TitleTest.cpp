/*
 * Tests the title screen in two ways: a window built directly on a KtTitle is probed with points
 * around its buttons, and a fully initialised title runs on the headless platform, where the
 * recorded audio calls show what was played.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/CdAudio.h"
#include "engine/Display.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "platform/Audio.h"
#include "platform/Platform.h"
#include "ui/front/Title.h"
#include "tests/support/DataSet.h"

TEST(Title, HoverRectanglesAndPresses) {
    KtTitle title;
    KtTitleWnd window(&title);
    const struct {
        int x, y;
        int code;  // next-state code of a press there; 0: none
    } cases[] = {
        {217, 161, KtTitle::kSinglePlayer}, {216, 161, 0}, {415, 219, KtTitle::kSinglePlayer}, {300, 160, 0},
        {217, 241, KtTitle::kMultiPlayer},  {216, 241, 0}, {300, 294, 0},
        {217, 385, KtTitle::kExit},         {415, 443, KtTitle::kExit}, {416, 400, 0},
        {547, 451, KtTitle::kCredits},      {639, 479, KtTitle::kCredits}, {546, 460, 0}, {600, 450, 0},
        {10, 10, 0},
    };
    // Neighbouring points pin the edges: x 217 is inside the first button and 216 outside, while y
    // 161 is inside and 160 outside.
    for (const auto& c : cases) {
        title.SetNext(0);
        EXPECT_EQ(window.OnMouseMove(c.x, c.y), 1);
        EXPECT_EQ(window.m_bSingleHover + window.m_bMultiHover + window.m_bExitHover + window.m_bCreditHover,
                  c.code ? 1 : 0);
        EXPECT_EQ(window.OnLButtonDown(c.x, c.y), 1);
        EXPECT_EQ(title.GetNext(), c.code) << c.x << "," << c.y;
    }
}

TEST(Title, InitPlaysTrackThreeAndAPressClicks) {
    const char* data = DataSetDir();
    const auto old = std::filesystem::current_path();
    // The working folder is process-wide, so the old one is kept and put back at the end.
    std::filesystem::current_path(data);
    platform::StartHeadless();
    ResetShellState();
    ASSERT_EQ(OpenDisplay(), 1);
    KtScreenBuffer::m_lpScreenBuffer = g_Display.CreateOffscreen(640, 480, true);
    ASSERT_EQ(OpenSound(), 1);
    ASSERT_EQ(g_Sound.LoadSound(25), 1);
    ASSERT_EQ(g_CdAudio.Open(), 1);
    // Drops anything recorded during setup, so the counts below cover only the title's own calls.
    platform::ClearRecordedAudio();

    KtTitle title;
    ASSERT_EQ(title.Init(), 1);
    auto window = static_cast<KtTitleWnd*>(title.m_pBox);
    // Point (300, 400) lies inside the exit button, whose tested corners are (217, 385) and (415,
    // 443).
    window->OnMouseMove(300, 400);
    window->OnLButtonDown(300, 400);
    EXPECT_EQ(title.GetNext(), KtTitle::kExit);
    title.Leave();

    std::vector<uint32_t> tracks;
    int clicks = 0;
    for (const auto& call : platform::RecordedAudio()) {
        if (call.kind == platform::AudioCall::Kind::PlayTrack) tracks.push_back(call.id);
        if (call.kind == platform::AudioCall::Kind::PlayBuffer) ++clicks;
    }
    // Comparing the whole list also fails if a second track is started.
    EXPECT_EQ(tracks, std::vector<uint32_t>{3});
    EXPECT_EQ(clicks, 1);

    // Audio is released while the platform is still running, before Shutdown.
    g_CdAudio.Close();
    g_Sound.ReleaseAll();
    platform::Shutdown();
    std::filesystem::current_path(old);
}
