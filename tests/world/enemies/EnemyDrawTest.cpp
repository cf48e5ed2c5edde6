// Enemy drawing pixels in both layouts: the life bar, the fade-in, the styles,
// petrified grey, the corpse and its fading stages, the outline and mirroring.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "engine/Display.h"
#include "engine/SpriteDraw.h"
#include "tests/world/enemies/EnemyFixtures.h"

namespace {

// Raw pixel values. The background is not black, so that darkening shows: halved, 0x4210 becomes
// 0x2108 in both layouts.
constexpr uint16_t kBack = 0x4210, kSprite = 0x1234;

// The parameter is the value of g_bRgb555: 0 for 5-6-5 pixels, 1 for 5-5-5. Each test draws into
// its own 640 x 480 buffer, and the global is put back afterwards so that other suites keep their
// layout.
class EnemyDraw : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        saved_ = g_bRgb555;
        g_bRgb555 = GetParam();
        InstallEnemySets(0, 0, 30, 2, 1, kSprite);
        // Every cell must be lit, because an enemy in the dark is not drawn at all.
        std::memset(m.map->m_aLight, 1, sizeof m.map->m_aLight);
    }
    void TearDown() override { g_bRgb555 = saved_; }
    uint16_t At(int x, int y) const { return buffer[size_t(y) * 640 + size_t(x)]; }
    uint16_t Colour(uint16_t rgb565) const { return uint16_t(DisplayColourPair(rgb565)); }
    // Halves all three channels in one shift. The mask first clears the lowest bit of each, which
    // would otherwise slide into the top of the channel below; the two layouts differ in where
    // those bits lie.
    uint16_t Dark(uint16_t p) const { return uint16_t((p & (g_bRgb555 ? 0x7BDE : 0xF7DE)) >> 1); }

    std::vector<uint16_t> buffer = std::vector<uint16_t>(640 * 480, kBack);
    EnemyMap m;
    int32_t saved_ = 0;
};

// Enemy at (176, 176), frames 4x4 with hot point (2, 3): the sprite's top
// left lies at screen (190, 189); the bar's anchor is (192, 192).
TEST_P(EnemyDraw, LifeBarWidthsAndColours) {
    // The width is life * 32 / 100 rounded down, but at least 1: 71 gives 22, 30 gives 9, and 1
    // would give 0. The colours change by share of life: 71 is still green, 70 already yellow, 30
    // red.
    const struct {
        int life, width;
        uint16_t colour;
    } cases[] = {{71, 22, 0x07E0}, {70, 22, 0xD6A0}, {30, 9, 0xD000}, {100, 32, 0x07E0}, {1, 1, 0xD000}};
    for (const auto& c : cases) {
        std::fill(buffer.begin(), buffer.end(), kBack);
        KtEnemy* e = m.Add(0, 5, 5);
        e->m_nMaxLife = 100;
        e->m_nLife = c.life;
        // Old enough to be past the fade-in, which would blend the sprite with the background.
        e->m_nAge = 30;
        e->m_bHighlight = 1;
        e->DrawInto(buffer.data());
        // Drawing uses up the highlight, so it has to be set again before each draw that should
        // show the bar and outline.
        EXPECT_EQ(e->m_bHighlight, 0);
        // The fill covers rows 130 to 132 from x 176, 16 left of the anchor. Its unfilled part and
        // the one-pixel frame around it darken the background, so x 208 is still dark and 209
        // untouched.
        EXPECT_EQ(At(176, 130), Colour(c.colour)) << c.life;
        EXPECT_EQ(At(176 + c.width - 1, 132), Colour(c.colour)) << c.life;
        EXPECT_EQ(At(176 + c.width, 131), Dark(kBack)) << c.life;
        EXPECT_EQ(At(175, 129), Dark(kBack));
        EXPECT_EQ(At(208, 133), Dark(kBack));
        EXPECT_EQ(At(209, 133), kBack);
        // The outline in 0xA000 one pixel left of the sprite, the sprite itself.
        EXPECT_EQ(At(189, 190), Colour(0xA000));
        EXPECT_EQ(At(190, 190), kSprite);
        // Clears tile (5, 5) for the enemy of the next case.
        m.map->KtEnemyList::DeleteAll();
    }
}

