/*
 * Turns mouse moves, presses and the Escape key into page changes, saves, loads, volume changes
 * and the way out of the game. OnMouseMove tests the pointer against the current page's areas and
 * sets hover flags; the press methods act on those flags, with only the slot list tested by
 * coordinates. The flags must therefore be refreshed whenever the page changes, which is done by
 * running OnMouseMove again. Slot lines and volumes are read just before their page appears. File
 * work goes through g_GameMenuFiles, while loading and quitting are handed to the owner as a next
 * step.
 */
#include "ui/play/GameMenuWnd.h"

#include <algorithm>
#include <cstring>

#include "engine/KeyLatch.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "platform/Audio.h"
#include "ui/play/PlayProc.h"

namespace {


void Click() { g_Sound.Play(kSoundClick, 0, kVolumeFull); }
void Refuse() { g_Sound.Play(kSoundRefused, 0, kVolumeFull); }

// a <= v < b, and the other mixes of open and closed ends the hit areas use.
bool InCo(int v, int a, int b) { return v >= a && v < b; }
// Open on the left: with a = 48 and b = 105, 48 is outside and 105 inside.
bool InOc(int v, int a, int b) { return v > a && v <= b; }
bool InOo(int v, int a, int b) { return v > a && v < b; }
bool InCc(int v, int a, int b) { return v >= a && v <= b; }

// The slot list of the save and load pages: 32-pixel rows from y 100.
constexpr int kSlotTop = 100, kSlotPitch = 32;
// Both ends are open, so y runs from 101 to 379 and (379 - 100) / 32 = 8 is the highest slot a
// press can give. A larger lower end could select a row past the ninth slot.
bool InSlotList(int x, int y) { return InOo(x, 40, 440) && InOo(y, kSlotTop, 380); }

}  // namespace

// Covers the whole 640 by 480 view. The owner is kept as a plain pointer and used without a null
// test when loading or quitting, so it must be valid then.
KtGameMenuWnd::KtGameMenuWnd(KtBoxProc* owner) : m_pOwner(owner) {
    m_nLeft = 0;
    m_nTop = 0;
    m_nRight = 640;
    m_nBottom = 480;
    m_nLayer = kLayer;
}

void KtGameMenuWnd::ClearHovers() {
    m_bSaveHover = m_bLoadHover = m_bSoundHover = m_bQuitHover = m_bBackHover = 0;
    m_bSaveButtonHover = m_bExitHover = m_bLoadButtonHover = m_bCancelHover = 0;
    m_bEffectsUpHover = m_bMusicUpHover = m_bEffectsDownHover = m_bMusicDownHover = 0;
}

// Saving and loading belong to single play: in a network game their buttons
// can be neither hovered nor pressed.
void KtGameMenuWnd::ClearGreyed() {
    // Runs after the hit test, which knows nothing of network play, and again in each Update, so a
    // flag set earlier does not outlast a change of g_bMultiPlay.
    if (g_bMultiPlay) m_bSaveHover = m_bLoadHover = 0;
}

void KtGameMenuWnd::Reset() {
    // The page is set before OnMouseMove, which chooses its hit areas by page; a button already
    // under the pointer then lights without a mouse movement.
    m_nPage = kMainPage;
    ClearHovers();
    m_nSelectedSlot = 0;
    m_nHint = kHintChoose;
    OnMouseMove(g_nMouseX, g_nMouseY);
    ClearGreyed();
}

