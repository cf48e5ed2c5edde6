// The game clock, the clock's drawing places, the minimap's presses and the
// menu bar's buttons and hot keys.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/Display.h"
#include "engine/KeyLatch.h"
#include "engine/Shell.h"
#include "script/EventManager.h"
#include "tests/world/heroes/HeroFixture.h"
#include "ui/play/MenuBarWnd.h"
#include "ui/play/MiniMapWnd.h"
#include "ui/play/PlayWnd.h"
#include "world/map/GameState.h"
#include "platform/Platform.h"
#include "world/level/Map.h"

namespace {

// Stands in for the event manager: a test sets whether a script runs and reads back the days
// attached.
class RecordingEvents : public KtEventManager {
public:
    int IsRunning() const override { return running; }
    void AttachDayEvents(int day) override { days.push_back(day); }
    int running = 0;
    std::vector<int> days;
};

// The real clock and minimap with only the sending replaced, so a test can read each message
// instead of putting it on a network. Its rectangle is 128 pixels square.
class RecordingClock : public KtMiniMapWnd {
public:
    RecordingClock() : KtMiniMapWnd(488, 35, 616, 163) {}
    std::vector<std::array<uint8_t, 8>> sent;

protected:
    void SendClock(const std::array<uint8_t, 8>& message) override { sent.push_back(message); }
};

// Puts a play window and a recording event manager around the clock. The clock is never handed the
// window, yet the window's mode decides whether it runs. The game clock, host flag, event manager
// and key latches are globals, so SetUp() fixes their start and TearDown() puts them back.
class SidePanelsTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        map_ = &OpenTextMap(14, 64, 64);
        // The minimap draws one pixel per cell, so a 64-cell map is centred in its 128 pixels by
        // (128 - 64) / 2 = 32.
        map_->m_nMiniOffsetX = map_->m_nMiniOffsetY = 32;
        play_ = std::make_unique<KtPlayWnd>(16, 16, 464, 464, 14);
        play_->Reset();
        savedEvents_ = g_pEventManager;
        g_pEventManager = &events_;
        g_bHost = 0;
        g_nGameClock = 0;
        ClearKeys();
    }
    void TearDown() override {
        // events_ dies with the fixture, so the global must stop pointing to it first.
        g_pEventManager = savedEvents_;
        g_bMultiPlay = g_bHost = 0;
        g_nGameClock = 0;
        ClearKeys();
        play_.reset();
        HeroTest::TearDown();
    }

    KtMap* map_ = nullptr;
    std::unique_ptr<KtPlayWnd> play_;
    RecordingEvents events_;
    KtEventManager* savedEvents_ = nullptr;
    RecordingClock clock_;
};

TEST_F(SidePanelsTest, SinglePlayClockAttachesEachDayAndStopsOffTheMapAndInScripts) {
    clock_.Update();
    EXPECT_EQ(g_nGameClock, 1u);
    // The day is attached from the clock's value before it steps: nothing at 25599, then 25600 /
    // 25600 + 101 = 102 on the second call. The first update, at 0, gave 101.
    g_nGameClock = 25599;
    clock_.Update();
    clock_.Update();
    EXPECT_EQ(events_.days, (std::vector<int>{101, 102}));
    EXPECT_EQ(g_nGameClock, 25601u);

    struct Case {
        const char* what;
        uint8_t mode;
        int script;
    } stopped[] = {{"inventory view", KtPlayWnd::kModeInventory, 0}, {"world map", KtPlayWnd::kModeWorld, 0},
                   {"script runs", KtPlayWnd::kModeMap, 1}};
    for (const Case& c : stopped) {
        SCOPED_TRACE(c.what);
        play_->m_nMode = c.mode;
        events_.running = c.script;
        // A day boundary on purpose: a clock that still ran would both move on and attach day 3 +
        // 101 = 104.
        g_nGameClock = 25600 * 3;
        EXPECT_EQ(clock_.Update(), 1);
        EXPECT_EQ(g_nGameClock, 25600u * 3);
    }
    EXPECT_EQ(events_.days.size(), 2u);
    EXPECT_TRUE(clock_.sent.empty());
}

TEST_F(SidePanelsTest, NetworkClockRunsAlwaysAndOnlyTheHostSendsAndAttaches) {
    g_bMultiPlay = 1;
    // Both conditions that stop the clock in single play are set here, and the network clock has
    // to run in spite of them.
    play_->m_nMode = KtPlayWnd::kModeWorld;
    events_.running = 1;

    g_bHost = 1;
    g_nGameClock = 1024;
    clock_.Update();
    ASSERT_EQ(clock_.sent.size(), 1u);
    // The last four bytes are the clock before its step, low byte first: 0x00, 0x04 is 1024.
    EXPECT_EQ(clock_.sent[0], (std::array<uint8_t, 8>{0x3B, 0, 0, 0, 0x00, 0x04, 0, 0}));
    EXPECT_EQ(g_nGameClock, 1025u);
    clock_.Update();
    EXPECT_EQ(clock_.sent.size(), 1u);

    g_nGameClock = 25600;
    clock_.Update();
    EXPECT_EQ(events_.days, std::vector<int>{102});

    g_bHost = 0;
    // This value is a day boundary and also a multiple of 1024, so a client that acted as host
    // would both attach and send.
    g_nGameClock = 51200;
    clock_.Update();
    EXPECT_EQ(g_nGameClock, 51201u);
    EXPECT_EQ(events_.days.size(), 1u);
    // The second message came from the host's step at 25600, which is 25 * 1024; the client added
    // none.
    EXPECT_EQ(clock_.sent.size(), 2u);
}

