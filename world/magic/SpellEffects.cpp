/*
 * Spell effects that count steps in Tick and turn the same counter into a frame and an intensity
 * in Draw, so drawing changes no state. Tick answers kEffectKeep until the effect's time is up,
 * then kEffectEnded. Work on the map hangs on one particular step: the glow calls OnMiddle at its
 * half life, the flash calls OnFirstStep at counter 1, and the strike does everything in a single
 * Tick. Volleys and strikes both go through LaunchAimed, which picks a target and puts a missile
 * on the map's effect list.
 */
#include "world/magic/SpellEffects.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/SpriteDraw.h"
#include "world/characters/Characters.h"
#include "world/magic/Missiles.h"
#include "world/magic/SpellObjects.h"
#include "world/map/Direction.h"
#include "world/map/MapBase.h"
#include "world/objects/LinkPoint.h"

namespace {

constexpr int kGlowAnimation = 1;
constexpr int kGlowHeight = 24;
constexpr int kCrystalReach = 5;  // 11x11 tiles
constexpr int kShieldAnimation = 12;
// Steps left at which the shield starts to fade; also the divisor that turns them into an
// intensity.
constexpr int kShieldFade = 100;

// A frame drawn with MapViewDrawRleAddScaled at an intensity 0..8, centred on (cx, cy).
void DrawFrameScaled(const GosAnimation& animation, uint32_t frame, int cx, int cy, int intensity) {
    uint16_t* buffer = g_Display.m_pPixels;
    // No frame or no pixel buffer means nothing is drawn, so callers need not test either.
    const GosFrame* f = GosFrameAt(animation, frame);
    if (!buffer || !f) return;
    MapViewDrawRleAddScaled(cx - animation.m_nWidth / 2, cy - animation.m_nHeight / 2, f->m_pRows, buffer,
                            animation.m_nWidth, animation.m_nHeight, 0, intensity);
}

// A missile of a class from a tile along a unit step, aimed at the enemy
// nearest to the point `reach` tiles out (none when no enemy lives).
template <class Missile>
void LaunchAimed(KtHeroBase& hero, int tileX, int tileY, int dx, int dy, int reach, int power) {
    KtMapBase* map = hero.m_pMap;
    if (!map) return;
    // The search point lies on the flight line: from tile 10 with dx -1 and reach 3 it is tile 7.
    // A negative slot leaves the handle empty, and the missile is launched all the same.
    const int slot = map->NearestEnemy(tileX + reach * dx, tileY + reach * dy);
    const CharacterRef target = slot >= 0 ? RefToEnemy(*map, slot) : CharacterRef{};
    // Every missile class used here must take its constructor arguments in this order.
    map->AddObject(new Missile(tileX, tileY, dx, dy, power, target, RefToHero(*map, hero.GetListIndex())),
                   kListEffects);
}

}  // namespace

// --- glows -------------------------------------------------------------------------

int KtGlowEffect::HalfLife() { return std::max(1, MgcEffFrames(kGlowAnimation)); }

int KtGlowEffect::Tick() {
    const int n = HalfLife();
    // Equality, not >=, makes the middle act once, since the counter grows by one a step.
    if (++m_nCounter == n) OnMiddle();
    return m_nCounter >= 2 * n ? kEffectEnded : kEffectKeep;
}

void KtGlowEffect::Draw(int x, int y) {
    // HalfLife never answers 0, which keeps the divisions below valid.
    const int n = HalfLife();
    const int c = m_nCounter;
    const GosAnimation& animation = g_aGosMgcEff[kGlowAnimation];
    if (c < n) {
        if (m_bFadeIn)
            DrawFrameScaled(animation, uint32_t(c), x, y - kGlowHeight, c * 8 / n);
        else
            DrawFrameCentred(animation, uint32_t(c), x, y - kGlowHeight, MapViewDrawRleAddHalf);
    } else if (c < 2 * n) {
        // The second half plays the frames again from 0 while the intensity falls from 8: with n =
        // 16, counter 24 draws frame 8 at (32 - 24) * 8 / 16 = 4.
        DrawFrameScaled(animation, uint32_t(c - n), x, y - kGlowHeight, (2 * n - c) * 8 / n);
    }
}

// Needs the hero to be on a map, otherwise the crystal does nothing. The kind is tested before the
// cast, as the list also holds objects that are not power gates.
void KtCrystalEffect::OnMiddle() {
    KtMapBase* map = m_Hero.m_pMap;
    if (!map) return;
    for (KtMapObject* o = map->FirstPassageOrGate(); o; o = o->ListNext())
        if (o->GetKind() == kKindPowerGate && std::abs(o->m_nTileX - m_nTileX) <= kCrystalReach &&
            std::abs(o->m_nTileY - m_nTileY) <= kCrystalReach)
            static_cast<KtPowerGate*>(o)->Activate();
}

// --- flashes -------------------------------------------------------------------------

int KtFlashEffect::Tick() {
    // The first-step act comes before the end test, so a volley is launched even when its
    // animation has no frames. With 10 frames of 3 steps the 30th Tick ends the effect.
    if (++m_nCounter == 1) OnFirstStep();
    return m_nCounter / m_nStepsPerFrame < MgcEffFrames(m_nAnimation) ? kEffectKeep : kEffectEnded;
}

void KtFlashEffect::Draw(int x, int y) {
    if (m_nCounter / m_nStepsPerFrame < MgcEffFrames(m_nAnimation))
        DrawFrameCentred(g_aGosMgcEff[m_nAnimation], uint32_t(m_nCounter / m_nStepsPerFrame), x, y - m_nHeight,
                         MapViewDrawRleAdd);
}