int KtGameMenuWnd::OnMouseMove(int x, int y) {
    // Starting from no hovers lets a button go dark when the pointer leaves it, and removes flags
    // left from another page.
    ClearHovers();
    switch (m_nPage) {
    case kMainPage:
        if (InCo(x, 217, 416)) {
            if (InOc(y, 48, 105)) m_bBackHover = 1;
            else if (InOo(y, 112, 172)) m_bSaveHover = 1;
            else if (InOo(y, 192, 246)) m_bLoadHover = 1;
            else if (InOc(y, 256, 325)) m_bSoundHover = 1;
            else if (InOc(y, 352, 411)) m_bQuitHover = 1;
        }
        // The menu bar's game-menu button closes the menu again.
        if (InOo(x, 358, 386) && InOo(y, 462, 493)) m_bBackHover = 1;
        ClearGreyed();
        break;
    case kSavePage:
    case kLoadPage:
        // The conditional selects which flag receives the 1, so a press can tell saving from
        // loading although both buttons share one area.
        if (InOo(x, 70, 170) && InOo(y, 388, 412)) (m_nPage == kSavePage ? m_bSaveButtonHover : m_bLoadButtonHover) = 1;
        else if (InCc(x, 307, 405) && InCc(y, 389, 411)) m_bExitHover = 1;
        break;
    case kSoundPage:
        if (InCc(x, 307, 405) && InOc(y, 288, 311)) m_bExitHover = 1;
        if (InCc(x, 247, 281)) {
            if (InCo(y, 213, 240)) m_bEffectsUpHover = 1;
            else if (InCo(y, 245, 272)) m_bMusicUpHover = 1;
        } else if (InOc(x, 336, 371)) {
            if (InCo(y, 213, 240)) m_bEffectsDownHover = 1;
            else if (InCo(y, 245, 272)) m_bMusicDownHover = 1;
        }
        break;
    case kQuitPage:
        if (InOo(y, 288, 312)) {
            if (InOo(x, 70, 170)) m_bExitHover = 1;
            else if (InOo(x, 306, 406)) m_bCancelHover = 1;
        }
        break;
    }
    return 1;
}

// Takes the position of the press so that the new page's hovers are right at once; a second press
// without a movement then acts on the new page. Resetting the hint drops an earlier failure
// message.
void KtGameMenuWnd::ShowPage(uint8_t page, int x, int y) {
    Click();
    m_nPage = page;
    m_nHint = kHintChoose;
    OnMouseMove(x, y);
}

// Load judges whether a slot is empty by these lines, so they must be built before the slot page
// is used.
void KtGameMenuWnd::BuildSlotList() {
    for (int slot = 0; slot < kSaveSlotCount; ++slot) BuildSlotLine(slot, m_aszSlotLines[slot]);
}

// The mixer's master volumes stand for the effects and music devices.
void KtGameMenuWnd::ReadVolumes() {
    m_nEffectsVolume = platform::EffectsVolume();
    m_nMusicVolume = platform::MusicVolume();
    // Level 15 sets volume 15 * 65535 / 30 = 32767, which reads back as (983010 + 32767) / 65535 =
    // 15.
    m_nEffectsLevel = LevelOfVolume(m_nEffectsVolume);
    m_nMusicLevel = LevelOfVolume(m_nMusicVolume);
}

void KtGameMenuWnd::BackToGame() {
    Click();
    if (g_pCurProc) g_pCurProc->RequestMenuToggle();
}

int KtGameMenuWnd::OnLButtonDown(int x, int y) {
    switch (m_nPage) {
    case kMainPage: PressMain(x, y); break;
    case kSavePage:
    case kLoadPage: PressSlotPage(x, y); break;
    case kSoundPage: PressSound(x, y); break;
    case kQuitPage: PressQuit(x, y); break;
    }
    return 1;
}

// Tests the hover flags, not x and y, which are merely passed on to place the pointer on the next
// page.
void KtGameMenuWnd::PressMain(int x, int y) {
    if (m_bSaveHover) {
        BuildSlotList();
        ShowPage(kSavePage, x, y);
    } else if (m_bLoadHover) {
        BuildSlotList();
        ShowPage(kLoadPage, x, y);
    } else if (m_bSoundHover) {
        ReadVolumes();
        ShowPage(kSoundPage, x, y);
    } else if (m_bQuitHover) {
        ShowPage(kQuitPage, x, y);
    } else if (m_bBackHover) {
        BackToGame();
    }
}

void KtGameMenuWnd::PressSlotPage(int x, int y) {
    if (m_bExitHover) {
        ShowPage(kMainPage, x, y);
    } else if (InSlotList(x, y)) {
        Click();
        // A press at y 171 gives 71 / 32 = slot 2.
        m_nSelectedSlot = (y - kSlotTop) / kSlotPitch;
    } else if (m_bSaveButtonHover && !g_bMultiPlay) {
        Click();
        Save();
    } else if (m_bLoadButtonHover) {
        Load();
    }
}

