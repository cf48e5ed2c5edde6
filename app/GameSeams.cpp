/*
 * Small adapter classes pass the calls that lower parts make through the seam interfaces on to the
 * play window, the event manager, the save functions and the network game. RegisterGameSeams hands
 * function-static adapters to the global seam holders, so the addresses given stay valid after it
 * returns. The adapters read the window, manager and hero globals on each call instead of storing
 * them, so the seams can be given before those objects exist. UnfilledSeams then reports by name
 * what is still empty.
 */
#include "app/GameSeams.h"

#include "engine/Display.h"
#include "engine/Shell.h"
#include "net/NetGame.h"
#include "script/EventManager.h"
#include "script/EventObject.h"
#include "ui/front/GameOver.h"
#include "ui/front/NetworkStart.h"
#include "ui/play/ChatWnd.h"
#include "ui/play/GameMenuWnd.h"
#include "ui/play/MenuBarWnd.h"
#include "ui/play/PlayProc.h"
#include "ui/play/PlayWnd.h"
#include "ui/saves/MultiSave.h"
#include "ui/saves/SaveGame.h"
#include "world/enemies/EnemySeams.h"
#include "world/heroes/HeroControlSeams.h"
#include "world/heroes/HeroSeams.h"
#include "world/level/PlacementFactory.h"
#include "world/map/GameState.h"

namespace {

// The play window and its panels as the heroes and the present see them.
class PlayScreenPart final : public KtHeroScreen, public KtPortraitScreen, public KtPlayModeSource, public KtEventScreen {
public:
    // The leading :: selects the free function of the same name; without it the method would call
    // itself without end.
    void CloseQuestList() override { ::CloseQuestList(); }
    void CloseChatLine() override { ::CloseChatLine(); }
    void SwitchMap(int mapIndex) override { ::SwitchMap(mapIndex); }
    void RequestFullRedraw() override {
        // With no play window there is nothing to mark, and the request is simply dropped.
        if (g_pPlayWnd) g_pPlayWnd->m_bDirty = 1;
    }
    void ShowMessage(const char* text) override {
        if (g_pPlayWnd) g_pPlayWnd->ShowMessage(text);
    }
    int StartObjectEvent(KtHeroBase* hero, KtEventObject* object) override {
        // A missing event manager gives 0, so the caller needs no null check of its own.
        return g_pEventManager ? g_pEventManager->StartObjectEvent(hero, object) : 0;
    }

    void OpenCharacter(KtHeroBase* hero) override {
        // Without a play window the whole request is dropped, the menu bar's mark included; a
        // missing menu bar skips only that last step.
        if (!g_pPlayWnd) return;
        g_pPlayWnd->m_nRequestMode = KtPlayWnd::kModeInventory;
        g_pPlayWnd->ShowCharacter(hero);
        if (g_pMenuBarWnd) g_pMenuBarWnd->SetCharInfoOpen();
    }
    void ShowCharacter(KtHeroBase* hero) override {
        if (g_pPlayWnd) g_pPlayWnd->ShowCharacter(hero);
    }
    KtItem* HeldItem() override {
        KtPlayViews* views = GetPlayViews();
        return views ? views->HeldItem() : nullptr;
    }
    int EventRunning() override { return IsEventRunning(); }
    KtHeroBase* ShownCharacter() override { return g_pPlayWnd ? g_pPlayWnd->m_pCharacter : nullptr; }
    // The hero owns the item now: the cursor only lets go of it.
    void ReleaseHeldItem() override {
        if (KtPlayViews* views = GetPlayViews()) views->Hold(nullptr);
    }

    int PlayMode() const override { return KtPlayWnd::CurrentMode(); }
};

class EventStarterPart final : public KtEventStarter {
public:
    void StartNumberedEvent(int number) override {
        if (g_pEventManager) g_pEventManager->StartEvent(number);
    }
};

class MenuFilesPart final : public KtGameMenuFiles {
public:
    // The line is passed by address for the save function to use, and its int result becomes a
    // bool here.
    bool SaveGame(int slot, SlotLine& line) override { return SaveSingleGame(slot, &line) != 0; }
    bool StageLoad(int slot) override { return StageLoadForScreen(slot) != 0; }
    void SaveMultiHero() override {
        // With no first hero nothing is saved, and the void return means the caller is not told.
        if (g_pHero1) SaveOwnMultiHero(*g_pHero1);
    }
};

class NetworkQuitPart final : public KtNetworkQuit {
public:
    // Leaving a network game also forgets its players, so the next one starts clean.
    void LeaveNetworkGame() override {
        ::LeaveNetworkGame();
        g_NetGame.Reset();
    }
};

struct Seam {
    const char* name;
    bool filled;
};

}  // namespace

void GivePlayScreenSeams() {
    // One object serves four seams: each Give below takes it as a different one of its base
    // interfaces. Being static, it is built on the first call and a repeated call gives the same
    // object again.
    static PlayScreenPart s_PlayScreen;
    g_HeroScreen.Give(&s_PlayScreen);
    g_PortraitScreen.Give(&s_PlayScreen);
    g_PlayModeSource.Give(&s_PlayScreen);
    g_EventScreen.Give(&s_PlayScreen);
}

void RegisterGameSeams() {
    static EventStarterPart s_EventStarter;
    static KtScriptedObjectMaker s_EventObjects;
    static MenuFilesPart s_MenuFiles;
    static NetworkQuitPart s_NetworkQuit;
    RegisterEventScripts();
    GivePlayScreenSeams();
    g_EventStarter.Give(&s_EventStarter);
    g_EventObjectMaker.Give(&s_EventObjects);
    // The global network game is given directly, without an adapter, as it implements the
    // interface itself.
    g_PlayNet.Give(&g_NetGame);
    g_GameMenuFiles.Give(&s_MenuFiles);
    g_NetworkQuit.Give(&s_NetworkQuit);
}

std::vector<const char*> UnfilledSeams() {
    // The table is built anew on each call, so it shows the state at that moment. The event
    // manager and the inventory views are tested as plain pointers, because no Give here supplies
    // them.
    const Seam seams[] = {
        {"hero: screen", bool(g_HeroScreen)},
        {"hero: portrait", bool(g_PortraitScreen)},
        {"enemy: numbered event", bool(g_EventStarter)},
        {"placement: event object", bool(g_EventObjectMaker)},
        {"events: manager", g_pEventManager != nullptr},
        {"play: mode", bool(g_PlayModeSource)},
        {"events: play screen", bool(g_EventScreen)},
        {"play: inventory views", GetPlayViews() != nullptr},
        {"play: network", bool(g_PlayNet)},
        {"menu: save files", bool(g_GameMenuFiles)},
        {"quit: leave network game", bool(g_NetworkQuit)},
    };
    std::vector<const char*> missing;
    for (const auto& seam : seams)
        if (!seam.filled) missing.push_back(seam.name);
    // The pointers outlive the local table because the names are string literals.
    return missing;
}
