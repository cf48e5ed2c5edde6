/*
 * Draws map exits and runs the switching-on of the gated kind. Both classes paint through
 * DrawPicture, which clears the outline request, so an outline lasts one draw unless asked for
 * again. A gate's Update advances the counter that its Draw turns into shine frames, and it also
 * ends the activation phase. Activation sets the flag and the fade together, because Draw tests
 * the flag before it looks at the fade.
 */
#include "world/objects/LinkPoint.h"

#include "engine/Display.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "world/map/GameState.h"
#include "world/map/MapBase.h"
#include "world/map/MapObjectDraw.h"

namespace {
constexpr uint16_t kMiniMapDot = 0xF7C8;
constexpr int kShineAnimation = 34;  // g_aGosMgcEff
}  // namespace

KtLinkPoint::KtLinkPoint(int x, int y, int id, int picture, int destMap, int destPoint)
    : m_nPicture(picture), m_nId(id), m_nDestMap(destMap), m_nDestPoint(destPoint) {
    m_nKind = kKindLinkPoint;
    m_nX = x;
    m_nY = y;
    // Tiles are 32 pixels wide, so x = 100 falls in column 3.
    m_nTileX = x / 32;
    m_nTileY = y / 32;
}

void KtLinkPoint::DrawPicture() {
    const SpritePlace place = PlaceAtHot(AnimationOf(g_aGosSprite, m_nPicture), 0, ScreenX(*m_pMap, m_nX),
                                         ScreenY(*m_pMap, m_nY));
    if (m_bOutline) BlitOutline(place, kObjectOutline);
    m_bOutline = 0;
    Blit(place, MapViewDrawRle);
}

void KtLinkPoint::Draw() {
    if (!m_pMap) return;
    // The dot blinks: shown one step in four.
    if (g_nGameClock % 4 == 0 && g_Display.m_pPixels)
        m_pMap->DrawMiniMapDot(g_Display.m_pPixels, m_nTileX, m_nTileY, kMiniMapDot);
    DrawPicture();
}

// --- power gate ---------------------------------------------------------------------

KtPowerGate::KtPowerGate(int x, int y, int id, int picture, int destMap, int destPoint, int active)
    : KtLinkPoint(x, y, id, picture, destMap, destPoint), m_bActive(active ? 1 : 0) {
    m_nKind = kKindPowerGate;
    m_nFade = active ? kShining : kIdle;
}

int KtPowerGate::Update() {
    if (m_bActive) g_Sound.RequestAmbient(kAmbientGate, m_nMapIndex, m_nTileX, m_nTileY);
    ++m_nCounter;
    // The halved counter must reach 9, which happens on the 18th update after Activate.
    if (m_nFade == kActivating && m_nCounter / 2 > 8) m_nFade = kShining;
    return 1;
}

int KtPowerGate::Activate() {
    if (m_bActive) return 1;
    // The counter also runs while the gate is idle, so without this reset the glow would start
    // partway or end at the next update.
    m_nCounter = 0;
    m_nFade = kActivating;
    m_bActive = 1;
    return 0;
}

int KtPowerGate::ActivateQuiet() {
    const int was = m_bActive;
    if (!was) {
        m_bActive = 1;
        m_nFade = kShining;
    }
    return was;
}

void KtPowerGate::Draw() {
    if (!m_pMap) return;
    DrawPicture();
    if (!m_bActive) return;
    const GosAnimation& picture = AnimationOf(g_aGosSprite, m_nPicture);
    const GosAnimation& shine = g_aGosMgcEff[kShineAnimation];
    const int frames = FrameCount(shine);
    // An empty animation would make the modulo below divide by zero.
    if (!frames) return;
    const SpritePlace place =
        PlaceTopLeft(shine, (m_nCounter / 2) % frames, ScreenX(*m_pMap, m_nX) - 16 - picture.m_nHotX + 45,
                     ScreenY(*m_pMap, m_nY) - 16 - picture.m_nHotY + 56);
    // While activating, the halved counter runs from 0 to 8, so the modulo does not wrap before
    // kShining takes over.
    if (m_nFade == kActivating) BlitScaled(place, (m_nCounter / 2) % 9);
    else Blit(place, MapViewDrawRleAdd);
}
