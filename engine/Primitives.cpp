/*
 * Writes 16-bit pixels straight into buffers of 640-pixel rows: points, lines, outlines, filled
 * rectangles and the darkening of 16x16 cells. Runs take their colour as two pixels packed in 32
 * bits, so that a row is written a pair at a time. Each darkening entry point fixes its levels at
 * compile time, and the 555 or 565 kernel is picked from g_bRgb555 on every call. Nothing here
 * clips. Only FillRectLocked takes the back buffer's lock; the other routines write through the
 * pointer they are given.
 */
#include "engine/Primitives.h"

#include <cstdlib>
#include <cstring>

#include "engine/Display.h"
#include "engine/PixelOps.h"

namespace {

// Counted in pixels, not bytes, because it is added to uint16_t pointers.
constexpr int kPitch = 640;

// The copy goes through memcpy because p may be aligned to two bytes only, as it is after
// FillRow's lone pixel.
void StorePair(uint16_t* p, uint32_t pair) { std::memcpy(p, &pair, 4); }

// A lone first pixel with the low half when n is odd, then whole pairs.
void FillRow(uint16_t* p, int n, uint32_t pair) {
    if (n <= 0) return;
    // With n = 5 the lone pixel is pixel 0 and the pairs start at pixels 1 and 3, so n is even
    // when the loop below begins and the last pair ends exactly at the run's end.
    if (n & 1) {
        *p++ = uint16_t(pair);
        --n;
    }
    for (; n > 0; n -= 2, p += 2) StorePair(p, pair);
}

// Works in place on two pixels at a time, so a second call on the same cell darkens pixels that
// are already darkened.
template <class L, int kLevel>
void DarkCellIn(uint16_t* cell) {
    for (int row = 0; row < 16; ++row, cell += kPitch) {
        for (int i = 0; i < 16; i += 2) {
            uint32_t pair;
            std::memcpy(&pair, cell + i, 4);
            StorePair(cell + i, Darken<L, kLevel>(pair));
        }
    }
}

template <int kLevel>
void DarkCell(uint16_t* cell) {
    if (g_bRgb555)
        DarkCellIn<Rgb555, kLevel>(cell);
    else
        DarkCellIn<Rgb565, kLevel>(cell);
}

template <class L, int kLight, int kDark>
void DarkEdgeIn(uint16_t* cell, const uint16_t* mask) {
    for (int row = 0; row < 16; ++row, cell += kPitch) {
        // The shift brings each column's bit to bit 15 in turn: mask 0x8001 gives kDark to columns
        // 0 and 15 and kLight to the fourteen between.
        unsigned bits = mask[row];
        for (int c = 0; c < 16; ++c, bits <<= 1)
            cell[c] = (bits & 0x8000) ? Darken<L, kDark>(cell[c]) : Darken<L, kLight>(cell[c]);
    }
}

template <int kLight, int kDark>
void DarkEdge(uint16_t* cell, const uint16_t* mask) {
    if (g_bRgb555)
        DarkEdgeIn<Rgb555, kLight, kDark>(cell, mask);
    else
        DarkEdgeIn<Rgb565, kLight, kDark>(cell, mask);
}

}  // namespace

void PutPixel(uint16_t* buffer, int x, int y, uint16_t colour) { buffer[y * kPitch + x] = colour; }

void PutPixelPair(uint16_t* buffer, int x, int y, uint32_t pair) { StorePair(buffer + y * kPitch + x, pair); }

void HLine(uint16_t* buffer, int x, int y, int length, uint32_t pair) { FillRow(buffer + y * kPitch + x, length, pair); }

void VLine(uint16_t* buffer, int x, int y, int length, uint32_t colour) {
    uint16_t* p = buffer + y * kPitch + x;
    // Only the low half of the colour is used, since a column has no pairs.
    for (int i = 0; i < length; ++i, p += kPitch) *p = uint16_t(colour);
}

void OutlineRect(uint16_t* buffer, int x1, int y1, int x2, int y2, uint32_t colour) {
    const int left = x1 < x2 ? x1 : x2, top = y1 < y2 ? y1 : y2;
    // Both corners belong to the outline, hence the + 1: x1 = 10 and x2 = 4 give left 4 and width
    // 7, columns 4 to 10.
    const int width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
    HLine(buffer, left, y1, width, colour);
    HLine(buffer, left, y2, width, colour);
    VLine(buffer, x1, top, height, colour);
    VLine(buffer, x2, top, height, colour);
}

void FillRectLocked(int x, int y, int w, int h, uint32_t pair) {
    uint16_t* buffer = g_Display.LockBackBuffer();
    // Without a lock nothing is drawn and no unlock is due.
    if (!buffer) return;
    for (int row = 0; row < h; ++row) FillRow(buffer + (y + row) * kPitch + x, w, pair);
    g_Display.UnlockBackBuffer();
}

void DarkCell14(uint16_t* cell) { DarkCell<14>(cell); }
void DarkCell10(uint16_t* cell) { DarkCell<10>(cell); }
void DarkCell8(uint16_t* cell) { DarkCell<8>(cell); }
void DarkCell6(uint16_t* cell) { DarkCell<6>(cell); }
void DarkCell4(uint16_t* cell) { DarkCell<4>(cell); }
void DarkCell3(uint16_t* cell) { DarkCell<3>(cell); }
void DarkCell0(uint16_t* cell) { DarkCell<0>(cell); }

void DarkEdge16_14(uint16_t* cell, const uint16_t* mask) { DarkEdge<16, 14>(cell, mask); }
void DarkEdge16_10(uint16_t* cell, const uint16_t* mask) { DarkEdge<16, 10>(cell, mask); }
void DarkEdge14_10(uint16_t* cell, const uint16_t* mask) { DarkEdge<14, 10>(cell, mask); }
void DarkEdge14_8(uint16_t* cell, const uint16_t* mask) { DarkEdge<14, 8>(cell, mask); }
void DarkEdge10_8(uint16_t* cell, const uint16_t* mask) { DarkEdge<10, 8>(cell, mask); }
void DarkEdge10_6(uint16_t* cell, const uint16_t* mask) { DarkEdge<10, 6>(cell, mask); }
void DarkEdge8_6(uint16_t* cell, const uint16_t* mask) { DarkEdge<8, 6>(cell, mask); }
void DarkEdge8_4(uint16_t* cell, const uint16_t* mask) { DarkEdge<8, 4>(cell, mask); }
void DarkEdge6_4(uint16_t* cell, const uint16_t* mask) { DarkEdge<6, 4>(cell, mask); }
void DarkEdge6_3(uint16_t* cell, const uint16_t* mask) { DarkEdge<6, 3>(cell, mask); }
void DarkEdge4_3(uint16_t* cell, const uint16_t* mask) { DarkEdge<4, 3>(cell, mask); }
void DarkEdge4_0(uint16_t* cell, const uint16_t* mask) { DarkEdge<4, 0>(cell, mask); }
void DarkEdge3_0(uint16_t* cell, const uint16_t* mask) { DarkEdge<3, 0>(cell, mask); }
