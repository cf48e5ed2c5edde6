#pragma once
// Short pictures that delete themselves when their animation has played once:
// blood, the spawn flash, the smoke puff, a one-shot magic picture and a
// blended one. Each advances its frame counter n every step and shows frame
// n / k; it is deleted once n / k reaches the frame count.
#include <cstdint>

#include "world/map/Object.h"

struct GosAnimation;

class KtShortAnim : public KtMapObject {
public:
    int Update() override;

    int32_t m_nCounter = 0;
    int32_t m_nStepsPerFrame = 1;
    int32_t m_bMirror = 0;

protected:
    KtShortAnim(int x, int y, int stepsPerFrame);
    virtual const GosAnimation& Animation() const = 0;
    int Frame() const { return m_nCounter / m_nStepsPerFrame; }
};

// Blood thrown by a hit, by facing; the variant is the attacker code.
class KtBloodSplash : public KtShortAnim {
public:
    KtBloodSplash(int x, int y, int facing, int variant, int enemyFlag);
    void Draw() override;
    // The g_aGosBlood animation of a facing, variant and who bleeds.
    static int AnimationFor(int facing, int variant, int enemyFlag);

    int32_t m_nAnimation = 0;

protected:
    const GosAnimation& Animation() const override;
};

// The flash of a growling passage.
class KtSpawnFlash : public KtShortAnim {
public:
    KtSpawnFlash(int x, int y);
    void Draw() override;

protected:
    const GosAnimation& Animation() const override;
};

// The puff of a sealed passage, a warp or a spawn.
class KtSmokePuff : public KtShortAnim {
public:
    KtSmokePuff(int x, int y);
    void Draw() override;

protected:
    const GosAnimation& Animation() const override;
};

// A g_aGosMgcEff animation played once, half blended, centred on the point
// and mirrored at random (an opening chest's dust).
class KtOneShotAnim : public KtShortAnim {
public:
    KtOneShotAnim(int x, int y, int animation, int stepsPerFrame);
    void Draw() override;

    int32_t m_nAnimation = 0;

protected:
    const GosAnimation& Animation() const override;
};

// A g_aGosMgcEff animation played once at its hot point by blend mode and
// mirrored at random (dying enemies' flashes).
class KtBlendedAnim : public KtShortAnim {
public:
    KtBlendedAnim(int x, int y, int animation, int stepsPerFrame, int blendMode);
    void Draw() override;

    int32_t m_nAnimation = 0;
    int32_t m_nBlendMode = 0;

protected:
    const GosAnimation& Animation() const override;
};
