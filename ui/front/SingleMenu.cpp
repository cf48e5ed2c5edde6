/*
 * Runs the single-player menu as one window with two pages. Mouse moves set hover flags for the
 * page in view, and presses on buttons act on those flags rather than on the press position; only
 * the slot rows are hit-tested at the press. A choice is handed to the owner as a next-state code,
 * which Move turns into a screen. Drawing goes in a fixed order: background copy, locked pixel
 * drawing, unlock, then text.
 */
#include "ui/front/SingleMenu.h"

#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/KeyLatch.h"
#include "engine/Primitives.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "engine/SpriteDraw.h"
#include "platform/Cp949.h"
#include "platform/DeviceContext.h"
#include "ui/lobby/IconDraw.h"
#include "ui/saves/SaveGame.h"

namespace {

struct MenuButton {
    int animation;
    int x, y;
};
// These are the pictures' corners. The hover areas in OnMouseMove are separate numbers, so a
// button that moves needs both changed.
constexpr MenuButton kNewGameButton{4, 208, 160};
constexpr MenuButton kLoadButton{5, 208, 240};
constexpr MenuButton kExitButton{6, 208, 336};

// The load page's slot rows: 32 pixels each from y 100.
constexpr int kSlotLeft = 116, kSlotRight = 516, kSlotTop = 100, kSlotPitch = 32;

void DrawButton(uint16_t* buffer, const MenuButton& button, int hovered) {
    const GosAnimation& animation = g_aGosMenuIcon[button.animation];
    // A missing frame leaves the button undrawn; its hover area still works.
    if (const GosFrame* frame = GosFrameAt(animation, hovered ? 1 : 0))
        ScreenDrawRle(button.x, button.y, frame->m_pRows, buffer, animation.m_nWidth, animation.m_nHeight, 0);
}

void Click() { g_Sound.Play(kSoundClick, 0, kVolumeFull); }

}  // namespace

KtSingleMenuWnd::KtSingleMenuWnd(KtSingleMenuProc* owner) : m_pOwner(owner) {
    m_nLeft = 0;
    m_nTop = 0;
    m_nRight = 640;
    m_nBottom = 480;
    m_nLayer = 2;
}

void KtSingleMenuWnd::Reset() {
    m_bNewGameHover = m_bLoadHover = m_bExitHover = 0;
    m_bLoadButtonHover = m_bExitButtonHover = 0;
    m_nPage = kMainPage;
    m_nSelectedSlot = 0;
    m_bLoadRefused = 0;
    // Uses the current cursor position, so a button under a resting mouse is hovered at once. The
    // page has to be set first, because it decides which areas are tested.
    OnMouseMove(g_nMouseX, g_nMouseY);
}

int KtSingleMenuWnd::OnMouseMove(int x, int y) {
    // Both pages' flags are cleared before one is set, so at most one button is hovered and the
    // hidden page's buttons cannot react to a press.
    m_bNewGameHover = m_bLoadHover = m_bExitHover = 0;
    m_bLoadButtonHover = m_bExitButtonHover = 0;
    if (m_nPage == kMainPage) {
        if (x >= 217 && x < 416 && y > 160 && y < 220)
            m_bNewGameHover = 1;
        else if (x > 216 && x < 416 && y > 240 && y < 294)
            m_bLoadHover = 1;
        else if (x > 216 && x < 416 && y > 336 && y < 396)
            m_bExitHover = 1;
    } else {
        // The same edges as the outlines in DrawLoadPage, but exclusive: x 147 to 245 and y 389 to
        // 411 count as the button.
        if (x > 146 && x < 246 && y > 388 && y < 412)
            m_bLoadButtonHover = 1;
        else if (x > 382 && x < 482 && y > 388 && y < 412)
            m_bExitButtonHover = 1;
    }
    return 1;
}

void KtSingleMenuWnd::BuildSlotList() {
    for (int slot = 0; slot < kSaveSlotCount; ++slot) BuildSlotLine(slot, m_aszSlotLines[slot]);
}

