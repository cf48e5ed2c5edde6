// The hero as a portrait in the party panel: clicks that select, show the
// character or give the held item, the Z/X/C keys, and the portrait's face,
// gauges, points badge and warning icons; the selection marker on the map.
#include <algorithm>

#include "engine/ControlPanel.h"
#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/KeyLatch.h"
#include "engine/Primitives.h"
#include "engine/RleBlit.h"
#include "engine/Shell.h"
#include "engine/SpriteDraw.h"
#include "platform/DeviceContext.h"
#include "world/heroes/PartyHero.h"
#include "world/heroes/HeroControlSeams.h"
#include "world/heroes/HeroSeams.h"
#include "world/items/ItemTables.h"
#include "world/map/MapBase.h"

namespace {

// Pieces of the portrait in the icon set.
constexpr int kFrameAnimation = 0;       // the portrait frame, 104x75
constexpr int kBackgroundAnimation = 1;  // the background behind the face, frame = map kind
constexpr int kFaceAnimation = 2;        // faces 0..8
constexpr int kGaugeAnimation = 8;       // frame 0 the empty life gauge, 1 the empty mana gauge
constexpr int kBadgeAnimation = 10;      // the unspent-points badge
constexpr int kMarkerAnimation = 15;     // the selection marker on the map

constexpr int kPortraitLeft = 503, kPortraitRight = 607;
constexpr int kLocalTop = 209, kLocalHeight = 75, kLocalPitch = 84;
constexpr int kRemoteTop = 269, kRemoteHeight = 20, kRemotePitch = 24;
constexpr int kGaugeRows = 58, kGaugeTop = 14;
constexpr int kWarnRight = 464;
constexpr uint32_t kRedSilhouette = 0xF800F800u, kOutlineColour = 0xFFFFFFFFu, kHighlight = 0xFFE0FFE0u;

const GosFrame* Frame(const GosAnimation& a, int frame) {
    if (!a.m_pFrames || a.m_nFrames == 0xFF || frame < 0 || frame >= a.m_nFrames) return nullptr;
    const GosFrame* f = &a.m_pFrames[frame];
    return f->m_pRows ? f : nullptr;
}

using ScreenDraw = void (*)(int, int, const uint8_t*, uint16_t*, int, int, int);

// Draws a frame of the icon set at its top-left corner, clipped to the screen.
void Icon(ScreenDraw draw, int animation, int frame, int x, int y, uint16_t* buffer) {
    const GosAnimation& a = g_aGosIcon1[animation];
    if (const GosFrame* f = Frame(a, frame)) draw(x, y, f->m_pRows, buffer, a.m_nWidth, a.m_nHeight, 0);
}

KtItem* HeldItem() {
    KtPortraitScreen* screen = g_PortraitScreen.Get();
    return screen ? screen->HeldItem() : nullptr;
}

}  // namespace

// --- layout and input ----------------------------------------------------------------

int KtPartyHero::SetSlot(int slot) {
    m_Portrait.m_nLeft = kPortraitLeft;
    m_Portrait.m_nRight = kPortraitRight;
    if (m_bLocal) {
        m_Portrait.m_nTop = kLocalTop + kLocalPitch * slot;
        m_Portrait.m_nBottom = m_Portrait.m_nTop + kLocalHeight;
    } else {
        m_Portrait.m_nTop = kRemoteTop + kRemotePitch * slot;
        m_Portrait.m_nBottom = m_Portrait.m_nTop + kRemoteHeight;
    }
    return m_Portrait.KeepSlot(slot);
}

int KtPartyHero::OnLButtonDown(int x, int y) {
    if (!m_bLocal || !m_Portrait.Bounds().Contains(x, y)) return 0;
    const int mode = CurrentPlayMode();
    const int left = m_Portrait.m_nLeft, top = m_Portrait.m_nTop;
    if (mode != kPlayModeInventory && m_nPoints > 0 && x > left + 18 && x < left + 52 && y > top + 49 && y < top + 69 &&
        m_bAlive) {
        if (KtPortraitScreen* screen = g_PortraitScreen.Get()) screen->OpenCharacter(this);
        m_Portrait.SetHighlight(1);
        return 1;
    }
    if (mode == kPlayModeMap) {
        if (!m_bAlive) return 1;
        if (m_bSelected) {
            m_bSelected = 0;
        } else if (m_pMap && m_pMap == CurrentMap()) {
            m_bSelected = 1;
            PlayAcknowledge();
        }
        RedrawStats();
        return 1;
    }
    if (mode == kPlayModeInventory) {
        if (!HeldItem()) {
            if (KtPortraitScreen* screen = g_PortraitScreen.Get()) screen->ShowCharacter(this);
            return 1;
        }
        GiveHeldItem();
        return 0;
    }
    return 0;
}

