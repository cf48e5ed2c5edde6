#pragma once
// The sprite-drawing calls of the game: each names a clip rectangle and an
// effect, picks the dispatcher of the display's pixel layout and hands it the
// rectangle. buffer is pixel (0, 0) of a target of 640-pixel rows (the locked
// back buffer). Forward, (x, y) is the frame's top-left corner (anchor minus
// hot point); mirrored, x is the anchor plus the hot point and the frame
// extends leftwards. Colour pairs are RGB565, converted in RGB555 mode.
#include <cstdint>

struct ClipRect {
    int left, top, right, bottom;  // right and bottom exclusive
};

constexpr int32_t ClipByteOffset(const ClipRect& r) { return (r.top * 640 + r.left) * 2; }

inline constexpr ClipRect g_rcMapView{16, 16, 464, 464};
inline constexpr ClipRect g_rcItemBar{49, 272, 432, 456};
inline constexpr ClipRect g_rcScreen{0, 0, 640, 480};
inline constexpr ClipRect g_rcStory{64, 128, 576, 352};
inline constexpr int32_t g_nMapViewOffset = ClipByteOffset(g_rcMapView);
inline constexpr int32_t g_nItemBarOffset = ClipByteOffset(g_rcItemBar);
inline constexpr int32_t g_nScreenOffset = ClipByteOffset(g_rcScreen);
inline constexpr int32_t g_nStoryOffset = ClipByteOffset(g_rcStory);

// An RGB565 colour pair in the display's layout.
uint32_t DisplayColourPair(uint32_t rgb565Pair);

#define OMBREL_SPRITE_ARGS int x, int y, const uint8_t *rows, uint16_t *buffer, int width, int height, int mirrored

void MapViewDrawRle(OMBREL_SPRITE_ARGS);
void MapViewDrawRleBlend25(OMBREL_SPRITE_ARGS);
void MapViewDrawRleBlend50(OMBREL_SPRITE_ARGS);
void MapViewDrawRleBlend75(OMBREL_SPRITE_ARGS);
void MapViewDrawRleAdd(OMBREL_SPRITE_ARGS);
void MapViewDrawRleAddHalf(OMBREL_SPRITE_ARGS);
void MapViewDrawRleAddQuarter(OMBREL_SPRITE_ARGS);
void MapViewDrawRleAddScaled(OMBREL_SPRITE_ARGS, int intensity);
void MapViewDrawRleShadow(OMBREL_SPRITE_ARGS);
void MapViewDrawRleSolid(OMBREL_SPRITE_ARGS, uint32_t colour);
void MapViewDrawRleGray(OMBREL_SPRITE_ARGS);
void ItemBarDrawRle(OMBREL_SPRITE_ARGS);
void ItemBarDrawRleSolid(OMBREL_SPRITE_ARGS, uint32_t colour);
void ScreenDrawRle(OMBREL_SPRITE_ARGS);
void ScreenDrawRleSolid(OMBREL_SPRITE_ARGS, uint32_t colour);
void ScreenDrawRleAddHalf(OMBREL_SPRITE_ARGS);
void ScreenDrawRleBlend50(OMBREL_SPRITE_ARGS);
void ScreenDrawRleAdd(OMBREL_SPRITE_ARGS);
void ScreenDrawRleShadow(OMBREL_SPRITE_ARGS);
void ScreenDrawRleGray(OMBREL_SPRITE_ARGS);
void ScreenDrawRleAddScaled(OMBREL_SPRITE_ARGS, int intensity);
void StoryDrawRle(OMBREL_SPRITE_ARGS);

// Halve the brightness of, or fill, the rectangle (x, y, w, h) clipped to the
// call's rectangle.
void MapViewDarkenRect(int x, int y, int w, int h, uint16_t* buffer);
void ScreenDarkenRect(int x, int y, int w, int h, uint16_t* buffer);
void MapViewFillRect(int x, int y, int w, int h, uint16_t* buffer, uint32_t colour);
