/*
 * Loads the play screen's frame picture into the screen buffer and copies it from there to the
 * back buffer. LoadPicture has to succeed before Draw has a picture to copy. In map mode the copy
 * covers the whole screen and waits for the dirty flag; in the other modes only the four strips
 * around the view are copied.
 */
#include "ui/play/PanelWnd.h"

#include "engine/Dib.h"
#include "engine/Display.h"
#include "platform/DeviceContext.h"
#include "ui/play/PlayWnd.h"

KtPanelWnd::KtPanelWnd(int left, int top, int right, int bottom) {
    m_nLeft = left;
    m_nTop = top;
    m_nRight = right;
    m_nBottom = bottom;
    m_nLayer = kLayer;
}

int KtPanelWnd::LoadPicture(std::string_view path) {
    if (!KtScreenBuffer::m_lpScreenBuffer) return 0;
    // Needed only while painting; afterwards the screen buffer holds the pixels.
    KtDib picture;
    if (!picture.LoadPcx(path)) return 0;
    platform::DeviceContext dc(*KtScreenBuffer::m_lpScreenBuffer);
    return picture.Draw(&dc, 0, 0);
}

void KtPanelWnd::Draw() {
    Surface* frame = KtScreenBuffer::m_lpScreenBuffer;
    Surface* back = g_Display.m_lpBackBuffer;
    const int mode = KtPlayWnd::CurrentMode();
    if (mode != KtPlayWnd::kModeMap) {
        // The other modes draw past the view's edges: the frame around it is
        // painted again every frame.
        if (!frame || !back) return;
        static constexpr Rect kAround[4] = {{464, 0, 640, 480}, {0, 0, 464, 16}, {0, 16, 16, 464}, {0, 464, 464, 480}};
        for (const Rect& r : kAround) back->CopyFrom(r.left, r.top, *frame, r);
        return;
    }
    if (!m_bDirty) return;
    if (frame && back) back->CopyFrom(0, 0, *frame, frame->Bounds());
    m_bDirty = 0;
}
