#pragma once
// An animated decoration of img\back.gos (trees, grass, waves, fountains)
// with the looping ambient sound its picture makes.
#include <cstdint>

#include "world/map/Object.h"

class KtDecoration : public KtMapObject {
public:
    // (x, y) pixels; picture: animation of g_aGosBack; blend mode 0 plain,
    // 1 50 %, 2 75 %, 3 half additive, other additive.
    KtDecoration(int x, int y, int picture, int blendMode);

    int Update() override;
    void Draw() override;

    // The ambient sound of a picture; -1 for none.
    static int AmbientSoundOf(int picture);

    int32_t m_nPicture = 0;
    int32_t m_nBlendMode = 0;
    int32_t m_bMirror = 0;
    int32_t m_nFrameTimer = 0;
    int32_t m_nCounter = 0;
};
