// Every test starts from the game's globals as the program starts them, as it
// does when ctest runs it alone: a listener copies the globals before each test
// and writes them back after it, having first closed whatever the test left
// open (the event scripts, the play views, the network session, the music, the
// sound, the display, the platform). So the test program passes whole in one
// process, in any order.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/CdAudio.h"
#include "engine/ControlPanel.h"
#include "engine/Cursor.h"
#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/KeyLatch.h"
#include "engine/NetSession.h"
#include "engine/Proc.h"
#include "engine/Random.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/Window.h"
#include "net/NetGame.h"
#include "platform/Platform.h"
#include "script/EventIndex.h"
#include "script/EventManager.h"
#include "ui/front/GameOver.h"
#include "ui/play/GameMenuWnd.h"
#include "ui/play/HoldItemWnd.h"
#include "ui/play/MenuBarWnd.h"
#include "ui/play/PlayProc.h"
#include "ui/play/PlayWnd.h"
#include "ui/saves/MultiSave.h"
#include "ui/saves/Quests.h"
#include "world/enemies/EnemySeams.h"
#include "world/enemies/EnemySprites.h"
#include "world/heroes/HeroControlSeams.h"
#include "world/heroes/HeroSeams.h"
#include "world/level/Map.h"
#include "world/level/PlacementFactory.h"
#include "world/map/GameState.h"
#include "world/map/TileMap.h"

