/*
 * Starts the game in a fixed order: display, network session, pixel format, off-screen surfaces,
 * title picture, tile pages, and last the switch to procedure 1. The surfaces come from the opened
 * display, so that step leads. A detected failure ends the sequence with 0, through Fail, which
 * records a text if it is given one.
 */
#include "engine/main/InitGame.h"

#include "engine/Cursor.h"
#include "engine/Dib.h"
#include "engine/Display.h"
#include "engine/NetSession.h"
#include "engine/Proc.h"
#include "engine/Shell.h"
#include "platform/DeviceContext.h"

platform::Surface* g_apTilePages[27];
int32_t g_nLoadedTileSet = -1;

namespace {

// Each step of start-up fails with its own text, or with none.
int Fail(const char* text) {
    if (text) SetStartupError(text);
    return 0;
}

}  // namespace

int InitGame() {
    if (!OpenDisplay()) return Fail("Failed in initializing DirectDraw");

    if (!g_NetSession.Create(&kOmbrelApplication)) return Fail("Failed in initializing DirectPlay");

    const int32_t probe = g_Display.ProbePixel(0xFFFFFF);
    if (probe == -1) return Fail(nullptr);
    // White reads back as 0xFFFF in 5-6-5 and as 0x7FFF in 5-5-5, so a clear top bit means 5-5-5.
    g_bRgb555 = (probe & 0x8000) ? 0 : 1;
    g_Display.SetRgb555(g_bRgb555);

    g_lpViewBuffer = g_Display.CreateOffscreen(800, 600, true);
    KtScreenBuffer::m_lpScreenBuffer = g_Display.CreateOffscreen(640, 480, true);
    g_Cursor.m_lpSave = g_Display.CreateOffscreen(32, 32, true);
    g_Cursor.m_nWidth = 32;
    g_Cursor.m_nHeight = 32;

    {
        KtDib title;
        if (!title.LoadBmp("img\\title-01.bmp")) return Fail("Cannot load title-01.bmp");
        // The creation above is not checked there, so this test guards the dereference that
        // follows.
        if (!KtScreenBuffer::m_lpScreenBuffer) return Fail(nullptr);
        platform::DeviceContext dc(*KtScreenBuffer::m_lpScreenBuffer);
        title.Draw(&dc, 0, 0);
    }
    g_Display.m_lpBackBuffer->CopyFrom(0, 0, *KtScreenBuffer::m_lpScreenBuffer, {0, 0, 640, 480});
    g_Display.KtDirectDraw::Present();

    g_nLoadingStep = 0;
    DrawLoadingProgress();

    for (auto& page : g_apTilePages) {
        page = g_Display.CreateOffscreen(640, 160, true);
        if (!page) return Fail("Failed in Creating Offscreen for Tile");
        page->SetColourKey(true);
    }
    // The pages are new and hold no tile set yet, so -1 marks none as loaded.
    g_nLoadedTileSet = -1;
    DrawLoadingProgress();

    DrawLoadingProgress();
    DrawLoadingProgress();

    ResetProcTable();
    DrawLoadingProgress();

    DrawLoadingProgress();
    return SwitchProc(1);
}

void ShutdownDevices() {}
