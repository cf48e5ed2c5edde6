#pragma once
// The clairvoyance eye: it rises from the point it was made on, hovers and
// flies where the player sends it while it is selected, lighting the fog
// around it, and sinks away when its lifetime has run out.
#include <cstdint>

#include "world/map/Object.h"

class KtFarSightEye : public KtMapObject {
public:
    enum State : uint8_t { kRising = 0, kFlying = 1, kSinking = 2 };
    static constexpr int kLifetime = 400;
    static constexpr int kHover = 164;  // pixels above the ground point once risen

    // (x, y) pixels: the ground point; the eye starts 20 above it (at 32
    // when that would be higher).
    KtFarSightEye(int x, int y);

    // 0 once it has sunk away.
    int Update() override;
    void Draw() override;

    int IsSelected() const { return m_bSelected; }
    void SetSelected(int flag) { m_bSelected = flag; }
    // Only a selected eye takes the order: it flies to a random point of the tile.
    void FlyTo(int tileX, int tileY);
    // The lifetime bar over the eye on its next draw.
    void ShowBar() { m_bShowBar = 1; }
    // In half tiles, for the map's light pass.
    int GetLightRadius() const { return m_nLightRadius; }
    // Its spot on the ground, unless a wall or the map's edge is near.
    void DrawShadow();

    uint8_t m_nState = kRising;
    int32_t m_nLifetime = kLifetime;
    int32_t m_nLightRadius = 16;
    int32_t m_nPhase = 0;
    int32_t m_nGroundY = 0;
    int32_t m_nTargetX = 0, m_nTargetY = 0;
    int32_t m_nStepX = 0, m_nStepY = 0;
    int32_t m_nStepsLeft = 0;
    int32_t m_bSelected = 0;
    int32_t m_bShowBar = 0;
    int32_t m_nFrame = 0;
    int32_t m_nCounter = 0;

private:
    void Fly();
};