TEST_P(EnemyDraw, FadeInIntensityAndStyles) {
    KtEnemy* e = m.Add(0, 5, 5);
    e->m_nAge = 12;
    e->DrawInto(buffer.data());
    // The expected picture uses the same order as the drawing, shadow first and then the sprite
    // added at intensity 4, which belongs to age 12.
    std::vector<uint16_t> expected(640 * 480, kBack);
    const GosAnimation& a = g_aEnemySprites[0][e->m_nAnimation];
    const GosAnimation& s = g_aEnemyShadows[0][e->m_nAnimation];
    MapViewDrawRleShadow(190, 189, s.m_pFrames[0].m_pRows, expected.data(), 4, 4, e->m_bMirror);
    MapViewDrawRleAddScaled(190, 189, a.m_pFrames[0].m_pRows, expected.data(), 4, 4, e->m_bMirror, 4);
    EXPECT_EQ(At(191, 190), expected[190 * 640 + 191]);
    EXPECT_NE(At(191, 190), kSprite);
    e->m_nAge = 25;
    e->DrawInto(buffer.data());
    EXPECT_EQ(At(191, 190), kSprite);
    // Not lit: nothing at all.
    std::fill(buffer.begin(), buffer.end(), kBack);
    std::memset(m.map->m_aLight, 0, sizeof m.map->m_aLight);
    e->m_bHighlight = 1;
    e->DrawInto(buffer.data());
    EXPECT_EQ(At(191, 190), kBack);
    // The unlit enemy is left before the highlight is used up, so the flag survives.
    EXPECT_EQ(e->m_bHighlight, 1);
}

TEST_P(EnemyDraw, ACorpseLiesWhereItDied) {
    KtEnemy* e = m.Add(0, 5, 5);
    e->m_nAge = 30;
    e->m_bAlive = 0;
    e->m_nFadeStage = 1;
    // Sets by hand what the dying action does on its way to a corpse; the sprite must still appear
    // at y 189, not 84 pixels higher.
    e->m_nY -= kCorpseLift;
    e->m_bHighlight = 1;
    e->DrawInto(buffer.data());
    EXPECT_EQ(At(190, 189), kSprite);
    EXPECT_EQ(At(190, 189 - 84), kBack);
    EXPECT_EQ(At(176, 130), kBack);  // no life bar for a corpse
}

TEST_P(EnemyDraw, AFlyerDrawsAboveItsShadow) {
    KtEnemy* e = m.Add(12, 5, 5);
    ASSERT_EQ(e->Altitude(), KtFlyingEnemy::kAltitude);
    // Only set 0 is installed by the fixture, so the flyer borrows its frames. Its altitude comes
    // from its class and does not depend on the sprites.
    e->m_pSprites = g_aEnemySprites[0];
    e->m_pShadows = g_aEnemyShadows[0];
    e->m_nAge = 30;
    e->DrawInto(buffer.data());
    EXPECT_EQ(At(190, 189 - 40), kSprite);
    EXPECT_NE(At(190, 189), kSprite);
}

