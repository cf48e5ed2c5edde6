// The menu-like screens step their windows once a Frame, so each Frame asks
// the SDL backend for the even pace: else a moving mouse speeds up the
// credits' scroll and the game-over fade. Run on SDL's dummy video driver on
// the data set; input waiting in the queue stands for a pointer that keeps
// moving.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/Display.h"
#include "engine/Shell.h"
#include "platform/Platform.h"
#include "ui/front/GameOver.h"
#include "ui/front/SingleMenu.h"
#include "ui/front/StoryScreens.h"
#include "ui/front/Title.h"
#include "ui/lobby/MultiHeroes.h"
#include "tests/support/DataFolderTest.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class MenuFramePace : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        if (HasFatalFailure()) return;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(platform::Start());
        ResetShellState();
        ASSERT_EQ(OpenDisplay(), 1);
        KtScreenBuffer::m_lpScreenBuffer = g_Display.CreateOffscreen(640, 480, true);
        g_bActive = 1;
    }
    void TearDown() override {
        platform::Shutdown();
        DataFolderTest::TearDown();
    }

    // How long one Frame of the screen lasts, from the end of the one before
    // to its own end, with a mouse move waiting. A busy machine only makes it
    // longer.
    static Clock::duration FrameWithInputWaiting(KtProc& screen) {
        std::this_thread::sleep_for(45ms);
        platform::FrameDone();  // the frame before, overdue: it ends at once
        const auto start = Clock::now();
        platform::PostMessage({platform::Msg::MouseMove, 0, platform::MouseParam(5, 5), {}});
        screen.Frame();
        platform::FrameDone();
        return Clock::now() - start;
    }
};

TEST_F(MenuFramePace, EveryMenuLikeScreenKeepsTheStepWhileTheMouseMoves) {
    const struct { const char* name; std::unique_ptr<KtProc> screen; } screens[] = {
        {"title", std::make_unique<KtTitle>()},
        {"single-player menu", std::make_unique<KtSingleMenuProc>()},
        {"credits", std::make_unique<KtCreditProc>()},
        {"game over", std::make_unique<KtGameOverProc>()},
        {"hero selection", std::make_unique<KtHeroSelectProc>()},
    };
    for (const auto& s : screens) {
        ASSERT_EQ(s.screen->Init(), 1) << s.name;
        EXPECT_GE(FrameWithInputWaiting(*s.screen), 39ms) << s.name;
        s.screen->Leave();
    }
}

}  // namespace
