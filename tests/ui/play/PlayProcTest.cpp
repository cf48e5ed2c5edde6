#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/KeyLatch.h"
#include "engine/Proc.h"
#include "engine/Shell.h"
#include "platform/Cp949.h"
#include "platform/Platform.h"
#include "tests/support/FakeSeams.h"
#include "tests/world/level/WorldFakes.h"
#include "ui/play/MenuBarWnd.h"
#include "ui/play/PlayProc.h"
#include "ui/play/PlayWnd.h"
#include "ui/play/QuestPanel.h"
#include "ui/saves/Quests.h"
#include "world/map/Effect.h"
#include "world/map/GameState.h"
#include "world/items/ItemTables.h"
#include "tests/support/DataSetScreenTest.h"

namespace {

TEST(PlayStepClock, WholeStepsAndTheRemainder) {
    // A Frame that owes no step leaves the base tick alone, so the 39 ms at 1039 count again at
    // 1085: 85 = 2 * 40 + 5. Pause moves the base but keeps the remainder: the 15 left at 5095
    // plus the 25 ms after 6000 make one step at 6025.
    const struct {
        uint32_t at;  // tick of the Frame
        bool active;
        int steps;
        uint32_t remainder;  // carried after the Frame
    } cases[] = {
        {1039, true, 0, 0},    // 39 ms: nothing
        {1085, true, 2, 5},    // 85 ms: two steps, 5 carried
        {1119, true, 0, 5},    // 34 + 5: nothing yet
        {1120, true, 1, 0},    // 35 + 5
        {5000, false, 0, 0},   // minimised: only the base tick moves
        {5039, true, 0, 0},
        {5040, true, 1, 0},
        {5095, true, 1, 15},
        {6000, false, 0, 15},  // the remainder survives an inactive Frame
        {6025, true, 1, 0},
        {7030, true, 25, 5},   // a stall is caught up in full
    };
    KtStepClock clock;
    clock.Start(1000);
    for (const auto& c : cases) {
        int steps = 0;
        if (c.active)
            steps = clock.Take(c.at);
        else
            clock.Pause(c.at);
        EXPECT_EQ(steps, c.steps) << c.at;
        EXPECT_EQ(clock.m_nRemainder, c.remainder) << c.at;
    }
    // The tick count wraps without losing a step.
    clock.Start(0xFFFFFFF0u);
    EXPECT_EQ(clock.Due(0x30), 1);  // 64 ms
    EXPECT_EQ(clock.Take(0x30), 1);
    EXPECT_EQ(clock.m_nRemainder, 24u);
}

// A window outside the play layout's layers that counts the steps of the stack.
struct StepProbe : KtWindow {
    int steps = 0, draws = 0;
    // Layer 3 lies below the play layout's 8 to 13, so the probe stays in the stack when the
    // layout is removed.
    StepProbe() { m_nLayer = 3; }
    int Update() override {
        ++steps;
        return 1;
    }
    void Draw() override { ++draws; }
};

// The in-game menu stand-in: counts its own steps and takes the codes tests set.
struct FakeMenu : KtWindow {
    int updates = 0, resets = 0, draws = 0;
    // Layer 15 is above the held item's 13, so an open menu is the head of the stack.
    FakeMenu() { m_nLayer = 15; }
    void Reset() override { ++resets; }
    int Update() override {
        ++updates;
        return 1;
    }
    void Draw() override { ++draws; }
};

// A screen the play screen leads to.
struct TargetProc : KtProc {
    int inits = 0;
    // The count doubles as the nonzero result that reports success.
    int Init() override { return ++inits; }
    int Frame() override { return 1; }
    void Leave() override {}
};

struct FakeNet : KtPlayNet {
    int receives = 0;
    std::vector<int> batches;
    void ReceiveAll() override { ++receives; }
    // Notes which map was stepped and steps it, so a test can count batches and the map still
    // moves.
    void StepMapBatch(KtMap& map) override {
        batches.push_back(map.GetMapIndex());
        map.UpdateAll();
    }
};

const int kInventoryMode = 2;
FakePlayMode g_InventoryMode(kInventoryMode);

class PlayScreen : public DataSetScreenTest {
protected:
    void SetUp() override {
        DataSetScreenTest::SetUp();
        // A fatal failure in the base leaves just the base's SetUp, so it is checked here before
        // the display is used.
        if (HasFatalFailure()) return;
        KtScreenBuffer::m_lpScreenBuffer = g_Display.CreateOffscreen(640, 480, true);
        g_bActive = 1;
        ResetProcTable();
        // These are the screens play can lead to: 8 for loading, 14 for the title, 15 and 16 for
        // the endings and 18 when all three heroes are dead.
        for (int id : {8, 14, 15, 16, 18}) RegisterProc(id, &targets_[id]);
        play_ = std::make_unique<KtPlayProc>();
        RegisterProc(KtPlayProc::kId, play_.get());
        saved_ = {g_apMaps[0], g_apMaps[30]};
        for (KtMap*& m : g_apMaps) m = nullptr;
        // The switch runs Init, so the screen buffer, the active flag and the process table must
        // be ready before it.
        ASSERT_EQ(SwitchProc(KtPlayProc::kId), 1);
        g_WindowStack.Insert(&probe_);
    }
    void TearDown() override {
        // Leave takes the layout out of the stack while its windows still exist. The probe is a
        // member and is removed next, before it dies.
        play_->Leave();
        g_WindowStack.Remove(probe_.m_nLayer);
        for (KtMap*& m : g_apMaps) m = nullptr;
        g_pHero1 = g_pHero2 = g_pHero3 = nullptr;
        g_bMultiPlay = g_bHost = g_bSnapshotReceived = 0;
        g_PlayNet.Give(nullptr);
        g_PlayModeSource.Give(nullptr);
        // The table holds a plain pointer to play_, so it is emptied before the screen is
        // destroyed.
        ResetProcTable();
        play_.reset();
        DataSetScreenTest::TearDown();
    }
    static void Advance(int millis) {
        // One FrameDone moves the fake clock by 10 ms, so the time must be a multiple of 10; 35
        // would count as 30.
        for (int i = 0; i < millis / 10; ++i) platform::FrameDone();
    }

