// The talk box drawn into the headless back buffer in both pixel layouts, with
// one-pixel frames whose value tells the animation and the frame apart.
#include <cstdlib>

#include "engine/Display.h"
#include "engine/Gos.h"
#include "platform/Platform.h"
#include "script/Shops.h"
#include "script/TalkBox.h"
#include "tests/script/ScriptFixture.h"

namespace {

constexpr uint16_t kGround = 0x8410;

// Frame f of a test animation is the single pixel base + f.
struct OnePixelAnimation {
    uint8_t rows[24][5];
    GosFrame frames[24];
    GosAnimation Make(uint16_t base, int count) {
        for (int f = 0; f < count; ++f) {
            const uint16_t p = uint16_t(base + f);
            const uint8_t r[5] = {0x00, 0x01, uint8_t(p), uint8_t(p >> 8), 0xFF};
            std::copy(r, r + 5, rows[f]);
            frames[f] = {2, rows[f]};
        }
        return {uint8_t(count), 1, 1, 0, 0, frames};
    }
};

class TalkBoxTest : public ScriptTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        setenv("OMBREL_PIXELS", GetParam(), 1);
        platform::StartHeadless();
        g_Display.Create();
        ASSERT_EQ(g_Display.SetDisplayMode(640, 480, DDSCL_NORMAL, 16), 1);
        g_bRgb555 = std::string(GetParam()) == "555";
        for (int a : {7, 22, 24}) m_aSaved[a] = g_aGosIcon1[a];
        g_aGosIcon1[7] = m_Pieces.Make(0x1000, 24);
        g_aGosIcon1[22] = m_Arrows.Make(0x1100, 6);
        g_aGosIcon1[24] = m_Faces.Make(0x1200, 4);
        g_Display.m_lpBackBuffer->Fill(kGround);
    }
    void TearDown() override {
        for (int a : {7, 22, 24}) g_aGosIcon1[a] = m_aSaved[a];
        platform::Shutdown();
        unsetenv("OMBREL_PIXELS");
        g_bRgb555 = 0;
        ScriptTest::TearDown();
    }
    uint16_t Pixel(int x, int y) { return g_Display.m_lpBackBuffer->Row(y)[x]; }
    uint16_t Packed(uint8_t r, uint8_t g, uint8_t b) {
        return platform::PackColour(g_Display.m_lpBackBuffer->Layout(), platform::Rgb(r, g, b));
    }
    // Pixels of a value in the rectangle [x0, x1) x [y0, y1).
    int Count(uint16_t value, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Pixel(x, y) == value;
        return n;
    }
    void Redraw(KtScript& r) {
        g_Display.m_lpBackBuffer->Fill(kGround);
        r.Draw();
    }

    GosAnimation m_aSaved[32];
    OnePixelAnimation m_Pieces, m_Arrows, m_Faces;
};

}  // namespace

