/*
 * Gives missiles and spell objects their link to the map: screen position, sounds, further effects
 * and the owner hero. Each helper that reads the map copes with a null m_pMap, and the owner is
 * resolved anew at each use, so a hero that has left is simply not found.
 */
#include "world/magic/MapEffect.h"

#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/Sound.h"
#include "world/characters/CharacterRef.h"
#include "world/characters/Characters.h"
#include "world/map/MapBase.h"

void KtMapEffect::Draw() {
    if (!m_pMap) return;
    if (uint16_t* buffer = g_Display.LockBackBuffer()) DrawInto(buffer);
}

void KtMapEffect::PlaceAt(int x, int y) {
    m_nX = x;
    m_nY = y;
    m_nTileX = x / 32;
    m_nTileY = y / 32;
}

// With m_nX 400 and the view starting at tile 10, the result is 80 + kViewScreenX.
int KtMapEffect::ScreenX() const { return m_nX - 32 * (m_pMap ? m_pMap->m_nViewLeft : 0) + kViewScreenX; }
int KtMapEffect::ScreenY() const { return m_nY - 32 * (m_pMap ? m_pMap->m_nViewTop : 0) + kViewScreenY; }

// The tile is worked out from the pixels, because missiles move m_nX and m_nY without updating
// m_nTileX and m_nTileY.
void KtMapEffect::PlaySound(int number) const { g_Sound.PlayAt(number, m_nMapIndex, m_nX / 32, m_nY / 32, 0); }

void KtMapEffect::RequestAmbient(int number) const {
    g_Sound.RequestAmbient(number, m_nMapIndex, m_nX / 32, m_nY / 32);
}

void KtMapEffect::AddEffect(KtMapObject* effect) const {
    if (m_pMap) m_pMap->AddObject(effect, kListEffects);
    else delete effect;
}

KtHeroBase* KtMapEffect::Owner() const { return m_pMap ? ResolveHero(*m_pMap, m_Owner) : nullptr; }

int KtMapEffect::OwnerLevel() const {
    const KtCharacter* owner = Owner();
    // Level 1 stands in when the owner is gone.
    return owner ? owner->CombatLevel() : 1;
}

void KtMapEffect::GiveOwnerExperience(int n) const {
    if (n <= 0) return;
    if (KtCharacter* owner = Owner()) owner->GainExperience(n);
}

void DrawFrameTop(uint16_t* buffer, const GosAnimation& animation, int frame, int x, int top, MapEffectBlit blit) {
    const GosFrame* f = GosFrameAt(animation, uint32_t(frame));
    if (!f || !f->m_pRows) return;
    // Half the width is taken off to centre the picture on x.
    blit(x - animation.m_nWidth / 2, top, f->m_pRows, buffer, animation.m_nWidth, animation.m_nHeight, 0);
}

void DrawFrameBottom(uint16_t* buffer, const GosAnimation& animation, int frame, int x, int bottom,
                     MapEffectBlit blit) {
    // A picture 40 high with bottom 100 starts at 60.
    DrawFrameTop(buffer, animation, frame, x, bottom - animation.m_nHeight, blit);
}
