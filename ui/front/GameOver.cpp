/*
 * Shows the game over screen and then tears the finished game down. KtGameOverProc silences the
 * game and puts up its window, which counts updates to time two sounds and the fade of the
 * picture. A left click or Escape names the quit screen as the next one, and Move switches to it.
 * There KtQuitGameProc deletes the objects of all maps, leaves a network game if one runs, and
 * goes on to the title.
 */
#include "ui/front/GameOver.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/CdAudio.h"
#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/KeyLatch.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "engine/SpriteDraw.h"
#include "platform/Cp949.h"
#include "platform/DeviceContext.h"
#include "world/level/Map.h"
#include "world/map/GameState.h"

namespace {

constexpr int kPortraitAnimation = 29;

}  // namespace

KtGameOverWnd::KtGameOverWnd(KtBoxProc* owner) : m_pOwner(owner) {
    m_nLeft = 0;
    m_nTop = 0;
    m_nRight = 640;
    m_nBottom = 480;
    m_nLayer = 5;
}

int KtGameOverWnd::OnLButtonDown(int, int) {
    m_pOwner->SetNext(KtGameOverProc::kQuitScreen);
    return 1;
}

int KtGameOverWnd::Update() {
    ++m_nCounter;
    // The counter passes each value once after a Reset, so each of the two sounds plays once.
    if (m_nCounter == 60 || m_nCounter == 110) g_Sound.Play(kSoundBird, 0, kVolumeFull);
    if (IsKeyState(KEY_ESC, KEY_PRESSED)) m_pOwner->SetNext(KtGameOverProc::kQuitScreen);
    return 1;
}

void KtGameOverWnd::Draw() {
    Surface* back = g_Display.m_lpBackBuffer;
    if (!back || !KtScreenBuffer::m_lpScreenBuffer) return;
    // The whole background is copied again for every draw, because the picture is added onto the
    // pixels below it and would otherwise grow brighter with each frame.
    back->CopyFrom(0, 0, *KtScreenBuffer::m_lpScreenBuffer, {0, 0, 640, 480});
    if (uint16_t* buffer = g_Display.LockBackBuffer()) {
        // The two halves fade in over 64 steps.
        const GosAnimation& picture = g_aGosIcon1[kPortraitAnimation];
        // Counter 7 still gives 0, 20 gives 2, and from 64 on it stays at the full 8.
        const int intensity = std::min(m_nCounter / 8, 8);
        for (int half = 0; half < 2 && half < picture.m_nFrames && picture.m_nFrames != 0xFF; ++half)
            if (const GosFrame* frame = GosFrameAt(picture, uint32_t(half)))
                ScreenDrawRleAddScaled(100 + half * picture.m_nWidth, 152, frame->m_pRows, buffer, picture.m_nWidth,
                                       picture.m_nHeight, 0, intensity);
        g_Display.UnlockBackBuffer();
    }
    // Both texts are converted once, at the first draw. The conversion leaves the ASCII %u intact,
    // so the second can serve as a format.
    static const std::string weary = platform::Utf8ToCp949("고되고 지친 나의 영혼...");
    static const std::string rest = platform::Utf8ToCp949("이제 나의 연못에서 쉬려한다. 천귀력 %u성년");
    char line[100];
    std::snprintf(line, sizeof line, rest.c_str(), unsigned(CalendarDay(g_nGameClock)));
    platform::DeviceContext dc(*back);
    dc.SelectFont(g_hFont);
    dc.SetTextColour(platform::Rgb(255, 0, 0));
    dc.TextOut(186, 300, weary);
    dc.TextOut(186, 332, line);
}

KtGameOverProc::KtGameOverProc() {
    m_pBox = new KtGameOverWnd(this);
    m_bLatchKeys = true;
}

int KtGameOverProc::Init() {
    // The play screen left its dimmed last frame in the screen buffer.
    ShowMouseCursor(0);
    g_Sound.ResetAmbient();
    g_CdAudio.Stop();
    // Key presses left over from play are dropped before the window begins to look for Escape.
    ClearKeys();
    return InsertBox("KtTitle::Init");
}

int KtGameOverProc::Move(int code) {
    g_bModalBusy = 0;
    Leave();
    return SwitchProc(code);
}

int KtQuitGameProc::Frame() {
    // While the program is inactive nothing is released, and the next call tries again.
    if (!g_bActive) return 1;
    // The maps themselves stay allocated for the next game; just their objects go.
    for (KtMap* map : g_apMaps)
        if (map) map->DeleteObjects();
    Leave();
    if (g_bMultiPlay) {
        if (KtNetworkQuit* net = g_NetworkQuit.Get()) net->LeaveNetworkGame();
        // Cleared even when no network handler was given, so the title never starts with the flag
        // still set.
        g_bMultiPlay = 0;
    }
    return SwitchProc(kTitleScreen);
}
