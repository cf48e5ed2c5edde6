/*
 * Checks KtDisplay on a headless platform: which areas Present copies, how the back buffer is
 * dimmed, how a screen pixel is probed and when a mode is refused. In the present tests Open sets
 * a mode and clears pending requests, Copied maps what one Present moved, and Expected paints the
 * same kind of map from rectangles. The play mode and the cursor rectangles are globals, so SetUp
 * and Open put them back to known values. The other tests start and shut down the platform
 * themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/Cursor.h"
#include "engine/Display.h"
#include "platform/Platform.h"
#include "tests/support/FakeSeams.h"

namespace {

using platform::Rect;

// g_TestMode is built on this variable, so a plain assignment in a test changes the mode that the
// next Present sees.
int g_nMode = 1;
FakePlayMode g_TestMode(g_nMode);

// Which screen pixels a present copied: the back buffer is all 1, the screen 0.
class PresentTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::StartHeadless();
        display.Create();
        g_PlayModeSource.Give(&g_TestMode);
        g_nMode = 1;
    }
    void TearDown() override {
        g_PlayModeSource.Give(nullptr);
        platform::Shutdown();
    }
    void Open(bool fullScreen) {
        ASSERT_EQ(display.SetDisplayMode(640, 480, fullScreen ? DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN : DDSCL_NORMAL, 16), 1);
        display.m_bFullRefresh = display.m_bSidePanelRefresh = display.m_bTopPanelRefresh = 0;
        display.m_SkipEditArea.Set(0);
        // Both cursor areas start as one pixel inside the left frame, which full-screen Present
        // copies anyway, so they add nothing to the expected map.
        g_Cursor.m_rcRestoredRight = {0, 0, 1, 1};
        g_Cursor.m_rcSavedRight = {0, 0, 1, 1};
    }
    // Fills screen and back buffer with different values, presents once and returns the screen: a
    // 1 marks a copied pixel, a 0 one left alone. Each call also uses up the requests that Present
    // serves.
    std::vector<uint8_t> Copied() {
        platform::ScreenSurface().Fill(0);
        display.m_lpBackBuffer->Fill(1);
        display.Present();
        std::vector<uint8_t> out(640 * 480);
        for (int i = 0; i < 640 * 480; ++i) out[i] = uint8_t(platform::ScreenSurface().Pixels()[i]);
        return out;
    }
    // Right and bottom are exclusive, and overlapping rectangles simply set the same pixels again.
    static std::vector<uint8_t> Expected(std::initializer_list<Rect> rects) {
        std::vector<uint8_t> out(640 * 480, 0);
        for (const Rect& r : rects)
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) out[y * 640 + x] = 1;
        return out;
    }

    KtDisplay display;
};

const Rect kWhole{0, 0, 640, 480};
// The 464x480 left area as four bands around the edit strip, a hole from x 48 to 432 and y 422 to
// 442.
const Rect kLeftFrame[] = {{0, 0, 464, 422}, {0, 422, 48, 442}, {432, 422, 464, 442}, {0, 442, 464, 480}};

TEST_F(PresentTest, WindowedCopiesAllButTheEditStrip) {
    Open(false);
    display.m_bSidePanelRefresh = 1;
    EXPECT_EQ(Copied(), Expected({kWhole}));
    display.m_SkipEditArea.Set(1);
    EXPECT_EQ(Copied(), Expected({{0, 0, 640, 422}, {0, 422, 48, 442}, {432, 422, 640, 442}, {0, 442, 640, 480}}));
    EXPECT_EQ(display.m_bSidePanelRefresh, 1);  // requests are not read in a window
}

TEST_F(PresentTest, FullScreenRegions) {
    Open(true);
    // The two areas overlap from (510, 110) to (520, 120) and lie right of x 464, so they show up
    // as additions to the left frame.
    g_Cursor.m_rcRestoredRight = {500, 100, 520, 120};
    g_Cursor.m_rcSavedRight = {510, 110, 530, 130};
    EXPECT_EQ(Copied(), Expected({{0, 0, 464, 480}, {500, 100, 520, 120}, {510, 110, 530, 130}}));

    display.RequestTopPanelRefresh();
    display.RequestSidePanelRefresh();
    EXPECT_EQ(Copied(), Expected({{0, 0, 464, 480}, {500, 100, 520, 120}, {510, 110, 530, 130},
                                  {488, 12, 616, 163}, {486, 186, 618, 454}}));
    EXPECT_EQ(display.m_bTopPanelRefresh, 0);
    EXPECT_EQ(display.m_bSidePanelRefresh, 0);

    // With the chat line open the cursor's new area and the edit strip stay.
    display.m_SkipEditArea.Set(1);
    // The panels are absent here because the Present before this one has cleared their requests.
    EXPECT_EQ(Copied(), Expected({kLeftFrame[0], kLeftFrame[1], kLeftFrame[2], kLeftFrame[3], {500, 100, 520, 120}}));
}

TEST_F(PresentTest, FullRefreshAndWholeFrameModes) {
    Open(true);
    display.RequestFullRefresh();
    // A full refresh takes precedence and leaves the side panel request pending, although the
    // whole frame has just been copied.
    display.RequestSidePanelRefresh();
    EXPECT_EQ(Copied(), Expected({kWhole}));
    EXPECT_EQ(display.m_bFullRefresh, 0);
    EXPECT_EQ(display.m_bSidePanelRefresh, 1);

    for (int mode : {2, 3}) {
        g_nMode = mode;
        EXPECT_EQ(Copied(), Expected({kWhole}));
    }
    // The panel request made meanwhile is served back in map mode.
    g_nMode = 1;
    EXPECT_EQ(Copied(), Expected({{0, 0, 464, 480}, {486, 186, 618, 454}}));
}

// The right part begins at x 464: a rectangle from 450 to 482 keeps 464 to 482. One that ends at
// 464 has no column there, since right is exclusive, and gives the one-pixel rectangle.
TEST(CursorParts, RightPartsAndSavedArea) {
    EXPECT_EQ(KtCursor::RightPart({100, 100, 132, 132}), (Rect{0, 0, 1, 1}));
    EXPECT_EQ(KtCursor::RightPart({450, 10, 482, 42}), (Rect{464, 10, 482, 42}));
    EXPECT_EQ(KtCursor::RightPart({432, 10, 464, 42}), (Rect{0, 0, 1, 1}));
}

// Red and green are halved and then lose their lowest bit: 31 gives 15, then 14, and a six-bit
// green of 63 gives 30. Hence 0xFFFF becomes 0x73DF in 565, with blue still 31.
TEST(DisplayDim, HalvesRedAndGreenKeepsBlue) {
    platform::StartHeadless();
    KtDisplay display;
    display.Create();
    ASSERT_EQ(display.SetDisplayMode(640, 480, DDSCL_NORMAL, 16), 1);
    // Pairs of pixels are shifted as one 32-bit word: the high pixel's low bit
    // must not leak into the low pixel.
    const struct { int rgb555; uint16_t in, out; } cases[] = {
        {0, 0xFFFF, 0x73DF}, {0, 0xF800, 0x7000}, {0, 0x07E0, 0x03C0}, {0, 0x001F, 0x001F}, {0, 0x0821, 0x0001},
        {1, 0x7FFF, 0x39DF}, {1, 0x7C00, 0x3800}, {1, 0x03E0, 0x01C0}, {1, 0x001F, 0x001F}, {1, 0x0421, 0x0001},
    };
    for (const auto& c : cases) {
        display.SetRgb555(c.rgb555);
        display.m_lpBackBuffer->Pixels()[0] = c.in;
        // The neighbour has all bits set, so a bit shifted out of it would land in bit 15 of pixel
        // 0 and turn 0x001F into 0x801F.
        display.m_lpBackBuffer->Pixels()[1] = 0xFFFF;
        display.DimBackBuffer();
        EXPECT_EQ(display.m_lpBackBuffer->Pixels()[0], c.out) << c.rgb555 << " " << std::hex << c.in;
    }
    platform::Shutdown();
}

TEST(DisplayProbe, ReadsWhiteInEitherLayout) {
    // White sets all 16 bits in 565 but only the lower 15 in 555, so the value read back tells the
    // layouts apart.
    const struct { const char* pixels; int32_t value; } cases[] = {{"565", 0xFFFF}, {"555", 0x7FFF}};
    for (const auto& c : cases) {
        setenv("OMBREL_PIXELS", c.pixels, 1);
        platform::StartHeadless();
        KtDisplay display;
        EXPECT_EQ(display.ProbePixel(0xFFFFFF), -1);  // nothing to probe yet
        display.Create();
        ASSERT_EQ(display.SetDisplayMode(640, 480, DDSCL_NORMAL, 16), 1);
        platform::ScreenSurface().Pixels()[0] = 0x1234;
        EXPECT_EQ(display.ProbePixel(0xFFFFFF), c.value) << c.pixels;
        EXPECT_EQ(platform::ScreenSurface().Pixels()[0], 0x1234);  // the pixel is put back
        platform::Shutdown();
    }
    // The environment belongs to the whole process, so the setting would otherwise reach later
    // tests.
    unsetenv("OMBREL_PIXELS");
}

TEST(DisplayMode, WindowedNeedsASixteenBitDesktop) {
    platform::StartHeadless();
    KtDisplay display;
    display.Create();
    // Set after Create, so the desktop depth has to be looked up when the mode is set. It blocks
    // the windowed mode alone; full screen succeeds with the same setting.
    setenv("OMBREL_DESKTOP_BITS", "32", 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(display.SetDisplayMode(640, 480, DDSCL_NORMAL, 16), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Mismatch the depth of color\n");
    EXPECT_EQ(display.SetDisplayMode(640, 480, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN, 16), 1);
    unsetenv("OMBREL_DESKTOP_BITS");
    // The same object accepts the window once the depth setting is gone, so the earlier refusal
    // leaves no lasting state.
    EXPECT_EQ(display.SetDisplayMode(640, 480, DDSCL_NORMAL, 16), 1);
    platform::Shutdown();
}

}  // namespace
