#pragma once
// Exits to other maps. A link point is the exit and the arrival point of
// heroes coming from its destination; a power gate is one that leads on only
// once activated (by the crystal, or a restored state).
#include <cstdint>

#include "world/map/Object.h"

class KtLinkPoint : public KtMapObject {
public:
    // (x, y) pixels; picture: animation of g_aGosSprite; destination map
    // index 0..47 and destination point 0..9 (the id of the link point the
    // heroes arrive at there).
    KtLinkPoint(int x, int y, int id, int picture, int destMap, int destPoint);

    int Update() override { return 1; }
    void Draw() override;

    int GetId() const { return m_nId; }
    int GetDestMap() const { return m_nDestMap; }
    int GetDestPoint() const { return m_nDestPoint; }
    // Destination map * 10 + destination point: the code the heroes' orders carry.
    int GetNumber() const { return m_nDestMap * 10 + m_nDestPoint; }
    void ShowOutline() { m_bOutline = 1; }

    int32_t m_nPicture = 0;
    int32_t m_nId = 0;
    int32_t m_nDestMap = 0;
    int32_t m_nDestPoint = 0;
    int32_t m_bOutline = 0;

protected:
    // Outline when asked, then frame 0 at the hot point.
    void DrawPicture();
};

class KtPowerGate : public KtLinkPoint {
public:
    enum Fade : int32_t { kIdle = 0, kActivating = 1, kShining = 2 };

    KtPowerGate(int x, int y, int id, int picture, int destMap, int destPoint, int active);

    int Update() override;
    void Draw() override;

    int IsActive() const { return m_bActive; }
    // Starts the activation glow; 1 at once for a gate already active.
    int Activate();
    // An inactive gate becomes active and shining at once; the previous flag.
    int ActivateQuiet();

    int32_t m_bActive = 0;
    int32_t m_nFade = kIdle;
    int32_t m_nCounter = 0;
};
