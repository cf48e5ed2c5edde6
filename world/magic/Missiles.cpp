/*
 * Flies arrows and spell missiles one step per Update and tests each new point against walls and
 * targets. An arrow keeps its velocity and ends at once when it hits. The others share KtMissile,
 * which may steer towards a target and, after a hit or at the end of its life, plays an impact
 * animation before Update returns 0. Their constructors set position, velocity and power; Strike,
 * supplied by each class, decides whether the current point hits. m_nHitState tells both Update
 * and DrawInto which phase the missile is in.
 */
#include "world/magic/Missiles.h"

#include "engine/Gos.h"
#include "engine/Random.h"
#include "engine/Shell.h"
#include "engine/SpriteDraw.h"
#include "world/characters/Characters.h"
#include "world/magic/MissileSeams.h"
#include "world/magic/SpellObjects.h"
#include "world/map/MapBase.h"
#include "world/map/Quantise.h"

namespace {

constexpr int kArrowPictures = 4;
// Pixels per Update, along the line of flight.
constexpr int kArrowSpeed = 30, kBoltSpeed = 10;
constexpr int kHomingSlack = 2;     // pixels either side of the target that need no steering
constexpr int kDriftSpeed = 256;    // a homing missile left nearly still drifts this fast
constexpr int kImpactDrop = 8;
constexpr int kShadowTop = 32, kFlightTop = 56;

int TileCentre(int tile) { return tile * 32 + 16; }

// Off the map, or on a wall cell; negative pixels never count as cell 0.
bool Blocked(const KtMapBase& map, int x, int y) {
    if (x < 0 || y < 0) return true;
    return map.CellAttribute(x / 32, y / 32) == kCellWall;
}

int ToHeroes(KtHeroTargets& heroes, int x, int y, int direction, int damage, int skill, int exceptSlot) {
    return heroes.MissileHitAt(x, y, direction, damage, skill, exceptSlot);
}

const MissileTraits kCasterBolt{1, 0, 51, 0, 0, g_aGosFlyS1, -1, false, 15, 2, 80};
const MissileTraits kShooterOrb{64, 28, 52, 150, 0, g_aGosFlyG, -1, true, 39, 1, 56};
const MissileTraits kSpiritBall{64, 20, 64, 0, 0, g_aGosFlyC1, -1, true, 39, 1, 56};
const MissileTraits kFireball{64, 28, 51, 0, 2, g_aGosFlyA1, -1, false, 15, 2, 80};
const MissileTraits kFlyerFireball{64, 28, 51, 150, 2, g_aGosFlyA1, -1, false, 15, 2, 80};
const MissileTraits kSpiritStrike{64, 20, 51, 0, 0, g_aGosMgcEff, 30, true, 28, 1, 80};
const MissileTraits kFireStrike{64, 28, 50, 0, 3, g_aGosFlyF1, -1, true, 15, 2, 80};

// A frame count of 0xFF means no frames. An impact without frames then ends at its first Update.
int FrameCount(const GosAnimation& a) { return a.m_pFrames && a.m_nFrames != 0xFF ? a.m_nFrames : 0; }

}  // namespace

int TenthsOfDistance(int dx, int dy) {
    // Scaling by 100 before the root keeps one decimal place. The products are formed in 64 bits
    // so that long distances do not overflow.
    const uint64_t squared = uint64_t((long long)dx * dx + (long long)dy * dy) * 100;
    const int d = int(IntSqrt(squared));
    // Callers divide by the result, so a zero distance becomes 1.
    return d ? d : 1;
}

// --- KtArrow ------------------------------------------------------------------

KtArrow::KtArrow(int picture, int startX, int startY, int targetX, int targetY, int attack, int accuracy,
                 CharacterRef owner, int heroLevel, int apply)
    // The picture may come from a peer's message: an unknown one shows the first.
    : m_nPicture(picture >= 0 && picture < kArrowPictures ? picture : 0),
      m_nAttack(attack),
      m_nAccuracy(accuracy),
      m_nHeroLevel(heroLevel),
      m_bApply(apply) {
    // m_Owner belongs to the base class, so it cannot stand in the initialiser list.
    m_Owner = owner;
    PlaceAt(TileCentre(startX), TileCentre(startY));
    int code = 0;
    m_nSprite = QuantiseDirection32(startX, startY, targetX, targetY, code);
    m_nCode = uint8_t(code);
    const int dx = (targetX - startX) * 32, dy = (targetY - startY) * 32;
    const int d = TenthsOfDistance(dx, dy);
    // Multiplies before dividing to keep precision. For 3 tiles right and 4 down, dx is 96, dy 128
    // and d 1600, which gives 18 and 24, a step of 30 pixels.
    m_nVX = dx * kArrowSpeed * 10 / d;
    m_nVY = dy * kArrowSpeed * 10 / d;
}