std::unique_ptr<KtEffect> MakeBlastFlash() { return std::make_unique<KtFlashEffect>(2, 3, 16); }
std::unique_ptr<KtEffect> MakeHealGlow() { return std::make_unique<KtFlashEffect>(6, 3, 12); }
std::unique_ptr<KtEffect> MakeHailFlash(bool ice) { return std::make_unique<KtFlashEffect>(ice ? 11 : 10, 3, 48); }

// --- volleys and strikes ----------------------------------------------------------

KtVolleyEffect::KtVolleyEffect(KtHeroBase& hero, bool spirit, int power, int level, int facing)
    : KtFlashEffect(spirit ? 3 : 2, 2, 16), m_Hero(hero), m_bSpirit(spirit), m_nPower(power), m_nLevel(level),
      m_nFacing(facing) {}

int KtVolleyEffect::Directions(int level, int facing, int out[8]) {
    // The turns from the facing, each joining once the level passes its index - 1.
    static constexpr int kTurns[8] = {1, 7, 4, 0, 2, 6, 3, 5};
    // At least two and at most eight directions, which is what out has room for. Level 3 with
    // facing 6 gives four: 7, 5, 2, 6; the mask wraps the sums past 7.
    const int count = std::clamp(level + 1, 2, 8);
    for (int i = 0; i < count; ++i) out[i] = (facing + kTurns[i]) & 7;
    return count;
}

// Launches from the tile the hero stands on at this step, whereas KtStrikeEffect uses the tile it
// was given when made.
void KtVolleyEffect::OnFirstStep() {
    int directions[8];
    const int count = Directions(m_nLevel, m_nFacing, directions);
    for (int i = 0; i < count; ++i) {
        const DirectionStep step = kDirectionSteps[directions[i]];
        if (m_bSpirit)
            LaunchAimed<KtSpiritBall>(m_Hero, m_Hero.m_nTileX, m_Hero.m_nTileY, step.dx, step.dy, 3, m_nPower);
        else
            LaunchAimed<KtFireball>(m_Hero, m_Hero.m_nTileX, m_Hero.m_nTileY, step.dx, step.dy, 3, m_nPower);
    }
}

int KtStrikeEffect::Tick() {
    static constexpr DirectionStep kSpirit[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    static constexpr DirectionStep kFire[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}};
    ++m_nCounter;
    if (m_bFire)
        for (const DirectionStep& s : kFire)
            LaunchAimed<KtFireStrike>(m_Hero, m_nTileX, m_nTileY, s.dx, s.dy, 3, m_nMagic);
    else
        for (const DirectionStep& s : kSpirit)
            LaunchAimed<KtSpiritStrike>(m_Hero, m_nTileX, m_nTileY, s.dx, s.dy, 2, m_nMagic);
    // Ending on the first Tick is what keeps the strikes from being launched again.
    return kEffectEnded;
}

// --- invincibility ------------------------------------------------------------------

int KtInvincibility::Tick() {
    ++m_nCounter;
    if (m_bFirstPhase) {
        // The opening animation does not use up the duration: the counter goes back to 0 when it
        // is over. Ten frames take 30 steps.
        if (m_nCounter / 3 >= MgcEffFrames(0)) {
            m_bFirstPhase = false;
            m_nCounter = 0;
        }
        return kEffectKeep;
    }
    // A duration of 100 is kept for 100 steps and ends on the 101st.
    return m_nCounter > m_nDuration ? kEffectEnded : kEffectKeep;
}

int32_t KtInvincibility::StepsRemaining() const {
    // In the first phase the counter measures the opening animation, so the whole duration is
    // still to come.
    return m_bFirstPhase ? m_nDuration : std::max(0, m_nDuration - m_nCounter);
}

void KtInvincibility::Restart() {
    m_nCounter = 0;
    m_bFirstPhase = true;
}

void KtInvincibility::Draw(int x, int y) {
    if (m_bFirstPhase) {
        DrawFrameCentred(g_aGosMgcEff[0], uint32_t(m_nCounter / 3), x, y - 16, MapViewDrawRleAdd);
        return;
    }
    const GosAnimation& shield = g_aGosMgcEff[kShieldAnimation];
    const uint32_t frame = uint32_t(m_nCounter / 2);  // the frame lookup wraps it
    // Below 100 steps left the intensity drops in eighths: 99 gives 7, 50 gives 4 and 12 gives 0.
    // The clamp keeps a negative intensity from reaching the drawing.
    const int left = m_nDuration - m_nCounter;
    if (left >= kShieldFade)
        DrawFrameCentred(shield, frame, x - 10, y - 20, MapViewDrawRleAdd);
    else
        DrawFrameScaled(shield, frame, x - 8, y - 20, std::max(0, left) * 8 / kShieldFade);
}

// --- the magics' own effects --------------------------------------------------------

int KtFireWallFlash::Tick() { return ++m_nCounter > m_nDuration ? kEffectEnded : kEffectKeep; }

// Past the last frame nothing is drawn, while Tick keeps the effect until its duration is over.
void KtFireWallFlash::Draw(int x, int y) {
    if (m_nCounter / 2 < MgcEffFrames(2))
        DrawFrameCentred(g_aGosMgcEff[2], uint32_t(m_nCounter / 2), x, y - 16, MapViewDrawRleAdd);
}
