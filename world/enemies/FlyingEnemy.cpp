// The flying enemy: its decision, its stepping over tile obstacles with the
// cell it hovers above kept, its flying animation, its bite and its fall.
#include <algorithm>

#include "engine/Random.h"
#include "world/characters/Characters.h"
#include "world/characters/MonsterTable.h"
#include "world/enemies/EnemyClasses.h"
#include "world/enemies/EnemySeams.h"
#include "world/map/MapBase.h"

namespace {

// The end mark 0xFF becomes 0, so the callers' test for frames above 0 covers it before they take
// a remainder.
int FrameCount(const GosAnimation& a) { return a.m_nFrames == 0xFF ? 0 : a.m_nFrames; }

}  // namespace

void KtFlyingEnemy::BiteOrVolley(const KtHeroBase& hero) {
    if (CanAttack(hero.m_nTileX, hero.m_nTileY)) {
        BeginStrike(kEnemyFirstAttack, kEnemyFirstAttack);
        return;
    }
    FaceToward(hero.m_nTileX, hero.m_nTileY);
    m_nTargetTileX = hero.m_nTileX;
    m_nTargetTileY = hero.m_nTileY;
    // The volley is remembered as a first attack, so it raises the odds of a pause just as a bite
    // does.
    BeginStrike(kEnemySecondAttack, kEnemyFirstAttack);
}

void KtFlyingEnemy::Decide() {
    if (!MayDecide()) return;
    switch (m_nState) {
    case kAiWatch: WatchFor(FindNearestHeroFlying(12), 127, true); break;
    case kAiChase: {
        const KtHeroBase* target = ChasedHero(12);
        if (!target) break;
        if (CanAttack(target->m_nTileX, target->m_nTileY)) {
            StrikeOrPause(10, 8);
            break;
        }
        // Heroes further off than 4 tiles are shot at; nearer ones approached.
        const int far = FindNearestHeroFlying(8);
        // A volley needs a hero within 8 tiles and none within 4, so one close hero stops the
        // shooting even if another stands further off.
        if (far >= 0 && FindNearestHeroFlying(4) < 0) {
            // The nearest hero replaces the one being chased, which may be a different one.
            m_nTarget = far;
            const KtHeroBase* hero = LivingHero(far);
            FaceToward(hero->m_nTileX, hero->m_nTileY);
            if (m_nLastAttackKind == kEnemyFirstAttack && (Rand() & 1) == 0) {
                BeginPause(10);
                break;
            }
            m_nTargetTileX = hero->m_nTileX;
            m_nTargetTileY = hero->m_nTileY;
            BeginStrike(kEnemySecondAttack, kEnemyFirstAttack);
            break;
        }
        // Also reached when nobody is within 8 tiles: the target, still inside the chase range of
        // 12, is closed in on.
        if (!StepTowardTarget(StepOrder::Standard)) m_nState = kAiWatch;
        break;
    }
    case kAiWander:
        if (!Pursue(FindNearestHeroFlying(12))) WanderOn();
        break;
    case kAiWasHit:
    case kAiWasHitNoDamage:
        m_nFacing = m_nHitDirection;
        // The limit is a whole number and lies outside the fleeing range: with a maximum of 50 it
        // is 15, so life 14 flees and 15 does not.
        if (m_nLife < m_nMaxLife * 3 / 10) FleeFromBlow();
        else ChaseOrWatch(FindNearestHeroFlying(12));
        break;
    case kAiFlee:
        if (const KtHeroBase* hero = Threat(FindNearestHeroFlying(4));
            hero && ((Rand() & 7) == 0 || !StepAway(DirectionToTile(hero->m_nTileX, hero->m_nTileY), true)))
            m_nState = kAiCornered;
        break;
    case kAiCornered:
        // The strike itself puts the state back to watching, and so does Threat when no hero is
        // within 5 tiles.
        if (const KtHeroBase* hero = Threat(FindNearestHeroFlying(5))) BiteOrVolley(*hero);
        break;
    default: break;
    }
}

// The checks all come before the first change, so a refused step leaves cell, step target and
// facing untouched.
int KtFlyingEnemy::TryStep(int direction) {
    if (!m_pMap || !IsStepDirection(direction) || !IsNeighbourPassable(direction)) return 0;
    const DirectionStep s = kDirectionSteps[direction];
    // The cell ahead is taken at the start of the step, while m_nTileX and m_nTileY still name the
    // old tile. The idle action works those out again from the position.
    OccupyCell(m_nTileX + s.dx, m_nTileY + s.dy);
    m_nStepTargetX += 32 * s.dx;
    m_nStepTargetY += 32 * s.dy;
    m_nFacing = uint8_t(direction);
    return 1;
}

