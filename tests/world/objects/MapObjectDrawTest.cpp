// Chests, link points and sealed passages drawn into the headless back
// buffer with one-pixel frames whose colour tells which frame was drawn.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/Shell.h"
#include "platform/Platform.h"
#include "tests/world/level/WorldFakes.h"
#include "world/map/GameState.h"
#include "world/map/MapObjectDraw.h"
#include "world/map/ShortAnims.h"
#include "world/objects/Decoration.h"

namespace {

// The ground is not black, so a shadow that darkens it still shows as a change, and it differs
// from the frame pixels 0x1000 to 0x1003.
constexpr uint16_t kGround = 0x0841;

// Frame f is the single pixel 0x1000 + f; the hot point is the pixel.
struct OnePixelFrames {
    uint8_t rows[4][5];
    GosFrame frames[4];
    OnePixelFrames() {
        for (int f = 0; f < 4; ++f) {
            const uint16_t p = uint16_t(0x1000 + f);
            // The pixel goes in low byte first, so frame 2 becomes 00 01 02 10 FF.
            const uint8_t r[5] = {0x00, 0x01, uint8_t(p), uint8_t(p >> 8), 0xFF};
            std::copy(r, r + 5, rows[f]);
            // Each frame points into this object's own rows, so a copied OnePixelFrames would
            // still refer to the original's bytes.
            frames[f] = {2, rows[f]};
        }
    }
    GosAnimation Animation() { return {4, 1, 1, 0, 0, frames}; }
};

// The member initialisers save the two shared table entries before the constructor body overwrites
// them. The destructor body puts them back while pixels is still alive, so the tables do not keep
// pointers into a dead fixture.
struct MapObjectDraw : ::testing::Test {
    OnePixelFrames pixels;
    GosAnimation savedSprite = g_aGosSprite[0];
    GosAnimation savedSeal = g_aGosIcon1[25];
    std::unique_ptr<KtMap> map = OpenMap(30, 30);

    MapObjectDraw() {
        platform::StartHeadless();
        g_Display.Create();
        g_Display.SetDisplayMode(640, 480, DDSCL_NORMAL, 16);
        g_bRgb555 = 0;
        g_aGosSprite[0] = pixels.Animation();
        g_aGosIcon1[25] = pixels.Animation();
        g_Display.m_lpBackBuffer->Fill(kGround);
        g_Display.LockBackBuffer();
        // The view starts at tile (1, 2), which shifts pictures by 32 and 64 pixels, and the view
        // itself begins 16 pixels into the screen. Map point (200, 200) therefore lands on (184,
        // 152).
        map->m_nViewLeft = 1;
        map->m_nViewTop = 2;
    }
    ~MapObjectDraw() override {
        g_aGosSprite[0] = savedSprite;
        g_aGosIcon1[25] = savedSeal;
    }
    uint16_t Pixel(int x, int y) { return g_Display.m_pPixels[y * 640 + x]; }
    template <class T>
    T* Bind(T* object) {
        // Setting the map pointer directly keeps the object out of the map's lists, so it can live
        // on the test's stack.
        object->m_pMap = map.get();
        return object;
    }
};

// Mode 0 of a decoration is plain, of a dying enemy's flash additive; the
// other modes are shared: 1 50 %, 2 75 %, 3 half additive, others additive.
TEST_F(MapObjectDraw, BlendModesOfDecorationsAndDeathFlashes) {
    const GosAnimation savedBack = g_aGosBack[0], savedEffect = g_aGosMgcEff[40];
    g_aGosBack[0] = g_aGosMgcEff[40] = pixels.Animation();
    // Frame 0's pixel drawn over the ground by an effect.
    auto over = [&](RleBlit blit) {
        // The expected colour comes from running the blit itself on a separate buffer with the
        // same ground. The test thus checks which blit a mode selects, not the blending
        // arithmetic.
        std::vector<uint16_t> buffer(640 * 480, kGround);
        blit(100, 100, pixels.rows[0], buffer.data(), 1, 1, 0);
        return buffer[100 * 640 + 100];
    };
    const struct {
        int mode;
        RleBlit decoration, flash;
    } cases[] = {{0, MapViewDrawRle, MapViewDrawRleAdd},           {1, MapViewDrawRleBlend50, MapViewDrawRleBlend50},
                 {2, MapViewDrawRleBlend75, MapViewDrawRleBlend75}, {3, MapViewDrawRleAddHalf, MapViewDrawRleAddHalf},
                 {4, MapViewDrawRleAdd, MapViewDrawRleAdd},         {9, MapViewDrawRleAdd, MapViewDrawRleAdd}};
    // If plain and additive drawing gave the same pixel here, the mode 0 case could not tell a
    // decoration from a flash.
    ASSERT_NE(over(MapViewDrawRle), over(MapViewDrawRleAdd));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Blending reads what lies underneath, so each mode has to start from fresh ground.
        g_Display.m_lpBackBuffer->Fill(kGround);
        KtDecoration decoration(200, 200, 0, c.mode);
        Bind(&decoration)->Draw();
        EXPECT_EQ(Pixel(200 - 32 + 16, 200 - 64 + 16), over(c.decoration));
        KtBlendedAnim flash(300, 300, 40, 2, c.mode);
        Bind(&flash)->Draw();
        EXPECT_EQ(Pixel(300 - 32 + 16, 300 - 64 + 16), over(c.flash));
    }
    g_aGosBack[0] = savedBack;
    g_aGosMgcEff[40] = savedEffect;
}

}  // namespace