int KtPartyHero::OnRButtonDown(int x, int y) {
    if (!m_bLocal || !m_bAlive || !m_Portrait.Bounds().Contains(x, y) || CurrentPlayMode() != kPlayModeMap || !m_pMap)
        return 0;
    KtHeroScreen* view = g_HeroScreen.Get();
    if (view) view->SwitchMap(m_nMapIndex);
    KtMapBase& map = *m_pMap;
    map.FollowTile(m_nTileX, m_nTileY);
    if (&map == CurrentMap()) UpdateSoundListener();
    map.SelectHeroesInRect(-1, -1, -1, -1);
    map.SelectEyesInRect(-1, -1, -1, -1);
    m_bSelected = 1;
    PlayAcknowledge();
    RedrawStats();
    if (view) view->RequestFullRedraw();
    return 1;
}

int KtPartyHero::OnMouseMove(int x, int y) {
    if (!m_bLocal) return 0;
    const int hover = HeldItem() && m_Portrait.Bounds().Contains(x, y) ? 1 : 0;
    if (hover != m_Portrait.m_bHover) m_Portrait.m_bDirty = 1;
    m_Portrait.m_bHover = hover;
    return 0;
}

int KtPartyHero::UpdateControl() {
    if (g_bMultiPlay || (g_PortraitScreen && g_PortraitScreen.Get()->EventRunning())) return 1;
    static constexpr int kKeys[kHeroKinds] = {KEY_Z, KEY_X, KEY_C};
    if (m_nKind >= 1 && m_nKind <= kHeroKinds && IsKeyState(kKeys[m_nKind - 1], KEY_PRESSED)) m_Portrait.ClickPanel();
    return 1;
}

// --- drawing ---------------------------------------------------------------------------

void KtPartyHero::DrawSelectionMarker() {
    if (!m_bLocal || !m_bSelected || !m_bAlive || !m_pMap) return;
    const GosAnimation& a = g_aGosIcon1[kMarkerAnimation];
    const GosFrame* f = Frame(a, 0);
    uint16_t* buffer = g_Display.m_pPixels;
    if (!f || !buffer) return;
    const int sx = m_nX - 32 * m_pMap->m_nViewLeft + kViewScreenX;
    const int sy = m_nY - 32 * m_pMap->m_nViewTop + kViewScreenY;
    MapViewDrawRleBlend75(sx - a.m_nWidth / 2, sy - a.m_nHeight / 2, f->m_pRows, buffer, a.m_nWidth, a.m_nHeight, 0);
}

namespace {

// The face, by the flash counter and selection: red silhouette and the face
// blended over it on a new hit, grey when unselected or dead. Touching up the
// fading hit of an unselected hero blends the face over the grey one; a full
// redraw leaves it grey.
void DrawFace(const KtHeroBase& hero, int face, int flash, bool touchUp, int x, int y, uint16_t* buffer) {
    const GosAnimation& a = g_aGosIcon1[kFaceAnimation];
    const GosFrame* f = Frame(a, face);
    if (!f) return;
    const int w = a.m_nWidth, h = a.m_nHeight;
    if (!hero.IsAlive()) {
        ScreenDrawRleGray(x, y, f->m_pRows, buffer, w, h, 0);
    } else if (flash == 2) {
        ScreenDrawRleSolid(x, y, f->m_pRows, buffer, w, h, 0, kRedSilhouette);
        ScreenDrawRleBlend50(x, y, f->m_pRows, buffer, w, h, 0);
    } else if (hero.IsSelected()) {
        ScreenDrawRle(x, y, f->m_pRows, buffer, w, h, 0);
    } else {
        ScreenDrawRleGray(x, y, f->m_pRows, buffer, w, h, 0);
        if (touchUp && flash == 1) ScreenDrawRleBlend50(x, y, f->m_pRows, buffer, w, h, 0);
    }
}

// The empty part of a gauge over its top rows; a gauge picture shorter than
// that shows all it has, since its rows are all there is to read.
void DrawGauge(int frame, int value, int maximum, int x, int y, uint16_t* buffer) {
    const GosAnimation& a = g_aGosIcon1[kGaugeAnimation];
    const GosFrame* f = Frame(a, frame);
    if (!f) return;
    const int filled = maximum > 0 ? std::clamp(value * kGaugeRows / maximum, 0, kGaugeRows) : 0;
    const int gauge = filled == 0 && value > 0 ? kGaugeRows - 1 : kGaugeRows;
    DrawRleUnclipped(x, y, f->m_pRows, buffer, std::min(gauge - filled + kGaugeTop, int(a.m_nHeight)));
}

}  // namespace

