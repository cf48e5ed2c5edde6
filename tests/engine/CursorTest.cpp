/*
 * Draws the mouse cursor into a 16-bit back buffer and checks the pixels it changes and restores.
 * The fixture fills the buffer with one colour, so Changed can count each pixel that differs from
 * it. Each test puts its own animation into the global g_aGosIcon1 table before calling Draw.
 */
#include <gtest/gtest.h>

#include "engine/Cursor.h"
#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/Shell.h"
#include "platform/Platform.h"

namespace {

// A 1x1 cursor whose two frames are the pixels 0x2222 and 0x4444.
const uint8_t kFrame0[] = {0x00, 0x01, 0x22, 0x22, 0xFF};
const uint8_t kFrame1[] = {0x00, 0x01, 0x44, 0x44, 0xFF};

struct CursorDraw : ::testing::Test {
    GosFrame frames[2] = {{2, kFrame0}, {2, kFrame1}};
    // The table entry is put back at the end because the tests store a pointer to this fixture's
    // frames in it.
    GosAnimation saved = g_aGosIcon1[KtCursor::kCursorAnimation];

    CursorDraw() {
        platform::StartHeadless();
        g_Display.Create();
        g_Display.SetDisplayMode(640, 480, DDSCL_NORMAL, 16);
        g_Cursor.m_lpSave = g_Display.CreateOffscreen(32, 32, true);
        g_bRgb555 = 0;
        g_bInputCaptured = 0;
        // Only 10 pixels from the right and bottom edges: a 32-pixel square from here would reach
        // 662 and 502, so the rectangle has to be cut to 640 and 480.
        g_nMouseX = 630;
        g_nMouseY = 470;
        g_Display.m_lpBackBuffer->Fill(0x0841);
    }
    ~CursorDraw() override { g_aGosIcon1[KtCursor::kCursorAnimation] = saved; }
    uint16_t Pixel(int x, int y) { return g_Display.m_lpBackBuffer->Row(y)[x]; }
    int Changed() {
        int n = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) n += Pixel(x, y) != 0x0841;
        return n;
    }
};

}  // namespace

TEST_F(CursorDraw, DrawsTheFrameOfTheCounterAtTheMouseAndRestores) {
    g_aGosIcon1[KtCursor::kCursorAnimation] = {2, 1, 1, 5, 5, frames};  // the hot point is not applied
    // Counter 3 with two frames shows frame 1; after NextFrameRestore the next draw shows frame 0.
    g_Cursor.m_nFrame = 3;
    g_Cursor.Draw();
    EXPECT_EQ(Pixel(630, 470), 0x4444);
    EXPECT_EQ(Changed(), 1);
    EXPECT_EQ(g_Cursor.m_rcNew.right, 640);
    EXPECT_EQ(g_Cursor.m_rcNew.bottom, 480);

    g_Cursor.NextFrameRestore();
    EXPECT_EQ(Changed(), 0);
    g_Cursor.m_bGlow = 1;
    g_Cursor.Draw();  // frame 0, additive half over 0x0841
    // The masks clear bits that would spill into a neighbouring colour: the cursor gives 0x1101,
    // the background 0x0041, and the sum is 0x1142.
    EXPECT_EQ(Pixel(630, 470), ((0x2222 & 0xF7DE) >> 1 & 0xF7DF) + (0x0841 & 0xF7DF));
    // The glow lasts for one draw and has to be set again for the next.
    EXPECT_EQ(g_Cursor.m_bGlow, 0);
    g_Cursor.NextFrameRestore();
}

TEST_F(CursorDraw, MissingAnimationOrNoFramesDrawNothing) {
    // All three have a null frame pointer, whatever their first field says.
    const GosAnimation empty[] = {{0, 16, 16, 0, 0, nullptr}, {0xFF, 0, 0, 0, 0, nullptr}, {}};
    for (const GosAnimation& a : empty) {
        g_aGosIcon1[KtCursor::kCursorAnimation] = a;
        g_Cursor.Draw();
        EXPECT_EQ(Changed(), 0);
        g_Cursor.NextFrameRestore();
    }
}

TEST_F(CursorDraw, NothingWhileTheChatLineOwnsTheInput) {
    g_aGosIcon1[KtCursor::kCursorAnimation] = {2, 1, 1, 0, 0, frames};
    g_bInputCaptured = 1;
    g_Cursor.Draw();
    g_bInputCaptured = 0;
    EXPECT_EQ(Changed(), 0);
    // Nothing was drawn, so there is nothing to put back and Restore answers 0.
    EXPECT_EQ(g_Cursor.Restore(), 0);
}
