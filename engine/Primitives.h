#pragma once
// Small unclipped drawing routines on a buffer of 640-pixel rows (buffer =
// pixel (0, 0)), colours already in the display's layout, and the darkness
// kernels that shade one 16x16 cell of the map view. Callers keep every pixel
// inside the buffer.
#include <cstdint>

void PutPixel(uint16_t* buffer, int x, int y, uint16_t colour);
void PutPixelPair(uint16_t* buffer, int x, int y, uint32_t pair);
// length pixels rightwards: a lone first pixel (low half) when odd, then pairs.
void HLine(uint16_t* buffer, int x, int y, int length, uint32_t pair);
void VLine(uint16_t* buffer, int x, int y, int length, uint32_t colour);
// The outline between two corners, both included, in either order.
void OutlineRect(uint16_t* buffer, int x1, int y1, int x2, int y2, uint32_t colour);
// Fills a rectangle of the back buffer under its own lock.
void FillRectLocked(int x, int y, int w, int h, uint32_t pair);

// Whole cells to one brightness level (in sixteenths of the pixel kept).
void DarkCell14(uint16_t* cell);
void DarkCell10(uint16_t* cell);
void DarkCell8(uint16_t* cell);
void DarkCell6(uint16_t* cell);
void DarkCell4(uint16_t* cell);
void DarkCell3(uint16_t* cell);
void DarkCell0(uint16_t* cell);

// Dithered edges: row r uses mask word r, bit 15 - c for column c; a clear bit
// gives the first (lighter) level, a set bit the second.
void DarkEdge16_14(uint16_t* cell, const uint16_t* mask);
void DarkEdge16_10(uint16_t* cell, const uint16_t* mask);
void DarkEdge14_10(uint16_t* cell, const uint16_t* mask);
void DarkEdge14_8(uint16_t* cell, const uint16_t* mask);
void DarkEdge10_8(uint16_t* cell, const uint16_t* mask);
void DarkEdge10_6(uint16_t* cell, const uint16_t* mask);
void DarkEdge8_6(uint16_t* cell, const uint16_t* mask);
void DarkEdge8_4(uint16_t* cell, const uint16_t* mask);
void DarkEdge6_4(uint16_t* cell, const uint16_t* mask);
void DarkEdge6_3(uint16_t* cell, const uint16_t* mask);
void DarkEdge4_3(uint16_t* cell, const uint16_t* mask);
void DarkEdge4_0(uint16_t* cell, const uint16_t* mask);
void DarkEdge3_0(uint16_t* cell, const uint16_t* mask);
