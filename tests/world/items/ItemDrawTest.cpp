// Items on the ground and the belt, drawn into the headless back buffer with
// one-pixel frames whose colour tells which frame was drawn.
#include <gtest/gtest.h>

#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/Shell.h"
#include "platform/Platform.h"
#include "tests/world/level/WorldFakes.h"
#include "world/items/Inventory.h"

namespace {

constexpr uint16_t kGround = 0x0841;

// Frame f of every test animation is the single pixel 0x1000 + f.
struct OnePixelFrames {
    uint8_t rows[10][5];
    GosFrame frames[10];
    OnePixelFrames() {
        for (int f = 0; f < 10; ++f) {
            const uint16_t p = uint16_t(0x1000 + f);
            const uint8_t r[5] = {0x00, 0x01, uint8_t(p), uint8_t(p >> 8), 0xFF};
            std::copy(r, r + 5, rows[f]);
            frames[f] = {2, rows[f]};
        }
    }
    GosAnimation Animation() { return {10, 1, 1, 0, 0, frames}; }
};

struct ItemDraw : ::testing::Test {
    OnePixelFrames pixels;
    GosAnimation savedItem[23];
    GosAnimation savedDigits = g_aGosIcon1[11];

    ItemDraw() {
        std::copy(std::begin(g_aGosItem), std::end(g_aGosItem), savedItem);
        platform::StartHeadless();
        g_Display.Create();
        g_Display.SetDisplayMode(640, 480, DDSCL_NORMAL, 16);
        g_bRgb555 = 0;
        for (GosAnimation& a : g_aGosItem) a = pixels.Animation();
        g_aGosIcon1[11] = pixels.Animation();
        g_Display.m_lpBackBuffer->Fill(kGround);
        g_Display.LockBackBuffer();
    }
    ~ItemDraw() override {
        std::copy(std::begin(savedItem), std::end(savedItem), g_aGosItem);
        g_aGosIcon1[11] = savedDigits;
    }
    uint16_t Pixel(int x, int y) { return g_Display.m_lpBackBuffer->Row(y)[x]; }
    int Changed() {
        int n = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) n += Pixel(x, y) != kGround;
        return n;
    }
};

}  // namespace

TEST_F(ItemDraw, GroundPictureWithShadowAndAnOutlineOnce) {
    auto map = OpenMap(30, 30);
    map->m_nViewLeft = 1;
    auto* sword = new KtEquipItem(3, 0, 0, 0);  // ground frame 3
    sword->SetTile(3, 4);
    ASSERT_EQ(map->AddObject(sword, kListItems), 1);
    sword->m_pMap = map.get();  // the test map is not one of g_apMaps
    sword->ShowOutline();
    sword->Draw();
    const int sx = 16 + 2 * 32, sy = 16 + 4 * 32;
    EXPECT_EQ(Pixel(sx, sy), 0x1003);
    EXPECT_NE(Pixel(sx + 3, sy + 3), kGround);  // shadow
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) EXPECT_EQ(Pixel(sx + dx, sy + dy), 0xC70F);
    EXPECT_EQ(Changed(), 6);
    EXPECT_EQ(sword->m_bOutline, 0);
    g_Display.m_lpBackBuffer->Fill(kGround);
    sword->Draw();
    EXPECT_EQ(Changed(), 2);

    auto* money = new KtStackItem(kMoneyRow, 5 * 32, 5 * 32, 25000);
    ASSERT_EQ(map->AddObject(money, kListItems), 1);
    money->m_pMap = map.get();
    money->Draw();
    EXPECT_EQ(Pixel(16 + 4 * 32, 16 + 5 * 32), 0x1009);  // frame 7 + 2 above 9999
}

TEST_F(ItemDraw, BeltShowsIconsFramesAndCounts) {
    KtInventory inventory;
    inventory.PutInBag(new KtStackItem(11, 0, 0, 205), 0);  // icon set 2, frame 1
    inventory.PutInBag(new KtStackItem(kMoneyRow, 0, 0, 5), 1);
    inventory.PutInBag(new KtStackItem(20, 0, 0, 7), 12);  // beyond the belt
    inventory.DrawBelt(0);
    EXPECT_EQ(Pixel(83, 16), 0x1001);  // the frame with a count
    EXPECT_EQ(Pixel(86, 19), 0x1001);  // the icon
    EXPECT_EQ(Pixel(88, 38), 0x1002);  // 2
    EXPECT_EQ(Pixel(95, 38), 0x1000);  // 0, shown after a hundreds digit
    EXPECT_EQ(Pixel(102, 38), 0x1005);
    EXPECT_NE(Pixel(124 - 3, 16), kGround);  // money: a blended frame
    EXPECT_EQ(Pixel(124 + 16, 38), kGround);  // and no count
    EXPECT_EQ(Changed(), 5 + 2);
}
