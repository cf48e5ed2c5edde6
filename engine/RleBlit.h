#pragma once
// The sprite blitters: one clip dispatcher per effect and pixel layout, each
// drawing one frame's encoded rows into a buffer of 640-pixel rows, clipped to
// (left, top)-(right, bottom) exclusive, forward or mirrored. dst is the buffer
// pixel (left, top). Game code draws through the calls of engine/SpriteDraw.h.
#include <cstdint>

#define OMBREL_RLE_ARGS                                                                                   \
    int left, int top, int right, int bottom, int x, int y, const uint8_t *rows, uint16_t *dst, int width, \
        int height, int mirrored

// The colour pair of the Solid family, stored by each Solid draw.
extern uint32_t g_dwSolidColor;

void DrawRlePlain(OMBREL_RLE_ARGS);
void DrawRleSolid(OMBREL_RLE_ARGS, uint32_t colour);
void DrawRleGray_555(OMBREL_RLE_ARGS);
void DrawRleGray_565(OMBREL_RLE_ARGS);
void DrawRleBlend50_555(OMBREL_RLE_ARGS);
void DrawRleBlend50_565(OMBREL_RLE_ARGS);
void DrawRleBlend75_555(OMBREL_RLE_ARGS);
void DrawRleBlend75_565(OMBREL_RLE_ARGS);
void DrawRleBlend25_555(OMBREL_RLE_ARGS);
void DrawRleBlend25_565(OMBREL_RLE_ARGS);
void DrawRleAdd_555(OMBREL_RLE_ARGS);
void DrawRleAdd_565(OMBREL_RLE_ARGS);
void DrawRleAddHalf_555(OMBREL_RLE_ARGS);
void DrawRleAddHalf_565(OMBREL_RLE_ARGS);
void DrawRleAddQuarter_555(OMBREL_RLE_ARGS);
void DrawRleAddQuarter_565(OMBREL_RLE_ARGS);
void DrawRleAddScaled_555(OMBREL_RLE_ARGS, uint16_t k);
void DrawRleAddScaled_565(OMBREL_RLE_ARGS, uint16_t k);
void DrawRleShadow_555(OMBREL_RLE_ARGS);
void DrawRleShadow_565(OMBREL_RLE_ARGS);

using RleDispatcher = void (*)(OMBREL_RLE_ARGS);

// The address after the first n encoded rows.
const uint8_t* SkipRleRows(const uint8_t* rows, int n);
// The first n rows of a frame, plain and forward, at (x, y) of buffer, unclipped.
void DrawRleUnclipped(int x, int y, const uint8_t* rows, uint16_t* buffer, int n);
// 1 when the frame pixel (x, y) is opaque, else 0 (also outside the frame).
int HitTestRle(const uint8_t* rows, int width, int height, int x, int y);
