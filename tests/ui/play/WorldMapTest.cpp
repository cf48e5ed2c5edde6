// The world map: where it opens, how it scrolls, and the picture loader.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/Shell.h"
#include "platform/Platform.h"
#include "tests/world/heroes/HeroFixture.h"
#include "ui/play/BackgroundLoader.h"
#include "ui/play/PlayWnd.h"
#include "world/level/Map.h"

namespace {

// Parks the mouse globals at the centre of the 640 by 480 screen, where no edge scrolls the map,
// and puts the old values back afterwards. Tests open the world map through OpenOn, which keeps
// the window in play_.
class WorldMapTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        savedMouseX_ = g_nMouseX;
        savedMouseY_ = g_nMouseY;
        g_nMouseX = 320;
        g_nMouseY = 240;
    }
    void TearDown() override {
        // The window goes first: left to the fixture's destructor, it would outlive the base
        // class's TearDown.
        play_.reset();
        g_nMouseX = savedMouseX_;
        g_nMouseY = savedMouseY_;
        HeroTest::TearDown();
    }
    // Replaces play_ on each call, so a reference from an earlier call is dead after the next one.
    // The mode is only requested here; the Update that follows makes the switch.
    KtPlayWnd& OpenOn(int mapIndex) {
        OpenTextMap(mapIndex, 20, 20);
        play_ = std::make_unique<KtPlayWnd>(16, 16, 464, 464, mapIndex);
        play_->Reset();
        play_->m_nRequestMode = KtPlayWnd::kModeWorld;
        play_->Update();
        return *play_;
    }
    std::unique_ptr<KtPlayWnd> play_;
    uint16_t savedMouseX_ = 0, savedMouseY_ = 0;
};

TEST_F(WorldMapTest, OpensAroundTheCurrentMapsMarkerClamped) {
    // Markers (361, 222) and (742, 210).
    KtPlayWnd& first = OpenOn(0);
    EXPECT_EQ(first.m_nMode, KtPlayWnd::kModeWorld);
    // The marker is put 220 pixels into the view on both axes: 361 - 220 = 141 and 222 - 220 = 2.
    EXPECT_EQ(first.m_nWorldX, 141);
    EXPECT_EQ(first.m_nWorldY, 2);
    KtPlayWnd& eighth = OpenOn(7);
    // 742 - 220 = 522 is held at 352, the last origin at which a view of 448 pixels fits the
    // 800-pixel picture; 210 - 220 = -10 is held at 0.
    EXPECT_EQ(eighth.m_nWorldX, 352);
    EXPECT_EQ(eighth.m_nWorldY, 0);
}

TEST_F(WorldMapTest, TheScreenEdgeAcceleratesAndTheSpeedOutlivesTheBorder) {
    KtPlayWnd& w = OpenOn(0);
    g_nMouseX = 639;
    g_bMouseInWindow = 1;
    for (int i = 0; i < 10; ++i) w.Update();
    EXPECT_EQ(w.m_nWorldVX, 20);
    EXPECT_EQ(w.m_nWorldVY, 0);
    // 141 + 2 + 4 + ... + 20 = 251; then 20 a step up to the border.
    EXPECT_EQ(w.m_nWorldX, 251);
    for (int i = 0; i < 10; ++i) w.Update();
    // From 251 five steps of 20 reach 351 and the sixth stops at 352. The position is clamped, the
    // speed is not.
    EXPECT_EQ(w.m_nWorldX, 352);
    EXPECT_EQ(w.m_nWorldVX, 20);
    // Away from the edges the speed decays by 2 a step.
    g_nMouseX = 320;
    w.Update();
    EXPECT_EQ(w.m_nWorldVX, 18);
    EXPECT_EQ(w.m_nWorldX, 352);
    g_nMouseY = 0;
    w.Update();
    EXPECT_EQ(w.m_nWorldVY, -2);
    EXPECT_EQ(w.m_nWorldY, 0);
    // The pointer gone from the window at that edge: the speed decays again.
    g_bMouseInWindow = 0;
    w.Update();
    EXPECT_EQ(w.m_nWorldVY, 0);
}

// Markers drawn with one-pixel frames whose colour names animation and frame.
class WorldMarkerTest : public WorldMapTest {
protected:
    static constexpr uint16_t kGround = 0x0841;
    // The colour of frame f is base + f, low byte first, so 0x2001 on the screen means frame 1 of
    // the set based at 0x2000. The frames point into rows of the same object, so a copied Frames
    // would still refer to the original's rows.
    struct Frames {
        uint8_t rows[26][5];
        GosFrame frames[26];
        Frames(uint16_t base) {
            for (int f = 0; f < 26; ++f) {
                const uint16_t p = uint16_t(base + f);
                const uint8_t r[5] = {0x00, 0x01, uint8_t(p), uint8_t(p >> 8), 0xFF};
                std::copy(r, r + 5, rows[f]);
                frames[f] = {1, rows[f]};
            }
        }
    };
    void SetUp() override {
        WorldMapTest::SetUp();
        // TearDown restores by position in saved_, so both loops must list the animations in the
        // same order. Without the restore the global table would point into a destroyed fixture.
        for (int a : {13, 14, 19}) saved_.push_back(g_aGosIcon1[a]);
        g_aGosIcon1[13] = {3, 1, 1, 0, 0, icons_.frames};
        g_aGosIcon1[14] = {3, 1, 1, 0, 0, dots_.frames};
        g_aGosIcon1[19] = {26, 1, 1, 0, 0, labels_.frames};
        platform::StartHeadless();
        g_Display.Create();
        g_Display.SetDisplayMode(640, 480, DDSCL_NORMAL, 16);
        g_Display.m_lpBackBuffer->Fill(kGround);
    }
    void TearDown() override {
        int i = 0;
        for (int a : {13, 14, 19}) g_aGosIcon1[a] = saved_[size_t(i++)];
        WorldMapTest::TearDown();
    }
    uint16_t Pixel(int x, int y) { return g_Display.m_lpBackBuffer->Row(y)[x]; }

