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
