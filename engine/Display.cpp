/*
 * Keeps a back buffer and copies it to the platform's screen surface, whole or in parts. Create
 * must come before SetDisplayMode, which sets up both surfaces; until then the presents, the lock
 * and the fill do nothing and return 0 or null. KtDisplay adds a present that, in exclusive mode,
 * copies the side areas only when a refresh flag asks for it, and clears each flag it serves.
 */
#include "engine/Display.h"

#include "engine/Cursor.h"
#include "platform/DeviceContext.h"
#include "platform/Platform.h"

int32_t g_bRgb555 = 0;
Surface* g_lpViewBuffer = nullptr;
Surface* KtScreenBuffer::m_lpScreenBuffer = nullptr;

int CurrentPlayMode() {
    const KtPlayModeSource* source = g_PlayModeSource.Get();
    return source ? source->PlayMode() : kPlayModeMap;
}

KtDirectDraw::~KtDirectDraw() {
    ReleaseSurfaces();
    ReleaseAll();
}

int KtDirectDraw::Create() {
    ReleaseAll();
    m_bCreated = true;
    return 1;
}

void KtDirectDraw::ReleaseAll() { m_bCreated = false; }

// Offscreen surfaces are not touched, so pointers from CreateOffscreen stay valid across a mode
// change, until this object is destroyed.
void KtDirectDraw::ReleaseSurfaces() {
    m_lpPrimary = nullptr;
    m_lpBackBuffer = nullptr;
    m_backBufferStore.reset();
    m_pPixels = nullptr;
}

int KtDirectDraw::SetDisplayMode(int width, int height, uint32_t flags, int bits) {
    if (!m_bCreated) return 0;
    // The old surfaces go first, so a depth mismatch below leaves none and Present returns 0 until
    // a later call succeeds.
    ReleaseSurfaces();
    m_nWidth = width;
    m_nHeight = height;
    m_nBitsPerPixel = bits;
    m_dwCooperativeFlags = flags;
    if (IsWindowed()) {
        if (platform::DesktopBitsPerPixel() != bits) {
            platform::MessageBox("", "Mismatch the depth of color");
            return 0;
        }
        // The client area is the whole picture the platform shows.
        m_rcClient = {0, 0, width, height};
    }
    // The screen belongs to the platform and is only pointed to; the back buffer is owned through
    // m_backBufferStore.
    m_lpPrimary = &platform::ScreenSurface();
    m_backBufferStore = std::make_unique<Surface>(width, height, platform::DisplayLayout());
    m_lpBackBuffer = m_backBufferStore.get();
    return 1;
}

int KtDirectDraw::Present() {
    if (!m_lpPrimary || !m_lpBackBuffer) return 0;
    m_lpPrimary->CopyFrom(0, 0, *m_lpBackBuffer, m_lpBackBuffer->Bounds());
    platform::ShowScreen();
    return 1;
}

void KtDirectDraw::CopyToScreen(const Rect& rect) { m_lpPrimary->CopyFrom(rect.left, rect.top, *m_lpBackBuffer, rect); }

Surface* KtDirectDraw::CreateOffscreen(int width, int height, bool systemMemory) {
    if (!m_bCreated || width <= 0 || height <= 0) return nullptr;
    m_offscreens.push_back(std::make_unique<Surface>(width, height, platform::DisplayLayout()));
    ++m_nSurfaceCount;
    return m_offscreens.back().get();
}

uint16_t* KtDirectDraw::LockBackBuffer() {
    if (!m_lpBackBuffer) return nullptr;
    // The pitch is in bytes, two per pixel: a width of 640 gives 1280.
    m_nPitch = m_lpBackBuffer->Width() * 2;
    m_pPixels = m_lpBackBuffer->Pixels();
    return m_pPixels;
}

void KtDirectDraw::UnlockBackBuffer() {}

int KtDirectDraw::FillBackBuffer(uint16_t raw) {
    if (!m_lpBackBuffer) return 0;
    m_lpBackBuffer->Fill(raw);
    return 1;
}

