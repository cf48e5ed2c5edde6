#pragma once
// The game's own mouse cursor, drawn into the back buffer over a saved
// background that is put back before the next frame is drawn.
#include <cstdint>

#include "platform/Geometry.h"
#include "platform/Surface.h"

class KtCursor {
public:
    static constexpr int kCursorAnimation = 26;  // of g_aGosIcon1

    virtual ~KtCursor() = default;

    void SaveBackground();
    int Restore();
    void NextFrameRestore();
    void Draw();

    // The part of r right of x 464, or (0,0)-(1,1) when r lies wholly left of it.
    static platform::Rect RightPart(const platform::Rect& r);

    platform::Rect m_rcOld;
    platform::Rect m_rcNew;
    platform::Rect m_rcRestoredRight;
    platform::Rect m_rcSavedRight;
    int32_t m_bSaved = 0;
    int32_t m_bGlow = 0;
    platform::Surface* m_lpSave = nullptr;
    int32_t m_nWidth = 0, m_nHeight = 0;
    int32_t m_nFrame = 0;
};

extern KtCursor g_Cursor;
