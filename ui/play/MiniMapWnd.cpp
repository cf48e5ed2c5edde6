/*
 * Keeps the game clock and turns it into the day number and the sun's place. Each Update either
 * moves g_nGameClock on by one tick or leaves it standing, and Draw works everything out again
 * from that one value. Presses do nothing by themselves: the left button leaves a view request
 * with the current map, the right one a tile order with the play window, and the play window takes
 * up both in its own step.
 */
#include "ui/play/MiniMapWnd.h"

#include "engine/Display.h"
#include "engine/NetSession.h"
#include "engine/Shell.h"
#include "script/EventManager.h"
#include "ui/lobby/IconDraw.h"
#include "ui/play/PlayWnd.h"
#include "world/level/Map.h"
#include "world/map/GameState.h"

namespace {

constexpr int kDigitAnimation = 11, kSunAnimation = 12;
constexpr int kDigitY = 16, kSunY = 12, kSunLeft = 559;
constexpr int kSunPositions = 80, kSunFrames = 40, kTicksPerSunPosition = 320;
constexpr platform::Rect kClockStrip{488, 12, 616, 28};


}  // namespace

KtMiniMapWnd::KtMiniMapWnd(int left, int top, int right, int bottom) {
    m_nLeft = left;
    m_nTop = top;
    m_nRight = right;
    m_nBottom = bottom;
    m_nLayer = kLayer;
}

int KtMiniMapWnd::OnLButtonDown(int x, int y) {
    if (!Bounds().Contains(x, y) || !g_pCurMap) return 0;
    // The clicked cell becomes the middle of the 14-tile view.
    g_pCurMap->RequestView(x - m_nLeft - 7, y - m_nTop - 7);
    return 1;
}

int KtMiniMapWnd::OnRButtonDown(int x, int y) {
    if (!Bounds().Contains(x, y) || !g_pCurMap) return 0;
    // One pixel is one cell. With the window at 488, an offset of 10 and a press at x 500, the
    // cell is 2.
    const int cellX = x - m_nLeft - g_pCurMap->m_nMiniOffsetX, cellY = y - m_nTop - g_pCurMap->m_nMiniOffsetY;
    // The dark border around a small map holds no cells.
    if (cellX < 0 || cellY < 0 || cellX >= g_pCurMap->m_nWidth || cellY >= g_pCurMap->m_nHeight) return 0;
    if (g_pPlayWnd) g_pPlayWnd->RequestTileOrder(cellX, cellY);
    return 1;
}

void KtMiniMapWnd::AttachDayEvents() const {
    if (g_pEventManager) g_pEventManager->AttachDayEvents(int(CalendarDay(g_nGameClock)));
}

int KtMiniMapWnd::Update() {
    if (g_bMultiPlay) {
        // Everyone's clock runs; the host keeps the others in step and alone
        // starts the day's events.
        if (g_bHost && (g_nGameClock & kSendPeriodMask) == 0) SendClock(ClockMessage(g_nGameClock));
        // Tested before the increment, so tick 0 starts the first day's events and a boundary tick
        // is not met twice.
        if (g_nGameClock % kTicksPerDay == 0 && g_bHost) AttachDayEvents();
        ++g_nGameClock;
        return 1;
    }
    // Single play: time stands still off the map and while a script runs.
    if (KtPlayWnd::CurrentMode() != KtPlayWnd::kModeMap) return 1;
    // Returning before the day test as well keeps a halted clock from attaching the same day's
    // events at every step.
    if (g_pEventManager && g_pEventManager->IsRunning()) return 1;
    if (g_nGameClock % kTicksPerDay == 0) AttachDayEvents();
    ++g_nGameClock;
    return 1;
}

std::array<uint8_t, 8> KtMiniMapWnd::ClockMessage(uint32_t clock) {
    // The clock fills bytes 4 to 7, lowest byte first: 0x12345678 goes out as 78 56 34 12.
    return {kClockMessage,       0, 0, 0, uint8_t(clock), uint8_t(clock >> 8), uint8_t(clock >> 16),
            uint8_t(clock >> 24)};
}

void KtMiniMapWnd::SendClock(const std::array<uint8_t, 8>& message) {
    g_NetSession.Send(DPID(g_nLocalPlayerId), 0, DPSEND_GUARANTEED, message.data(), uint32_t(message.size()));
}

KtMiniMapWnd::DayDigits KtMiniMapWnd::DigitsOf(uint32_t clock) {
    const uint32_t d = CalendarDay(clock);
    DayDigits out;
    // Day 7 gives 007 at 498, 505 and 512; day 1234 puts its 1 in front at 491.
    if (d / 1000 != 0) out.digits[out.count++] = {int(d / 1000 % 10), 491};
    out.digits[out.count++] = {int(d / 100 % 10), 498};
    out.digits[out.count++] = {int(d / 10 % 10), 505};
    out.digits[out.count++] = {int(d % 10), 512};
    return out;
}

KtMiniMapWnd::Sun KtMiniMapWnd::SunOf(uint32_t clock) {
    int p = int(clock % kTicksPerDay / kTicksPerSunPosition);
    int f = int(clock / 4 % kSunFrames);
    // Over the second half of the day the sun walks back, playing backwards.
    if (p > kSunPositions / 2) {
        // Position 50 turns into 30, so x is 589, and frame 5 turns into 34.
        p = kSunPositions - p;
        f = kSunFrames - 1 - f;
    }
    return {f, kSunLeft + p};
}

void KtMiniMapWnd::Draw() {
    const int mode = KtPlayWnd::CurrentMode();
    // The sun's frame changes only on multiples of four, so map mode can leave out the ticks
    // between.
    if (mode == KtPlayWnd::kModeMap && g_nGameClock % 4 != 0) return;
    // Restores the picture under the strip first, or the new digits and sun would be drawn over
    // the old ones.
    if (KtScreenBuffer::m_lpScreenBuffer && g_Display.m_lpBackBuffer)
        g_Display.m_lpBackBuffer->CopyFrom(kClockStrip.left, kClockStrip.top, *KtScreenBuffer::m_lpScreenBuffer,
                                           kClockStrip);
    if (uint16_t* buffer = g_Display.LockBackBuffer()) {
        const DayDigits day = DigitsOf(g_nGameClock);
        for (int i = 0; i < day.count; ++i)
            ScreenDrawIcon(kDigitAnimation, day.digits[i].value, day.digits[i].x, kDigitY, buffer);
        const Sun sun = SunOf(g_nGameClock);
        ScreenDrawIcon(kSunAnimation, sun.frame, sun.x, kSunY, buffer);
        g_Display.UnlockBackBuffer();
    }
    if (g_pCurMap) g_pCurMap->DrawMiniMapBack(mode);
    g_Display.RequestTopPanelRefresh();
}
