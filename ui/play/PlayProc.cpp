#include "ui/play/PlayProc.h"

#include <initializer_list>

#include "engine/CdAudio.h"
#include "engine/Cursor.h"
#include "engine/Display.h"
#include "engine/KeyLatch.h"
#include "engine/Random.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "platform/DigestLog.h"
#include "platform/Platform.h"
#include "script/EventManager.h"
#include "ui/play/GameMenuWnd.h"
#include "ui/play/InventoryViews.h"
#include "ui/play/MenuBarWnd.h"
#include "ui/play/MiniMapWnd.h"
#include "ui/play/PanelWnd.h"
#include "ui/play/PlayWnd.h"
#include "world/characters/Characters.h"
#include "world/items/ItemTables.h"
#include "world/level/Map.h"
#include "world/level/WorldDigest.h"
#include "world/map/GameState.h"

namespace {

// Layers of the play layout, in the order Leave takes them out: event manager,
// frame, play window, party panel, menu bar, mini-map, in-game menu, message
// window, held item.
constexpr uint8_t kLayoutLayers[] = {16, 8, 10, 11, 12, 9, 15, 14, 13};
constexpr uint8_t kMenuLayer = 15;

// A digest line at least every 5 s of game time, so that its reader sees the
// game go on while its world stays the same.
constexpr uint32_t kDigestPeriod = 125;

// The maps of the current world, the ones every step runs.
std::span<KtMap* const> CurrentWorldMaps() {
    const bool surface = g_bSurfaceWorld != 0;
    return std::span<KtMap* const>(g_apMaps).subspan(FirstMapOfWorld(surface), MapCountOfWorld(surface));
}

// The frame picture in the screen buffer is the background of the play layout.
int LoadFramePicture() { return KtPanelWnd::LoadPicture(KtPanelWnd::kFramePicture); }

// Starting an event closes an open quest list at the play window's next step.
int FailFramePicture() {
    platform::OutputDebugString("\nKtPlayProc::Init/ Can't load PCX");
    return 0;
}

bool IsDead(const KtHeroBase* hero) { return hero && !hero->IsAlive() && hero->m_nAction == kHeroActionDead; }

void DeleteObjectsKeepHeroes(int first, int last) {
    for (int n = first; n <= last; ++n)
        if (g_apMaps[n]) g_apMaps[n]->DeleteObjectsKeepHeroes();
}

// The underworld starts the script numbers over: each hero keeps only its own.
void ResetHeroNumbers() {
    int number = 1;
    for (KtHeroBase* hero : {g_pHero1, g_pHero2, g_pHero3}) {
        if (hero) {
            hero->KtNumSet::Clear();
            hero->KtNumSet::Add(number);
        }
        ++number;
    }
}

}  // namespace

void CloseQuestList() {
    if (!g_pPlayWnd || !g_pPlayWnd->m_bQuestListOpen) return;
    if (g_pMenuBarWnd) g_pMenuBarWnd->m_bQuestListOn = 0;
    g_bModalBusy = 0;
    g_pPlayWnd->m_nRequestMode = KtPlayWnd::kRequestQuestList;
}

KtPlayProc::KtPlayProc()
    : m_pPanelWnd(std::make_unique<KtPanelWnd>(0, 0, 640, 480)),
      m_pPlayWnd(std::make_unique<KtPlayWnd>(16, 16, 464, 464, 0)),
      m_pPartyPanel(std::make_unique<KtControlPanel>(480, 180, 620, 470)),
      m_pMenuBarWnd(std::make_unique<KtMenuBarWnd>(40, 464, 120, 480, m_pPartyPanel.get())),
      m_pMiniMapWnd(std::make_unique<KtMiniMapWnd>(488, 35, 616, 163)) {
    m_pBox = new KtGameMenuWnd(this);
    g_pPartyPanel = m_pPartyPanel.get();
    g_pMenuBarWnd = m_pMenuBarWnd.get();
    SetPlayViews(new KtInventoryViews);
}