void KtPartyHero::DrawControl() {
    KtControl& c = m_Portrait;
    const int mode = CurrentPlayMode();
    if (mode != kPlayModeMap) c.m_bDirty = 1;
    uint16_t* buffer = g_Display.LockBackBuffer();
    if (!buffer) return;
    const int left = c.m_nLeft, top = c.m_nTop;

    if (mode == kPlayModeMap && m_bLocal) {
        // Worn pieces about to break: weapon, shield, armour, helmet, boots.
        static constexpr int kPlaces[] = {kWornWeapon, kWornShield, kWornArmour, kWornHelmet, kWornBoots};
        int y = top, shown = 0;
        for (int place : kPlaces) {
            if ((place == kWornHelmet || place == kWornBoots) && shown >= 3) continue;
            KtEquipItem* piece = GetWorn(place);
            const bool warn = piece && piece->GetDurability() < 5;
            if (warn) {
                const EquipRecord& r = piece->Record();
                const GosAnimation& a = g_aGosArms[r.nIconSet];
                if (const GosFrame* f = Frame(a, r.nIconFrame)) {
                    ScreenDrawRleAdd(kWarnRight - a.m_nWidth, y, f->m_pRows, buffer, a.m_nWidth, a.m_nHeight, 0);
                    y += a.m_nHeight;
                }
            }
            if (warn || place == kWornWeapon) ++shown;
        }
    }

    const int kindBase = m_nKind == 1 ? 0 : (m_nKind == 3 ? 3 : 6);
    const int face = kindBase + (m_nLife * 10 > m_nMaxLife * 7 ? 0 : (m_nLife * 10 > m_nMaxLife * 3 ? 1 : 2));
    const int faceX = left + 18, faceY = top + 14;

    if (!c.m_bDirty) {
        if (m_bLocal && c.m_nFlash > 0) {
            DrawFace(*this, face, c.m_nFlash, true, faceX, faceY, buffer);
            if (m_nPoints > 0) Icon(ScreenDrawRle, kBadgeAnimation, 0, left + 18, top + 49, buffer);
            --c.m_nFlash;
            g_Display.RequestSidePanelRefresh();
        }
        g_Display.UnlockBackBuffer();
        return;
    }

    if (m_bLocal) {
        const GosAnimation& frame = g_aGosIcon1[kFrameAnimation];
        if (const GosFrame* f = Frame(frame, 0)) {
            if (c.m_bHover)
                for (int d = 0; d < 4; ++d)
                    ScreenDrawRleSolid(left + (d == 0) - (d == 1), top + (d == 2) - (d == 3), f->m_pRows, buffer,
                                       frame.m_nWidth, frame.m_nHeight, 0, kOutlineColour);
            ScreenDrawRle(left, top, f->m_pRows, buffer, frame.m_nWidth, frame.m_nHeight, 0);
        }
        const int kind = m_pMap ? m_pMap->GetMapKind() : 0;
        Icon(m_bSelected && m_bAlive ? ScreenDrawRle : ScreenDrawRleGray, kBackgroundAnimation, kind, faceX, faceY,
             buffer);
        DrawFace(*this, face, c.m_nFlash, false, faceX, faceY, buffer);
        if (m_nPoints > 0) Icon(ScreenDrawRle, kBadgeAnimation, 0, left + 18, top + 49, buffer);
        m_nLife = std::max(m_nLife, 0);
        m_nMana = std::max(m_nMana, 0);
        if (c.m_bHighlight) OutlineRect(buffer, left + 18, top + 14, left + 85, top + 67, DisplayColourPair(kHighlight));
        DrawGauge(0, m_nLife, m_nMaxLife, left + 88, top, buffer);
        DrawGauge(1, m_nMana, m_nMaxMana, left + 2, top, buffer);
        g_Display.UnlockBackBuffer();
    } else {
        ScreenDarkenRect(left, top, 104, 20, buffer);
        g_Display.UnlockBackBuffer();
        if (g_Display.m_lpBackBuffer) {
            platform::DeviceContext dc(*g_Display.m_lpBackBuffer);
            dc.SelectFont(g_hFont);
            dc.SetTextColour(platform::Rgb(220, 220, 220));
            dc.TextOut(left + 4, top + 2, m_szName);
        }
    }
    g_Display.RequestSidePanelRefresh();
    c.m_bDirty = 0;
    if (c.m_nFlash > 0) --c.m_nFlash;
}