// Each way of drawing an enemy against the same calls made by hand: the
// neighbourhood of the sprite must match pixel for pixel. Monster rows 41,
// 31, 44 and 33 have the styles 1 to 4 (41 flies 40 pixels up).
TEST_P(EnemyDraw, StylesStagesOutlineAndMirrorByTheirEffects) {
    using Blit = void (*)(OMBREL_SPRITE_ARGS);
    // Row 0 uses set 0 from SetUp; these rows need the sets their table entries name.
    for (int row : {41, 31, 44, 33})
        InstallEnemySets(g_aMonsterTable[row].nSpriteSet, g_aMonsterTable[row].nShadowSet, 30, 2, 1, kSprite);
    // The shadow and outline columns say which extra layers the picture should have. Fading stages
    // 2 to 4 lose the shadow, and only the plain style gets an outline when highlighted.
    struct Case {
        const char* what;
        int row, stage, petrified, mirror, highlight;
        Blit blit;
        bool shadow, outline;
    } cases[] = {
        {"style 0: plain", 0, 0, 0, 0, 0, MapViewDrawRle, true, false},
        {"style 1: half blend", 41, 0, 0, 0, 0, MapViewDrawRleBlend50, true, false},
        {"style 2: three quarters", 31, 0, 0, 0, 0, MapViewDrawRleBlend75, true, false},
        {"style 3: half additive", 44, 0, 0, 0, 0, MapViewDrawRleAddHalf, true, false},
        {"style 4: additive", 33, 0, 0, 0, 0, MapViewDrawRleAdd, true, false},
        {"style 0 highlighted: the outline", 0, 0, 0, 0, 1, MapViewDrawRle, true, true},
        {"style 3 highlighted: no outline", 44, 0, 0, 0, 1, MapViewDrawRleAddHalf, true, false},
        {"mirrored, highlighted", 0, 0, 0, 1, 1, MapViewDrawRle, true, true},
        {"petrified: grey", 0, 0, 1, 0, 0, MapViewDrawRleGray, true, false},
        {"petrified in style 4: grey", 33, 0, 1, 0, 0, MapViewDrawRleGray, true, false},
        {"stage 1: the corpse", 0, 1, 0, 0, 0, MapViewDrawRle, true, false},
        {"stage 2", 0, 2, 0, 0, 0, MapViewDrawRleBlend75, false, false},
        {"stage 3", 0, 3, 0, 0, 0, MapViewDrawRleBlend50, false, false},
        {"stage 4", 0, 4, 0, 1, 0, MapViewDrawRleBlend25, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KtEnemy* e = m.Add(c.row, 5, 5);
        ASSERT_NE(e, nullptr);
        e->m_nAge = 30;
        e->m_bPetrified = c.petrified;
        e->m_bMirror = c.mirror;
        e->m_bHighlight = c.highlight;
        if (c.stage) {
            e->m_bAlive = 0;
            e->m_nFadeStage = c.stage;
            e->m_nY -= kCorpseLift;  // the corpse of row 0 lies where it died
        }
        std::fill(buffer.begin(), buffer.end(), kBack);
        e->DrawInto(buffer.data());

        std::vector<uint16_t> expected(640 * 480, kBack);
        const uint8_t* sprite = e->m_pSprites[e->m_nAnimation].m_pFrames[0].m_pRows;
        const uint8_t* shadow = e->m_pShadows[e->m_nAnimation].m_pFrames[0].m_pRows;
        // The hot point is 2 pixels in, so a plain sprite starts at 192 - 2 and a mirrored one is
        // handed 192 + 2. Altitude lifts the sprite alone; the shadow stays at 189.
        const int x = c.mirror ? 194 : 190, y = 189 - e->Altitude(), mirrored = c.mirror;
        if (c.shadow) MapViewDrawRleShadow(x, 189, shadow, expected.data(), 4, 4, mirrored);
        // Four copies shifted by one pixel go down before the sprite, which then covers all but
        // their rim.
        if (c.outline)
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                MapViewDrawRleSolid(x + dx, y + dy, sprite, expected.data(), 4, 4, mirrored, 0xA000A000u);
        c.blit(x, y, sprite, expected.data(), 4, 4, mirrored);
        // The window starts below the life bar, which ends at row 133: highlighted cases draw it,
        // and the expected picture leaves it out. It still reaches the flyer, whose sprite starts
        // at row 149.
        for (int py = 140; py < 240; ++py)
            for (int px = 150; px < 240; ++px)
                ASSERT_EQ(At(px, py), expected[size_t(py) * 640 + size_t(px)]) << px << ", " << py;
        m.map->KtEnemyList::DeleteAll();
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, EnemyDraw, ::testing::Values(0, 1));

}  // namespace