int KtArrow::Update() {
    // An arrow aimed at its own tile has no velocity and would otherwise hang there for ever.
    if (!m_pMap || (m_nVX == 0 && m_nVY == 0)) return 0;
    m_nX += m_nVX;
    m_nY += m_nVY;
    // Only the end point of a step is tested; at 30 pixels a straight step is shorter than a
    // 32-pixel cell.
    if (Blocked(*m_pMap, m_nX, m_nY)) return 0;
    const int experience =
        m_pMap->HitByMissile(m_nX, m_nY, m_nCode, m_nAttack, m_nAccuracy, m_nHeroLevel, m_bApply);
    // A negative result means that no enemy was hit; 0 is a hit that earns nothing.
    bool hit = experience >= 0;
    if (hit) {
        // Only the machine that applies the hit rewards the shooter.
        if (!g_bMultiPlay || m_bApply) GiveOwnerExperience(experience);
    } else if (g_bMultiPlay) {
        // Leaves the shooter out, since the arrow starts on its tile. With the owner gone, -1
        // leaves nobody out. Heroes are tried only in a network game and only after no enemy was
        // hit.
        const int ownerSlot = Owner() ? m_Owner.slot : -1;
        hit = ToHeroes(m_pMap->HeroTargets(), m_nX, m_nY, m_nCode, m_nAttack, m_nAccuracy, ownerSlot) != 0;
    }
    if (!hit) return 1;
    // Picks sound 7 or 8 at random.
    PlaySound(7 + Rand() % 2);
    return 0;
}

void KtArrow::DrawInto(uint16_t* buffer) {
    if (!m_pMap) return;
    // The light grid has 16-pixel cells, so pixel 400 is cell 25. Negative positions stay negative
    // after the shift and are rejected before the grid is read.
    const int hx = m_nX >> 4, hy = m_nY >> 4;
    if (hx < 0 || hy < 0 || hx > 255 || hy > 255 || !(m_pMap->m_aLight[hy][hx] & 1)) return;
    const GosAnimation& a = g_aGosArrow[m_nPicture];
    const GosFrame* f = GosFrameAt(a, uint32_t(m_nSprite));
    if (!f || !f->m_pRows) return;
    // The shadow lies on the ground; the arrow itself is drawn 32 pixels above it with the same
    // frame.
    const int x = ScreenX() - a.m_nHotX, y = ScreenY() - kShadowTop + a.m_nHotY;
    MapViewDrawRleShadow(x, y, f->m_pRows, buffer, a.m_nWidth, a.m_nHeight, 0);
    MapViewDrawRle(x, y - 32, f->m_pRows, buffer, a.m_nWidth, a.m_nHeight, 0);
}

// --- KtMissile ----------------------------------------------------------------

KtMissile::KtMissile(const MissileTraits& traits, int startX, int startY) : m_Traits(traits) {
    PlaceAt(TileCentre(startX), TileCentre(startY));
}

// Multiplies dx and dy as given, without normalising them, so their length affects the speed. The
// result is in the traits' units, which Update divides down to pixels.
void KtMissile::Launch(int dx, int dy, int speed) {
    m_nVX = dx * speed;
    m_nVY = dy * speed;
    int code = 0;
    m_nSprite = QuantiseVector16(m_nVX, m_nVY, code);
    m_nCode = uint8_t(code);
}