int KtSingleMenuWnd::OnLButtonDown(int x, int y) {
    // Any left press takes the damaged-file message away, even one that hits nothing.
    m_bLoadRefused = 0;
    if (m_nPage == kMainPage) {
        if (m_bExitHover) {
            Click();
            m_pOwner->SetNextAndSlot(KtSingleMenuProc::kBack, 0);
        } else if (m_bNewGameHover) {
            Click();
            m_pOwner->SetNextAndSlot(KtSingleMenuProc::kNewGame, 0);
        } else if (m_bLoadHover) {
            Click();
            m_nPage = kLoadPage;
            // The lines are built on each entry to the load page and then kept. Both the drawing
            // and the empty-slot test below use this copy.
            BuildSlotList();
            // The page changed under a still mouse, so the flags are worked out again; otherwise
            // the Load button of the main page would stay hovered until the next move.
            OnMouseMove(x, y);
        }
        return 1;
    }
    if (m_bExitButtonHover) {
        Click();
        m_nPage = kMainPage;
        OnMouseMove(x, y);
    } else if (x > kSlotLeft && x < kSlotRight && y > kSlotTop && y < 380) {
        Click();
        // The test above admits y 101 to 379, so the result runs from 0 to (379 - 100) / 32 = 8
        // and stays within the nine slots. A press at y 170 gives 70 / 32 = slot 2. The 8 pixels
        // between two outlines belong to the row above them.
        m_nSelectedSlot = (y - kSlotTop) / kSlotPitch;
    } else if (m_bLoadButtonHover) {
        // An empty slot cannot be loaded. A listed one is checked whole before
        // the load screen is asked for; a refused file only shows the message.
        if (IsEmptySlotLine(m_aszSlotLines[m_nSelectedSlot])) {
            g_Sound.Play(kSoundRefused, 0, kVolumeFull);
        } else if (PostLoadGame(*m_pOwner, m_nSelectedSlot)) {
            Click();
        } else {
            g_Sound.Play(kSoundRefused, 0, kVolumeFull);
            m_bLoadRefused = 1;
        }
    }
    return 1;
}

void KtSingleMenuWnd::Draw() {
    Surface* back = g_Display.m_lpBackBuffer;
    // Without either surface the frame is skipped.
    if (!back || !KtScreenBuffer::m_lpScreenBuffer) return;
    back->CopyFrom(0, 0, *KtScreenBuffer::m_lpScreenBuffer, {0, 0, 640, 480});
    uint16_t* buffer = g_Display.LockBackBuffer();
    if (!buffer) return;
    if (m_nPage == kMainPage) {
        DrawButton(buffer, kNewGameButton, m_bNewGameHover);
        DrawButton(buffer, kLoadButton, m_bLoadHover);
        DrawButton(buffer, kExitButton, m_bExitHover);
        g_Display.UnlockBackBuffer();
        return;
    }
    DrawLoadPage(buffer);
    // The texts go through a device context on the back buffer instead of the locked pixels, so
    // the lock is given up before they are drawn.
    g_Display.UnlockBackBuffer();
    DrawLoadPageTexts();
}

// A quarter-bright panel framed by the window pieces, the buttons' outlines
// when hovered and the selected slot's outline.
void KtSingleMenuWnd::DrawLoadPage(uint16_t* buffer) {
    ScreenDrawListPanel(buffer);
    const uint32_t white = DisplayColourPair(0xFFFFFFFF);
    if (m_bLoadButtonHover) OutlineRect(buffer, 146, 388, 246, 412, white);
    if (m_bExitButtonHover) OutlineRect(buffer, 382, 388, 482, 412, white);
    // Slot 2 is outlined from y 164 to 188, with the next row starting at 196.
    const int top = kSlotTop + kSlotPitch * m_nSelectedSlot;
    OutlineRect(buffer, kSlotLeft, top, kSlotRight, top + 24, white);
}

void KtSingleMenuWnd::DrawLoadPageTexts() {
    // Converted once, on the first drawing of the load page, and reused on later frames.
    static const std::string title = platform::Utf8ToCp949("게임 불러오기");
    static const std::string load = platform::Utf8ToCp949("불러오기");
    static const std::string leave = platform::Utf8ToCp949("나가기");
    platform::DeviceContext dc(*g_Display.m_lpBackBuffer);
    dc.SelectFont(g_hFont);
    dc.SetTextColour(platform::Rgb(198, 213, 201));
    dc.TextOut(266, 76, title);
    dc.TextOut(170, 396, load);
    dc.TextOut(412, 396, leave);
    dc.SetTextColour(platform::Rgb(250, 200, 0));
    for (int slot = 0; slot < kSaveSlotCount; ++slot) dc.TextOut(140, 108 + kSlotPitch * slot, m_aszSlotLines[slot]);
    if (m_bLoadRefused) dc.TextOut(197, 456, CorruptSaveText());
}

KtSingleMenuProc::KtSingleMenuProc() { m_pBox = new KtSingleMenuWnd(this); }

int KtSingleMenuProc::Init() {
    // The title's music and picture stay.
    ShowMouseCursor(0);
    // A network game may have left its flags set; the single-player screens start with them
    // cleared.
    g_bMultiPlay = 0;
    g_bHotBarOn = 0;
    g_bInputCaptured = 0;
    g_bModalBusy = 0;
    ClearKeys();
    g_bHost = 0;
    g_bSnapshotReceived = 0;
    return InsertBox("KtSingleMenuProc::Init");
}

int KtSingleMenuProc::Move(int code) {
    // The codes are not all screen numbers: kBack is 5 but leads to screen 1. An unknown code
    // gives 0, and the menu stays where it is without having called Leave.
    const int screen = code == kNewGame ? kPrologueScreen : code == kLoadGame ? kLoadScreen : code == kBack ? kTitleScreen : 0;
    if (!screen) return 1;
    Leave();
    return SwitchProc(screen);
}