// Finds the raw value the screen stores for a colour: writes it at (0,0), reads the memory back
// and restores the pixel. At 16 bits the mask is 0xFFFF, which keeps p[0] alone.
int32_t KtDirectDraw::ProbePixel(uint32_t colour) {
    if (!m_bCreated || !m_lpPrimary) return -1;
    platform::DeviceContext dc(*m_lpPrimary);
    const uint32_t remembered = dc.GetPixel(0, 0);
    dc.SetPixel(0, 0, colour);
    const uint16_t* p = m_lpPrimary->Pixels();
    const uint32_t word = uint32_t(p[0]) | (uint32_t(p[1]) << 16);
    const int32_t value = int32_t(word & ((1u << m_nBitsPerPixel) - 1));
    dc.SetPixel(0, 0, remembered);
    return value;
}

int KtDisplay::Present() {
    if (!m_lpPrimary || !m_lpBackBuffer) return 0;
    if (IsWindowed()) {
        if (!m_SkipEditArea) return KtDirectDraw::Present();
        // These four rectangles cover all of 640x480 except columns 48 to 431 of rows 422 to 441,
        // the edit area, whose screen pixels are left as they are.
        for (const Rect& r : {Rect{0, 0, 640, 422}, Rect{0, 422, 48, 442}, Rect{432, 422, 640, 442},
                              Rect{0, 442, 640, 480}})
            CopyToScreen(r);
        platform::ShowScreen();
        return 1;
    }
    // A full refresh leaves the two panel flags set, so a requested panel is copied again by the
    // next present by regions.
    if (m_bFullRefresh) {
        m_bFullRefresh = 0;
        return KtDirectDraw::Present();
    }
    const int mode = CurrentPlayMode();
    if (mode == 2 || mode == 3) return KtDirectDraw::Present();
    if (m_bTopPanelRefresh) {
        CopyToScreen({488, 12, 616, 163});
        m_bTopPanelRefresh = 0;
    }
    if (m_SkipEditArea) {
        // The same gap as in a window, but only up to column 464: what lies to the right is copied
        // on request or through the cursor's rectangles.
        for (const Rect& r : {Rect{0, 0, 464, 422}, Rect{0, 422, 48, 442}, Rect{432, 422, 464, 442},
                              Rect{0, 442, 464, 480}})
            CopyToScreen(r);
        CopyToScreen(g_Cursor.m_rcRestoredRight);
    } else {
        CopyToScreen({0, 0, 464, 480});
        CopyToScreen(g_Cursor.m_rcRestoredRight);
        CopyToScreen(g_Cursor.m_rcSavedRight);
    }
    if (m_bSidePanelRefresh) {
        CopyToScreen({486, 186, 618, 454});
        m_bSidePanelRefresh = 0;
    }
    platform::ShowScreen();
    return 1;
}

void KtDisplay::DimBackBuffer() {
    uint16_t* p = LockBackBuffer();
    if (!p) return;
    // After the shift the mask keeps the halved red and green without their lowest bit, and drops
    // bits that crossed into a neighbouring channel or pixel. Blue is kept in full, so the picture
    // turns bluish: white 0xFFFF becomes 0x73DF, or 0x7FFF becomes 0x39DF in 555.
    const uint32_t mask = m_bRgb555 ? 0x39C039C0u : 0x73C073C0u;
    const size_t count = size_t(m_lpBackBuffer->Width()) * m_lpBackBuffer->Height();
    for (size_t i = 0; i + 1 < count; i += 2) {
        const uint32_t pair = uint32_t(p[i]) | (uint32_t(p[i + 1]) << 16);
        const uint32_t dim = ((pair >> 1) & mask) | (pair & 0x001F001Fu);
        p[i] = uint16_t(dim);
        p[i + 1] = uint16_t(dim >> 16);
    }
    UnlockBackBuffer();
}
