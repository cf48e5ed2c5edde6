/*
 * Works out where an animation frame lands on the screen and draws it there. The placing functions
 * turn an anchor point into a SpritePlace, which the blits pass on with the back buffer. A missing
 * frame leaves rows null and the blits then draw nothing, so callers can chain the two steps
 * unchecked.
 */
#include "world/map/MapObjectDraw.h"

#include "engine/Display.h"
#include "world/map/MapBase.h"

// The view origin counts tiles of 32 pixels: with m_nViewLeft = 10, map x 400 lands at 400 - 320 +
// 16 = 96.
int ScreenX(const KtMapBase& map, int x) { return x - map.m_nViewLeft * 32 + 16; }
int ScreenY(const KtMapBase& map, int y) { return y - map.m_nViewTop * 32 + 16; }

int FrameCount(const GosAnimation& animation) {
    // A count of 0xFF marks an animation without frames and must not be taken as 255.
    if (!animation.m_pFrames || animation.m_nFrames == 0xFF) return 0;
    return animation.m_nFrames;
}

namespace {
SpritePlace Place(const GosAnimation& animation, int frame, int x, int y, int mirrored) {
    SpritePlace place;
    // Negative frames are caught before the cast, which would turn -1 into a huge index.
    const GosFrame* f = frame >= 0 ? GosFrameAt(animation, uint32_t(frame)) : nullptr;
    if (!f) return place;
    place = {x, y, animation.m_nWidth, animation.m_nHeight, mirrored, f->m_pRows};
    return place;
}
}  // namespace

// Mirrored, x names the column of the frame's first pixel, and the frame extends leftwards.
SpritePlace PlaceAtHot(const GosAnimation& animation, int frame, int sx, int sy, int mirrored) {
    // With a hot x of 12 and sx = 100, the frame starts at 88, or at 112 when mirrored.
    const int x = mirrored ? sx + animation.m_nHotX : sx - animation.m_nHotX;
    return Place(animation, frame, x, sy - animation.m_nHotY, mirrored);
}

SpritePlace PlaceCentred(const GosAnimation& animation, int frame, int cx, int cy, int mirrored) {
    const int half = animation.m_nWidth / 2;
    // Both ways cover the same columns: width 40 at cx = 100 runs from 80 to 119, and mirrored
    // from 119 back to 80.
    return Place(animation, frame, mirrored ? cx - half + animation.m_nWidth - 1 : cx - half,
                 cy - animation.m_nHeight / 2, mirrored);
}

SpritePlace PlaceTopLeft(const GosAnimation& animation, int frame, int x, int y) {
    return Place(animation, frame, x, y, 0);
}

RleBlit BlitOfBlendMode(int mode) {
    switch (mode) {
    case 1: return MapViewDrawRleBlend50;
    case 2: return MapViewDrawRleBlend75;
    case 3: return MapViewDrawRleAddHalf;
    default: return MapViewDrawRleAdd;
    }
}

void Blit(const SpritePlace& p, RleBlit blit, int dx, int dy) {
    uint16_t* buffer = g_Display.m_pPixels;
    if (!buffer || !p.rows) return;
    blit(p.x + dx, p.y + dy, p.rows, buffer, p.width, p.height, p.mirrored);
}

void BlitScaled(const SpritePlace& p, int intensity) {
    uint16_t* buffer = g_Display.m_pPixels;
    if (!buffer || !p.rows) return;
    MapViewDrawRleAddScaled(p.x, p.y, p.rows, buffer, p.width, p.height, p.mirrored, intensity);
}

void BlitOutline(const SpritePlace& p, uint16_t rgb565) {
    uint16_t* buffer = g_Display.m_pPixels;
    if (!buffer || !p.rows) return;
    // The colour fills both halves of the word: 0xC70F becomes 0xC70FC70F.
    const uint32_t pair = uint32_t(rgb565) << 16 | rgb565;
    static constexpr int kOffsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& d : kOffsets)
        MapViewDrawRleSolid(p.x + d[0], p.y + d[1], p.rows, buffer, p.width, p.height, p.mirrored, pair);
}
