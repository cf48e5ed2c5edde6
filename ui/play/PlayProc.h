#pragma once
// Screen 13, the play screen: the game's own main loop. Each Frame turns the
// time since the last step into whole steps of 40 ms, runs them (the maps of
// the current world, the window stack, the ambient sounds), draws once and
// presents the changed regions. It also watches the requests that end play:
// the in-game menu, the two endings and, in single play, the party's death.
#include <cstdint>
#include <memory>

#include "engine/ControlPanel.h"
#include "engine/Proc.h"
#include "engine/Seam.h"
#include "world/level/WorldDigest.h"

class KtMap;
class KtMenuBarWnd;
class KtMiniMapWnd;
class KtPanelWnd;
class KtPlayWnd;

// What a network game adds to the play screen's Frame: given once at start-up
// (app/GameSeams.cpp).
class KtPlayNet {
public:
    virtual ~KtPlayNet() = default;
    // Drains the receive queue once per Frame.
    virtual void ReceiveAll() = 0;
    // One step of a map wrapped in its change-stream batch (0x60, the map
    // number, the records its objects append), flushed to all players when it
    // gained a record.
    virtual void StepMapBatch(KtMap& map) = 0;
};
inline KtSeam<KtPlayNet> g_PlayNet;

class KtPlayProc : public KtBoxProc {
public:
    static constexpr int kId = 13;
    // Next-state codes of the in-game menu.
    enum : int { kNextTitle = 1, kNextExit = 5, kNextLoad = 8 };
    // The screens play leads to.
    enum : int { kQuitGameProc = 14, kEnd1Proc = 15, kEnd2Proc = 16, kGameOverProc = 18, kLoadGameProc = 8 };

    KtPlayProc();
    ~KtPlayProc() override;

    int Init() override;
    void Leave() override;
    int Frame() override;

    KtStepClock m_Clock;  // tick of the last step and the milliseconds carried
    int32_t m_bMenuOpen = 0;

private:
    int PlayFrame(int steps);
    int MenuFrame(int steps);
    // One game step of every map of the current world.
    void StepMaps();
    // With a digest log wanted (soaks of network games): a line of the game
    // clock and the world's digest when the world changed, and every few
    // seconds besides.
    void LogWorldDigest();
    // Dims the last frame into the screen buffer, the background of the menu
    // and of game over.
    void KeepDimmedFrame();

    int32_t m_bDigestLogged = 0;
    WorldDigest m_LastDigest;
    uint32_t m_nDigestClock = 0;
    std::unique_ptr<KtPanelWnd> m_pPanelWnd;
    std::unique_ptr<KtPlayWnd> m_pPlayWnd;
    std::unique_ptr<KtControlPanel> m_pPartyPanel;
    std::unique_ptr<KtMenuBarWnd> m_pMenuBarWnd;
    std::unique_ptr<KtMiniMapWnd> m_pMiniMapWnd;
};

// Closes the play window's quest list when it is open (the quest list sets
// its own flags at the play window's next step): an event that starts does.
void CloseQuestList();