KtPlayProc::~KtPlayProc() {
    if (g_pPartyPanel == m_pPartyPanel.get()) g_pPartyPanel = nullptr;
    if (g_pMenuBarWnd == m_pMenuBarWnd.get()) g_pMenuBarWnd = nullptr;
}

int KtPlayProc::Init() {
    ClearKeys();
    g_Sound.ResetAmbient();
    g_CdAudio.Play(kFirstPlayTrack, kCdRandom);
    g_bDialogMode = 0;
    ShowMouseCursor(0);

    m_bRequestEnd1 = m_bRequestEnd2 = m_bRequestMenu = 0;
    m_bMenuOpen = 0;

    if (!LoadFramePicture()) return FailFramePicture();

    // The layout goes in by creation: event manager, frame, play window, party
    // panel, menu bar, mini-map, message window (the stack orders them by layer).
    if (g_pEventManager) {
        g_pEventManager->Reset();
        g_WindowStack.Insert(g_pEventManager);
    }
    // The party panel keeps the portraits the game start gave it.
    for (KtWindow* window :
         std::initializer_list<KtWindow*>{m_pPanelWnd.get(), m_pPlayWnd.get(), m_pMenuBarWnd.get(), m_pMiniMapWnd.get()})
        window->Reset();
    for (KtWindow* window : std::initializer_list<KtWindow*>{m_pPanelWnd.get(), m_pPlayWnd.get(), m_pPartyPanel.get(),
                                                             m_pMenuBarWnd.get(), m_pMiniMapWnd.get()})
        g_WindowStack.Insert(window);
    // The message window is the start-up's; the game start cleared its lines.
    if (auto* chat = dynamic_cast<KtWindow*>(g_pChatWnd)) g_WindowStack.Insert(chat);
    if (KtPlayViews* views = GetPlayViews()) g_WindowStack.Insert(views->HeldItemWindow());

    g_Display.RequestFullRefresh();
    const uint32_t now = platform::GetTickCount();
    m_Clock.Start(now);
    Srand(now);
    NameQuestItems(g_bMultiPlay != 0);
    return 1;
}

void KtPlayProc::Leave() {
    for (uint8_t layer : kLayoutLayers) g_WindowStack.Remove(layer);
}

int KtPlayProc::Frame() {
    const uint32_t now = platform::GetTickCount();
    if (!g_bActive) {
        // Time while minimised is not played.
        m_Clock.Pause(now);
        return 1;
    }
    const int steps = m_Clock.Due(now);
    if (steps <= 0) return 1;
    if (g_bMultiPlay) {
        if (KtPlayNet* net = g_PlayNet.Get()) net->ReceiveAll();
        // Until the host's snapshot arrives the time stays owed.
        if (!g_bHost && !g_bSnapshotReceived) return 1;
    }
    m_Clock.Take(now);
    return m_bMenuOpen ? MenuFrame(steps) : PlayFrame(steps);
}

void KtPlayProc::KeepDimmedFrame() {
    g_Cursor.NextFrameRestore();
    g_Display.DimBackBuffer();
    if (KtScreenBuffer::m_lpScreenBuffer && g_Display.m_lpBackBuffer)
        KtScreenBuffer::m_lpScreenBuffer->CopyFrom(0, 0, *g_Display.m_lpBackBuffer, {0, 0, 640, 480});
}

void KtPlayProc::StepMaps() {
    for (KtMap* map : CurrentWorldMaps()) {
        if (!map) continue;
        if (KtPlayNet* net = g_PlayNet.Get(); g_bMultiPlay && net)
            net->StepMapBatch(*map);
        else
            map->UpdateAll();
    }
}

