// Fog of war and light: per half tile, the explored buffer remembers what the
// heroes have seen and the light buffer holds this frame's picture.
#include <algorithm>
#include <cstring>

#include "engine/Display.h"
#include "world/level/Map.h"
#include "world/map/DarkRoutine.h"
#include "world/map/GameState.h"

// Zero until BuildFogMasks runs. ComposeEdgeMask would then clear its whole mask wherever a side
// is lighter, so build the masks before a dark map is drawn.
uint16_t g_aFogMasks[8][16];

const char* const g_aFogPictureA[16] = {
    "0000000000000000", "0000010000001000", "1100011001000101", "1000100100101011",
    "1110101001011010", "1101011010010011", "0110111111001111", "1110111111011111",
    "1111101111111111", "1111111111111111", "1111111111111111", "1111111111111111",
    "1111111111111111", "1111111111111111", "1111111111111111", "1111111111111111",
};
const char* const g_aFogPictureB[16] = {
    "0000000000000000", "0000000000000000", "1100000000000000", "1000000000000000",
    "1110000000000000", "1101000000000000", "0110010000000000", "1110100000000000",
    "1111101000000000", "1111011000000000", "1111100100100000", "1111111011000000",
    "1111110110101000", "1111111111010100", "1111111111111010", "1111111111111110",
};

// Turns and mirrors two pictures into eight masks. A gives the edges left 0, above 1, right 2 and
// below 4; B gives the corners above right 3, below left 5, above left 6 and below right 7.
// ComposeEdgeMask picks masks by these numbers, so the order of bits here and the numbers there
// must change together.
void BuildFogMasks(const char* const a[16], const char* const b[16]) {
    auto A = [a](int r, int c) { return a[r][c] == '1'; };
    auto B = [b](int r, int c) { return b[r][c] == '1'; };
    for (int r = 0; r < 16; ++r) {
        uint16_t rows[8] = {};
        for (int p = 0; p < 16; ++p) {
            const bool bits[8] = {A(p, r),      A(r, p),           A(15 - p, r), B(r, p),
                                  A(15 - r, p), B(15 - r, 15 - p), B(r, 15 - p), B(15 - r, p)};
            // Column p goes to bit 15 - p. Row 1 of picture A has ones in columns 5 and 12, so row
            // 1 of mask 1 becomes 0x0400 | 0x0008 = 0x0408.
            for (int m = 0; m < 8; ++m)
                if (bits[m]) rows[m] |= uint16_t(0x8000 >> p);
        }
        for (int m = 0; m < 8; ++m) g_aFogMasks[m][r] = rows[m];
    }
}

// Level numbers are unevenly spaced, so darkness is compared by index: 40 against 5 is 4 - 2 = 2
// steps. A level outside the ladder counts as the darkest.
int LightIndex(uint8_t level) {
    switch (level) {
    case kLight1: return 0;
    case kLight3: return 1;
    case kLight5: return 2;
    case kLightSeen: return 3;
    case kLight40: return 4;
    case kLight56: return 5;
    case kLight72: return 6;
    default: return 7;
    }
}

void KtMap::LightCircle(LightGrid& grid, int cx, int cy, int r) {
    // A radius of 0 or less lights nothing (its squared radius would divide by zero).
    if (r <= 0) return;
    // Squared distances are scaled so that the rim is 10000, which avoids a square root. From
    // radius 4 up, the bands end 4, 3.3, 2.5, 1.5 and 0.84 half tiles inside the rim. For r = 10
    // the limits are 3600, 4489, 5625, 7225 and 8390; a half tile 6 away gives 3600, just misses
    // kLight1 and takes kLight3.
    const int r2 = r * r;
    const int t1 = (r - 4) * (r - 4) * 10000 / r2;
    const int t3 = (100 * r - 330) * (100 * r - 330) / r2;
    const int t5 = (100 * r - 250) * (100 * r - 250) / r2;
    const int t40 = (100 * r - 150) * (100 * r - 150) / r2;
    const int t56 = (100 * r - 84) * (100 * r - 84) / r2;
    for (int y = std::max(cy - r, 0); y <= std::min(cy + r, 255); ++y)
        for (int x = std::max(cx - r, 0); x <= std::min(cx + r, 255); ++x) {
            const int m = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (m > r2) continue;
            const int n = m * 10000 / r2;
            const uint8_t level = n < t1 ? kLight1 : n < t3 ? kLight3 : n < t5 ? kLight5
                                : n < t40 ? kLight40 : n < t56 ? kLight56 : kLight72;
            // Lower is lighter. Overlapping circles keep the lighter level, so their order does
            // not matter.
            if (level < grid[y][x]) grid[y][x] = level;
        }
}