TEST_F(SidePanelsTest, DayDigitsAndSunPlaces) {
    using Digits = std::vector<std::pair<int, int>>;
    auto digits = [](uint32_t clock) {
        const KtMiniMapWnd::DayDigits d = KtMiniMapWnd::DigitsOf(clock);
        Digits out;
        for (int i = 0; i < d.count; ++i) out.emplace_back(d.digits[i].value, d.digits[i].x);
        return out;
    };
    // Half a day in is still day 101. Digits stand 7 pixels apart, and day 1000, from 899 * 25600,
    // starts one place further left at 491.
    EXPECT_EQ(digits(12800), (Digits{{1, 498}, {0, 505}, {1, 512}}));
    EXPECT_EQ(digits(25600u * 898), (Digits{{9, 498}, {9, 505}, {9, 512}}));
    EXPECT_EQ(digits(23014400), (Digits{{1, 491}, {0, 498}, {0, 505}, {0, 512}}));

    struct Case {
        uint32_t clock;
        int frame, x;
    } suns[] = {{0, 0, 559}, {12800, 0, 599}, {13120, 39, 598}, {25599, 0, 560}};
    // The sun moves one pixel per 320 ticks, out from 559 to 599 by mid-day and then back: at
    // 25599 it has come back 12799 / 320 = 39 pixels, to 560.
    for (const Case& c : suns) {
        SCOPED_TRACE(c.clock);
        const KtMiniMapWnd::Sun sun = KtMiniMapWnd::SunOf(c.clock);
        EXPECT_EQ(sun.frame, c.frame);
        EXPECT_EQ(sun.x, c.x);
    }
}

TEST_F(SidePanelsTest, MinimapPressesOnASmallMap) {
    g_pCurMap = map_;
    // The dark border of a 64x64 map holds no cells.
    EXPECT_EQ(clock_.OnRButtonDown(488 + 10, 35 + 10), 0);
    EXPECT_EQ(play_->m_nPendingClick, kClickNone);
    // 40 pixels into the minimap less the offset of 32 is cell 8. The press only leaves a pending
    // tile order in the play window.
    EXPECT_EQ(clock_.OnRButtonDown(488 + 40, 35 + 40), 1);
    EXPECT_EQ(play_->m_nPendingClick, kClickTileOrder);
    EXPECT_EQ(play_->m_nOrderTileX, 8);
    EXPECT_EQ(play_->m_nOrderTileY, 8);
    // One pixel left of the window's edge at 488, so the press is not taken.
    EXPECT_EQ(clock_.OnRButtonDown(487, 40), 0);

    // A left press asks for a view instead of giving an order. Half of the 14-tile view is 7,
    // which turns pixel 40 into the 33 named below.
    EXPECT_EQ(clock_.OnLButtonDown(488 + 40, 35 + 40), 1);
    int x = 0, y = 0;
    ASSERT_TRUE(map_->TakeViewRequest(x, y));
    EXPECT_EQ(x, 1);  // 33 - 32, the middle of the view at cell 8
    EXPECT_EQ(y, 1);
}

class MenuBarTest : public SidePanelsTest {
protected:
    void SetUp() override {
        SidePanelsTest::SetUp();
        bar_.Reset();
        g_bModalBusy = 0;
    }
    // Clears the latches first, so that exactly one key is down for this update.
    void Press(int slot) {
        ClearKeys();
        g_aKeyLatch[slot] = KEY_PRESSED;
        bar_.Update();
    }
    KtMenuBarWnd bar_{40, 464, 120, 480, nullptr};
};

// The I key leaves its flag set until the mouse moves; U after it toggles the
// hot-bar alone.
TEST_F(MenuBarTest, AKeyActsOnlyOnItsOwnButton) {
    Press(KEY_I);
    EXPECT_EQ(play_->m_nRequestMode, KtPlayWnd::kModeInventory);
    // Cleared by hand, since the play window's own Update() never runs in these tests to take the
    // request.
    play_->m_nRequestMode = 0;
    const int hotBar = g_bHotBarOn;
    Press(KEY_U);
    EXPECT_EQ(play_->m_nRequestMode, 0);
    EXPECT_EQ(bar_.m_bCharacterOn, 1);
    EXPECT_EQ(g_bHotBarOn, !hotBar);
    g_bHotBarOn = hotBar;
}

