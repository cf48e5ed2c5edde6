#include <gtest/gtest.h>

#include "engine/Display.h"
#include "engine/Primitives.h"
#include "tests/world/level/WorldFakes.h"
#include "world/map/DarkRoutine.h"
#include "world/map/GameState.h"

namespace {

TEST(Fog, MasksFollowThePictures) {
    BuildFogMasks(g_aFogPictureA, g_aFogPictureB);
    EXPECT_EQ(g_aFogMasks[1][1], 0x0408);   // top edge: A row 1
    EXPECT_EQ(g_aFogMasks[0][0], 0x3DFF);   // left edge: A column 0
    EXPECT_EQ(g_aFogMasks[2][0], 0xFFBC);   // right edge: A column 0 read from the bottom
    EXPECT_EQ(g_aFogMasks[3][15], 0xFFFE);  // top-right corner: B row 15
    EXPECT_EQ(g_aFogMasks[4][14], 0x0408);  // bottom edge: A row 1 at row 14
    EXPECT_EQ(g_aFogMasks[6][15], 0x7FFF);  // top-left corner: B row 15 mirrored
    EXPECT_EQ(g_aFogMasks[5][0], 0x7FFF);   // bottom-left corner: B row 15 mirrored, at row 0
    EXPECT_EQ(g_aFogMasks[7][0], 0xFFFE);   // bottom-right corner: B row 15 at row 0
}

TEST(Fog, LightCircleLevelsBySquaredDistance) {
    auto map = OpenMap(64, 64, 0);
    // Radius 18 from half tile (100, 100): distances 0..13 lit fully, then the
    // ladder down to the rim at 18; nothing beyond.
    KtMap::LightCircle(map->m_aExplored, 100, 100, 18);
    const uint8_t expected[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 5, 40, 56, 72, 120};
    for (int d = 0; d < 20; ++d) EXPECT_EQ(map->m_aExplored[100][100 + d], expected[d]) << d;
    // Only lowers: a second, smaller circle leaves the brighter values.
    KtMap::LightCircle(map->m_aExplored, 100, 100, 8);
    EXPECT_EQ(map->m_aExplored[100][100 + 14], 3);
    // A radius of 0 lights nothing (and does not divide by zero); clipped at the grid.
    KtMap::LightCircle(map->m_aExplored, 0, 0, 0);
    EXPECT_EQ(map->m_aExplored[0][0], 120);
    KtMap::LightCircle(map->m_aExplored, 255, 0, 4);
    EXPECT_EQ(map->m_aExplored[0][255], 3);  // radius 4: even the centre is one step down
}

TEST(Fog, HeroesLightTheExploredMapAndItFadesToSeen) {
    auto map = OpenMap(64, 64, 0);
    auto* hero = new FakeHero(10, 10);
    map->AddHero(hero);
    g_nGameClock = 1;
    map->UpdateLight();
    EXPECT_EQ(map->m_aLight[21][21], 1);
    hero->MoveTo(40, 40);
    map->m_nViewLeft = 20;
    map->m_nViewTop = 20;
    g_nGameClock = 3;  // the whole map fades this frame
    map->UpdateLight();
    EXPECT_EQ(map->m_aLight[21][21], 8);
    EXPECT_EQ(map->m_aLight[21][21 + 16], 40);  // the old rim stays
    hero->lightBuff = true;
    map->UpdateLight();
    EXPECT_EQ(map->m_aLight[200][200], 8);    // unlit turns seen
    EXPECT_EQ(map->m_aExplored[200][200], 120);
}

TEST(Fog, EdgeStepsAndKernelChoice) {
    BuildFogMasks(g_aFogPictureA, g_aFogPictureB);
    auto map = OpenMap(64, 64, 0);
    auto& L = map->m_aLight;
    L[10][10] = 8;
    L[10][9] = 5;  // lighter on the left: one step
    EXPECT_EQ(map->ComposeEdgeMask(10, 10), 1);
    EXPECT_EQ(map->m_aEdgeMask[0], g_aFogMasks[0][0]);
    EXPECT_EQ(ChooseDarkRoutine(8, 1), DarkRoutine::Edge10_8);
    L[20][20] = 40;
    L[19][20] = 5;  // above, two steps
    L[20][21] = 8;  // right, one step; the largest lighter level decides
    L[19][21] = 1;  // top-right diagonal with both sides lighter
    EXPECT_EQ(map->ComposeEdgeMask(20, 20), 1);
    for (int r = 0; r < 16; ++r)
        EXPECT_EQ(map->m_aEdgeMask[r], g_aFogMasks[1][r] & g_aFogMasks[2][r] & g_aFogMasks[3][r]) << r;
    L[30][30] = 120;
    L[31][31] = 1;  // only a diagonal neighbour is lighter: flat
    EXPECT_EQ(map->ComposeEdgeMask(30, 30), 0);
    EXPECT_EQ(ChooseDarkRoutine(120, 0), DarkRoutine::Cell0);
    EXPECT_EQ(ChooseDarkRoutine(120, 4), DarkRoutine::Cell0);
    EXPECT_EQ(ChooseDarkRoutine(3, 1), DarkRoutine::Edge16_14);
    EXPECT_EQ(ChooseDarkRoutine(3, 0), DarkRoutine::Cell14);
    EXPECT_EQ(ChooseDarkRoutine(5, 2), DarkRoutine::Edge16_10);
    EXPECT_EQ(ChooseDarkRoutine(72, 2), DarkRoutine::Edge6_3);
    EXPECT_EQ(ChooseDarkRoutine(1, 2), DarkRoutine::None);
}

TEST(Fog, DarknessPassShadesPartlyExploredCells) {
    BuildFogMasks(g_aFogPictureA, g_aFogPictureB);
    platform::Surface back(640, 480, platform::PixelLayout::Rgb565);
    g_Display.m_lpBackBuffer = &back;
    g_bRgb555 = 0;
    auto map = OpenMap(64, 64, 0);
    map->m_bDark = 1;
    // View cells of the top row: lit; 10/16 two steps below it; seen one step
    // below that; never seen, four steps below; seen with a neighbour lit
    // three steps brighter (drawn flat).
    const uint8_t levels[] = {1, 5, 8, 120, 1, 8};
    for (int i = 0; i < 6; ++i) map->m_aLight[0][i] = levels[i];
    back.Fill(0xFFFF);
    g_nGameClock = 1;
    map->DrawDarkness();
    std::vector<uint16_t> cell(640 * 16, 0xFFFF);
    auto expectCell = [&](int i, void (*kernel)(uint16_t*), const uint16_t* mask,
                          void (*edge)(uint16_t*, const uint16_t*)) {
        std::fill(cell.begin(), cell.end(), 0xFFFF);
        if (kernel) kernel(cell.data());
        if (edge) edge(cell.data(), mask);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(back.Row(16 + y)[16 + 16 * i + x], cell[y * 640 + x]) << i << ": " << x << "," << y;
    };
    expectCell(0, nullptr, nullptr, nullptr);
    expectCell(1, nullptr, g_aFogMasks[0], DarkEdge16_10);
    expectCell(2, nullptr, g_aFogMasks[0], DarkEdge10_8);
    expectCell(3, DarkCell0, nullptr, nullptr);
    expectCell(5, DarkCell8, nullptr, nullptr);
    g_Display.m_lpBackBuffer = nullptr;
}

}  // namespace