// Fades the old circles in the explored buffer, draws those of the local heroes anew, copies the
// result to the light buffer and adds there what is not to be remembered. DrawDarkness reads only
// the light buffer, so this has to run before it.
void KtMap::UpdateLight() {
    // The view window in half tiles, widened by 3 on each side.
    const int r0 = std::max(2 * m_nViewTop - 3, 0), r1 = std::min(2 * m_nViewTop + 30, 255);
    const int c0 = std::max(2 * m_nViewLeft - 3, 0), c1 = std::min(2 * m_nViewLeft + 30, 255);
    if (!m_bDark) {
        for (int y = r0; y <= r1; ++y) std::fill(&m_aExplored[y][c0], &m_aExplored[y][c1] + 1, kLight1);
        std::memcpy(m_aLight, m_aExplored, sizeof m_aLight);
        return;
    }
    // Heroes outside the view light the explored buffer too. What they leave behind is faded only
    // every fourth tick, when the pass covers the whole map instead of the window.
    const bool whole = g_nGameClock % 4 == 3;
    const int fr1 = whole ? std::min(2 * m_nHeight, 256) - 1 : r1, fc1 = whole ? std::min(2 * m_nWidth, 256) - 1 : c1;
    for (int y = whole ? 0 : r0; y <= fr1; ++y)
        for (int x = whole ? 0 : c0; x <= fc1; ++x) {
            uint8_t& v = m_aExplored[y][x];
            // 40, 56 and 72 are darker than seen already and stay, so the soft rim of explored
            // ground survives.
            if (v == kLight1 || v == kLight3 || v == kLight5) v = kLightSeen;
        }
    bool lightBuff = false;
    for (KtHeroBase* hero : KtHeroList::Slots()) {
        if (!hero || !hero->IsLocal()) continue;
        LightCircle(m_aExplored, hero->m_nX / 16, hero->m_nY / 16, hero->GetSight());
        if (hero->IsAlive() && hero->HasLightBuff()) lightBuff = true;
    }
    std::memcpy(m_aLight, m_aExplored, sizeof m_aLight);
    // Keeping the low four bits turns 40, 56 and 72 into 8, the seen level, and leaves 1, 3, 5 and
    // 8 alone. Only the copy changes, so the effect ends with the buff.
    if (lightBuff)
        for (auto& row : m_aLight)
            for (auto& v : row) v &= 15;
    // Eyes light only this frame's copy, so ground that an eye alone has shown is not remembered.
    for (KtMapObject* o = m_Eyes.Head(); o; o = o->ListNext())
        LightCircle(m_aLight, o->m_nX / 16, o->m_nY / 16, static_cast<KtFarSightEye*>(o)->GetLightRadius());
}

void KtMap::SetAllExplored(int reveal) {
    if (reveal) {
        // With the flag still set, UpdateLight would go on fading the revealed ground. Reset reads
        // the flag from g_aMapInfo again.
        m_bDark = 0;
        FillFog(kLight1, kLight1);
    } else {
        FillFog(kLightSeen, kLightSeen);
    }
}