void KtGameMenuWnd::Save() {
    KtGameMenuFiles* files = g_GameMenuFiles.Get();
    if (!files) return;
    // The list shows what was just written; a failed write kept the old file
    // and its line.
    SlotLine line;
    // Written into a local line first, so a failed save cannot leave a partial line in the list on
    // screen.
    const bool saved = files->SaveGame(m_nSelectedSlot, line);
    if (saved) std::memcpy(m_aszSlotLines[m_nSelectedSlot], line, kSlotLineSize);
    m_nHint = saved ? kHintChoose : kHintSaveFailed;
    if (!saved) Refuse();
}

void KtGameMenuWnd::Load() {
    // An empty slot is refused before any file is read, and the hint stays as it was.
    if (IsEmptySlotLine(m_aszSlotLines[m_nSelectedSlot])) {
        Refuse();
        return;
    }
    KtGameMenuFiles* files = g_GameMenuFiles.Get();
    if (!files) {
        Click();
        return;
    }
    // The file is checked whole before the play screen tears the game down.
    if (!files->StageLoad(m_nSelectedSlot)) {
        m_nHint = kHintLoadRefused;
        Refuse();
        return;
    }
    m_nHint = kHintChoose;
    Click();
    // Reached only after StageLoad succeeded, because the load screen applies the staged game.
    m_pOwner->SetNextAndSlot(KtPlayProc::kNextLoad, m_nSelectedSlot);
}

void KtGameMenuWnd::PressSound(int x, int y) {
    if (m_bExitHover) {
        ShowPage(kMainPage, x, y);
        return;
    }
    // The hovered button selects level, volume and setter together, and one piece of code then
    // applies the step. Music up from level 10 gives level 11 and volume 11 * 65535 / 30 = 24029.
    int32_t* level = nullptr;
    int step = 0;
    void (*set)(uint16_t) = nullptr;
    uint32_t* volume = nullptr;
    if (m_bEffectsUpHover || m_bEffectsDownHover) {
        level = &m_nEffectsLevel;
        volume = &m_nEffectsVolume;
        set = platform::SetEffectsVolume;
        step = m_bEffectsUpHover ? 1 : -1;
    } else if (m_bMusicUpHover || m_bMusicDownHover) {
        level = &m_nMusicLevel;
        volume = &m_nMusicVolume;
        set = platform::SetMusicVolume;
        step = m_bMusicUpHover ? 1 : -1;
    }
    // A press beside the buttons changes nothing and makes no sound.
    if (!level) return;
    // At either end the level stays and the volume is still set.
    *level = std::clamp(*level + step, 0, kMaxLevel);
    *volume = VolumeOfLevel(*level);
    set(uint16_t(*volume));
    Click();
}

void KtGameMenuWnd::PressQuit(int x, int y) {
    if (m_bExitHover) {
        Click();
        m_pOwner->SetNextAndSlot(KtPlayProc::kNextTitle, 0);
        if (g_bMultiPlay) SaveMultiHero();
    } else if (m_bCancelHover) {
        ShowPage(kMainPage, x, y);
        // Cancel also leaves the menu. The toggle is requested directly because ShowPage has
        // already clicked and BackToGame would click again.
        if (g_pCurProc) g_pCurProc->RequestMenuToggle();
    }
}

void KtGameMenuWnd::SaveMultiHero() {
    if (KtGameMenuFiles* files = g_GameMenuFiles.Get()) files->SaveMultiHero();
}

// Escape goes back one level: from the main page to the game, from another page to the main page.
int KtGameMenuWnd::Update() {
    ClearGreyed();
    if (!IsKeyState(KEY_ESC, KEY_PRESSED)) return 1;
    if (m_nPage == kMainPage) {
        ClearHovers();
        m_bBackHover = 1;
        BackToGame();
    } else {
        // Set without ShowPage, so no click sounds; a key press brings no coordinates, so the
        // global mouse position is used.
        m_nPage = kMainPage;
        m_nHint = kHintChoose;
        OnMouseMove(g_nMouseX, g_nMouseY);
    }
    return 1;
}
