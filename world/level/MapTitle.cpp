// The map's title picture and its minimap picture, both frames of the icon
// set numbered by the map within its world.
#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/Primitives.h"
#include "engine/SpriteDraw.h"
#include "world/level/Map.h"

namespace {

constexpr int kTitleBackdrop = 16, kSurfaceTitles = 17, kUnderTitles = 18;
constexpr int kMiniMapPanel = 21, kSurfaceMiniMaps = 27, kUnderMiniMaps = 28;
constexpr int kMiniMapX = 488, kMiniMapY = 35, kMiniMapSide = 128;
constexpr int kSurfaceMapCount = 26;

// Frame n of an animation at (x, y), only when that frame exists.
void DrawIcon(int animation, int frame, int x, int y, uint16_t* buffer) {
    const GosAnimation& a = g_aGosIcon1[animation];
    if (!a.m_pFrames || a.m_nFrames == 0xFF || frame < 0 || frame >= a.m_nFrames) return;
    if (const uint8_t* rows = a.m_pFrames[frame].m_pRows)
        ScreenDrawRle(x, y, rows, buffer, a.m_nWidth, a.m_nHeight, 0);
}

// The animation and frame of a map's picture in its world.
void WorldFrame(int mapIndex, int surfaceAnimation, int underAnimation, int& animation, int& frame) {
    const bool surface = mapIndex < kSurfaceMapCount;
    animation = surface ? surfaceAnimation : underAnimation;
    frame = surface ? mapIndex : mapIndex - kSurfaceMapCount;
}

}  // namespace

void KtMap::DrawTitle() const {
    uint16_t* buffer = g_Display.LockBackBuffer();
    if (!buffer) return;
    DrawIcon(kTitleBackdrop, 0, 0, 0, buffer);
    int animation = 0, frame = 0;
    WorldFrame(m_nMapIndex, kSurfaceTitles, kUnderTitles, animation, frame);
    DrawIcon(animation, frame, 0, 0, buffer);
    g_Display.UnlockBackBuffer();
}

void KtMap::DrawMiniMapBack(int playMode) const {
    if (playMode != 1) {
        if (uint16_t* buffer = g_Display.LockBackBuffer()) {
            DrawIcon(kMiniMapPanel, 0, kMiniMapX, kMiniMapY, buffer);
            g_Display.UnlockBackBuffer();
        }
        return;
    }
    FillRectLocked(kMiniMapX, kMiniMapY, kMiniMapSide, kMiniMapSide, 0);
    uint16_t* buffer = g_Display.LockBackBuffer();
    if (!buffer) return;
    int animation = 0, frame = 0;
    WorldFrame(m_nMapIndex, kSurfaceMiniMaps, kUnderMiniMaps, animation, frame);
    DrawIcon(animation, frame, kMiniMapX, kMiniMapY, buffer);
    g_Display.UnlockBackBuffer();
}
