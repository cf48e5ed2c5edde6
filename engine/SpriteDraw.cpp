/*
 * Binds each sprite call to a clip rectangle and an effect, and passes it to an RLE dispatcher.
 * The wrappers at the end go through Draw, DrawSolid or DrawScaled, which choose by g_bRgb555 or
 * convert the colour, and move the buffer pointer to the clip's corner. Rectangles take another
 * path: ForClippedRect clips them and applies an operation to the pixels directly. g_bRgb555 is
 * read on each call, so it must match the target's layout before anything is drawn.
 */
#include "engine/SpriteDraw.h"

#include <algorithm>
#include <cstring>

#include "engine/Display.h"
#include "engine/PixelOps.h"
#include "engine/RleBlit.h"

namespace {

// The offset is in bytes but the pointer steps in 16-bit pixels, hence the halving. For the map
// view it is (16 * 640 + 16) * 2 = 20512 bytes, or 10256 pixels.
uint16_t* ClipOrigin(uint16_t* buffer, int32_t byteOffset) { return buffer + byteOffset / 2; }

void Draw(RleDispatcher rgb555, RleDispatcher rgb565, const ClipRect& r, int32_t offset, OMBREL_SPRITE_ARGS) {
    (g_bRgb555 ? rgb555 : rgb565)(r.left, r.top, r.right, r.bottom, x, y, rows, ClipOrigin(buffer, offset), width,
                                  height, mirrored);
}

void DrawSolid(const ClipRect& r, int32_t offset, OMBREL_SPRITE_ARGS, uint32_t colour) {
    // One dispatcher serves both layouts here, because the colour is converted before it is passed
    // on.
    DrawRleSolid(r.left, r.top, r.right, r.bottom, x, y, rows, ClipOrigin(buffer, offset), width, height,
                 mirrored, DisplayColourPair(colour));
}

// Kept apart from Draw because these dispatchers take one more argument, the intensity, which is
// cut to 16 bits.
void DrawScaled(const ClipRect& r, int32_t offset, OMBREL_SPRITE_ARGS, int intensity) {
    (g_bRgb555 ? DrawRleAddScaled_555 : DrawRleAddScaled_565)(r.left, r.top, r.right, r.bottom, x, y, rows,
                                                              ClipOrigin(buffer, offset), width, height,
                                                              mirrored, uint16_t(intensity));
}

// Applies op to each row of the rectangle clipped to clip: a lone first pixel
// when the width is odd, then pairs.
template <class Op>
void ForClippedRect(const ClipRect& clip, int x, int y, int w, int h, uint16_t* buffer, Op op) {
    // Intersects the rectangle with the clip, right and bottom exclusive. In the map view, x = 10
    // and w = 9 give x0 = 16 and x1 = 19, so three pixels a row: one alone, then one pair.
    const int x0 = std::max(x, clip.left), x1 = std::min(x + w, clip.right);
    const int y0 = std::max(y, clip.top), y1 = std::min(y + h, clip.bottom);
    // Outside the clip, or a width or height of 0 or less (a life bar of negative life).
    if (x1 <= x0 || y1 <= y0) return;
    for (int row = y0; row < y1; ++row) {
        uint16_t* p = buffer + row * 640 + x0;
        int n = x1 - x0;
        if (n & 1) {
            *p = uint16_t(op(uint32_t(*p)));
            // The lone pixel was widened with an empty upper half and only the low half of the
            // result was stored, so op must treat its two halves independently.
            ++p;
            --n;
        }
        for (; n > 0; n -= 2, p += 2) {
            uint32_t pair;
            // The pair is copied through memcpy because p is only sure to be aligned for 16 bits,
            // not for 32.
            std::memcpy(&pair, p, 4);
            pair = op(pair);
            std::memcpy(p, &pair, 4);
        }
    }
}

void DarkenRect(const ClipRect& clip, int x, int y, int w, int h, uint16_t* buffer) {
    // The mask depends on the layout because the channel boundaries differ. It is applied before
    // the shift, so the bits it clears cannot slide into the channel or pixel below.
    const uint32_t half = g_bRgb555 ? Both<uint32_t>(Rgb555::kHalf) : Both<uint32_t>(Rgb565::kHalf);
    ForClippedRect(clip, x, y, w, h, buffer, [half](uint32_t p) { return (p & half) >> 1; });
}

}  // namespace

uint32_t DisplayColourPair(uint32_t c) {
    if (!g_bRgb555) return c;
    // Blue stays in the low five bits; red and green move down one, and green loses its lowest
    // bit. White 0xFFFF becomes 0x7FFF and pure green 0x07E0 becomes 0x03E0. The second mask also
    // drops the bit that the upper pixel shifts into the lower one.
    return (c & 0x001F001F) | ((c >> 1) & 0x7FE07FE0);
}

// Forwards the parameters by the names that OMBREL_SPRITE_ARGS declares, so the two lists must
// keep the same names and order.
#define OMBREL_SPRITE_PASS x, y, rows, buffer, width, height, mirrored

