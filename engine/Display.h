#pragma once
// The display: the 640x480 16-bit mode, the screen, the back buffer in system
// memory into which all drawing goes, offscreen surfaces, and the presents that
// copy the back buffer to the screen. Pages are never flipped.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Seam.h"
#include "platform/Geometry.h"
#include "platform/Surface.h"

using platform::Rect;
using platform::Surface;

// Cooperative levels of the display mode.
enum : uint32_t { DDSCL_NORMAL = 0x8, DDSCL_FULLSCREEN = 0x1, DDSCL_EXCLUSIVE = 0x10 };

class KtDirectDraw {
public:
    KtDirectDraw() = default;
    KtDirectDraw(const KtDirectDraw&) = delete;
    KtDirectDraw& operator=(const KtDirectDraw&) = delete;
    virtual ~KtDirectDraw();

    virtual int SetDisplayMode(int width, int height, uint32_t cooperativeFlags, int bitsPerPixel);
    virtual void ReleaseSurfaces();
    // The plain full present.
    virtual int Present();

    int Create();
    void ReleaseAll();
    Surface* CreateOffscreen(int width, int height, bool systemMemory);
    uint16_t* LockBackBuffer();
    void UnlockBackBuffer();
    int FillBackBuffer(uint16_t raw);
    int IsWindowed() const { return (m_dwCooperativeFlags & DDSCL_EXCLUSIVE) == 0; }
    int32_t ProbePixel(uint32_t colour);

    bool m_bCreated = false;  // stands for the DirectDraw object
    Surface* m_lpPrimary = nullptr;
    Surface* m_lpBackBuffer = nullptr;
    int32_t m_nPitch = 0;
    uint16_t* m_pPixels = nullptr;
    int32_t m_nSurfaceCount = 0;
    int32_t m_nWidth = 0, m_nHeight = 0, m_nBitsPerPixel = 0;
    uint32_t m_dwCooperativeFlags = 0;
    Rect m_rcClient;

protected:
    // Copies a rectangle of the back buffer to the same place on the screen.
    void CopyToScreen(const Rect& rect);

private:
    std::unique_ptr<Surface> m_backBufferStore;
    std::vector<std::unique_ptr<Surface>> m_offscreens;
};

struct KtSwitch {
    int32_t m_nValue = 0;
    void Set(int32_t value) { m_nValue = value; }
    operator int32_t() const { return m_nValue; }
};

class KtDisplay : public KtDirectDraw {
public:
    // The region-wise present of the play screen.
    int Present() override;

    void RequestFullRefresh() { m_bFullRefresh = 1; }
    void RequestSidePanelRefresh() { m_bSidePanelRefresh = 1; }
    void RequestTopPanelRefresh() { m_bTopPanelRefresh = 1; }
    void SetRgb555(int flag) { m_bRgb555 = flag; }
    void DimBackBuffer();

    KtSwitch m_SkipEditArea;
    int32_t m_bRgb555 = 0;
    int32_t m_bFullRefresh = 1;
    int32_t m_bSidePanelRefresh = 1;
    int32_t m_bTopPanelRefresh = 1;
};

// The play window's mode (1 map, 2 inventory and character, 3 world map), which
// the present, the party panel and the heroes read: given once at start-up
// (app/GameSeams.cpp).
class KtPlayModeSource {
public:
    virtual ~KtPlayModeSource() = default;
    virtual int PlayMode() const = 0;
};
inline KtSeam<KtPlayModeSource> g_PlayModeSource;
// The play window's modes: the map, the inventory, the world map.
enum PlayMode : uint8_t { kPlayModeMap = 1, kPlayModeInventory = 2, kPlayModeWorld = 3 };
// The mode, or the map without a source.
int CurrentPlayMode();

namespace KtScreenBuffer {
extern Surface* m_lpScreenBuffer;
}

extern KtDisplay g_Display;
extern int32_t g_bRgb555;
extern Surface* g_lpViewBuffer;