int KtMissile::Update() {
    if (!m_pMap) return 0;
    if (m_nHitState) {
        const int frames = FrameCount(g_aGosMgcEff[m_Traits.impactAnimation]);
        // Nonzero while the impact still has steps to show. With 10 frames of 2 steps each, the
        // twentieth Update returns 0.
        return ++m_nCounter < frames * m_Traits.impactStepsPerFrame;
    }
    ++m_nCounter;
    // A limit of 0 means no limit, and the age is then not counted. With 150, the 151st Update
    // starts the impact, without a sound.
    if (m_Traits.lifeLimit && ++m_nAge > m_Traits.lifeLimit) {
        StartImpact(false);
        return 1;
    }
    // Comes before the move, so the corrected velocity already counts in this step.
    if (m_Traits.steer) Steer();
    // Integer division drops the fraction: a velocity of 480 at 64 units per pixel moves 7 pixels.
    m_nX += m_nVX / m_Traits.unitsPerPixel;
    m_nY += m_nVY / m_Traits.unitsPerPixel;
    // The wall test comes first, so Strike is not asked about a point off the map or inside a
    // wall.
    if (Blocked(*m_pMap, m_nX, m_nY) || Strike()) {
        StartImpact(true);
        return 1;
    }
    // Counts from launch: with a value of 2, every second Update leaves a trail piece. The zero
    // test also guards the modulo.
    if (m_Traits.trailEvery && m_nCounter % m_Traits.trailEvery == 0) AddEffect(new KtMissileTrail(m_nX, m_nY));
    return 1;
}

void KtMissile::Steer() {
    int tx = 0, ty = 0;
    // The target is looked up again each step, so the missile follows it as it moves and stops
    // steering once it dies or leaves.
    if (TargetPosition(tx, ty)) {
        // Steering changes the velocity by a fixed amount per axis, not the direction at once, so
        // a missile can overshoot and swing back.
        if (tx < m_nX - kHomingSlack) m_nVX -= m_Traits.steer;
        else if (tx > m_nX + kHomingSlack) m_nVX += m_Traits.steer;
        if (ty < m_nY - kHomingSlack) m_nVY -= m_Traits.steer;
        else if (ty > m_nY + kHomingSlack) m_nVY += m_Traits.steer;
        int code = 0;
        m_nSprite = QuantiseVector16(m_nVX, m_nVY, code);
        m_nCode = uint8_t(code);
    } else if (m_nVX / m_Traits.unitsPerPixel == 0 && m_nVY / m_Traits.unitsPerPixel == 0) {
        // Without a target a missile flies straight on. If it moves less than a pixel on both axes
        // it would hang in place, so it is sent off to the lower right; at 64 units per pixel, 256
        // is 4 pixels per step.
        m_nVX = m_nVY = kDriftSpeed;
    }
}

void KtMissile::StartImpact(bool sound) {
    // Played before the drop below, which could move the position into the next tile.
    if (sound) PlaySound(m_Traits.sound);
    m_nY += kImpactDrop;
    // Restarted because the impact phase uses the same counter to choose its frames.
    m_nCounter = 0;
    m_nHitState = 1;
}

// On false, x and y are left as they were.
bool KtMissile::HeroTargetPosition(int& x, int& y) const {
    const KtHeroBase* h = m_pMap ? ResolveHero(*m_pMap, m_Target) : nullptr;
    if (!h || !h->IsAlive()) return false;
    x = h->m_nX;
    y = h->m_nY;
    return true;
}

bool KtMissile::EnemyTargetPosition(int& x, int& y) const {
    const KtCharacter* e = m_pMap ? ResolveEnemy(*m_pMap, m_Target) : nullptr;
    if (!e || !e->IsAlive()) return false;
    x = e->m_nX;
    y = e->m_nY;
    return true;
}

int KtMissile::SplashEnemies(bool experience) {
    // Uses m_pMap unchecked, so it may be called only while the missile is on a map, as Update has
    // made sure before Strike.
    const int result = m_pMap->HitBySplash(m_nX, m_nY, m_nCode, m_nPower, OwnerLevel());
    // Only a negative result is a miss; a hit worth 0 experience still returns 1 and so ends the
    // flight.
    if (result < 0) return 0;
    if (experience) GiveOwnerExperience(result);
    return 1;
}

