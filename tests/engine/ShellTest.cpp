/*
 * Drives the shell from outside: init text goes in and a global flag is read back, or hand-made
 * platform messages go to MainWndProc and the globals, the chat double and the posted queue are
 * checked. Most window procedure cases share a fixture that starts the headless platform and
 * resets the shell state first. What the procedure posts is not handled by itself there; a case
 * drains it with Posted and may feed a message back to take the next step. One case runs without
 * the fixture on SDL's dummy driver and pumps messages in a loop.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Display.h"
#include "engine/KeyLatch.h"
#include "engine/Proc.h"
#include "engine/Shell.h"
#include "engine/Window.h"
#include "platform/Platform.h"

namespace {

// Starts the flag at 1 on every call, so rows cannot affect one another. A result of 0 proves that
// an OFF was obeyed; 1 means that the text changed nothing or ended on ON.
int FullScreenAfter(const std::string& initText) {
    g_bFullScreen = 1;
    ReadInitText(initText);
    return g_bFullScreen;
}

TEST(InitText, SubstringEndAndCommentRules) {
    // The filler puts the setting at offset 119. There it has no effect, neither as part of the
    // long line nor as a line of its own, while the same setting on the following line is obeyed.
    const std::string longLine = std::string(119, 'x') + "FULL_SCREEN OFF";
    // Two rows pin down the order of tests within a line. "FULL_SCREEN ON OFF" gives 1 because ON
    // wins over OFF, and "FULL_SCREEN OFF AND THE END" gives 1 because the END found in it stops
    // the reading before the setting is applied.
    const struct { const char* name; std::string text; int fullScreen; } cases[] = {
        {"off", "FULL_SCREEN OFF\r\nEND\r\n", 0},
        {"on with equals", "FULL_SCREEN OFF\nFULL_SCREEN=ON\n", 1},
        {"words anywhere", "set OFF for FULL_SCREEN\n", 0},
        {"ON tested first", "FULL_SCREEN ON OFF\n", 1},
        {"comment", "//FULL_SCREEN OFF\n", 1},
        {"after END", "END\nFULL_SCREEN OFF\n", 1},
        {"END inside a line ends", "FULL_SCREEN OFF AND THE END\n", 1},
        {"empty lines skipped", "\n\nFULL_SCREEN OFF", 0},
        {"rest of a long line dropped", longLine + "\n", 1},
        {"line after a long one", longLine + "\nFULL_SCREEN OFF\n", 0},
        {"empty file", "", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(FullScreenAfter(c.text), c.fullScreen) << c.name;
}

class CountingChat : public KtChatInput {
public:
    // Counts without touching open, so a toggle does not change how later messages are routed; a
    // case that needs the line open sets open itself.
    void ToggleInput() override { ++toggles; }
    int IsInputOpen() const override { return open; }
    void OnInput(const platform::Message& msg) override { taken.push_back(msg); }
    void AddLine(std::string_view) override {}
    int toggles = 0;
    int open = 0;
    std::vector<platform::Message> taken;
};

class RecordingWindow : public KtWindow {
public:
    int OnLButtonDown(int, int) override { return ++presses, 1; }
    int presses = 0;
};

class WindowProcTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::StartHeadless();
        ResetShellState();
        g_pChatWnd = &chat;
        // 13 is the process number for which the Enter case expects the chat to open, so cases
        // start on the play screen unless they change it.
        g_nCurProcId = 13;
    }
    void TearDown() override {
        // The chat object is a member of the fixture and dies with it, so the global pointer must
        // not outlive this call.
        g_pChatWnd = nullptr;
        platform::Shutdown();
    }
    // The messages the procedure posted, in order.
    std::vector<platform::Message> Posted() {
        // Drains the queue, so a second call returns just what was posted since the first. The
        // result of GetMessage is ignored, which lets Quit be collected like other messages.
        std::vector<platform::Message> out;
        platform::Message m;
        while (platform::PeekMessage()) {
            platform::GetMessage(m);
            out.push_back(m);
        }
        return out;
    }
    static platform::Message Key(platform::Msg id, uint32_t key) { return {id, key, 0, {}}; }

    CountingChat chat;
};

TEST_F(WindowProcTest, EnterOpensChatOnlyOnPlayScreenWhenFree) {
    // The first row is the one that toggles; each later row spoils a single condition, so a
    // failure names the check that was lost.
    const struct { int proc, captured, modal, toggles; } cases[] = {
        {13, 0, 0, 1}, {1, 0, 0, 0}, {13, 1, 0, 0}, {13, 0, 1, 0},
    };
    for (const auto& c : cases) {
        chat.toggles = 0;
        g_nCurProcId = c.proc;
        g_bInputCaptured = c.captured;
        g_bModalBusy = c.modal;
        MainWndProc(Key(platform::Msg::KeyDown, platform::vk::kReturn));
        EXPECT_EQ(chat.toggles, c.toggles) << c.proc << c.captured << c.modal;
    }
}

TEST_F(WindowProcTest, F12MinimisesOnlyWhileRestored) {
    // The minimise takes three messages: the key posts SysCommand, handling that produces
    // Minimized, and handling that clears the two flags. The case passes each one on by hand to
    // look at the state in between.
    MainWndProc(Key(platform::Msg::KeyDown, platform::vk::kF12));
    auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].id, platform::Msg::SysCommand);
    EXPECT_EQ(posted[0].wParam, platform::kScMinimize);

    // The request alone stops nothing; the window's report that it is
    // minimised does.
    g_bActive = 1;
    MainWndProc(posted[0]);
    EXPECT_EQ(g_bActive, 1);
    EXPECT_EQ(g_bRestored, 1);
    posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].id, platform::Msg::Minimized);
    MainWndProc(posted[0]);
    EXPECT_EQ(g_bActive, 0);
    EXPECT_EQ(g_bRestored, 0);
    // g_bRestored is 0 by now, so neither key may ask for a second minimise.
    MainWndProc(Key(platform::Msg::KeyDown, platform::vk::kF12));
    MainWndProc(Key(platform::Msg::SysKeyUp, platform::vk::kTab));
    EXPECT_TRUE(Posted().empty());
}

// SDL's dummy driver leaves a minimise request undone, as a bare X server
// without a window manager does: the window stays on the screen, and so the
// game plays on.
TEST(MinimiseRequest, AWindowLeftOnTheScreenPlaysOn) {
    // Must come before Start, since SDL picks its video driver when video is initialised.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(platform::Start());
    ResetShellState();
    g_bFullScreen = 0;
    ASSERT_EQ(OpenMainWindow(), 1);
    g_bActive = 1;
    for (const auto& press : {platform::Message{platform::Msg::KeyDown, platform::vk::kF12, 0, {}},
                              platform::Message{platform::Msg::SysKeyUp, platform::vk::kTab, 0, {}}}) {
        MainWndProc(press);
        // Several passes with a frame between them give the posted request time to run its course,
        // so a report of minimising that came a frame late would still be caught.
        for (int pass = 0; pass < 5; ++pass) {
            platform::Message m;
            while (platform::PeekMessage() && platform::GetMessage(m)) platform::DispatchMessage(m);
            platform::FrameDone();
        }
        EXPECT_EQ(g_bActive, 1) << press.wParam;
        EXPECT_EQ(g_bRestored, 1) << press.wParam;
    }
    platform::Shutdown();
}

TEST_F(WindowProcTest, FocusLossMinimisesOnlyInFullScreenSinglePlay) {
    // The second row is the one that posts; the others differ from it by multiplayer, an open chat
    // line or windowed mode. Posted empties the queue for the next row.
    const struct { int multi, fullScreen, chatOpen; size_t posts; } cases[] = {
        {1, 1, 0, 0}, {0, 1, 0, 1}, {0, 1, 1, 0}, {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        g_bMultiPlay = c.multi;
        g_bFullScreen = c.fullScreen;
        chat.open = c.chatOpen;
        MainWndProc({platform::Msg::KillFocus, 0, 0, {}});
        EXPECT_EQ(Posted().size(), c.posts) << c.multi << c.fullScreen << c.chatOpen;
    }
}

TEST_F(WindowProcTest, ClicksWhileChatCapturesReachNoWindowButMoveIsRecorded) {
    RecordingWindow window;
    g_WindowStack.Insert(&window);
    g_bInputCaptured = 1;
    MainWndProc({platform::Msg::MouseMove, 0, platform::MouseParam(300, 200), {}});
    MainWndProc({platform::Msg::LButtonDown, 0, platform::MouseParam(300, 200), {}});
    EXPECT_EQ(g_nMouseX, 300);
    EXPECT_EQ(g_nMouseY, 200);
    EXPECT_EQ(window.presses, 0);
    g_bInputCaptured = 0;
    // With the capture lifted, a double click reaches the window as an ordinary press, taking the
    // count from 0 to 1.
    MainWndProc({platform::Msg::LButtonDblClk, 0, platform::MouseParam(300, 200), {}});
    EXPECT_EQ(window.presses, 1);
    // The stack was given the address of a local, so it has to let go before the test returns.
    g_WindowStack.Remove(window.m_nLayer);
}

TEST_F(WindowProcTest, LatchedKeysAndShift) {
    MainWndProc(Key(platform::Msg::KeyDown, 'W'));
    MainWndProc(Key(platform::Msg::KeyDown, platform::vk::kShift));
    EXPECT_EQ(g_aKeyRaw[KEY_W], 1);
    EXPECT_EQ(g_bShiftDown, 1);
    MainWndProc(Key(platform::Msg::KeyUp, 'W'));
    MainWndProc(Key(platform::Msg::KeyUp, platform::vk::kShift));
    EXPECT_EQ(g_aKeyRaw[KEY_W], 0);
    EXPECT_EQ(g_bShiftDown, 0);
}

TEST_F(WindowProcTest, TheOpenChatLineTakesKeysAndTextAlone) {
    using platform::Msg;
    MainWndProc({Msg::Text, 0, 0, "w"});
    EXPECT_TRUE(chat.taken.empty()) << "text with the line closed is dropped";

    // Pressed while the line is still closed, so this key is latched and does not appear in taken.
    // Its release comes with the line open and must do both: go to the chat and leave the latch at
    // 0.
    MainWndProc(Key(Msg::KeyDown, 'A'));
    chat.open = 1;
    MainWndProc(Key(Msg::KeyDown, 'W'));
    MainWndProc({Msg::Text, 0, 0, "w"});
    MainWndProc(Key(Msg::KeyDown, platform::vk::kReturn));
    MainWndProc(Key(Msg::KeyUp, 'A'));
    EXPECT_EQ(g_aKeyRaw[KEY_W], 0) << "a letter typed is no hot key";
    EXPECT_EQ(g_aKeyRaw[KEY_A], 0) << "a key held when the line opened is let go";
    EXPECT_EQ(chat.toggles, 0) << "Enter finishes the line instead";
    ASSERT_EQ(chat.taken.size(), 4u);
    EXPECT_EQ(chat.taken[0].wParam, uint32_t('W'));
    EXPECT_EQ(chat.taken[1].text, "w");
    EXPECT_EQ(chat.taken[2].wParam, platform::vk::kReturn);
    EXPECT_EQ(chat.taken[3].id, Msg::KeyUp);
}

TEST_F(WindowProcTest, RestoreSetsTheModeUpAgainOrFails) {
    g_bFullScreen = 0;
    ASSERT_EQ(OpenDisplay(), 1);
    MainWndProc({platform::Msg::Minimized, 0, 0, {}});
    // Cleared by hand so that the 1 checked below can come only from the restore.
    g_Display.m_bFullRefresh = 0;
    MainWndProc({platform::Msg::SysCommand, platform::kScRestore, 0, {}});
    EXPECT_EQ(g_bActive, 1);
    EXPECT_EQ(g_bRestored, 1);
    EXPECT_EQ(g_Display.m_bFullRefresh, 1);
    EXPECT_TRUE(Posted().empty());

    // Makes the next restore fail on colour depth. The variable is removed right after the call so
    // that later tests do not inherit it, and the failure ends in a posted Close.
    setenv("OMBREL_DESKTOP_BITS", "32", 1);
    MainWndProc({platform::Msg::Minimized, 0, 0, {}});
    testing::internal::CaptureStderr();
    MainWndProc({platform::Msg::SysCommand, platform::kScRestore, 0, {}});
    const std::string err = testing::internal::GetCapturedStderr();
    unsetenv("OMBREL_DESKTOP_BITS");
    EXPECT_EQ(err, "Mismatch the depth of color\nFailed in Restore\n");
    auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].id, platform::Msg::Close);
}

TEST_F(WindowProcTest, DestroyShowsTheStartupErrorAndQuits) {
    // The text is stored now and printed when Destroy arrives, with "Error: " in front, before
    // Quit is posted.
    SetStartupError("Cannot load title-01.bmp");
    testing::internal::CaptureStderr();
    MainWndProc({platform::Msg::Destroy, 0, 0, {}});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Cannot load title-01.bmp\n");
    auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].id, platform::Msg::Quit);
}

}  // namespace
