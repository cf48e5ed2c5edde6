// Drawing a hero into the map view (shadow, casting aura, minimap dot, life
// bar, outline, sprite, upper effects) and checking its sprite sets at load.
#include <span>

#include "engine/Display.h"
#include "engine/SpriteDraw.h"
#include "world/heroes/HeroKinds.h"
#include "world/map/MapBase.h"

namespace {

constexpr uint16_t kDotColour = 0x07E0;
constexpr uint32_t kOutlineColour = 0x05000500u;
constexpr size_t kFrameHeader = 5;  // length, 2 unread bytes, display time

bool HasFrames(const GosAnimation& a) { return a.m_pFrames && a.m_nFrames != 0 && a.m_nFrames != 0xFF; }

// A frame's rows with their length, read back from the frame record in front
// of them (the parser has checked that the record lies within the file).
std::span<const uint8_t> FrameRows(const GosFrame& frame) {
    const uint8_t* header = frame.m_pRows - kFrameHeader;
    return {frame.m_pRows, size_t(header[0] | header[1] << 8)};
}

}  // namespace

bool HeroSpritesUsable(const GosAnimation* sprites, const GosAnimation* shadows) {
    for (int i = 0; i < kHeroAnimations; ++i) {
        const GosAnimation& sprite = sprites[i];
        const GosAnimation& shadow = shadows[i];
        if (!HasFrames(sprite) || !HasFrames(shadow) || shadow.m_nFrames < sprite.m_nFrames) return false;
        for (int f = 0; f < sprite.m_nFrames; ++f)
            if (!shadow.m_pFrames[f].m_pRows ||
                !ValidRleFrame(FrameRows(shadow.m_pFrames[f]), sprite.m_nWidth, sprite.m_nHeight))
                return false;
    }
    return true;
}

void KtHero::DrawInto(uint16_t* buffer) {
    const GosAnimation* anim = CurrentAnimation();
    if (!m_pMap || !anim || !HasFrames(*anim)) return;
    m_nShownFrame %= anim->m_nFrames;
    const GosFrame* frame = GosFrameAt(*anim, uint32_t(m_nShownFrame));
    if (!frame || !frame->m_pRows) return;

    const int sx = m_nX - 32 * m_pMap->m_nViewLeft + kViewScreenX;
    const int sy = m_nY - 32 * m_pMap->m_nViewTop + kViewScreenY;
    const int x = m_bMirror ? sx + anim->m_nHotX : sx - anim->m_nHotX;
    const int y = sy - anim->m_nHotY;
    const int w = anim->m_nWidth, h = anim->m_nHeight, mirrored = m_bMirror;
    const bool casting = m_nAction == kHeroChannel || m_nAction == kHeroLearning;

    // The loader made sure every frame has a shadow that fits this size.
    if (m_pShadows)
        if (const GosFrame* shadow = GosFrameAt(m_pShadows[m_nAnimation], uint32_t(m_nShownFrame)); shadow && shadow->m_pRows)
            MapViewDrawRleShadow(x, y, shadow->m_pRows, buffer, w, h, mirrored);
    if (casting) m_Effects.DrawCastAuraBelow(sx, sy, m_nMagicRow);
    m_Effects.DrawBelow(sx, sy);
    m_pMap->DrawMiniMapDot(buffer, m_nTileX, m_nTileY, kDotColour);
    if (m_bLocal && KtCharacter::m_bHighlight) DrawLifeBar(buffer, sx, sy, m_nLife, m_nMaxLife, false);
    if (KtCharacter::m_bHighlight) {
        MapViewDrawRleSolid(x - 1, y, frame->m_pRows, buffer, w, h, mirrored, kOutlineColour);
        MapViewDrawRleSolid(x + 1, y, frame->m_pRows, buffer, w, h, mirrored, kOutlineColour);
        MapViewDrawRleSolid(x, y - 1, frame->m_pRows, buffer, w, h, mirrored, kOutlineColour);
        MapViewDrawRleSolid(x, y + 1, frame->m_pRows, buffer, w, h, mirrored, kOutlineColour);
        KtCharacter::m_bHighlight = 0;
    }
    MapViewDrawRle(x, y, frame->m_pRows, buffer, w, h, mirrored);
    if (casting) m_Effects.DrawCastAura(sx, sy, m_nMagicRow);
    m_Effects.DrawAbove(sx, sy);
}