namespace {

// Globals copied now and written back by Restore.
class SavedValues {
public:
    // Each call adds one closure holding the global's address and a copy of its present value, so
    // the global must outlive Restore. A global of class type needs a copy constructor and an
    // assignment.
    template <class T>
    void Keep(T& global) {
        // An array cannot be assigned, and capturing it with value = global would keep only a
        // pointer to its first element. Its bytes are copied instead, which is valid only for
        // trivially copyable elements, hence the assertion.
        if constexpr (std::is_array_v<T>) {
            static_assert(std::is_trivially_copyable_v<T>);
            std::vector<std::byte> bytes(sizeof global);
            std::memcpy(bytes.data(), &global, sizeof global);
            // The closure owns its own copy of the byte vector, so the saved bytes outlive this
            // call. Inside it, sizeof global is still the size of the whole array.
            m_restores.push_back([&global, bytes] { std::memcpy(&global, bytes.data(), sizeof global); });
        } else {
            // The copy is made here, when the closure is built, not when it runs. For a raw
            // pointer only the address is kept: changes a test makes to the object behind it are
            // not undone.
            m_restores.push_back([&global, value = global] { global = value; });
        }
    }
    // Writes the values back in the order they were kept, then empties the list. Without the
    // clear, the list would grow by a full set with each test and the closures of earlier tests
    // would run again.
    void Restore() {
        for (auto& restore : m_restores) restore();
        m_restores.clear();
    }

private:
    std::vector<std::function<void()>> m_restores;
};

// GoogleTest calls OnTestStart before it constructs the fixture and OnTestEnd after the fixture is
// destroyed, so what SetUp, the test body and TearDown change all falls between the copy and the
// write-back.
class GlobalStateGuard : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        m_folder = std::filesystem::current_path();
        const char* port = std::getenv("OMBREL_NET_PORT");
        // getenv returns a pointer into the environment, which a later setenv may invalidate, so
        // the text is copied. An empty optional records that the variable was unset, which differs
        // from set but empty.
        m_port = port ? std::optional<std::string>(port) : std::nullopt;
        KeepShell();
        KeepScreens();
        KeepWorld();
        KeepSprites();
    }

    // Closing comes before restoring because the closing calls work through the globals as the
    // test left them. With the old values back first, g_pEventManager, for one, could name another
    // manager than the one the test used, and that one would never be cleared.
    void OnTestEnd(const ::testing::TestInfo&) override {
        CloseWhatIsOpen();
        m_saved.Restore();
        // Undoes a port chosen by the test, for instance through UseFreeServicePort, so that the
        // next test does not inherit it. A variable that was unset is removed again rather than
        // left empty.
        if (m_port) setenv("OMBREL_NET_PORT", m_port->c_str(), 1);
        else unsetenv("OMBREL_NET_PORT");
        std::filesystem::current_path(m_folder);
    }

    // A global missing from these lists keeps whatever the last test wrote to it, so a new one
    // that tests can change needs its own line. The order of the lines does not matter, since each
    // closure writes only its own global.
    void KeepShell() {
        m_saved.Keep(g_hFont);
        m_saved.Keep(g_bFullScreen);
        m_saved.Keep(g_bActive);
        m_saved.Keep(g_bRestored);
        m_saved.Keep(g_bDialogMode);
        m_saved.Keep(g_bMultiPlay);
        m_saved.Keep(g_bInputCaptured);
        m_saved.Keep(g_bModalBusy);
        m_saved.Keep(g_bShiftDown);
        m_saved.Keep(g_nMouseX);
        m_saved.Keep(g_nMouseY);
        m_saved.Keep(g_bMouseInWindow);
        m_saved.Keep(g_bPlayEndingVideo);
        m_saved.Keep(g_szStartupError);
        m_saved.Keep(g_nLoadingStep);
        m_saved.Keep(g_bHotBarOn);
        m_saved.Keep(g_bAltPortrait);
        m_saved.Keep(g_nLocalPlayerId);
        m_saved.Keep(g_bHost);
        m_saved.Keep(g_bSnapshotReceived);
        m_saved.Keep(g_pChatWnd);
        m_saved.Keep(g_pModalDialog);
        m_saved.Keep(g_aKeyRaw);
        m_saved.Keep(g_aKeyPressedSince);
        m_saved.Keep(g_aKeyLatch);
        m_saved.Keep(g_nCdMode);
        m_saved.Keep(g_nCdTrack);
    }

    // The screens, the window stack, the display's pictures and the seams.
    void KeepScreens() {
        m_saved.Keep(g_apProc);
        m_saved.Keep(g_pCurProc);
        m_saved.Keep(g_nCurProcId);
        m_saved.Keep(g_nLoadSlot);
        m_saved.Keep(g_WindowStack);
        // Of the display only these five members are put back by value. Its surfaces are given up
        // separately, in CloseWhatIsOpen.
        m_saved.Keep(g_Display.m_SkipEditArea);
        m_saved.Keep(g_Display.m_bRgb555);
        m_saved.Keep(g_Display.m_bFullRefresh);
        m_saved.Keep(g_Display.m_bSidePanelRefresh);
        m_saved.Keep(g_Display.m_bTopPanelRefresh);
        m_saved.Keep(g_bRgb555);
        m_saved.Keep(g_lpViewBuffer);
        m_saved.Keep(KtScreenBuffer::m_lpScreenBuffer);
        m_saved.Keep(g_Cursor);
        m_saved.Keep(g_pPartyPanel);
        m_saved.Keep(g_pMenuBarWnd);
        m_saved.Keep(g_pPlayWnd);
        m_saved.Keep(g_pHeldItem);
        m_saved.Keep(g_pEventManager);
        m_saved.Keep(g_PlayModeSource);
        m_saved.Keep(g_HeroScreen);
        m_saved.Keep(g_PortraitScreen);
        m_saved.Keep(g_EventStarter);
        m_saved.Keep(g_EventObjectMaker);
        m_saved.Keep(g_EventScreen);
        m_saved.Keep(g_PlayNet);
        m_saved.Keep(g_GameMenuFiles);
        m_saved.Keep(g_NetworkQuit);
    }

    // The clock, the hero pointers and the save slot are kept along with the maps, so a test that
    // starts or loads a game does not hand its world to the next one.
    void KeepWorld() {
        m_saved.Keep(g_apMaps);
        m_saved.Keep(g_pCurMap);
        m_saved.Keep(g_bSurfaceWorld);
        m_saved.Keep(g_bNewGame);
        m_saved.Keep(g_nGameClock);
        m_saved.Keep(g_pHero1);
        m_saved.Keep(g_pHero2);
        m_saved.Keep(g_pHero3);
        m_saved.Keep(g_apTilePages);
        m_saved.Keep(g_nLoadedTileSet);
        m_saved.Keep(g_SoundListener);
        m_saved.Keep(g_aQuests);
        m_saved.Keep(g_nMultiSlot);
        m_saved.Keep(g_bMultiSlotNew);
    }

    // The sprite sets as loaded; their frames stay in the loaders' stores.
    void KeepSprites() {
        m_saved.Keep(g_aGosHero1);
        m_saved.Keep(g_aGosHero2);
        m_saved.Keep(g_aGosHero3);
        m_saved.Keep(g_aGosHero1Shadow);
        m_saved.Keep(g_aGosHero2Shadow);
        m_saved.Keep(g_aGosHero3Shadow);
        m_saved.Keep(g_aGosArms);
        m_saved.Keep(g_aGosItem);
        m_saved.Keep(g_aGosIcon1);
        m_saved.Keep(g_aGosMenuIcon);
        m_saved.Keep(g_aGosArrow);
        m_saved.Keep(g_aGosMgcEff);
        m_saved.Keep(g_aGosFlyA1);
        m_saved.Keep(g_aGosFlyF1);
        m_saved.Keep(g_aGosFlyC1);
        m_saved.Keep(g_aGosFlyG);
        m_saved.Keep(g_aGosFlyS1);
        m_saved.Keep(g_aGosBack);
        m_saved.Keep(g_aGosSprite);
        m_saved.Keep(g_aGosBlood);
        m_saved.Keep(g_aGosStory);
        m_saved.Keep(g_aEnemySprites);
        m_saved.Keep(g_aEnemyShadows);
    }

    // In the order the game shuts down: what stands on the platform before it.
    static void CloseWhatIsOpen() {
        // This runs after the fixture's own TearDown, which may already have closed the same
        // things, and also after tests that opened nothing. So a call added here must accept being
        // made twice or with nothing open. Only the event manager is reached through a pointer
        // that can be null.
        if (g_pEventManager) g_pEventManager->Clear();
        ClearEventIndex();
        SetPlayViews(nullptr);
        g_NetGame.Reset();
        g_NetSession.CloseAndRelease();
        g_NetSession.ReleaseLobby();
        g_CdAudio.Close();
        g_Sound.ReleaseAll();
        g_Sound.SetEnabled(0);
        g_Display.ReleaseSurfaces();
        g_Display.ReleaseAll();
        platform::Shutdown();
        // Reseeding gives a test the same random sequence whether it runs alone or after others.
        // The generator's state is not among the kept values, so Restore would not bring it back.
        Srand(1);  // where the C library's rand starts
    }

    // These three hold the state of one test at a time: OnTestStart fills them and OnTestEnd uses
    // them up.
    std::filesystem::path m_folder;
    std::optional<std::string> m_port;
    SavedValues m_saved;
};

// The initialiser runs before main, so the guard is in place without main naming it. Append takes
// ownership of the listener, and the comma expression only turns the call into a value for the
// constant.
const bool g_bGuardAdded =
    (::testing::UnitTest::GetInstance()->listeners().Append(new GlobalStateGuard), true);

}  // namespace
