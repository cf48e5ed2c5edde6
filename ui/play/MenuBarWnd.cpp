/*
 * Runs a row of five buttons by mouse and by key. Two sets of flags are kept apart: m_abButton
 * marks the button under the pointer or being pressed, while fields such as m_bWorldMapOn tell
 * which icons are lit. Clicks and keys both mark one button and call Activate, which passes the
 * wish on to the play window, the control panel or the current proc. Old marks must be cleared
 * before a new one is set, as Activate takes the first it finds in its own order.
 */
#include "ui/play/MenuBarWnd.h"

#include <string>

#include "engine/ControlPanel.h"
#include "engine/Display.h"
#include "engine/KeyLatch.h"
#include "engine/Proc.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "platform/Cp949.h"
#include "platform/DeviceContext.h"
#include "ui/lobby/IconDraw.h"
#include "ui/play/PlayWnd.h"
#include "world/characters/Characters.h"

KtMenuBarWnd* g_pMenuBarWnd = nullptr;

namespace {

constexpr int kBackAnimation = 3, kIconAnimation = 4;
constexpr int kBarLeft = 102, kBarRight = 386, kBarTop = 446, kBarBottom = 477;
constexpr int kBackY = 449, kIconY = 446;

struct ButtonInfo {
    int left, right;  // the click and hover range
    int backX, iconX;
    const char* tooltip;  // UTF-8, converted once
};
// The row index is the button number used for m_abButton, OnState and the icon frames, so the
// order here must match theirs.
constexpr ButtonInfo kButtonInfo[KtMenuBarWnd::kButtons] = {
    {102, 129, 92, 102, "캐릭터 정보창 열기 (I)"},
    {167, 193, 156, 166, "등록 아이템 활성화 (U)"},
    {231, 257, 220, 230, "사건 의뢰서 목록 (R)"},
    {295, 321, 284, 294, "전체 세계 지도 (W)"},
    {359, 386, 348, 358, "게임 메뉴 (ESC)"},
};

const std::string& Tooltip(int button) {
    // Converted on the first call and kept, so the returned reference stays valid. The button must
    // be 0 to 4; Draw asks only for a marked one.
    static const std::string texts[KtMenuBarWnd::kButtons] = {
        platform::Utf8ToCp949(kButtonInfo[0].tooltip), platform::Utf8ToCp949(kButtonInfo[1].tooltip),
        platform::Utf8ToCp949(kButtonInfo[2].tooltip), platform::Utf8ToCp949(kButtonInfo[3].tooltip),
        platform::Utf8ToCp949(kButtonInfo[4].tooltip)};
    return texts[button];
}

void RequestPlayMode(uint8_t request) {
    if (g_pPlayWnd) g_pPlayWnd->m_nRequestMode = request;
}
int ItemHeld() {
    const KtPlayViews* views = GetPlayViews();
    return views && views->HeldItem() ? 1 : 0;
}
int ChatOpen() { return g_pChatWnd && g_pChatWnd->IsInputOpen(); }
void PlayPress() { g_Sound.Play(kSoundClick, 0, kVolumeFull); }

}  // namespace

KtMenuBarWnd::KtMenuBarWnd(int left, int top, int right, int bottom, KtControlPanel* panel) : m_pPanel(panel) {
    m_nLeft = left;
    m_nTop = top;
    m_nRight = right;
    m_nBottom = bottom;
    m_nLayer = kLayer;
}

void KtMenuBarWnd::ClearButtons() {
    for (int32_t& flag : m_abButton) flag = 0;
}

void KtMenuBarWnd::Reset() {
    ClearButtons();
    m_bCharacterOn = m_bHotBarOn = m_bQuestListOn = m_bWorldMapOn = m_bGameMenuOn = 0;
}