void KtPlayProc::LogWorldDigest() {
    if (!platform::DigestLogWanted()) return;
    const WorldDigest digest = DigestMaps(CurrentWorldMaps());
    if (m_bDigestLogged && digest == m_LastDigest && g_nGameClock - m_nDigestClock < kDigestPeriod) return;
    m_bDigestLogged = 1;
    m_LastDigest = digest;
    m_nDigestClock = g_nGameClock;
    platform::AppendDigestLine(std::to_string(g_nGameClock) + " " + FormatDigest(digest));
}

int KtPlayProc::PlayFrame(int steps) {
    if (m_bRequestMenu) {
        g_Sound.StopAmbient();
        g_Sound.Play(kSoundMenu, 0, kVolumeFull);
        g_bModalBusy = 1;
        m_bRequestMenu = 0;
        m_bMenuOpen = 1;
        if (m_pBox) m_pBox->Reset();
        KeepDimmedFrame();
        g_Cursor.Draw();
        if (m_pBox) g_WindowStack.Insert(m_pBox);
        m_nNext = 0;
        return 1;
    }
    if (m_bRequestEnd1) {
        g_Sound.StopAmbient();
        m_bRequestEnd1 = 0;
        Leave();
        DeleteObjectsKeepHeroes(FirstMapOfWorld(true), LastMapOfWorld(true));
        ResetHeroNumbers();
        return SwitchProc(kEnd1Proc) ? 1 : 0;
    }
    if (m_bRequestEnd2) {
        g_Sound.StopAmbient();
        m_bRequestEnd2 = 0;
        Leave();
        DeleteObjectsKeepHeroes(FirstMapOfWorld(false), LastMapOfWorld(false));
        return SwitchProc(kEnd2Proc) ? 1 : 0;
    }
    if (!g_bMultiPlay && IsDead(g_pHero1) && IsDead(g_pHero2) && IsDead(g_pHero3)) {
        g_Sound.StopAmbient();
        KeepDimmedFrame();
        Leave();
        return SwitchProc(kGameOverProc) ? 1 : 0;
    }
    // No bound on purpose: after a stall the game catches up in one Frame.
    for (int i = 0; i < steps; ++i) {
        LatchKeys();
        if (g_bMultiPlay || CurrentPlayMode() == kPlayModeMap) StepMaps();
        g_WindowStack.UpdateAll();
        g_Sound.UpdateAmbient();
    }
    LogWorldDigest();
    g_Cursor.NextFrameRestore();
    g_WindowStack.DrawAll();
    g_Cursor.Draw();
    return g_Display.Present();
}

int KtPlayProc::MenuFrame(int steps) {
    if (m_bRequestMenu) {
        g_bModalBusy = 0;
        m_bRequestMenu = 0;
        m_bMenuOpen = 0;
        g_WindowStack.MarkAllDirty();
        g_Display.RequestFullRefresh();
        g_WindowStack.Remove(kMenuLayer);
        return LoadFramePicture() ? 1 : FailFramePicture();
    }
    LatchKeys();
    if (g_bMultiPlay) {
        // The world does not stop for one player's menu.
        for (int i = 0; i < steps; ++i) {
            StepMaps();
            g_WindowStack.UpdateAll();
        }
        LogWorldDigest();
    } else if (m_pBox) {
        m_pBox->Update();
    }
    switch (m_nNext) {
    case kNextExit:
        return 0;
    case kNextTitle:
        g_bModalBusy = 0;
        Leave();
        return SwitchProc(kQuitGameProc);
    case kNextLoad:
        g_bModalBusy = 0;
        Leave();
        for (KtMap* map : g_apMaps)
            if (map) map->DeleteObjects();
        g_pHero1 = g_pHero2 = g_pHero3 = nullptr;
        return SwitchProc(kLoadGameProc);
    default:
        g_Cursor.NextFrameRestore();
        if (m_pBox) m_pBox->Draw();
        g_Cursor.Draw();
        return g_Display.KtDirectDraw::Present();
    }
}
