/*
 * Draws sprites, rectangles, lines and darkened 16x16 cells into a plain memory buffer and checks
 * the result pixel by pixel. Next to single pixels, the tests compare how many pixels no longer
 * hold the fill value. That count runs on through a test, so a call added in the middle shifts the
 * expected numbers after it. Tests whose colours are converted or darkened set g_bRgb555
 * themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Display.h"
#include "engine/Primitives.h"
#include "engine/SpriteDraw.h"

namespace {

// A 640x480 target filled with one value; g_bRgb555 is restored afterwards.
struct SpriteDrawCalls : ::testing::Test {
    // In RGB555 the fill 0x7FFF has 31 in each channel, so a darkened pixel shows directly which
    // fraction of 31 is left.
    std::vector<uint16_t> pixels = std::vector<uint16_t>(640 * 480, 0x7FFF);
    int32_t savedLayout = g_bRgb555;
    ~SpriteDrawCalls() override { g_bRgb555 = savedLayout; }
    uint16_t& At(int x, int y) { return pixels[y * 640 + x]; }
    // A pixel drawn with 0x7FFF again is not counted, so test colours have to differ from the
    // fill.
    int Changed() const {
        int n = 0;
        for (uint16_t p : pixels) n += p != 0x7FFF;
        return n;
    }
};

// One opaque pixel 0x1234 at column 0 and 0x5678 at column 2 of a 3x1 frame.
const uint8_t kRows[] = {0x00, 0x01, 0x34, 0x12, 0x01, 0x01, 0x78, 0x56, 0xFF};

}  // namespace

// Each 16-bit half goes from 5-6-5 to 5-5-5 bits, which costs green its lowest bit: 0xD6A0 shifted
// down is 0x6B50, and without the bit that fell into blue it is 0x6B40.
TEST_F(SpriteDrawCalls, ColourPairsAreConvertedForRgb555) {
    g_bRgb555 = 1;
    EXPECT_EQ(DisplayColourPair(0x07E007E0), 0x03E003E0u);
    EXPECT_EQ(DisplayColourPair(0xD000D000), 0x68006800u);
    EXPECT_EQ(DisplayColourPair(0xD6A0D6A0), 0x6B406B40u);
    g_bRgb555 = 0;
    EXPECT_EQ(DisplayColourPair(0xD6A0D6A0), 0xD6A0D6A0u);
}

TEST_F(SpriteDrawCalls, CallsClipToTheirRectangleAndMirror) {
    g_bRgb555 = 0;
    MapViewDrawRle(14, 20, kRows, pixels.data(), 3, 1, 0);  // column 0 lies left of the map view
    EXPECT_EQ(At(14, 20), 0x7FFF);
    // Column 2 lands on 14 + 2 = 16, the first column of the map view.
    EXPECT_EQ(At(16, 20), 0x5678);
    ScreenDrawRle(100, 30, kRows, pixels.data(), 3, 1, 1);  // mirrored: first column at x
    EXPECT_EQ(At(100, 30), 0x1234);
    EXPECT_EQ(At(98, 30), 0x5678);
    StoryDrawRle(575, 200, kRows, pixels.data(), 3, 1, 0);
    EXPECT_EQ(At(575, 200), 0x1234);
    // Column 2 falls on 577, past the right edge of the story rectangle, while 575 is still
    // inside.
    EXPECT_EQ(At(577, 200), 0x7FFF);
    ItemBarDrawRleSolid(49, 271, kRows, pixels.data(), 3, 1, 0, 0xD000D000);  // above the item bar
    // One pixel from the map view, two from the mirrored sprite and one from the story call; row
    // 271 adds none.
    EXPECT_EQ(Changed(), 4);
    g_bRgb555 = 1;
    ItemBarDrawRleSolid(49, 272, kRows, pixels.data(), 3, 1, 1, 0xD000D000);  // mirrored at the left edge
    // The solid colour replaces the sprite's own 0x1234 and is converted from 0xD000. Column 2
    // would land on 47 and is clipped, so the count grows by one.
    EXPECT_EQ(At(49, 272), 0x6800);
    EXPECT_EQ(Changed(), 5);
}

TEST_F(SpriteDrawCalls, RectangleCalls) {
    g_bRgb555 = 1;
    MapViewDarkenRect(16 - 10, 100, 20, 2, pixels.data());  // columns 16 to 25 only
    EXPECT_EQ(At(15, 100), 0x7FFF);
    // Half of 31 is 15 in each channel, which gives 0x3DEF.
    EXPECT_EQ(At(16, 100), 0x3DEF);
    EXPECT_EQ(At(25, 101), 0x3DEF);
    EXPECT_EQ(At(26, 100), 0x7FFF);
    EXPECT_EQ(Changed(), 20);

    MapViewFillRect(200, 200, 0, 3, pixels.data(), 0x07E007E0);  // hp 0: nothing
    EXPECT_EQ(Changed(), 20);
    // Negative life gives an odd negative width; a negative height draws nothing either.
    MapViewFillRect(200, 200, -3, 3, pixels.data(), 0x07E007E0);
    MapViewDarkenRect(200, 210, -5, 3, pixels.data());
    ScreenDarkenRect(200, 220, -1, 3, pixels.data());
    MapViewFillRect(200, 230, 4, -3, pixels.data(), 0x07E007E0);
    EXPECT_EQ(Changed(), 20);
    MapViewFillRect(-50, -50, 1000, 1000, pixels.data(), 0x07E007E0);  // exactly the map view
    EXPECT_EQ(At(16, 16), 0x03E0);
    EXPECT_EQ(At(463, 463), 0x03E0);
    EXPECT_EQ(At(464, 463), 0x7FFF);
    EXPECT_EQ(At(463, 15), 0x7FFF);
    // The 20 pixels darkened before lie inside the map view and are painted over, so they do not
    // add to the count.
    EXPECT_EQ(Changed(), 448 * 448);

    g_bRgb555 = 0;
    ScreenDarkenRect(630, 470, 50, 50, pixels.data());
    // The 50x50 rectangle is cut at the screen's corner. The mask for 5-6-5 halving differs from
    // the RGB555 one: it clears the bits that shift into the next channel.
    EXPECT_EQ(At(639, 479), 0x3FFF & 0x7BEF);
}

TEST_F(SpriteDrawCalls, Lines) {
    HLine(pixels.data(), 10, 5, 3, 0xAAAABBBB);  // odd: the low half first
    EXPECT_EQ(At(10, 5), 0xBBBB);
    EXPECT_EQ(At(11, 5), 0xBBBB);
    EXPECT_EQ(At(12, 5), 0xAAAA);
    HLine(pixels.data(), 10, 6, 0, 0);
    VLine(pixels.data(), 10, 7, 0, 0);
    EXPECT_EQ(Changed(), 3);
    OutlineRect(pixels.data(), 50, 60, 50, 40, 0x11111111);  // x1 = x2: a vertical line of 21
    EXPECT_EQ(Changed(), 3 + 21);
    EXPECT_EQ(At(50, 40), 0x1111);
    EXPECT_EQ(At(50, 60), 0x1111);
    // Corners may come in descending order. The outline of 11x11 pixels has 4 * 10 = 40, each
    // corner counted once.
    OutlineRect(pixels.data(), 110, 110, 100, 100, 0x22222222);
    EXPECT_EQ(At(100, 100), 0x2222);
    EXPECT_EQ(At(110, 105), 0x2222);
    EXPECT_EQ(At(105, 105), 0x7FFF);
    EXPECT_EQ(Changed(), 3 + 21 + 40);
}

// The two numbers in a kernel's name are brightness levels in sixteenths: a clear mask bit gives
// the first, a set bit the second. There is one mask word for each row, and its top bit is the
// leftmost column.
TEST_F(SpriteDrawCalls, DarkEdgeKernelsFollowTheMask) {
    g_bRgb555 = 1;
    uint16_t zeros[16] = {}, ones[16], left[16];
    for (int i = 0; i < 16; ++i) ones[i] = 0xFFFF, left[i] = 0x8000;
    auto cellEquals = [&](int x, uint16_t value) {
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                if (At(x + c, r) != value) return false;
        return true;
    };
    DarkEdge16_14(&At(0, 0), zeros);
    EXPECT_TRUE(cellEquals(0, 0x7FFF));
    DarkEdge4_0(&At(16, 0), zeros);
    DarkCell4(&At(32, 0));
    EXPECT_TRUE(cellEquals(16, At(32, 0)));
    DarkEdge14_8(&At(48, 0), ones);
    DarkCell8(&At(64, 0));
    EXPECT_TRUE(cellEquals(48, 0x3DEF));
    EXPECT_TRUE(cellEquals(64, 0x3DEF));
    DarkEdge16_10(&At(80, 0), left);  // only the leftmost column, at 10/16
    // 10/16 is built as an eighth plus a half, each rounded down: 3 + 15 = 18 in each channel.
    EXPECT_EQ(At(80, 7), 0x0C63 + 0x3DEF);
    EXPECT_EQ(At(81, 7), 0x7FFF);
    DarkCell0(&At(96, 0));
    EXPECT_TRUE(cellEquals(96, 0));
    DarkCell14(&At(112, 0));
    // 25 in each channel, the sum of 15, 7 and 3 for a half, a quarter and an eighth, where 14/16
    // of 31 in one step would give 27.
    EXPECT_TRUE(cellEquals(112, 0x6739));
}