void KtFlyingEnemy::OccupyCell(int tileX, int tileY) { m_Cell.Hover(m_pMap, tileX, tileY); }

void KtFlyingEnemy::ShowFlying() {
    // Folds the number into 0..4 and keeps its place within its five, so 12 becomes 2.
    m_nAnimation %= 5;
    if (m_bPetrified) {
        const int frames = FrameCount(m_pSprites[m_nAnimation]);
        // The folded animation may have fewer frames than the one the frame number came from, so
        // the number is wrapped to fit.
        m_nShownFrame = frames > 0 ? m_nShownFrame % frames : 0;
    }
}

void KtFlyingEnemy::RunAction() {
    switch (m_nAction) {
    case kEnemyWait:
        UpdateWait();
        ShowFlying();
        break;
    case kEnemyIdle:
        // Tiles are 32 units wide: an x of 70 lies in tile 2.
        m_nTileX = m_nX / 32;
        m_nTileY = m_nY / 32;
        m_nWaitLength = 0;
        m_nFrameDelay = 0;
        m_bReady = 1;
        ShowFlying();
        break;
    case kEnemyWalk: UpdateFlyingWalk(); break;
    default: KtEnemy::RunAction(); break;
    }
}

void KtFlyingEnemy::UpdateFlyingWalk() {
    if (m_bActionChanged) {
        BeginWalk();
        m_bActionChanged = 0;
    }
    const bool arrived = AdvanceStep();
    ShowGroup(0);
    const int frames = FrameCount(m_pSprites[m_nAnimation]);
    m_nShownFrame = frames > 0 ? (m_nShownFrame + 1) % frames : 0;
    // Arrival opens the next decision and goes to idle, which brings the tile up to date.
    if (arrived) {
        m_bReady = 1;
        SetAction(kEnemyIdle);
    }
}

void KtFlyingEnemy::DeliverStrike() {
    if (m_nAction == kEnemySecondAttack) {
        FireVolley();
        return;
    }
    // The roll lies in 20..44. The direction handed over below is the opposite of the facing: 6
    // becomes 2.
    const int roll = Rand() % 25 + 20;
    if (m_pMap)
        m_pMap->StrikeHeroAt(m_nTargetTileX, m_nTargetTileY, (m_nFacing + 4) % 8, m_nAttack, roll, m_nDexterity);
}

void KtFlyingEnemy::UpdateDying() {
    // Runs once, on the first step of dying, so the queued change, the loot and the sound are not
    // repeated with each frame.
    if (m_bActionChanged) {
        QueueChange(kChangeDie);
        // Loot would land on the obstacle it fell above: none then.
        if (Decides() && m_Cell.Under() != kCellObstacle) DropLoot();
        PlaySound(kSoundDeath);
        m_bActionChanged = 0;
    }
    m_nShownFrame = m_nFrameCounter++;
    // The fall speeds up as the counter grows: from an altitude of 30 and a counter of 0 it goes
    // 28, 24, 18, 10, 0.
    m_nAltitude = std::max(0, m_nAltitude - 2 * m_nFrameCounter);
    ShowGroup(20);
    const int frames = FrameCount(m_pSprites[m_nAnimation]);
    const int last = frames > 0 ? frames - 1 : 0;
    // With no frames last is 0, so the fall ends on its first step instead of waiting for a frame
    // that never comes.
    if (m_nShownFrame >= last) {
        m_nShownFrame = last;
        SetAction(kEnemyDead);
        m_nFadeStage = 1;
        // The cell is held through the whole fall and given up only once the enemy is dead.
        LeaveCell();
        m_nFrameCounter = 0;
        m_nY -= kCorpseLift;
    }
}

void KtFlyingEnemy::FireVolley() {
    // Directions as offsets from the facing, by the number of fireballs.
    static constexpr int kFans[8][8] = {
        {0},
        {-1, 1},
        {0, -1, 1},
        {-1, 1, -2, 2},
        {-1, 1, -2, 2, 0},
        {-1, 1, -2, 2, -3, 3},
        {-1, 1, -2, 2, -3, 3, 0},
        {0, -1, 1, -2, 2, -3, 3, 4},
    };
    const int n = VolleySize();
    // Row n - 1 holds the fan for n missiles, so n may not exceed 8. Adding 8 keeps the sum from
    // going negative: facing 0 with three missiles gives directions 0, 7 and 1.
    for (int i = 0; i < n; ++i) FireMissile((m_nFacing + kFans[n - 1][i] + 8) % 8);
}