TEST_P(TalkBoxTest, ThreeLineBoxPlacesEveryElement) {
    SetText(Event(1, 1, "BASIC",
                  "BOX BLUE 3 @FACE 1 \"nm\" 255 0 0 @COLOR 0 255 0 @TALK \"ab\" @SELECT 0 0 255 CASE \"c\" CLEAR_BUFFER "
                  "CASE \"d\" CLEAR_BUFFER SELECT_END @CLEAR_BUFFER @FACE 9 \"x\" 1 1 1 @FACE -1 \"x\" 1 1 1 @END @"));
    KtEventScript r(1, m_pHero.get());
    for (int i = 0; i < 10 && r.m_nMode != kModeChoice; ++i) ASSERT_EQ(r.Run(), 1);
    Redraw(r);
    // Frame rows at y 288 .. 416 in the blue pieces (12 + k).
    EXPECT_EQ(Pixel(16, 288), 0x1000 + 12);
    EXPECT_EQ(Pixel(432, 288), 0x1000 + 13);
    EXPECT_EQ(Pixel(16, 416), 0x1000 + 14);
    EXPECT_EQ(Pixel(432, 416), 0x1000 + 15);
    EXPECT_EQ(Pixel(48, 288), 0x1000 + 16);
    EXPECT_EQ(Pixel(400, 416), 0x1000 + 18);
    for (int y : {320, 352, 384}) {
        EXPECT_EQ(Pixel(16, y), 0x1000 + 20);
        EXPECT_EQ(Pixel(432, y), 0x1000 + 22);
    }
    EXPECT_EQ(Pixel(32, 210), 0x1201);  // the face
    EXPECT_EQ(Count(0x1100, 0, 0, 640, 480) + Count(0x1101, 0, 0, 640, 480), 0);  // no arrows outside shops
    // Darkened from y 298, 140 high, 418 wide from x 31.
    const uint16_t dark = g_bRgb555 ? uint16_t((kGround >> 1) & 0x3DEF) : uint16_t((kGround >> 1) & 0x7BEF);
    EXPECT_EQ(Pixel(40, 297), kGround);
    EXPECT_EQ(Pixel(40, 298), dark);
    EXPECT_EQ(Pixel(448, 437), dark);
    EXPECT_EQ(Pixel(40, 438), kGround);
    EXPECT_EQ(Pixel(449, 300), kGround);
    EXPECT_EQ(Pixel(30, 300), kGround);
    // The name at (112, 274) twice, the talk line at (40, 328), the choice at (120, 360).
    const uint16_t red = Packed(255, 0, 0), green = Packed(0, 255, 0), blue = Packed(0, 0, 255);
    EXPECT_GT(Count(red, 112, 274, 140, 287), 0);
    EXPECT_EQ(Count(red, 0, 0, 112, 480) + Count(red, 140, 0, 640, 480) + Count(red, 0, 0, 640, 274), 0);
    EXPECT_GT(Count(green, 40, 328, 60, 341), 0);
    EXPECT_EQ(Count(green, 0, 0, 640, 328), 0);
    EXPECT_GT(Count(green, 120, 360, 130, 373), 0);  // the choice, unlit
    // Hovering: the bottom band is 388 < y < 412, x strictly inside 56 .. 424.
    EXPECT_EQ(r.LineBandTop(2), 388);
    for (const auto& [x, y, hovered] : {std::tuple{100, 360, 1}, {56, 360, -1}, {424, 360, -1}, {100, 389, 2},
                                        {100, 388, -1}, {100, 412, -1}}) {
        r.OnMouseMove(x, y);
        EXPECT_EQ(r.m_nHovered, hovered) << x << " " << y;
    }
    r.OnMouseMove(100, 360);
    Redraw(r);
    EXPECT_GT(Count(blue, 120, 360, 130, 373), 0);  // the hovered choice lit
    EXPECT_EQ(Count(green, 120, 360, 130, 373), 0);

    // After CLEAR_BUFFER the face stays and the name goes.
    r.OnLButtonDown(100, 360);
    ASSERT_EQ(r.Run(), 1);  // the chosen CLEAR_BUFFER
    ASSERT_EQ(r.Run(), 1);
    Redraw(r);
    EXPECT_EQ(Pixel(32, 210), 0x1201);
    EXPECT_EQ(Count(red, 0, 0, 640, 480), 0);
    // A face outside the animation's frames draws none, negative too.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(r.Run(), 1);
        Redraw(r);
        EXPECT_EQ(Pixel(32, 210), kGround);
    }
}

TEST_P(TalkBoxTest, ShopRowsColumnsArrowsAndLighting) {
    const int goods = 151;
    const int price = StackRow(ItemRowOf(goods)).nPrice;
    SetText(Event(7, 1, "BASIC", "BOX RED 4 @BUY_ITEM \"shop\" 1 1 1 200 0 0 0 200 0 0 0 200 LIST " + std::to_string(goods) + " LIST 152 LIST 153 BUY_ITEM_END @END @"));
    KtScriptedObject* object = AddObject(8, 8, 1, 3, 0, 7);
    ASSERT_TRUE(object);
    KtNpcScript r(7, 0, m_pHero.get(), object);
    if (price > 0) {
        ASSERT_TRUE(m_pHero->AddItem(new KtStackItem(kMoneyRow, 0, 0, price - 1)));
    }
    for (int i = 0; i < 5 && r.m_nMode != kModeBuyItem; ++i) ASSERT_EQ(r.Run(), 1);
    ASSERT_EQ(r.m_nMode, kModeBuyItem);
    Redraw(r);
    // Arrows on the title row (line 0 of 4: y 292): up normal, down normal.
    EXPECT_EQ(Pixel(336, 292), 0x1100);
    EXPECT_EQ(Pixel(368, 292), 0x1103);
    // The too-dear row keeps colour B when hovered; the exit row lights.
    const uint16_t colourB = Packed(200, 0, 0), lit = Packed(0, 0, 200);
    if (price > 0) {
        r.OnMouseMove(100, r.LineBandTop(1) + 12);
        Redraw(r);
        EXPECT_GT(Count(colourB, 120, 328, 200, 341), 0);
        EXPECT_GT(Count(colourB, 320, 328, 380, 341), 0);  // the price column
        EXPECT_EQ(Count(lit, 0, 0, 640, 480), 0);
    }
    r.OnMouseMove(100, r.LineBandTop(3) + 12);
    Redraw(r);
    EXPECT_GT(Count(lit, 87, 392, 120, 405), 0);  // the exit row at x 87
    EXPECT_EQ(Count(lit, 200, 392, 640, 405), 0);  // its money column keeps the row's own colour
    // Hovered and pressed arrows, the press shown one frame.
    r.OnMouseMove(375, r.LineBandTop(0) + 12);
    Redraw(r);
    EXPECT_EQ(Pixel(368, 292), 0x1104);
    r.OnLButtonDown(375, 0);
    EXPECT_EQ(r.m_Shop.nScroll, 1);
    Redraw(r);
    EXPECT_EQ(Pixel(368, 292), 0x1105);
    Redraw(r);
    EXPECT_EQ(Pixel(368, 292), 0x1104);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TalkBoxTest, testing::Values("565", "555"));
