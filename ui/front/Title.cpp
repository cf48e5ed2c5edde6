/*
 * Shows the title picture with four buttons and leads to the screen chosen. Mouse moves set one
 * hover flag, a left press turns that flag into a next-state code for the owner, and Move switches
 * to the screen or ends the program. Init also puts the shared front-end flags back to their
 * resting state, since the title can be reached again from other screens.
 */
#include "ui/front/Title.h"

#include "engine/CdAudio.h"
#include "engine/Dib.h"
#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/KeyLatch.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "engine/SpriteDraw.h"
#include "platform/DeviceContext.h"
#include "platform/Platform.h"

namespace {

// A button of the menu-icon set: frame 0 normal, frame 1 hovered.
struct TitleButton {
    int animation;
    int x, y;
};
// Only the pictures' corners; OnMouseMove holds the matching hover areas as numbers of its own.
constexpr TitleButton kSingleButton{0, 208, 160};
constexpr TitleButton kMultiButton{1, 208, 240};
constexpr TitleButton kExitButton{3, 208, 384};
constexpr TitleButton kCreditButton{12, 544, 448};

void DrawButton(uint16_t* buffer, const TitleButton& button, int hovered) {
    const GosAnimation& animation = g_aGosMenuIcon[button.animation];
    if (const GosFrame* frame = GosFrameAt(animation, hovered ? 1 : 0))
        ScreenDrawRle(button.x, button.y, frame->m_pRows, buffer, animation.m_nWidth, animation.m_nHeight, 0);
}

}  // namespace

KtTitleWnd::KtTitleWnd(KtTitle* owner) : m_pOwner(owner) {
    m_nLeft = 0;
    m_nTop = 0;
    m_nRight = 640;
    m_nBottom = 480;
    m_nLayer = 0;
}

// The mouse position is not looked at here, so until the next OnMouseMove no button is hovered and
// a press does nothing.
void KtTitleWnd::Reset() { m_bSingleHover = m_bMultiHover = m_bExitHover = m_bCreditHover = 0; }

int KtTitleWnd::OnMouseMove(int x, int y) {
    // Clearing first leaves at most one flag set, and none when the mouse is off the buttons.
    Reset();
    if (x >= 217 && x < 416 && y > 160 && y < 220)
        m_bSingleHover = 1;
    else if (x > 216 && x < 416 && y > 240 && y < 294)
        m_bMultiHover = 1;
    else if (x > 216 && x < 416 && y > 384 && y < 444)
        m_bExitHover = 1;
    else if (x >= 547 && x < 640 && y > 450 && y < 480)
        m_bCreditHover = 1;
    return 1;
}

int KtTitleWnd::OnLButtonDown(int x, int y) {
    // The press position is not used; the hover flags decide. Code 0 means no button was hit, and
    // then neither sound nor screen change follows.
    int code = 0;
    if (m_bExitHover)
        code = KtTitle::kExit;
    else if (m_bSingleHover)
        code = KtTitle::kSinglePlayer;
    else if (m_bMultiHover)
        code = KtTitle::kMultiPlayer;
    else if (m_bCreditHover)
        code = KtTitle::kCredits;
    if (code) {
        g_Sound.Play(kSoundClick, 0, kVolumeFull);
        m_pOwner->SetNext(code);
    }
    return 1;
}

void KtTitleWnd::Draw() {
    Surface* back = g_Display.m_lpBackBuffer;
    // With either surface absent there is nothing to compose, and the frame is skipped.
    if (!back || !KtScreenBuffer::m_lpScreenBuffer) return;
    back->CopyFrom(0, 0, *KtScreenBuffer::m_lpScreenBuffer, {0, 0, 640, 480});
    uint16_t* buffer = g_Display.LockBackBuffer();
    if (!buffer) return;
    DrawButton(buffer, kSingleButton, m_bSingleHover);
    DrawButton(buffer, kMultiButton, m_bMultiHover);
    DrawButton(buffer, kExitButton, m_bExitHover);
    DrawButton(buffer, kCreditButton, m_bCreditHover);
    g_Display.UnlockBackBuffer();
}

KtTitle::KtTitle() { m_pBox = new KtTitleWnd(this); }

int KtTitle::Init() {
    ShowMouseCursor(0);
    g_Sound.ResetAmbient();
    g_CdAudio.Play(3, kCdRepeat);
    g_bDialogMode = 0;
    g_bAltPortrait = 0;
    g_bMultiPlay = 0;
    g_bHotBarOn = 0;
    g_bInputCaptured = 0;
    g_bModalBusy = 0;
    // The final ending sets this flag before the program ends. Clearing it here keeps an ordinary
    // exit from the title from asking for the ending video.
    g_bPlayEndingVideo = 0;
    ClearKeys();
    g_bHost = 0;
    g_bSnapshotReceived = 0;

    if (!KtScreenBuffer::m_lpScreenBuffer) {
        platform::OutputDebugString("\nKtTitle::Init/Not allocated memory of KtScreenBuffer::m_lpScreenBuffer");
        return 0;
    }
    KtDib menu;
    if (!menu.LoadBmp("img\\menu1.bmp")) {
        platform::OutputDebugString("\nKtTitle::Init/Can not load PCX");
        return 0;
    }
    // The picture is drawn into the screen buffer, not the back buffer, and Draw copies it from
    // there each frame. The single-player menu and the credits rely on it still being there, as
    // they load no picture themselves.
    platform::DeviceContext dc(*KtScreenBuffer::m_lpScreenBuffer);
    menu.Draw(&dc, 0, 0);
    // Resets the window, clears the next-state code and inserts the window.
    return InsertBox("KtTitle::Init");
}

int KtTitle::Move(int code) {
    // Exit returns 0 without calling Leave. The other codes are passed to SwitchProc unchanged, so
    // their values have to be screen numbers.
    if (code == kExit) return 0;
    Leave();
    return SwitchProc(code);
}
