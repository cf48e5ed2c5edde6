#pragma once
// Drawing helpers of the map objects that show a picture of their own: where
// a frame of an animation lands in the map view and the blits into the
// locked back buffer.
#include <cstdint>

#include "engine/Gos.h"
#include "engine/SpriteDraw.h"

class KtMapBase;

// The screen point of a map pixel: (x - vx + 16, y - vy + 16) with (vx, vy)
// the map's view origin in pixels.
int ScreenX(const KtMapBase& map, int x);
int ScreenY(const KtMapBase& map, int y);

// The frames of an animation; 0 for one without frames (missing or the end
// of a short list).
int FrameCount(const GosAnimation& animation);

// Entry index of a sprite table; an empty animation (nothing drawn, no
// frames) for an index outside it.
template <int N>
const GosAnimation& AnimationOf(const GosAnimation (&table)[N], int index) {
    static const GosAnimation kNone{};
    return index >= 0 && index < N ? table[index] : kNone;
}

// A frame placed on the screen; rows is null when there is nothing to draw.
struct SpritePlace {
    int x = 0, y = 0, width = 0, height = 0, mirrored = 0;
    const uint8_t* rows = nullptr;
};
// The frame with its hot point on (sx, sy); mirrored, the hot point mirrors.
SpritePlace PlaceAtHot(const GosAnimation& animation, int frame, int sx, int sy, int mirrored = 0);
// The frame centred on (cx, cy).
SpritePlace PlaceCentred(const GosAnimation& animation, int frame, int cx, int cy, int mirrored = 0);
// The frame with its top-left corner on (x, y).
SpritePlace PlaceTopLeft(const GosAnimation& animation, int frame, int x, int y);

using RleBlit = void (*)(OMBREL_SPRITE_ARGS);
// The map-view blit of a blend mode: 1 50 %, 2 75 %, 3 half additive, any
// other (0 included) additive. Decorations draw their mode 0 plain.
RleBlit BlitOfBlendMode(int mode);

// Each draws into the locked back buffer; nothing without a frame or a buffer.
void Blit(const SpritePlace& place, RleBlit blit, int dx = 0, int dy = 0);
void BlitScaled(const SpritePlace& place, int intensity);
// Four one-colour silhouettes one pixel left, right, up and down.
void BlitOutline(const SpritePlace& place, uint16_t rgb565);

// The outline colour of objects under the mouse.
constexpr uint16_t kObjectOutline = 0xC70F;