TEST_F(MenuBarTest, EscClosesTheCharacterViewFirstThenTheOthers) {
    // Both views are marked on, and each press of Esc closes only one of them.
    bar_.m_bCharacterOn = bar_.m_bWorldMapOn = 1;
    play_->m_nMode = KtPlayWnd::kModeInventory;
    Press(KEY_ESC);
    EXPECT_EQ(play_->m_nRequestMode, KtPlayWnd::kModeInventory);  // the same mode: back to the map
    EXPECT_EQ(bar_.m_bCharacterOn, 0);
    EXPECT_EQ(bar_.m_bWorldMapOn, 1);

    // The mode is set directly because nothing here carries out the first request.
    play_->m_nMode = KtPlayWnd::kModeWorld;
    play_->m_nRequestMode = 0;
    Press(KEY_ESC);
    EXPECT_EQ(play_->m_nRequestMode, KtPlayWnd::kModeWorld);
    EXPECT_EQ(bar_.m_bWorldMapOn, 0);
}

TEST_F(MenuBarTest, WorldMapKeyOpensAndClearsTheOthers) {
    bar_.m_bCharacterOn = bar_.m_bQuestListOn = 1;
    Press(KEY_W);
    EXPECT_EQ(bar_.m_bWorldMapOn, 1);
    EXPECT_EQ(bar_.m_bCharacterOn, 0);
    EXPECT_EQ(bar_.m_bQuestListOn, 0);
    EXPECT_EQ(play_->m_nRequestMode, KtPlayWnd::kModeWorld);

    // While a script runs no key acts.
    play_->m_nRequestMode = 0;
    events_.running = 1;
    Press(KEY_W);
    Press(KEY_ESC);
    events_.running = 0;
    EXPECT_EQ(play_->m_nRequestMode, 0);
}

TEST_F(MenuBarTest, QuestListIsRefusedWhileTheInputIsHeld) {
    g_bModalBusy = 1;
    Press(KEY_R);
    EXPECT_EQ(bar_.m_bQuestListOn, 0);
    EXPECT_EQ(play_->m_nRequestMode, 0);

    g_bModalBusy = 0;
    // Opening the list takes the input hold itself, so the flag is 1 from here on.
    Press(KEY_R);
    EXPECT_EQ(bar_.m_bQuestListOn, 1);
    EXPECT_EQ(g_bModalBusy, 1);
    EXPECT_EQ(play_->m_nRequestMode, KtPlayWnd::kRequestQuestList);

    // Open, the button closes it even though the input is held.
    play_->m_bQuestListOpen = 1;
    Press(KEY_R);
    EXPECT_EQ(bar_.m_bQuestListOn, 0);
    EXPECT_EQ(g_bModalBusy, 0);
}

TEST_F(MenuBarTest, ButtonsByPlace) {
    struct Case {
        int x, y, taken, button;
    } cases[] = {{102, 460, 1, KtMenuBarWnd::kCharacter}, {193, 446, 1, KtMenuBarWnd::kHotBar},
                 {150, 460, 0, -1}, {300, 478, 0, -1}, {386, 477, 1, KtMenuBarWnd::kGameMenu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        bar_.OnMouseMove(c.x, c.y);
        // A button of -1 equals no index, so between buttons all flags must be off, including the
        // one set by the case before.
        for (int b = 0; b < KtMenuBarWnd::kButtons; ++b) EXPECT_EQ(bar_.m_abButton[b], b == c.button);
    }
    const int hotBar = g_bHotBarOn;
    // The mouse was last moved to x 386, so the press must go by its own point, not by the flag
    // left by the move.
    EXPECT_EQ(bar_.OnLButtonDown(170, 460), 1);
    EXPECT_EQ(g_bHotBarOn, !hotBar);
    EXPECT_EQ(bar_.m_bHotBarOn, 1);
    EXPECT_EQ(bar_.OnLButtonDown(150, 460), 0);
    g_bHotBarOn = hotBar;
}

TEST_F(MenuBarTest, TooltipOfTheButtonUnderTheMouse) {
    platform::StartHeadless();
    g_Display.Create();
    g_Display.SetDisplayMode(640, 480, DDSCL_NORMAL, 16);
    // Counts lit pixels in a fixed strip above the bar that ends at x 260. The hovered button is
    // at x 300, so the tooltip does not follow the mouse.
    auto textPixels = [] {
        int n = 0;
        for (int y = 420; y < 445; ++y)
            for (int x = 20; x < 260; ++x) n += g_Display.m_lpBackBuffer->Row(y)[x] != 0;
        return n;
    };
    g_Display.m_lpBackBuffer->Fill(0);
    bar_.OnMouseMove(300, 460);  // the world-map button
    bar_.Draw();
    // A loose lower bound: it proves that text was drawn without depending on the shapes of the
    // letters.
    EXPECT_GT(textPixels(), 30);
    // Wiped again, or the first tooltip's pixels would still be counted.
    g_Display.m_lpBackBuffer->Fill(0);
    bar_.OnMouseMove(150, 460);  // between buttons
    bar_.Draw();
    EXPECT_EQ(textPixels(), 0);
}

}  // namespace