void KtMissile::DrawInto(uint16_t* buffer) {
    const int x = ScreenX(), y = ScreenY();
    if (m_nHitState) {
        DrawFrameTop(buffer, g_aGosMgcEff[m_Traits.impactAnimation], m_nCounter / m_Traits.impactStepsPerFrame, x,
                     y - m_Traits.impactTop, MapViewDrawRleAdd);
        return;
    }
    // A fixed flight animation is used when the traits name one; a negative value picks one of 16
    // by flight direction.
    const GosAnimation& a = m_Traits.flightSet[m_Traits.flightAnimation >= 0 ? m_Traits.flightAnimation : m_nSprite & 15];
    DrawFrameTop(buffer, a, m_nCounter, x, y - kShadowTop, MapViewDrawRleShadow);
    // The missile is drawn 24 pixels above its shadow, both with the same frame.
    DrawFrameTop(buffer, a, m_nCounter, x, y - kFlightTop, m_Traits.flightAdditive ? MapViewDrawRleAdd : MapViewDrawRle);
}

// --- the classes --------------------------------------------------------------

KtCasterBolt::KtCasterBolt(int startX, int startY, int targetX, int targetY, int attack, int skill)
    : KtMissile(kCasterBolt, startX, startY) {
    m_nPower = attack;
    m_nSkill = skill;
    int code = 0;
    m_nSprite = QuantiseDirection16(startX, startY, targetX, targetY, code);
    m_nCode = uint8_t(code);
    // Sets its velocity from the distance, as the arrow does, instead of using Launch, so its
    // speed does not depend on how far the target is. For 3 tiles right and 4 down it gets 6 and
    // 8, a step of 10 pixels.
    const int dx = (targetX - startX) * 32, dy = (targetY - startY) * 32;
    const int d = TenthsOfDistance(dx, dy);
    m_nVX = kBoltSpeed * dx * 10 / d;
    m_nVY = kBoltSpeed * dy * 10 / d;
}

// The -1 exempts no hero.
int KtCasterBolt::Strike() { return ToHeroes(m_pMap->HeroTargets(), m_nX, m_nY, m_nCode, m_nPower, m_nSkill, -1); }

KtShooterOrb::KtShooterOrb(int startX, int startY, int dx, int dy, int attack, CharacterRef targetHero, int skill)
    : KtMissile(kShooterOrb, startX, startY) {
    m_nPower = attack;
    m_nSkill = skill;
    // Steering reads this reference; Strike tests the point alone, so another hero in the way can
    // be hit.
    m_Target = targetHero;
    Launch(dx, dy, 480);
}

int KtShooterOrb::Strike() { return ToHeroes(m_pMap->HeroTargets(), m_nX, m_nY, m_nCode, m_nPower, m_nSkill, -1); }

KtSpiritBall::KtSpiritBall(int startX, int startY, int dx, int dy, int power, CharacterRef targetEnemy,
                           CharacterRef owner)
    : KtMissile(kSpiritBall, startX, startY) {
    m_nPower = power;
    m_Target = targetEnemy;
    m_Owner = owner;
    Launch(dx, dy, 200);
}

KtFireball::KtFireball(int startX, int startY, int dx, int dy, int power, CharacterRef targetEnemy,
                       CharacterRef owner)
    : KtMissile(kFireball, startX, startY) {
    m_nPower = power;
    m_Target = targetEnemy;
    m_Owner = owner;
    Launch(dx, dy, 480);
}

KtFlyerFireball::KtFlyerFireball(int startX, int startY, int dx, int dy, int attack, CharacterRef targetHero)
    : KtMissile(kFlyerFireball, startX, startY) {
    m_nPower = attack;
    m_Target = targetHero;
    Launch(dx, dy, 480);
}

int KtFlyerFireball::Strike() {
    // A magic hit takes no skill value, so the constructor sets none.
    return m_pMap->HeroTargets().MissileMagicHitAt(m_nX, m_nY, m_nCode, m_nPower);
}

KtSpiritStrike::KtSpiritStrike(int startX, int startY, int dx, int dy, int p, CharacterRef targetEnemy,
                               CharacterRef owner)
    : KtMissile(kSpiritStrike, startX, startY) {
    // For p = 3 the power is 240 + 2640 = 2880.
    m_nPower = 80 * p + 2640;
    m_Target = targetEnemy;
    m_Owner = owner;
    Launch(dx, dy, 200);
}

KtFireStrike::KtFireStrike(int startX, int startY, int dx, int dy, int p, CharacterRef targetEnemy,
                           CharacterRef owner)
    : KtMissile(kFireStrike, startX, startY) {
    // For p = 3 the power is 300 + 3300 = 3600.
    m_nPower = 100 * p + 3300;
    m_Target = targetEnemy;
    m_Owner = owner;
    Launch(dx, dy, 480);
}
