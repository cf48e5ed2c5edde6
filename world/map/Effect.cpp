/*
 * Runs and draws the effects that need only a step counter: buffs and use sparkles. Tick advances
 * the counter and answers whether the effect goes on, charges mana or ends. Draw only reads the
 * counter and moves its animations on every second step, so a restarted or resumed counter sets
 * both the timing and the picture.
 */
#include "world/map/Effect.h"

#include <algorithm>

#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/SpriteDraw.h"

namespace {

constexpr int kBuffStartAnimation = 5;  // of g_aGosMgcEff: the flash when a buff starts
constexpr int kBuffIconAnimation = 7;   // of g_aGosItem: one frame per buff row

}  // namespace

// The cost must stay 0, 1 or 2, because Tick returns it as its answer and 3 would read as
// kEffectKeep. Row 2 takes 2 mana every 10 steps for 1000 steps, 200 in all.
const BuffTraits g_aBuffTraits[kBuffCount] = {
    {144, 1000, 1, 10, -32, -34, -32, -34},
    {144, 1500, 1, 10, -16, -28, -16, -28},
    {155, 1000, 2, 10, 0, -24, 0, -24},
    {155, 1300, 2, 10, 16, -28, 16, -28},
    {155, 1000, 1, 20, 32, -32, 32, -34},
    {155, 1400, 1, 10, -32, -16, -32, -18},
    {66, 1000, 1, 10, -16, -12, -16, -12},
    {155, 2000, 1, 30, 0, -8, 0, -8},
    {155, 1500, 1, 10, 16, -12, 16, -12},
    {155, 2000, 0, 1, 32, -18, 32, -18},
};

int MgcEffFrames(int animation) {
    if (animation < 0 || animation >= int(std::size(g_aGosMgcEff))) return 0;
    const GosAnimation& a = g_aGosMgcEff[animation];
    // With 0 frames a sparkle ends on its first Tick and a buff shows no start flash.
    if (!a.m_pFrames || a.m_nFrames == 0xFF) return 0;
    return a.m_nFrames;
}

void DrawFrameCentred(const GosAnimation& animation, uint32_t frame, int cx, int cy, SpriteDrawFn draw) {
    uint16_t* buffer = g_Display.m_pPixels;
    const GosFrame* f = GosFrameAt(animation, frame);
    if (!buffer || !f) return;
    draw(cx - animation.m_nWidth / 2, cy - animation.m_nHeight / 2, f->m_pRows, buffer, animation.m_nWidth,
         animation.m_nHeight, 0);
}

// --- buffs ---------------------------------------------------------------------

KtBuff::KtBuff(int row, int32_t counter)
    : KtEffect(std::clamp(counter, 0, g_aBuffTraits[row].duration)), m_nRow(row) {}

int KtBuff::Tick() {
    const BuffTraits& traits = g_aBuffTraits[m_nRow];
    const int32_t n = ++m_nCounter;
    // The step equal to the duration still runs and can charge: row 0 charges at 10, 20 and so on
    // up to 1000, and ends at 1001.
    if (n > traits.duration) return kEffectEnded;
    if (traits.cost && n % traits.period == 0) return traits.cost;
    return kEffectKeep;
}

int KtBuff::Bob() const {
    static constexpr int kBob[8] = {0, 1, 2, 1, 0, -1, -2, -1};
    // Each entry lasts two steps, a cycle of 16: counter 4 gives 2 pixels up, counter 12 gives 2
    // down.
    return kBob[(m_nCounter / 2) % 8];
}

// Blinks faster towards the end: four steps on and four off from 200 left, two and two from 100,
// every other step from 50.
bool KtBuff::IconShown() const {
    const int left = StepsLeft();
    if (left > 200) return true;
    if (left > 100) return (m_nCounter / 4) & 1;
    if (left > 50) return (m_nCounter / 2) & 1;
    return m_nCounter & 1;
}

void KtBuff::Draw(int x, int y) {
    if (m_nCounter / 2 < MgcEffFrames(kBuffStartAnimation))
        DrawFrameCentred(g_aGosMgcEff[kBuffStartAnimation], uint32_t(m_nCounter / 2), x, y - 8, MapViewDrawRleAdd);
    if (!IconShown()) return;
    const BuffTraits& traits = g_aBuffTraits[m_nRow];
    const bool blinks = IconBlinks();
    const int cx = x + (blinks ? traits.blinkDx : traits.dx);
    const int cy = y + (blinks ? traits.blinkDy : traits.dy) - Bob();
    DrawFrameCentred(g_aGosItem[kBuffIconAnimation], uint32_t(m_nRow), cx, cy,
                     blinks ? MapViewDrawRleAdd : MapViewDrawRle);
}

// --- use sparkles ----------------------------------------------------------------

bool SparkleOfRow(int row, int& animation, int& sound) {
    // When the answer is false the animation is left unset, so callers must test the result first.
    sound = -1;
    if (row == 10 || row == 11) {
        animation = 6;
        sound = 28;
    } else if (row == 12 || row == 13) {
        animation = 7;
    } else if (row >= 14 && row <= 17) {
        animation = 8;
    } else if ((row >= 18 && row <= 22) || (row >= 31 && row <= 34)) {
        animation = 4;
    } else {
        return false;
    }
    return true;
}

int KtUseSparkle::Tick() {
    ++m_nCounter;
    return m_nCounter / 2 < MgcEffFrames(m_nAnimation) ? kEffectKeep : kEffectEnded;
}

void KtUseSparkle::Draw(int x, int y) {
    if (m_nCounter / 2 < MgcEffFrames(m_nAnimation))
        DrawFrameCentred(g_aGosMgcEff[m_nAnimation], uint32_t(m_nCounter / 2), x, y - 8, MapViewDrawRleAdd);
}