// Plain drawing uses the same dispatcher for both layouts, so it fills both places; the blending
// effects need one for each.
void MapViewDrawRle(OMBREL_SPRITE_ARGS) { Draw(DrawRlePlain, DrawRlePlain, g_rcMapView, g_nMapViewOffset, OMBREL_SPRITE_PASS); }
void MapViewDrawRleBlend25(OMBREL_SPRITE_ARGS) { Draw(DrawRleBlend25_555, DrawRleBlend25_565, g_rcMapView, g_nMapViewOffset, OMBREL_SPRITE_PASS); }
void MapViewDrawRleBlend50(OMBREL_SPRITE_ARGS) { Draw(DrawRleBlend50_555, DrawRleBlend50_565, g_rcMapView, g_nMapViewOffset, OMBREL_SPRITE_PASS); }
void MapViewDrawRleBlend75(OMBREL_SPRITE_ARGS) { Draw(DrawRleBlend75_555, DrawRleBlend75_565, g_rcMapView, g_nMapViewOffset, OMBREL_SPRITE_PASS); }
void MapViewDrawRleAdd(OMBREL_SPRITE_ARGS) { Draw(DrawRleAdd_555, DrawRleAdd_565, g_rcMapView, g_nMapViewOffset, OMBREL_SPRITE_PASS); }
void MapViewDrawRleAddHalf(OMBREL_SPRITE_ARGS) { Draw(DrawRleAddHalf_555, DrawRleAddHalf_565, g_rcMapView, g_nMapViewOffset, OMBREL_SPRITE_PASS); }
void MapViewDrawRleAddQuarter(OMBREL_SPRITE_ARGS) { Draw(DrawRleAddQuarter_555, DrawRleAddQuarter_565, g_rcMapView, g_nMapViewOffset, OMBREL_SPRITE_PASS); }
void MapViewDrawRleAddScaled(OMBREL_SPRITE_ARGS, int intensity) { DrawScaled(g_rcMapView, g_nMapViewOffset, OMBREL_SPRITE_PASS, intensity); }
void MapViewDrawRleShadow(OMBREL_SPRITE_ARGS) { Draw(DrawRleShadow_555, DrawRleShadow_565, g_rcMapView, g_nMapViewOffset, OMBREL_SPRITE_PASS); }
void MapViewDrawRleSolid(OMBREL_SPRITE_ARGS, uint32_t colour) { DrawSolid(g_rcMapView, g_nMapViewOffset, OMBREL_SPRITE_PASS, colour); }
void MapViewDrawRleGray(OMBREL_SPRITE_ARGS) { Draw(DrawRleGray_555, DrawRleGray_565, g_rcMapView, g_nMapViewOffset, OMBREL_SPRITE_PASS); }
void ItemBarDrawRle(OMBREL_SPRITE_ARGS) { Draw(DrawRlePlain, DrawRlePlain, g_rcItemBar, g_nItemBarOffset, OMBREL_SPRITE_PASS); }
void ItemBarDrawRleSolid(OMBREL_SPRITE_ARGS, uint32_t colour) { DrawSolid(g_rcItemBar, g_nItemBarOffset, OMBREL_SPRITE_PASS, colour); }
void ScreenDrawRle(OMBREL_SPRITE_ARGS) { Draw(DrawRlePlain, DrawRlePlain, g_rcScreen, g_nScreenOffset, OMBREL_SPRITE_PASS); }
void ScreenDrawRleSolid(OMBREL_SPRITE_ARGS, uint32_t colour) { DrawSolid(g_rcScreen, g_nScreenOffset, OMBREL_SPRITE_PASS, colour); }
void ScreenDrawRleAddHalf(OMBREL_SPRITE_ARGS) { Draw(DrawRleAddHalf_555, DrawRleAddHalf_565, g_rcScreen, g_nScreenOffset, OMBREL_SPRITE_PASS); }
void ScreenDrawRleBlend50(OMBREL_SPRITE_ARGS) { Draw(DrawRleBlend50_555, DrawRleBlend50_565, g_rcScreen, g_nScreenOffset, OMBREL_SPRITE_PASS); }
void ScreenDrawRleAdd(OMBREL_SPRITE_ARGS) { Draw(DrawRleAdd_555, DrawRleAdd_565, g_rcScreen, g_nScreenOffset, OMBREL_SPRITE_PASS); }
void ScreenDrawRleShadow(OMBREL_SPRITE_ARGS) { Draw(DrawRleShadow_555, DrawRleShadow_565, g_rcScreen, g_nScreenOffset, OMBREL_SPRITE_PASS); }
void ScreenDrawRleGray(OMBREL_SPRITE_ARGS) { Draw(DrawRleGray_555, DrawRleGray_565, g_rcScreen, g_nScreenOffset, OMBREL_SPRITE_PASS); }
void ScreenDrawRleAddScaled(OMBREL_SPRITE_ARGS, int intensity) { DrawScaled(g_rcScreen, g_nScreenOffset, OMBREL_SPRITE_PASS, intensity); }
void StoryDrawRle(OMBREL_SPRITE_ARGS) { Draw(DrawRlePlain, DrawRlePlain, g_rcStory, g_nStoryOffset, OMBREL_SPRITE_PASS); }

void MapViewDarkenRect(int x, int y, int w, int h, uint16_t* buffer) { DarkenRect(g_rcMapView, x, y, w, h, buffer); }
void ScreenDarkenRect(int x, int y, int w, int h, uint16_t* buffer) { DarkenRect(g_rcScreen, x, y, w, h, buffer); }

void MapViewFillRect(int x, int y, int w, int h, uint16_t* buffer, uint32_t colour) {
    const uint32_t pair = DisplayColourPair(colour);
    // The old pixel is ignored. A lone first pixel takes the low half of the pair, so both halves
    // must hold the same colour for an even fill.
    ForClippedRect(g_rcMapView, x, y, w, h, buffer, [pair](uint32_t) { return pair; });
}