    Frames icons_{0x1000}, dots_{0x2000}, labels_{0x3000};
    std::vector<GosAnimation> saved_;
};

TEST_F(WorldMarkerTest, MarkersOfShownMapsWithTheirHeroesAndLabels) {
    KtPlayWnd& w = OpenOn(0);  // origin (141, 2); marker (361, 222) lies at view (220, 220)
    OpenTextMap(22, 20, 20);   // hidden, marker (0, 0)
    KtMap& second = OpenTextMap(1, 20, 20);
    PlaceHero(*g_apMaps[0], 2, 5, 5);
    w.m_nWorldX = w.m_nWorldY = 0;  // so the hidden map's marker would show at (16, 16)
    w.OnMouseMove(400, 400);
    w.Draw();
    const int x = 361, y = 222;
    // With the origin at (0, 0) a marker's place on the screen is its map position plus the
    // window's offset of 16: (377, 238).
    EXPECT_EQ(Pixel(x + 16, y + 16), 0x1000);                  // plain marker icon
    EXPECT_EQ(Pixel(x, y + 32), 0x2001);                       // a hero of kind 2
    EXPECT_EQ(Pixel(x - 24, y - 10), 0x3000);                  // the current map's label, lit
    const int sx = second.GetMarkerX(), sy = second.GetMarkerY();
    // 35921 is 0x8C51, in RGB565 red 17, green 34 and blue 17: an even grey in place of a 0x30xx
    // label colour.
    EXPECT_EQ(Pixel(sx - 24, sy - 10), 35921);                 // another map's label, grey
    EXPECT_EQ(Pixel(16, 16), kGround);                         // the hidden map: no marker
}

// The picture is bare pixels, low byte first, with no header: a row takes 800 * 2 = 1600 bytes, so
// (799, 0) starts at 1598 and (0, 1) at 1600.
TEST(WorldPicture, OnlyAWholePictureIsCopiedRowByRow) {
    std::vector<uint8_t> bytes(KtBackgroundLoader::kWorldPictureBytes, 0);
    // Pixel (0,0) 0x1234, (799,0) 0xBEEF, (0,1) 0x0102, (799,599) 0xFFFE.
    bytes[0] = 0x34, bytes[1] = 0x12;
    bytes[1598] = 0xEF, bytes[1599] = 0xBE;
    bytes[1600] = 0x02, bytes[1601] = 0x01;
    bytes[bytes.size() - 2] = 0xFE, bytes[bytes.size() - 1] = 0xFF;

    platform::Surface surface(800, 600, platform::PixelLayout::Rgb565);
    surface.Fill(0x7777);
    const std::vector<uint8_t> shortFile(bytes.begin(), bytes.end() - 1);
    EXPECT_FALSE(KtBackgroundLoader::CopyWorldPicture(shortFile, surface));
    std::vector<uint8_t> longFile = bytes;
    longFile.push_back(0);
    EXPECT_FALSE(KtBackgroundLoader::CopyWorldPicture(longFile, surface));
    EXPECT_EQ(surface.Row(0)[0], 0x7777);
    EXPECT_EQ(surface.Row(599)[799], 0x7777);

    // A surface smaller than the picture is refused even though the bytes are whole.
    platform::Surface small(640, 480, platform::PixelLayout::Rgb565);
    EXPECT_FALSE(KtBackgroundLoader::CopyWorldPicture(bytes, small));

    ASSERT_TRUE(KtBackgroundLoader::CopyWorldPicture(bytes, surface));
    EXPECT_EQ(surface.Row(0)[0], 0x1234);
    EXPECT_EQ(surface.Row(0)[799], 0xBEEF);
    EXPECT_EQ(surface.Row(1)[0], 0x0102);
    EXPECT_EQ(surface.Row(599)[799], 0xFFFE);
}

TEST(WorldPicture, FileByWorldAndPixelLayout) {
    EXPECT_STREQ(KtBackgroundLoader::WorldPicturePath(1, 1), "img\\world1.sf5");
    EXPECT_STREQ(KtBackgroundLoader::WorldPicturePath(1, 0), "img\\world1.sf6");
    EXPECT_STREQ(KtBackgroundLoader::WorldPicturePath(0, 1), "img\\world2.sf5");
    EXPECT_STREQ(KtBackgroundLoader::WorldPicturePath(0, 0), "img\\world2.sf6");
}

}  // namespace
