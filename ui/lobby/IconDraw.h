#pragma once
// Frame n of an animation of the icon set at (x, y) on the screen clip, only
// when that frame exists (the data set may hold fewer frames).
#include <cstdint>

#include "engine/Gos.h"
#include "engine/SpriteDraw.h"

inline void ScreenDrawIcon(int animation, int frame, int x, int y, uint16_t* buffer) {
    const GosAnimation& a = g_aGosIcon1[animation];
    if (!a.m_pFrames || a.m_nFrames == 0xFF || frame < 0 || frame >= a.m_nFrames) return;
    if (const uint8_t* rows = a.m_pFrames[frame].m_pRows) ScreenDrawRle(x, y, rows, buffer, a.m_nWidth, a.m_nHeight, 0);
}

// The blue window frame of the front screens: corners 12 to 15, top and
// bottom edges 16 and 18, sides 20 and 22 of the window pieces, around
// (left, top)-(right, bottom) in steps of 32.
inline void ScreenDrawWindowFrame(int left, int top, int right, int bottom, uint16_t* buffer) {
    ScreenDrawIcon(7, 12, left, top, buffer);
    ScreenDrawIcon(7, 13, right, top, buffer);
    ScreenDrawIcon(7, 14, left, bottom, buffer);
    ScreenDrawIcon(7, 15, right, bottom, buffer);
    for (int x = left + 32; x < right; x += 32) {
        ScreenDrawIcon(7, 16, x, top, buffer);
        ScreenDrawIcon(7, 18, x, bottom, buffer);
    }
    for (int y = top + 32; y < bottom; y += 32) {
        ScreenDrawIcon(7, 20, left, y, buffer);
        ScreenDrawIcon(7, 22, right, y, buffer);
    }
}

// The list panel of the load page and the hero selection: a quarter-bright
// box that fills its frame at (92,32)-(540,448) and stops at its border.
inline void ScreenDrawListPanel(uint16_t* buffer) {
    ScreenDarkenRect(107, 42, 418, 396, buffer);
    ScreenDarkenRect(107, 42, 418, 396, buffer);
    ScreenDrawWindowFrame(92, 32, 508, 416, buffer);
}
