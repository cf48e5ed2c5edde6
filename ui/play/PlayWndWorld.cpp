// The play window's world map (mode 3): scrolling the 448x448 window over the
// 800x600 picture of the current world, and the markers of its maps.
#include <algorithm>

#include "engine/Display.h"
#include "engine/Shell.h"
#include "platform/Platform.h"
#include "ui/play/PlayWnd.h"
#include "world/level/Map.h"
#include "world/map/GameState.h"

namespace {

constexpr int kMaxSpeed = 20, kSpeedStep = 2;
constexpr int kWorldMaxX = 352, kWorldMaxY = 152;  // 800 - 448, 600 - 448
constexpr int kHotBarOff = 30;

// One axis of the scroll speed: a key toward either side accelerates; with no
// key at all the mouse at the screen's edge does, else the speed decays.
void Accelerate(int32_t& speed, bool less, bool more) {
    if (less && speed > -kMaxSpeed) speed -= kSpeedStep;
    if (more && speed < kMaxSpeed) speed += kSpeedStep;
}

void Steer(int32_t& speed, bool less, bool more) {
    if (less)
        speed = std::max(speed - kSpeedStep, -kMaxSpeed);
    else if (more)
        speed = std::min(speed + kSpeedStep, kMaxSpeed);
    else if (speed > 0)
        speed -= kSpeedStep;
    else if (speed < 0)
        speed += kSpeedStep;
}

}  // namespace

void KtPlayWnd::UpdateWorldMap() {
    const bool left = platform::IsKeyDown(platform::vk::kLeft), right = platform::IsKeyDown(platform::vk::kRight);
    const bool up = platform::IsKeyDown(platform::vk::kUp), down = platform::IsKeyDown(platform::vk::kDown);
    if (left || right || up || down) {
        Accelerate(m_nWorldVX, left, right);
        Accelerate(m_nWorldVY, up, down);
    } else {
        int dx = 0, dy = 0;
        EdgeZone(dx, dy);
        Steer(m_nWorldVX, dx < 0, dx > 0);
        Steer(m_nWorldVY, dy < 0, dy > 0);
    }
    // The speed outlives the border: turning back has to bring it through 0.
    m_nWorldX = std::clamp(m_nWorldX + m_nWorldVX, 0, kWorldMaxX);
    m_nWorldY = std::clamp(m_nWorldY + m_nWorldVY, 0, kWorldMaxY);
}

void KtPlayWnd::DrawWorldMap() {
    DrawHotBarFrame(kHotBarOff);
    if (m_bDirty) {
        // Read once per entry: a missing picture is not retried every frame.
        LoadBackground(kModeWorld);
        m_bDirty = 0;
    }
    if (g_lpViewBuffer && g_Display.m_lpBackBuffer)
        g_Display.m_lpBackBuffer->CopyFrom(16, 16, *g_lpViewBuffer,
                                           {m_nWorldX, m_nWorldY, m_nWorldX + 448, m_nWorldY + 448});
    if (!g_Display.LockBackBuffer()) return;
    const bool surface = g_bSurfaceWorld != 0;
    const int current = GetCurrentMapIndex();
    for (int n = FirstMapOfWorld(surface); n <= LastMapOfWorld(surface); ++n)
        if (g_apMaps[n] && !g_aMapInfo[n].bHidden)
            g_apMaps[n]->DrawWorldMarker(m_nWorldX, m_nWorldY, m_nMouseX, m_nMouseY, n == current);
    g_Display.UnlockBackBuffer();
}