TEST_F(MapObjectDraw, ChestShowsFrameZeroClosedAndItsCounterOpen) {
    KtChest chest(4, 5, 98, 0, 1);
    Bind(&chest);
    // Map point (144, 176) is screen (144 - 32 + 16, 176 - 64 + 16).
    const int sx = 128, sy = 128;
    chest.ShowOutline();
    chest.Draw();
    EXPECT_EQ(Pixel(sx, sy), 0x1000);
    EXPECT_NE(Pixel(sx + 1, sy), kGround);  // the outline
    EXPECT_NE(Pixel(sx + 2, sy + 4), kGround);  // the shadow
    // The counter advances two per frame: 5 / 2 is 2, hence the pixel 0x1002 below.
    chest.m_nCounter = 5;
    chest.m_bOpened = 1;
    // Without this refill the outline and shadow of the first draw would remain and spoil the
    // checks on the second.
    g_Display.m_lpBackBuffer->Fill(kGround);
    chest.Draw();
    EXPECT_EQ(Pixel(sx, sy), 0x1002);
    EXPECT_EQ(Pixel(sx + 1, sy), kGround);  // the outline was asked for one draw
    EXPECT_NE(Pixel(sx + 2, sy + 2), kGround);
}

TEST_F(MapObjectDraw, LinkPointDotBlinksAndSealedPassageShowsItsSeal) {
    KtLinkPoint link(4 * 32 + 16, 5 * 32 + 16, 1, 0, 3, 2);
    Bind(&link);
    const int dotX = 488 + map->m_nMiniOffsetX + 4, dotY = 35 + map->m_nMiniOffsetY + 4;
    g_nGameClock = 1;
    link.Draw();
    EXPECT_EQ(Pixel(128, 128), 0x1000);
    EXPECT_EQ(Pixel(dotX, dotY), kGround);
    g_nGameClock = 4;
    link.Draw();
    EXPECT_EQ(Pixel(dotX, dotY), 0xF7C8);
    // The clock is a global that the fixture does not restore, so it is reset by hand.
    g_nGameClock = 0;

    KtMonsterPassage passage(8, 9, 1, 1, 1, 0);
    Bind(&passage);
    passage.Draw();  // open: nothing of its own
    // The centre of cell (8, 9) is map point (272, 304), which the view shift turns into screen
    // (256, 256).
    const int cx = 8 * 32 + 16 - 32 + 16, cy = 9 * 32 + 16 - 64 + 16;
    EXPECT_EQ(Pixel(cx, cy), kGround);
    passage.SetSealedQuiet();
    passage.Draw();
    EXPECT_EQ(Pixel(cx, cy), 0x1000);
}