// Starts from a full mask and cuts away the part next to each lighter neighbour. With no lighter
// side the mask stays full and the step is 0.
int KtMap::ComposeEdgeMask(int row, int col) {
    const uint8_t level = m_aLight[row][col];
    std::fill(std::begin(m_aEdgeMask), std::end(m_aEdgeMask), uint16_t(0xFFFF));
    auto lighter = [&](int r, int c) { return r >= 0 && r < 256 && c >= 0 && c < 256 && m_aLight[r][c] < level; };
    auto apply = [&](int mask) {
        for (int i = 0; i < 16; ++i) m_aEdgeMask[i] &= g_aFogMasks[mask][i];
    };
    int brightest = -1;  // the largest level among the lighter sides
    struct Side { int dr, dc, mask; };
    constexpr Side sides[4] = {{1, 0, 4}, {0, 1, 2}, {0, -1, 0}, {-1, 0, 1}};
    bool lit[4] = {};
    for (int s = 0; s < 4; ++s) {
        if (!lighter(row + sides[s].dr, col + sides[s].dc)) continue;
        lit[s] = true;
        apply(sides[s].mask);
        // The step is measured from the dimmest of the lighter sides: for a cell of 72 with 40
        // below and 56 on the left, 56 is kept and the step is 6 - 5 = 1.
        brightest = std::max(brightest, int(m_aLight[row + sides[s].dr][col + sides[s].dc]));
    }
    const bool below = lit[0], right = lit[1], left = lit[2], above = lit[3];
    // A corner is cut only when both sides next to it are lighter too; a lighter diagonal alone
    // changes nothing.
    if (below && right && lighter(row + 1, col + 1)) apply(7);
    if (below && left && lighter(row + 1, col - 1)) apply(5);
    if (above && left && lighter(row - 1, col - 1)) apply(6);
    if (above && right && lighter(row - 1, col + 1)) apply(3);
    return brightest < 0 ? 0 : LightIndex(level) - LightIndex(uint8_t(brightest));
}

DarkRoutine ChooseDarkRoutine(uint8_t level, int s) {
    using D = DarkRoutine;
    // Per ladder index: whole cell, edge one step lighter, edge two steps lighter.
    static constexpr D table[8][3] = {
        {D::None, D::None, D::None},
        {D::Cell14, D::Edge16_14, D::Edge16_14},
        {D::Cell10, D::Edge14_10, D::Edge16_10},
        {D::Cell8, D::Edge10_8, D::Edge14_8},
        {D::Cell6, D::Edge8_6, D::Edge10_6},
        {D::Cell4, D::Edge6_4, D::Edge8_4},
        {D::Cell3, D::Edge4_3, D::Edge6_3},
        {D::Cell0, D::Edge3_0, D::Edge4_0},
    };
    const int index = LightIndex(level);
    // Level 3 takes its one edge kernel for any lighter neighbour.
    if (index == 1 && s != 0) return D::Edge16_14;
    // A step of 3 or more has no edge kernel and takes the whole cell: level 56 gives Edge6_4 for
    // step 1, Edge8_4 for step 2 and Cell4 for step 3.
    return table[index][s == 1 || s == 2 ? s : 0];
}

void KtMap::DrawDarkness() {
    uint16_t* buffer = g_Display.LockBackBuffer();
    if (!buffer) return;
    // The minimap is touched only every fourth tick. The upper left half tile alone decides
    // whether a tile is blacked out.
    if (g_nGameClock % 4 == 0) {
        if (m_bDark)
            for (int y = 0; y < m_nHeight; ++y)
                for (int x = 0; x < m_nWidth; ++x)
                    if (m_aLight[2 * y][2 * x] == kLightNever) DrawMiniMapFogPixel(buffer, x, y, 0);
        // The view frame on the minimap.
        const int fx = 488 + m_nMiniOffsetX + m_nViewLeft, fy = 35 + m_nMiniOffsetY + m_nViewTop;
        for (int i = 0; i < 14; ++i) {
            buffer[fy * 640 + fx + i] = buffer[(fy + 13) * 640 + fx + i] = 0xFFFF;
            buffer[(fy + i) * 640 + fx] = buffer[(fy + i) * 640 + fx + 13] = 0xFFFF;
        }
    }
    if (m_bDark)
        for (int j = 0; j < 28; ++j)
            for (int i = 0; i < 28; ++i) {
                const int row = 2 * m_nViewTop + j, col = 2 * m_nViewLeft + i;
                if (row > 255 || col > 255) continue;
                const uint8_t level = m_aLight[row][col];
                if (LightIndex(level) == 0) continue;
                // Has to come before the draw call because it also fills m_aEdgeMask, which that
                // call reads.
                const int step = ComposeEdgeMask(row, col);
                ApplyDarkRoutine(ChooseDarkRoutine(level, step), buffer + (16 + 16 * j) * 640 + 16 + 16 * i,
                                 m_aEdgeMask);
            }
    g_Display.UnlockBackBuffer();
}
