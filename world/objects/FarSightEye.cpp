/*
 * Moves the eye through rising, flying and sinking, with m_nPhase timing the first and last.
 * Update picks the state's step and sets the light radius; FlyTo only prepares a step and a count
 * that Fly then uses up. Draw chooses the frame that DrawShadow reuses, so the shadow matches the
 * latest drawn eye.
 */
#include "world/objects/FarSightEye.h"

#include <cmath>
#include <cstdlib>

#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/Random.h"
#include "world/map/MapBase.h"
#include "world/map/MapObjectDraw.h"

namespace {
constexpr int kEyeAnimation = 35;  // g_aGosMgcEff
constexpr int kRisingSteps = 24;
constexpr uint16_t kMiniMapDot = 0xFFFF;
constexpr uint16_t kBarColour = 0xC70F;
}  // namespace

KtFarSightEye::KtFarSightEye(int x, int y) {
    m_nKind = kKindFarSightEye;
    m_nX = x;
    m_nY = y < 52 ? 32 : y - 20;
    m_nGroundY = y;
    m_nTileX = m_nX / 32;
    m_nTileY = m_nY / 32;
    m_nTargetX = m_nX;
    m_nTargetY = m_nY;
}

int KtFarSightEye::Update() {
    m_nTileX = m_nX / 32;
    m_nTileY = m_nY / 32;
    ++m_nCounter;
    switch (m_nState) {
    case kRising: {
        const int n = ++m_nPhase;
        // Over 24 steps n / 2 adds up to 144; with the 20 of the start that makes 164, kHover, so
        // the shadow stays put when flight begins. An eye stopped at 32 rises less.
        m_nY -= n / 2;
        if (m_nY < 32) m_nY = 32;
        m_nTargetX = m_nX;
        m_nTargetY = m_nY;
        m_nLightRadius = n / 2 + 16;
        if (n >= kRisingSteps) m_nState = kFlying;
        return 1;
    }
    case kFlying:
        Fly();
        return 1;
    default: {
        const int n = --m_nPhase;
        m_nLightRadius = n / 2 + 16;
        // Phase counts from 24 down to -20, where n / 2 is -10 and the object ends. Draw stops
        // below 0, so the light goes on shrinking after the picture is gone.
        return n / 2 >= -9;
    }
    }
}

void KtFarSightEye::Fly() {
    if (m_nStepsLeft > 0) {
        --m_nStepsLeft;
        m_nX += m_nStepX;
        m_nY += m_nStepY;
        const int right = m_pMap ? m_pMap->m_nWidth * 32 - 16 : m_nX;
        const int bottom = m_pMap ? m_pMap->m_nHeight * 32 - 16 : m_nY;
        // Tested before the position is corrected, since the correction would hide it; leaving the
        // bounds ends the flight. Without a map, right and bottom never limit it.
        const bool outside = m_nX < 16 || m_nX > right || m_nY < 16 || m_nY > bottom;
        if (m_nX < 16) m_nX = 8;
        else if (m_nX > right) m_nX = right;
        if (m_nY < 16) m_nY = 16;
        else if (m_nY > bottom) m_nY = bottom;
        if (outside) m_nStepsLeft = 0;
    } else {
        // While hovering, the light pulses over 32 steps: e runs from -4 to 3 and the radius
        // between 26 and 30.
        const int e = (m_nCounter / 4) % 8 - 4;
        m_nLightRadius = 30 - e * e / 4;
    }
    // Lifetime falls once in ten steps, so 400 lasts about 4000 steps of flight.
    if (m_nCounter % 10 == 0 && --m_nLifetime <= 0) {
        m_nState = kSinking;
        m_nPhase = 25;
    }
    m_nGroundY = m_nY + kHover;
}

void KtFarSightEye::FlyTo(int tileX, int tileY) {
    if (!m_bSelected) return;
    m_nTargetX = tileX * 32 + Rand() % 32;
    m_nTargetY = tileY * 32 + Rand() % 32;
    const int dx = tileX - m_nTileX, dy = tileY - m_nTileY;
    // Ten times the distance in tiles, which makes each step about 5 pixels long: dx = 3, dy = 4
    // gives f = 50 and a step of (3, 4). An order to its own tile would give 0 and divide by it.
    int f = int(std::sqrt(double((dx * dx + dy * dy) * 100)));
    if (f == 0) f = 1;
    m_nStepX = dx * 50 / f;
    m_nStepY = dy * 50 / f;
    int steps = 0;
    // An axis whose step truncated to 0 is left out; the longer count of the two wins.
    if (m_nStepX) steps = std::abs((m_nTargetX - m_nX) / m_nStepX);
    if (m_nStepY) steps = std::max(steps, std::abs((m_nTargetY - m_nY) / m_nStepY));
    m_nStepsLeft = steps;
}

void KtFarSightEye::Draw() {
    uint16_t* buffer = g_Display.m_pPixels;
    if (!m_pMap) return;
    if (buffer) m_pMap->DrawMiniMapDot(buffer, m_nTileX, m_nTileY, kMiniMapDot);
    const GosAnimation& eye = g_aGosMgcEff[kEyeAnimation];
    const int frames = FrameCount(eye);
    m_nFrame = frames ? (m_nCounter / 2) % frames : 0;
    const int vx = m_pMap->m_nViewLeft * 32, vy = m_pMap->m_nViewTop * 32;
    if (m_bShowBar && buffer) {
        MapViewDarkenRect(m_nX - vx - 1, m_nY - vy - 15, 34, 5, buffer);
        // A full lifetime fills 32 pixels, 200 of 400 fills 16.
        MapViewFillRect(m_nX - vx, m_nY - vy - 14, m_nLifetime * 32 / kLifetime, 3, buffer,
                        uint32_t(kBarColour) << 16 | kBarColour);
    }
    m_bShowBar = 0;
    const SpritePlace place = PlaceCentred(eye, m_nFrame, ScreenX(*m_pMap, m_nX), ScreenY(*m_pMap, m_nY));
    if (m_nState == kFlying) {
        if (m_bSelected) BlitOutline(place, kObjectOutline);
        Blit(place, MapViewDrawRle);
    } else if (m_nPhase >= 0) {
        BlitScaled(place, m_nPhase / 3);
    }
}

void KtFarSightEye::DrawShadow() {
    if (!m_pMap) return;
    const int gx = m_nX / 32, gy = m_nGroundY / 32;
    // One wall among the nine cells around the ground point hides the whole shadow.
    for (int y = gy - 1; y <= gy + 1; ++y)
        for (int x = gx - 1; x <= gx + 1; ++x)
            if (m_pMap->CellAttribute(x, y) == kCellWall) return;  // outside answers as a wall
    const GosAnimation& eye = g_aGosMgcEff[kEyeAnimation];
    Blit(PlaceCentred(eye, m_nFrame, ScreenX(*m_pMap, m_nX), ScreenY(*m_pMap, m_nGroundY)), MapViewDrawRleShadow);
}
