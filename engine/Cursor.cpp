/*
 * Draws the mouse cursor over a saved patch of the back buffer. NextFrameRestore must come before
 * the next frame's drawing, or the old patch would cover it.
 */
#include "engine/Cursor.h"

#include <algorithm>

#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/Shell.h"
#include "engine/SpriteDraw.h"


platform::Rect KtCursor::RightPart(const platform::Rect& r) {
    if (r.right <= 464) return {0, 0, 1, 1};
    platform::Rect part = r;
    // A rectangle from 450 to 482 is cut to 464 to 482.
    part.left = std::max(part.left, 464);
    return part;
}

void KtCursor::SaveBackground() {
    // Clipped to the 640x480 screen: at mouse x 630 the patch is 10 pixels wide.
    m_rcNew = {g_nMouseX, g_nMouseY, std::min(g_nMouseX + 32, 640), std::min(g_nMouseY + 32, 480)};
    m_rcSavedRight = RightPart(m_rcNew);
    if (m_lpSave && g_Display.m_lpBackBuffer) m_lpSave->CopyFrom(0, 0, *g_Display.m_lpBackBuffer, m_rcNew);
    m_bSaved = 1;
}

int KtCursor::Restore() {
    if (!m_bSaved) return 0;
    // Cleared at once, so a saved patch is put back no more than once.
    m_bSaved = 0;
    m_rcOld = m_rcNew;
    m_rcRestoredRight = RightPart(m_rcOld);
    if (!m_lpSave || !g_Display.m_lpBackBuffer) return 0;
    g_Display.m_lpBackBuffer->CopyFrom(m_rcOld.left, m_rcOld.top, *m_lpSave,
                                       {0, 0, m_rcOld.Width(), m_rcOld.Height()});
    return 1;
}

void KtCursor::NextFrameRestore() {
    ++m_nFrame;
    Restore();
}

void KtCursor::Draw() {
    if (g_bInputCaptured) return;
    SaveBackground();
    uint16_t* buffer = g_Display.LockBackBuffer();
    if (!buffer) return;
    // The cursor's tip is the frame's top-left corner: no hot point.
    const GosAnimation& animation = g_aGosIcon1[kCursorAnimation];
    if (const GosFrame* frame = GosFrameAt(animation, uint32_t(m_nFrame))) {
        const auto draw = m_bGlow ? ScreenDrawRleAddHalf : ScreenDrawRle;
        draw(g_nMouseX, g_nMouseY, frame->m_pRows, buffer, animation.m_nWidth, animation.m_nHeight, 0);
    }
    // The glow lasts for one drawing and must be asked for again each frame.
    m_bGlow = 0;
    g_Display.UnlockBackBuffer();
}
