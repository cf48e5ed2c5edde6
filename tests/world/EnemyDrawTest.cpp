// Enemy drawing pixels in both layouts: the life bar, the fade-in, the style,
// the corpse offset and the outline.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/Display.h"
#include "engine/SpriteDraw.h"
#include "tests/world/EnemyFixtures.h"

namespace {

constexpr uint16_t kBack = 0x4210, kSprite = 0x1234;

// Runs each test in the pixel layout given by the parameter, on a buffer filled with kBack so that
// untouched pixels stand out. The layout flag is global, so TearDown puts the old value back.
class EnemyDraw : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        saved_ = g_bRgb555;
        g_bRgb555 = GetParam();
        InstallEnemySets(0, 0, 30, 2, 1, kSprite);
        std::memset(m.map->m_aLight, 1, sizeof m.map->m_aLight);
    }
    void TearDown() override { g_bRgb555 = saved_; }
    uint16_t At(int x, int y) const { return buffer[size_t(y) * 640 + size_t(x)]; }
    uint16_t Colour(uint16_t rgb565) const { return uint16_t(DisplayColourPair(rgb565)); }
    // Halves each channel of a pixel. The mask first clears each channel's lowest bit, so the
    // shift cannot carry it into the channel below: kBack 0x4210 becomes 0x2108 in both layouts.
    uint16_t Dark(uint16_t p) const { return uint16_t((p & (g_bRgb555 ? 0x7BDE : 0xF7DE)) >> 1); }

    std::vector<uint16_t> buffer = std::vector<uint16_t>(640 * 480, kBack);
    EnemyMap m;
    int32_t saved_ = 0;
};

// Enemy at (176, 176), frames 4x4 with hot point (2, 3): the sprite's top
// left lies at screen (190, 189); the bar's anchor is (192, 192).
TEST_P(EnemyDraw, LifeBarWidthsAndColours) {
    // Widths are life * 32 / 100 rounded down: 71 gives 22.72, so 22, and 30 gives 9.6, so 9. Life
    // 1 would round to 0, yet one pixel must remain. 71 and 70 share a width but lie on either
    // side of a colour change.
    const struct {
        int life, width;
        uint16_t colour;
    } cases[] = {{71, 22, 0x07E0}, {70, 22, 0xD6A0}, {30, 9, 0xD000}, {100, 32, 0x07E0}, {1, 1, 0xD000}};
    for (const auto& c : cases) {
        std::fill(buffer.begin(), buffer.end(), kBack);
        KtEnemy* e = m.Add(0, 5, 5);
        e->m_nMaxLife = 100;
        e->m_nLife = c.life;
        e->m_nAge = 30;
        e->m_bHighlight = 1;
        e->DrawInto(buffer.data());
        // Drawing clears the highlight, so it has to be set again for each draw that needs it.
        EXPECT_EQ(e->m_bHighlight, 0);
        EXPECT_EQ(At(176, 130), Colour(c.colour)) << c.life;
        EXPECT_EQ(At(176 + c.width - 1, 132), Colour(c.colour)) << c.life;
        EXPECT_EQ(At(176 + c.width, 131), Dark(kBack)) << c.life;
        // The darkened frame reaches one pixel beyond the 32x3 bar on each side: x 175 to 208, y
        // 129 to 133.
        EXPECT_EQ(At(175, 129), Dark(kBack));
        EXPECT_EQ(At(208, 133), Dark(kBack));
        EXPECT_EQ(At(209, 133), kBack);
        // The outline in 0xA000 one pixel left of the sprite, the sprite itself.
        EXPECT_EQ(At(189, 190), Colour(0xA000));
        EXPECT_EQ(At(190, 190), kSprite);
        m.map->KtEnemyList::DeleteAll();
    }
}

TEST_P(EnemyDraw, FadeInIntensityAndStyles) {
    KtEnemy* e = m.Add(0, 5, 5);
    e->m_nAge = 12;
    e->DrawInto(buffer.data());
    std::vector<uint16_t> expected(640 * 480, kBack);
    const GosAnimation& a = g_aEnemySprites[0][e->m_nAnimation];
    const GosAnimation& s = g_aEnemyShadows[0][e->m_nAnimation];
    MapViewDrawRleShadow(190, 189, s.m_pFrames[0].m_pRows, expected.data(), 4, 4, e->m_bMirror);
    // At age 12 the sprite is added at intensity 4 onto its shadow, so the shadow must already be
    // in the expected picture.
    MapViewDrawRleAddScaled(190, 189, a.m_pFrames[0].m_pRows, expected.data(), 4, 4, e->m_bMirror, 4);
    EXPECT_EQ(At(191, 190), expected[190 * 640 + 191]);
    EXPECT_NE(At(191, 190), kSprite);
    e->m_nAge = 25;
    e->DrawInto(buffer.data());
    EXPECT_EQ(At(191, 190), kSprite);
    // Petrified: grey, not the sprite's colour.
    e->m_bPetrified = 1;
    e->DrawInto(buffer.data());
    EXPECT_NE(At(191, 190), kSprite);
    // Not lit: nothing at all.
    std::fill(buffer.begin(), buffer.end(), kBack);
    std::memset(m.map->m_aLight, 0, sizeof m.map->m_aLight);
    e->m_bHighlight = 1;
    e->DrawInto(buffer.data());
    EXPECT_EQ(At(191, 190), kBack);
    // An enemy that is not drawn keeps its highlight.
    EXPECT_EQ(e->m_bHighlight, 1);
}

TEST_P(EnemyDraw, ACorpseLiesWhereItDied) {
    KtEnemy* e = m.Add(0, 5, 5);
    e->m_nAge = 30;
    e->m_bAlive = 0;
    e->m_nFadeStage = 1;
    // The stored y is lifted, yet the sprite must still land at (190, 189), so drawing has to make
    // up for kCorpseLift.
    e->m_nY -= kCorpseLift;
    e->m_bHighlight = 1;
    e->DrawInto(buffer.data());
    EXPECT_EQ(At(190, 189), kSprite);
    EXPECT_EQ(At(190, 189 - 84), kBack);
    EXPECT_EQ(At(176, 130), kBack);  // no life bar for a corpse
    // Fading stages blend over what lies there.
    std::fill(buffer.begin(), buffer.end(), kBack);
    e->m_nFadeStage = 3;
    e->DrawInto(buffer.data());
    EXPECT_NE(At(190, 189), kSprite);
    EXPECT_NE(At(190, 189), kBack);
}

TEST_P(EnemyDraw, AFlyerDrawsAboveItsShadow) {
    KtEnemy* e = m.Add(12, 5, 5);
    ASSERT_EQ(e->Altitude(), KtFlyingEnemy::kAltitude);
    e->m_pSprites = g_aEnemySprites[0];
    e->m_pShadows = g_aEnemyShadows[0];
    e->m_nAge = 30;
    e->DrawInto(buffer.data());
    // The body starts at row 149 and its 4-row frame ends at row 152, so it cannot cover row 189.
    EXPECT_EQ(At(190, 189 - 40), kSprite);
    EXPECT_NE(At(190, 189), kSprite);
}

INSTANTIATE_TEST_SUITE_P(Layouts, EnemyDraw, ::testing::Values(0, 1));

}  // namespace
