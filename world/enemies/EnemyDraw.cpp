// Drawing an enemy into the map view: lit test, minimap dot, shadow, outline,
// drawing style, petrified grey, fade-in, the corpse and its fading, and the
// life bar.
#include "engine/Display.h"
#include "engine/SpriteDraw.h"
#include "world/characters/MonsterTable.h"
#include "world/enemies/Enemy.h"
#include "world/enemies/EnemySprites.h"
#include "world/map/MapBase.h"

namespace {
constexpr uint16_t kDotColour = 0xF800;
constexpr uint32_t kOutlineColour = 0xA000A000u;
// Up to this age the body is added with weight m_nAge / 3, so age 12 gives 4 and age 24 gives 8;
// from 25 on the table row's own style takes over.
constexpr int kFadeInAge = 24;
}  // namespace

void KtEnemy::Draw() {
    if (uint16_t* buffer = g_Display.LockBackBuffer()) DrawInto(buffer);
}

void KtEnemy::DrawInto(uint16_t* buffer) {
    if (!m_pMap || !m_pSprites) return;
    const MonsterRecord& row = Row();
    const bool corpse = row.bCorpse != 0;
    // From the first fade stage on, a corpse is placed kCorpseLift further along y, and the light
    // test below uses that shifted position too.
    const int groundY = corpse && m_nFadeStage != 0 ? m_nY + kCorpseLift : m_nY;
    const int hx = m_nX / 16, hy = groundY / 16;
    // Light cells are 16 pixels wide, half a tile. The bounds tests must stay ahead of the array
    // access; a position outside the grid counts as unlit.
    const bool lit = hx >= 0 && hy >= 0 && hx <= 255 && hy <= 255 && (m_pMap->m_aLight[hy][hx] & 1);

    const GosAnimation& anim = m_pSprites[m_nAnimation];
    const GosFrame* frame = GosFrameAt(anim, uint32_t(m_nShownFrame));
    if (!frame || !frame->m_pRows) return;
    if (m_bAlive && lit) m_pMap->DrawMiniMapDot(buffer, m_nX / 32, m_nY / 32, kDotColour);
    if (!lit) return;

    // The shadow frame of the same number; the loader made sure it exists
    // and fits the sprite's size.
    const GosAnimation& shadowAnim = m_pShadows[m_nAnimation];
    const int index = m_nShownFrame % anim.m_nFrames;
    // The shadow animation has its own frame count, so the index is checked against it; a count of
    // 0xFF means no shadow.
    const GosFrame* shadow = shadowAnim.m_pFrames && shadowAnim.m_nFrames != 0xFF && index < shadowAnim.m_nFrames
                                 ? &shadowAnim.m_pFrames[index]
                                 : nullptr;

    // The view origin is in tiles: an enemy at x 528 with the view starting at tile 10 gets 528 -
    // 320 + 16 = 224.
    const int sx = m_nX - 32 * m_pMap->m_nViewLeft + 16;
    const int viewY = -32 * m_pMap->m_nViewTop + 16;
    // A mirrored sprite has its hot spot on the other side: with sx 224 and hot x 20 it is placed
    // at 244 instead of 204.
    const int x = m_bMirror ? sx + anim.m_nHotX : sx - anim.m_nHotX;
    const int w = anim.m_nWidth, h = anim.m_nHeight, mirrored = m_bMirror;
    auto top = [&](int y) { return y + viewY - anim.m_nHotY; };

    if (m_nFadeStage == 0) {
        const int lift = Altitude();
        const int y = top(m_nY - lift);
        // The shadow keeps the ground position while the body rises by Altitude().
        if (shadow) MapViewDrawRleShadow(x, top(m_nY), shadow->m_pRows, buffer, w, h, mirrored);
        // The outline is four solid copies, each one pixel off, drawn before the body so that it
        // covers all but the rim. Blended styles get none, as the solid copies would show through
        // them.
        if (m_bHighlight && row.nStyle == 0) {
            MapViewDrawRleSolid(x - 1, y, frame->m_pRows, buffer, w, h, mirrored, kOutlineColour);
            MapViewDrawRleSolid(x + 1, y, frame->m_pRows, buffer, w, h, mirrored, kOutlineColour);
            MapViewDrawRleSolid(x, y - 1, frame->m_pRows, buffer, w, h, mirrored, kOutlineColour);
            MapViewDrawRleSolid(x, y + 1, frame->m_pRows, buffer, w, h, mirrored, kOutlineColour);
        }
        // Petrified grey wins over both the style and the fade-in.
        if (m_bPetrified) {
            MapViewDrawRleGray(x, y, frame->m_pRows, buffer, w, h, mirrored);
        } else if (m_nAge > kFadeInAge) {
            using Blit = void (*)(OMBREL_SPRITE_ARGS);
            static constexpr Blit kStyles[5] = {MapViewDrawRle, MapViewDrawRleBlend50, MapViewDrawRleBlend75,
                                                MapViewDrawRleAddHalf, MapViewDrawRleAdd};
            // An unknown style number falls back to plain drawing instead of indexing past the
            // table.
            kStyles[row.nStyle < 5 ? row.nStyle : 0](x, y, frame->m_pRows, buffer, w, h, mirrored);
        } else {
            MapViewDrawRleAddScaled(x, y, frame->m_pRows, buffer, w, h, mirrored, m_nAge / 3);
        }
        if (m_bHighlight) DrawLifeBar(buffer, sx, m_nY - lift + viewY, m_nLife, m_nMaxLife, true);
    } else {
        const int y = top(groundY);
        // Stage 1 is still opaque and keeps its shadow; stages 2, 3 and later drop the shadow and
        // thin out at 75, 50 and 25 percent.
        switch (m_nFadeStage) {
        case 1:
            if (shadow) MapViewDrawRleShadow(x, y, shadow->m_pRows, buffer, w, h, mirrored);
            MapViewDrawRle(x, y, frame->m_pRows, buffer, w, h, mirrored);
            break;
        case 2: MapViewDrawRleBlend75(x, y, frame->m_pRows, buffer, w, h, mirrored); break;
        case 3: MapViewDrawRleBlend50(x, y, frame->m_pRows, buffer, w, h, mirrored); break;
        default: MapViewDrawRleBlend25(x, y, frame->m_pRows, buffer, w, h, mirrored); break;
        }
    }
    // The highlight holds for one drawing, so it has to be set again for each frame that should
    // show the outline and life bar.
    m_bHighlight = 0;
}