int KtMenuBarWnd::ButtonAt(int x, int y) {
    // All edges are inclusive, and the gaps between buttons belong to none: x = 140 at y = 450
    // gives -1.
    if (x < kBarLeft || x > kBarRight || y < kBarTop || y > kBarBottom) return -1;
    for (int b = 0; b < kButtons; ++b)
        if (x >= kButtonInfo[b].left && x <= kButtonInfo[b].right) return b;
    return -1;
}

int KtMenuBarWnd::OnLButtonDown(int x, int y) {
    if (ChatOpen() || ItemHeld()) return 0;
    ClearButtons();
    const int button = ButtonAt(x, y);
    if (button < 0) return 0;
    m_abButton[button] = 1;
    return Activate();
}

int KtMenuBarWnd::OnMouseMove(int x, int y) {
    // Marks are rebuilt on every move, and while an item is held no button is marked.
    ClearButtons();
    if (!ItemHeld())
        if (const int button = ButtonAt(x, y); button >= 0) m_abButton[button] = 1;
    return 0;
}

void KtMenuBarWnd::SetCharInfoOpen() {
    m_bCharacterOn = 1;
    m_bQuestListOn = m_bWorldMapOn = m_bGameMenuOn = 0;
}

int KtMenuBarWnd::Activate() {
    if (m_abButton[kWorldMap]) {
        ActivateWorldMap();
    } else if (m_abButton[kCharacter]) {
        ActivateCharacter();
    } else if (m_abButton[kQuestList]) {
        ActivateQuestList();
    } else if (m_abButton[kHotBar]) {
        PlayPress();
        g_bHotBarOn = !g_bHotBarOn;
        m_bHotBarOn = !m_bHotBarOn;
    } else if (m_abButton[kGameMenu]) {
        PlayPress();
        m_bGameMenuOn = 0;
        if (g_pCurProc) g_pCurProc->RequestMenuToggle();
    } else {
        return 0;
    }
    return 1;
}

void KtMenuBarWnd::ActivateWorldMap() {
    PlayPress();
    // Read before the request goes out, while the mode still tells whether the map is already
    // shown. If it is, the light goes out; the same request is sent either way.
    m_bWorldMapOn = KtPlayWnd::CurrentMode() != KtPlayWnd::kModeWorld;
    RequestPlayMode(KtPlayWnd::kModeWorld);
    if (m_pPanel) m_pPanel->ClearHighlights();
    if (m_bWorldMapOn) m_bCharacterOn = m_bGameMenuOn = 0;
    m_bQuestListOn = 0;
}

void KtMenuBarWnd::ActivateCharacter() {
    PlayPress();
    // Kept from before the request, since both the light and the highlight below depend on the old
    // mode.
    const bool wasShown = KtPlayWnd::CurrentMode() == KtPlayWnd::kModeInventory;
    m_bCharacterOn = !wasShown;
    RequestPlayMode(KtPlayWnd::kModeInventory);
    if (m_pPanel) {
        m_pPanel->ClearHighlights();
        KtControl* selected = m_pPanel->GetSelected();
        // On opening only, the selected control is lit again after the general clearing. If it is
        // a hero's portrait, that hero becomes the one shown; other controls leave the shown hero
        // alone.
        if (selected && !wasShown) {
            selected->SetHighlight(1);
            if (auto* portrait = dynamic_cast<KtHeroPortrait*>(selected); portrait && g_pPlayWnd)
                g_pPlayWnd->ShowCharacter(&portrait->Hero());
        }
    }
    if (m_bCharacterOn) m_bWorldMapOn = m_bGameMenuOn = 0;
    m_bQuestListOn = 0;
}

