// A scrolled view equals a full redraw at the new position, pixel for pixel.
#include <gtest/gtest.h>

#include "engine/Display.h"
#include "tests/world/level/WorldFakes.h"

namespace {

// Draws generated tile patterns through the map's view code in both 16-bit layouts and compares
// the resulting pixels, so no game art is needed. SetUp points the global tile pages, view ring
// and back buffer at surfaces the fixture owns; the map code draws through those globals, and the
// tests read the result from the back buffer. The mini-map tests further down need none of these
// surfaces and check dot positions and view requests on maps of their own.
class ViewTest : public ::testing::TestWithParam<platform::PixelLayout> {
protected:
    void SetUp() override {
        const auto layout = GetParam();
        for (auto& page : g_apTilePages) {
            pages_.push_back(std::make_unique<platform::Surface>(640, 160, layout));
            page = pages_.back().get();
            page->SetColourKey(true);
        }
        // Every tile its own pattern; tiles 100 and up (overlays) half black.
        for (int t = 0; t < 300; ++t)
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    // Setting the lowest bit keeps the value from being 0, even when the sum wraps
                    // at 16 bits, so only the pixels blacked out below are transparent.
                    uint16_t v = uint16_t(t * 131 + x * 3 + y * 97 + 1) | 1;
                    if (t >= 100 && (x + y) % 2) v = 0;
                    g_apTilePages[t / 100]->Row(((t % 100) / 20) * 32 + y)[(t % 20) * 32 + x] = v;
                }
        if (layout == platform::PixelLayout::Rgb555)
            for (auto& page : pages_) KtTileMap::ConvertPageTo555(*page);
        ring_ = std::make_unique<platform::Surface>(800, 600, layout);
        back_ = std::make_unique<platform::Surface>(640, 480, layout);
        g_lpViewBuffer = ring_.get();
        g_Display.m_lpBackBuffer = back_.get();
    }
    void TearDown() override {
        // The globals don't own the surfaces, which die with the fixture, so they are cleared to
        // leave no dangling pointers for later tests.
        for (auto& page : g_apTilePages) page = nullptr;
        g_lpViewBuffer = nullptr;
        g_Display.m_lpBackBuffer = nullptr;
    }

    static std::unique_ptr<KtMap> Terrain() {
        auto map = OpenMap(40, 36);
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 40; ++x) {
                const uint32_t ground = uint32_t((x * 3 + y * 5) % 100);
                // The overlay goes in the upper 16 bits, with 0xFFFF for none. Cell (1,2) gets
                // ground 13 and, as 1 + 4 is divisible by 5, overlay 10102.
                const uint32_t overlay = (x + 2 * y) % 5 == 0 ? 10000u + 100 + (x * y) % 200 : 0xFFFFu;
                map->m_aCells[y][x] = ground | (overlay << 16);
            }
        return map;
    }

    // Copies the 448 by 448 pixels of the view, 14 tiles each way, so a result survives the next
    // present into the same back buffer.
    std::vector<uint16_t> Shown() const {
        std::vector<uint16_t> out;
        for (int y = 16; y < 464; ++y) out.insert(out.end(), back_->Row(y) + 16, back_->Row(y) + 464);
        return out;
    }

    std::vector<std::unique_ptr<platform::Surface>> pages_;
    std::unique_ptr<platform::Surface> ring_, back_;
};