    TargetProc targets_[kProcCount];
    std::unique_ptr<KtPlayProc> play_;
    StepProbe probe_;
    std::array<KtMap*, 2> saved_{};
};

TEST_F(PlayScreen, InitPaintsTheFramePictureAndInsertsTheLayout) {
    EXPECT_EQ(g_pCurProc, play_.get());
    ASSERT_NE(g_pPartyPanel, nullptr);
    ASSERT_NE(GetPlayViews(), nullptr);
    EXPECT_EQ(g_WindowStack.Head(), GetPlayViews()->HeldItemWindow());
    // Held item, menu bar, party panel, play window, minimap, frame; the probe below them.
    std::vector<int> layers;
    // The stack is linked from the top window down, which is why the layers come out in falling
    // order.
    for (KtWindow* w = g_WindowStack.Head(); w; w = w->m_pNext) layers.push_back(w->m_nLayer);
    EXPECT_EQ(layers, (std::vector<int>{13, 12, 11, 10, 9, 8, 3}));
    EXPECT_EQ(g_pPartyPanel->m_pNext, g_pPlayWnd);
    const platform::Surface& frame = *KtScreenBuffer::m_lpScreenBuffer;
    // Init painted the frame picture into this buffer. The point (100, 100) is inside the view,
    // the two below are on the border.
    EXPECT_EQ(frame.Row(100)[100], 0);  // the map view is black
    EXPECT_NE(frame.Row(5)[5], 0);      // the frame around it is not
    EXPECT_NE(frame.Row(300)[630], 0);
}

TEST_F(PlayScreen, FramesRunTheStepsTheTimeOwes) {
    Advance(30);
    EXPECT_EQ(play_->Frame(), 1);
    EXPECT_EQ(probe_.steps, 0);
    EXPECT_EQ(probe_.draws, 0);  // nothing drawn without a step
    Advance(60);  // 90 ms: two steps, 10 carried
    EXPECT_EQ(play_->Frame(), 1);
    EXPECT_EQ(probe_.steps, 2);
    EXPECT_EQ(probe_.draws, 1);  // one draw however many steps
    Advance(30);  // 30 + 10
    play_->Frame();
    EXPECT_EQ(probe_.steps, 3);

    g_bActive = 0;
    Advance(5000);
    play_->Frame();
    g_bActive = 1;
    // 30 ms after the pause with nothing carried is short of a step; the 10 ms below complete it.
    Advance(30);
    play_->Frame();
    EXPECT_EQ(probe_.steps, 3);  // the minimised time is not played
    Advance(10);
    play_->Frame();
    EXPECT_EQ(probe_.steps, 4);

    // A long stall is caught up in one Frame, in a loop.
    Advance(1000000);
    EXPECT_EQ(play_->Frame(), 1);
    EXPECT_EQ(probe_.steps, 4 + 25000);
    // Four of the Frames ran steps, and each drew once, the one with 25000 steps included.
    EXPECT_EQ(probe_.draws, 4);
}

TEST_F(PlayScreen, MapsOfTheCurrentWorldStepOnlyInMapMode) {
    auto surface = OpenMap(10, 10, 0), under = OpenMap(10, 10, 30);
    g_apMaps[0] = surface.get();
    g_apMaps[30] = under.get();
    auto* enemy = new FakeEnemy(3, 3), *deep = new FakeEnemy(3, 3);
    surface->AddObject(enemy, kListEnemies);
    under->AddObject(deep, kListEnemies);
    // Each map gets a hero, so the two differ only in which world they belong to.
    FakeHero hero(1, 1), deepHero(1, 1);
    surface->AddHero(&hero);
    under->AddHero(&deepHero);
    g_bSurfaceWorld = 1;
    Advance(80);
    play_->Frame();
    EXPECT_EQ(enemy->updates, 2);
    EXPECT_EQ(deep->updates, 0);

    g_PlayModeSource.Give(&g_InventoryMode);  // inventory open: the world stands, windows go on
    Advance(40);
    play_->Frame();
    EXPECT_EQ(enemy->updates, 2);
    EXPECT_EQ(probe_.steps, 3);
    // The enemies were allocated and are deleted here. The heroes are locals of this test, so the
    // maps must leave them alone.
    surface->DeleteObjectsKeepHeroes();
    under->DeleteObjectsKeepHeroes();
}

TEST_F(PlayScreen, MultiplayerWaitsForTheSnapshotThenStepsInBatches) {
    auto surface = OpenMap(10, 10, 0);
    g_apMaps[0] = surface.get();
    FakeNet net;
    g_PlayNet.Give(&net);
    g_bMultiPlay = 1;
    g_PlayModeSource.Give(&g_InventoryMode);  // a network game's world never stands still
    // Three steps are due, but without the snapshot the Frame receives and returns. The time is
    // not taken from the clock, so these steps remain owed.
    Advance(120);
    EXPECT_EQ(play_->Frame(), 1);
    EXPECT_EQ(net.receives, 1);
    EXPECT_EQ(probe_.steps, 0);
    EXPECT_EQ(probe_.draws, 0);
    g_bSnapshotReceived = 1;
    Advance(40);
    play_->Frame();
    EXPECT_EQ(net.receives, 2);
    // 120 ms from before the snapshot plus 40 make 160, or four steps, each with one batch for map
    // 0. Receiving happens once a Frame, not once a step.
    EXPECT_EQ(probe_.steps, 4);  // everything owed since Init
    EXPECT_EQ(net.batches, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(PlayScreen, MenuDimsTheFrameAndFreezesSinglePlay) {
    auto* menu = new FakeMenu;  // the screen's box owns it
    // The screen deletes its box, so the real one is freed by hand before the fake takes its
    // place.
    delete play_->m_pBox;
    play_->m_pBox = menu;
    Advance(40);
    play_->Frame();
    // A white buffer makes the dimming measurable: the pixel must be darker afterwards, and the
    // same in the back buffer and the saved screen picture.
    g_Display.FillBackBuffer(0xFFFF);
    play_->RequestMenuToggle();
    Advance(40);
    EXPECT_EQ(play_->Frame(), 1);
    EXPECT_EQ(play_->m_bMenuOpen, 1);
    EXPECT_EQ(g_bModalBusy, 1);
    EXPECT_EQ(menu->resets, 1);
    EXPECT_EQ(g_WindowStack.Head(), menu);
    // The Frame that opens the menu runs no step of its own; the 1 is from the Frame before.
    EXPECT_EQ(probe_.steps, 1);
    const uint16_t dimmed = KtScreenBuffer::m_lpScreenBuffer->Row(5)[5];
    EXPECT_NE(dimmed, 0xFFFF);
    EXPECT_EQ(dimmed, g_Display.m_lpBackBuffer->Row(5)[5]);

    Advance(80);
    EXPECT_EQ(play_->Frame(), 1);
    // Two steps' worth of time has passed, but the menu is updated once a Frame and does not catch
    // up.
    EXPECT_EQ(menu->updates, 1);  // the menu alone, once
    EXPECT_EQ(menu->draws, 1);
    EXPECT_EQ(probe_.steps, 1);

    play_->RequestMenuToggle();
    Advance(40);
    EXPECT_EQ(play_->Frame(), 1);
    EXPECT_EQ(play_->m_bMenuOpen, 0);
    EXPECT_EQ(g_bModalBusy, 0);
    EXPECT_NE(g_WindowStack.Head(), menu);
    Advance(40);
    play_->Frame();
    // One step for the last 40 ms. The time spent in the menu is dropped and not made up.
    EXPECT_EQ(probe_.steps, 2);
}

TEST_F(PlayScreen, MenuCodesLeadOnOrEnd) {
    const struct {
        // Exit is the one code that makes Frame return 0, and it switches to no screen, hence
        // target 0.
        int code, frameResult, target;
    } cases[] = {
        {KtPlayProc::kNextExit, 0, 0},
        {KtPlayProc::kNextTitle, 1, 14},
        {KtPlayProc::kNextLoad, 1, 8},
    };
    delete play_->m_pBox;
    play_->m_pBox = new FakeMenu;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Every case enters the screen afresh, since the one before has either gone to another
        // screen or stopped with the menu open.
        play_->Leave();
        ASSERT_EQ(SwitchProc(KtPlayProc::kId), 1);
        auto map = OpenMap(10, 10, 5);
        g_apMaps[5] = map.get();
        map->AddObject(new FakeEnemy(2, 2), kListEnemies);
        g_nFakeDeletes = 0;
        FakeHero hero(1, 1);
        g_pHero1 = &hero;
        play_->RequestMenuToggle();
        Advance(40);
        // This Frame opens the menu. The code is set after it, as a choice made in the open menu
        // would be.
        play_->Frame();
        play_->SetNext(c.code);
        Advance(40);
        EXPECT_EQ(play_->Frame(), c.frameResult);
        if (c.target) {
            EXPECT_EQ(g_nCurProcId, c.target);
            EXPECT_EQ(g_bModalBusy, 0);
            EXPECT_EQ(g_WindowStack.Head(), &probe_);  // the layout is out of the stack
            EXPECT_EQ(g_WindowStack.Head()->m_pNext, nullptr);
        }
        // Loading is the choice checked for clearing the game: the hero pointer is dropped and the
        // enemy on map 5 deleted.
        if (c.code == KtPlayProc::kNextLoad) {
            EXPECT_EQ(g_pHero1, nullptr);
            EXPECT_EQ(g_nFakeDeletes, 1);  // every map emptied
        }
        // The map dies at the end of this round, so the global table must not keep its address.
        g_apMaps[5] = nullptr;
        g_pHero1 = nullptr;
        play_->m_bMenuOpen = 0;
        g_bModalBusy = 0;
    }
}

TEST_F(PlayScreen, EndingsKeepTheHeroesAndClearTheirWorld) {
    auto surface = OpenMap(10, 10, 3), under = OpenMap(10, 10, 30);
    g_apMaps[3] = surface.get();
    g_apMaps[30] = under.get();
    FakeHero hero(1, 1), second(1, 1);
    surface->AddHero(&hero);
    hero.Add(40);
    second.Add(2);
    second.Add(41);
    g_pHero1 = &hero;
    g_pHero2 = &second;
    g_nFakeDeletes = 0;
    surface->AddObject(new FakeEnemy(4, 4), kListEnemies);
    under->AddObject(new FakeEnemy(4, 4), kListEnemies);

    play_->RequestEnd1();
    Advance(40);
    EXPECT_EQ(play_->Frame(), 1);
    EXPECT_EQ(g_nCurProcId, 15);
    // The first ending clears the surface. The enemy on map 30 lives on until the second ending
    // brings the count to 2.
    EXPECT_EQ(g_nFakeDeletes, 1);  // the surface's enemy; the hero stays alive
    EXPECT_EQ(play_->m_bRequestEnd1, 0);
    EXPECT_EQ(hero.Contains(40), 0);  // the script numbers start over
    // The test never gave the first hero the 1; he has it after the ending, while the 40 is gone.
    // The second hero keeps his 2.
    EXPECT_EQ(hero.Contains(1), 1);
    EXPECT_EQ(second.Contains(41), 0);
    EXPECT_EQ(second.Contains(2), 1);

    // The first ending moved on to screen 15, so play has to be entered again before the second
    // can be requested.
    ASSERT_EQ(SwitchProc(KtPlayProc::kId), 1);
    play_->RequestEnd2();
    Advance(40);
    EXPECT_EQ(play_->Frame(), 1);
    EXPECT_EQ(g_nCurProcId, 16);
    EXPECT_EQ(g_nFakeDeletes, 2);
}

TEST_F(PlayScreen, ThreeDeadHeroesEndSinglePlayOnly) {
    FakeHero a(1, 1), b(1, 1), c(1, 1);
    for (FakeHero* h : {&a, &b, &c}) {
        h->m_bAlive = 0;
        h->m_nAction = kHeroActionDead;
    }
    g_pHero1 = &a;
    g_pHero2 = &b;
    g_pHero3 = &c;
    // One hero in another action is enough to keep the game going, even though his m_bAlive is
    // already 0.
    c.m_nAction = 13;  // still dying
    Advance(40);
    play_->Frame();
    EXPECT_EQ(g_nCurProcId, KtPlayProc::kId);

    g_bMultiPlay = 1;
    g_bHost = 1;
    c.m_nAction = kHeroActionDead;
    Advance(40);
    play_->Frame();
    EXPECT_EQ(g_nCurProcId, KtPlayProc::kId);

    // The heroes are the same as in the Frame before; the kind of game alone makes the difference.
    g_bMultiPlay = 0;
    Advance(40);
    EXPECT_EQ(play_->Frame(), 1);
    EXPECT_EQ(g_nCurProcId, 18);
    EXPECT_EQ(targets_[18].inits, 1);
}

TEST_F(PlayScreen, InitNamesTheQuestItemsByTheKindOfGame) {
    const std::string single = platform::Utf8ToCp949("흑마궁 제작서");
    const std::string multi = platform::Utf8ToCp949("휘로사 증서");
    EXPECT_EQ(std::string(StackRow(97).szName), single);
    play_->Leave();
    g_bMultiPlay = 1;
    ASSERT_EQ(play_->Init(), 1);
    EXPECT_EQ(std::string(StackRow(97).szName), multi);
    EXPECT_EQ(std::string(StackRow(95).szName), platform::Utf8ToCp949("파워진부"));
    // The way back is checked as well, so Init has to write the names for both kinds of game. It
    // also leaves the shared table with the single-player names.
    play_->Leave();
    g_bMultiPlay = 0;
    ASSERT_EQ(play_->Init(), 1);
    EXPECT_EQ(std::string(StackRow(97).szName), single);
}

TEST_F(PlayScreen, AMissingFramePictureFailsInit) {
    play_->Leave();
    const auto data = std::filesystem::current_path();
    // The picture is opened relative to the current directory, so from the temporary one it is not
    // found and Init returns 0.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    // EXPECT rather than ASSERT: the test must go on to restore the directory, which later tests
    // load from.
    EXPECT_EQ(play_->Init(), 0);
    std::filesystem::current_path(data);
}

}  // namespace

namespace {

// Pixels of the back buffer that differ from a fill value inside a rectangle.
int Changed(int x0, int y0, int x1, int y1, uint16_t fill) {
    // The right and bottom edges are exclusive, so a fully changed rectangle gives (x1 - x0) * (y1
    // - y0).
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += g_Display.m_lpBackBuffer->Row(y)[x] != fill;
    return n;
}

TEST_F(PlayScreen, QuestPanelAndBuffsDrawOverTheView) {
    KtQuestPanel panel;
    g_Display.FillBackBuffer(0x7BEF);
    panel.Draw();  // no sprite set loaded: only the darkened rectangle
    EXPECT_EQ(Changed(16, 32, 31, 48, 0x7BEF), 0);
    // Every pixel from (31, 42) to (448, 437) must have changed: 418 * 396 = 165528. The corner
    // checked above lies outside and stays as filled.
    EXPECT_EQ(Changed(31, 42, 449, 438, 0x7BEF), 418 * 396);

    // With the sprite sets loaded the panel also draws its border, which reaches beyond the
    // darkened rectangle into the two corners checked below.
    ASSERT_EQ(LoadGosFile("img\\icon1.gos", g_aGosIcon1, 32), 1);
    ASSERT_EQ(LoadGosFile("img\\item.gos", g_aGosItem, 23), 1);
    g_Display.FillBackBuffer(0x7BEF);
    ClearQuests();
    AddQuest(3, "quest");
    panel.Draw();
    EXPECT_GT(Changed(16, 32, 23, 64, 0x7BEF), 0);    // the top-left corner's band
    EXPECT_GT(Changed(456, 416, 464, 448, 0x7BEF), 0);  // the bottom-right one
    // The quest list is global and is emptied again for the tests that follow.
    ClearQuests();

    g_Display.FillBackBuffer(0);
    g_Display.LockBackBuffer();
    KtBuff buff(4, 0);
    buff.Draw(200, 200);  // icon centred at (232, 168)
    g_Display.UnlockBackBuffer();
    // A 24-pixel square around the centre, which lies 32 right of and 32 above the given point.
    // The area up and to the left of the icon must stay black.
    EXPECT_GT(Changed(220, 156, 244, 180, 0), 0);
    EXPECT_EQ(Changed(16, 16, 200, 150, 0), 0);
}

}  // namespace