void KtMenuBarWnd::ActivateQuestList() {
    // The open list holds g_bModalBusy itself, so this test must come first; otherwise the next
    // branch would refuse to close it.
    if (g_pPlayWnd && g_pPlayWnd->m_bQuestListOpen) {
        PlayPress();
        m_bQuestListOn = 0;
        g_bModalBusy = 0;
    } else if (g_bModalBusy) {
        // A script, the chat line or the menu holds the input.
        m_bQuestListOn = 0;
        g_Sound.Play(kSoundRefused, 0, kVolumeFull);
        return;
    } else {
        // Taken when the list is asked for and given back by the closing branch above.
        g_bModalBusy = 1;
        m_bQuestListOn = 1;
        PlayPress();
    }
    RequestPlayMode(KtPlayWnd::kRequestQuestList);
}

int KtMenuBarWnd::Update() {
    const int script = IsEventRunning();
    int chosen = -1;
    // The keys form one chain, so a single key is taken per step and Esc goes before the letters.
    if (IsKeyState(KEY_ESC, KEY_PRESSED)) {
        if (script) return 1;
        // Esc goes to what is lit, in the order character view, quest list, map, and to the game
        // menu if none is. In the character view a held item makes it do nothing, so the item is
        // not left on the cursor by a change of view.
        if (m_bCharacterOn) {
            if (ItemHeld()) return 1;
            chosen = kCharacter;
        } else if (m_bQuestListOn) {
            chosen = kQuestList;
        } else if (m_bWorldMapOn) {
            chosen = kWorldMap;
        } else {
            chosen = kGameMenu;
        }
    } else if (IsKeyState(KEY_I, KEY_PRESSED)) {
        if (!script && !ItemHeld()) chosen = kCharacter;
    } else if (IsKeyState(KEY_U, KEY_PRESSED)) {
        // The one letter key here that also works with an item held.
        if (!script) chosen = kHotBar;
    } else if (IsKeyState(KEY_R, KEY_PRESSED)) {
        if (!script && !ItemHeld()) chosen = kQuestList;
    } else if (IsKeyState(KEY_W, KEY_PRESSED)) {
        if (!script && !ItemHeld()) chosen = kWorldMap;
    }
    if (chosen >= 0) {
        // Only the key's own button: a flag left by the mouse or an earlier
        // key would win in Activate's order.
        ClearButtons();
        m_abButton[chosen] = 1;
        Activate();
        // Done: the flags show the pointer's button again, so that the key's
        // tooltip does not stay until the mouse moves.
        ClearButtons();
        if (g_bMouseInWindow) OnMouseMove(g_nMouseX, g_nMouseY);
    }
    return 1;
}

int KtMenuBarWnd::OnState(int button) const {
    // Listed in button order, matching kButtonInfo.
    const int32_t states[kButtons] = {m_bCharacterOn, m_bHotBarOn, m_bQuestListOn, m_bWorldMapOn, m_bGameMenuOn};
    return states[button];
}

void KtMenuBarWnd::Draw() {
    if (uint16_t* buffer = g_Display.LockBackBuffer()) {
        for (int b = 0; b < kButtons; ++b) {
            ScreenDrawIcon(kBackAnimation, m_abButton[b] ? 1 : 0, kButtonInfo[b].backX, kBackY, buffer);
            // Three frames are set aside per button: button 2 shows frame 6 when off and 8 when
            // on.
            ScreenDrawIcon(kIconAnimation, 3 * b + (OnState(b) ? 2 : 0), kButtonInfo[b].iconX, kIconY, buffer);
        }
        g_Display.UnlockBackBuffer();
    }
    if (!g_Display.m_lpBackBuffer) return;
    int flagged = -1;
    // Counting down leaves the lowest marked button as the one whose tooltip shows.
    for (int b = kButtons - 1; b >= 0; --b)
        if (m_abButton[b]) flagged = b;
    // Text is drawn after the pixel lock is released.
    platform::DeviceContext dc(*g_Display.m_lpBackBuffer);
    dc.SelectFont(g_hFont);
    dc.SetTextColour(platform::Rgb(250, 250, 250));
    dc.TextOut(26, 425, flagged >= 0 ? Tooltip(flagged) : std::string());
}