TEST_P(ViewTest, ScrollingEqualsAFullRedraw) {
    auto map = Terrain();
    map->m_nViewLeft = 10;
    map->m_nViewTop = 10;
    map->DrawView();
    map->ScrollAndPresent();
    const std::vector<uint16_t> start = Shown();
    // Right, down, a diagonal up-left, and a walk that wraps the ring.
    const int steps[][2] = {{1, 0}, {0, 1}, {-1, -1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1},
                            {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 0}, {-1, 1}};
    for (const auto& s : steps) {
        map->Scroll(s[0], s[1]);
        map->ScrollAndPresent();
        const std::vector<uint16_t> scrolled = Shown();
        // The full redraw uses a ring of its own.
        platform::Surface freshRing(800, 600, GetParam());
        g_lpViewBuffer = &freshRing;
        auto fresh = Terrain();
        // The position is read from the map, not summed from the steps: they add up to a top of
        // 24, but 14 rows fit a 36-row map only down to 22.
        fresh->m_nViewLeft = map->m_nViewLeft;
        fresh->m_nViewTop = map->m_nViewTop;
        fresh->DrawView();
        fresh->ScrollAndPresent();
        // Put back before the assertion, which may leave the test, and before freshRing is
        // destroyed; the next step must scroll the old ring.
        g_lpViewBuffer = ring_.get();
        ASSERT_EQ(scrolled, Shown()) << "at " << map->m_nViewLeft << "," << map->m_nViewTop;
    }
    // At the edge nothing moves and no step is set.
    map->m_nViewLeft = map->MaxViewLeft();
    map->Scroll(1, 0);
    EXPECT_EQ(map->m_nStepX, 0);
    EXPECT_EQ(map->m_nViewLeft, 26);
    // One right and one left return the ring to where it was.
    map->m_nViewLeft = 10;
    map->m_nViewTop = 10;
    // The view was moved by hand, so the ring still holds another position until it is redrawn
    // whole.
    map->DrawView();
    map->Scroll(1, 0);
    map->ScrollAndPresent();
    map->Scroll(-1, 0);
    map->ScrollAndPresent();
    EXPECT_EQ(map->m_nRingX, 0);
    EXPECT_EQ(Shown(), start);
}

TEST_P(ViewTest, UpperLayerIsDrawnOverTheObjectsWithBlackTransparent) {
    auto map = OpenMap(20, 20);
    map->m_aCells[0][0] = 0u | (150u << 16);  // ground 0, upper tile 150
    // A non-zero fill shows which pixels the upper layer left alone.
    back_->Fill(0x1111);
    map->DrawUpperLayer();
    EXPECT_EQ(back_->Row(16)[16], g_apTilePages[1]->Row(64)[320]);  // tile 150: page 1, column 10, row 2
    EXPECT_EQ(back_->Row(16)[17], 0x1111);                          // a black pixel of the tile
    EXPECT_EQ(back_->Row(16)[48], 0x1111);                          // no upper tile
}

INSTANTIATE_TEST_SUITE_P(Layouts, ViewTest,
                         ::testing::Values(platform::PixelLayout::Rgb565, platform::PixelLayout::Rgb555));

// A map of odd size has odd offsets (125 -> 1): the offset and 35 stay whole,
// only the tile coordinate loses its lowest bit.
TEST(MiniMap, DotsCoverTwoTilesFromTheMapsOwnOffset) {
    auto map = OpenMap(125, 125);
    map->m_nMiniOffsetX = map->m_nMiniOffsetY = (128 - 125) / 2;
    const int32_t savedLayout = g_bRgb555;
    g_bRgb555 = 0;
    struct Case { int x, y, left, top; };
    // For (2,3) the 3 drops to 2, giving a top of 35 + 1 + 2 = 38.
    for (const Case c : {Case{0, 0, 489, 36}, Case{1, 1, 489, 36}, Case{2, 3, 491, 38}, Case{124, 124, 613, 160}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        std::vector<uint16_t> screen(640 * 480, 0);
        map->DrawMiniMapDot(screen.data(), c.x, c.y, 0xF800);
        int drawn = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (screen[y * 640 + x]) {
                    ++drawn;
                    EXPECT_TRUE(x - c.left == 0 || x - c.left == 1) << x;
                    EXPECT_TRUE(y - c.top == 0 || y - c.top == 1) << y;
                }
        // Four pixels, all within the two-by-two bounds, mean the block is completely filled.
        EXPECT_EQ(drawn, 4);
    }
    g_bRgb555 = savedLayout;
}

TEST(MiniMap, ViewRequestsAreClampedToTheMap) {
    auto map = OpenMap(30, 20);
    map->m_nMiniOffsetX = (128 - 30) / 2;
    map->m_nMiniOffsetY = (128 - 20) / 2;
    map->RequestView(2, 127);
    int x = -1, y = -1;
    ASSERT_EQ(map->TakeViewRequest(x, y), 1);
    EXPECT_EQ(x, 0);
    // The lowest top that still shows 14 of the 20 rows is 6.
    EXPECT_EQ(y, 6);
    // Taking a request uses it up.
    EXPECT_EQ(map->TakeViewRequest(x, y), 0);
}

}  // namespace
