/*
 * Runs small effect pictures from one step counter: the base class turns the counter into a frame
 * and ends the object, while each subclass supplies its animation and its own placement and blit.
 * Update moves the counter and Draw only reads it, so the drawing rate does not change the playing
 * speed. Each Draw needs m_pMap for the screen position and shows nothing while it is null.
 */
#include "world/map/ShortAnims.h"

#include "engine/Gos.h"
#include "engine/Random.h"
#include "world/map/MapBase.h"
#include "world/map/MapObjectDraw.h"

namespace {
constexpr int kSpawnFlashAnimation = 38, kSmokeAnimation = 37;  // g_aGosMgcEff
}  // namespace

// A count of 0 or less becomes 1, because Frame() divides by it.
KtShortAnim::KtShortAnim(int x, int y, int stepsPerFrame) : m_nStepsPerFrame(stepsPerFrame > 0 ? stepsPerFrame : 1) {
    m_nX = x;
    m_nY = y;
    m_nTileX = x / 32;
    m_nTileY = y / 32;
}

int KtShortAnim::Update() {
    ++m_nCounter;
    // With 5 frames at 2 steps each, counters 1 to 9 answer 1; counter 10 gives frame 5, one past
    // the last, and answers 0.
    return Frame() < FrameCount(Animation());
}

// --- blood ------------------------------------------------------------------------

int KtBloodSplash::AnimationFor(int facing, int variant, int enemyFlag) {
    int base = 0;
    // Variants other than 0 and 1 keep base 0 whatever the flag. Facing 5, variant 1 and flag 0
    // give 8 + 4 + 3 = 15.
    if (variant == 0 || variant == 1) base = (enemyFlag ? 0 : 8) + variant * 4;
    static constexpr int kFacingGroup[8] = {0, 0, 2, 2, 3, 3, 1, 1};
    return base + kFacingGroup[facing & 7];
}

KtBloodSplash::KtBloodSplash(int x, int y, int facing, int variant, int enemyFlag)
    : KtShortAnim(x, y + 8, 2), m_nAnimation(AnimationFor(facing, variant, enemyFlag)) {}

const GosAnimation& KtBloodSplash::Animation() const { return AnimationOf(g_aGosBlood, m_nAnimation); }

void KtBloodSplash::Draw() {
    if (!m_pMap) return;
    const GosAnimation& a = Animation();
    Blit(PlaceTopLeft(a, Frame(), ScreenX(*m_pMap, m_nX) - a.m_nHotX, ScreenY(*m_pMap, m_nY) - 62), MapViewDrawRle);
}

// --- spawn flash and smoke ------------------------------------------------------------

KtSpawnFlash::KtSpawnFlash(int x, int y) : KtShortAnim(x, y, 3) {}

const GosAnimation& KtSpawnFlash::Animation() const { return g_aGosMgcEff[kSpawnFlashAnimation]; }

void KtSpawnFlash::Draw() {
    if (!m_pMap) return;
    const GosAnimation& a = Animation();
    // Centred 24 right of the point with the bottom edge 4 below it: a picture 64 wide starts 8
    // left of the point.
    const int x = ScreenX(*m_pMap, m_nX) + 24 - a.m_nWidth / 2, y = ScreenY(*m_pMap, m_nY) + 4 - a.m_nHeight;
    Blit(PlaceTopLeft(a, Frame(), x, y), MapViewDrawRleAdd);
}

KtSmokePuff::KtSmokePuff(int x, int y) : KtShortAnim(x, y + 1, 2) {}

const GosAnimation& KtSmokePuff::Animation() const { return g_aGosMgcEff[kSmokeAnimation]; }

void KtSmokePuff::Draw() {
    if (!m_pMap) return;
    const GosAnimation& a = Animation();
    const int x = ScreenX(*m_pMap, m_nX) + 24 - a.m_nWidth / 2, y = ScreenY(*m_pMap, m_nY) + 16 - a.m_nHeight;
    Blit(PlaceTopLeft(a, Frame(), x, y), MapViewDrawRleAdd);
}

// --- magic pictures ----------------------------------------------------------------------

KtOneShotAnim::KtOneShotAnim(int x, int y, int animation, int stepsPerFrame)
    : KtShortAnim(x, y, stepsPerFrame), m_nAnimation(animation) {
    // Chosen once here, so the picture does not flip between frames.
    m_bMirror = Rand() & 1;
}

const GosAnimation& KtOneShotAnim::Animation() const { return AnimationOf(g_aGosMgcEff, m_nAnimation); }

void KtOneShotAnim::Draw() {
    if (!m_pMap) return;
    Blit(PlaceCentred(Animation(), Frame(), ScreenX(*m_pMap, m_nX), ScreenY(*m_pMap, m_nY), m_bMirror),
         MapViewDrawRleBlend50);
}

KtBlendedAnim::KtBlendedAnim(int x, int y, int animation, int stepsPerFrame, int blendMode)
    : KtShortAnim(x, y, stepsPerFrame), m_nAnimation(animation), m_nBlendMode(blendMode) {
    m_bMirror = Rand() & 1;
}

const GosAnimation& KtBlendedAnim::Animation() const { return AnimationOf(g_aGosMgcEff, m_nAnimation); }

void KtBlendedAnim::Draw() {
    if (!m_pMap) return;
    Blit(PlaceAtHot(Animation(), Frame(), ScreenX(*m_pMap, m_nX), ScreenY(*m_pMap, m_nY), m_bMirror),
         BlitOfBlendMode(m_nBlendMode));
}
