// The terms every decision variant is written in: when a decision may act,
// starting an attack or a pause, the alert, stepping toward the target and
// wandering.
#include "engine/Random.h"
#include "world/characters/Characters.h"
#include "world/characters/MonsterTable.h"
#include "world/enemies/Enemy.h"

// Gate at the head of each Decide. A dead or busy enemy keeps its state, while a ready but
// petrified one drops to watching and so gives up its chase.
bool KtEnemy::MayDecide() {
    if (m_nState == kAiDead || !m_bReady) return false;
    if (m_bPetrified) {
        m_nState = kAiWatch;
        return false;
    }
    return true;
}

void KtEnemy::Alert() {
    if ((Rand() & 3) == 0) PlaySound(kSoundAlert);
}

// The action played and the kind remembered are separate, so a second attack can count as a first
// one in the next decision's odds. The state goes back to watching, so a target must be found anew
// after the strike.
void KtEnemy::BeginStrike(int action, int lastKind) {
    m_nAttackAccum = 0;
    m_nShownFrame = 0;
    m_bReady = 0;
    SetAction(action);
    m_bStrikePending = 1;
    m_nLastAttackKind = uint8_t(lastKind);
    m_nState = kAiWatch;
}

// Unlike BeginStrike this leaves the state alone, so a chase goes on after the pause.
void KtEnemy::BeginPause(int waitLength) {
    m_nAttackAccum = 0;
    m_nShownFrame = 0;
    m_bReady = 0;
    SetAction(kEnemyWait);
    m_nWaitLength = waitLength;
    m_nLastAttackKind = 1;
}

int KtEnemy::StepTowardTarget(StepOrder order) {
    const KtHeroBase* hero = LivingHero(m_nTarget);
    // No living target gives the same 0 as a failed step, and the callers answer both by watching.
    if (!hero) return 0;
    const int d = DirectionToTile(hero->m_nTileX, hero->m_nTileY);
    switch (order) {
    case StepOrder::Mirrored: return StepTowardMirrored(d);
    case StepOrder::Random: return StepTowardRandom(d);
    default: return StepToward(d);
    }
}

void KtEnemy::WanderOrWatch() {
    if (!WanderTurn()) m_nState = kAiWatch;
}

bool KtEnemy::Pursue(int hero) {
    // Stored even when negative, so a failed search also drops the old target.
    m_nTarget = hero;
    if (hero < 0) return false;
    m_nState = kAiChase;
    return true;
}

void KtEnemy::WatchFor(int hero, int wanderMask, bool alert) {
    if (Pursue(hero)) {
        if (alert) Alert();
    } else if ((Rand() & wanderMask) == 0) {
        m_nState = kAiWander;
    }
}

const KtHeroBase* KtEnemy::ChasedHero(int range) {
    if (TargetLost(range)) {
        m_nState = kAiWatch;
        return nullptr;
    }
    return LivingHero(m_nTarget);
}

// Returns the hero only when it can be attacked now. On null the step or change of state has been
// made already, and the caller has nothing left to do. A break-off mask of 0 turns the random
// break-off off without drawing a number.
const KtHeroBase* KtEnemy::ChaseToReach(int range, int breakOffMask, StepOrder order) {
    const KtHeroBase* hero = ChasedHero(range);
    if (!hero) return nullptr;
    if (CanAttack(hero->m_nTileX, hero->m_nTileY)) return hero;
    if (breakOffMask != 0 && (Rand() & breakOffMask) == 0) {
        m_nState = kAiWander;
        TurnAround();
    } else if (!StepTowardTarget(order)) {
        m_nState = kAiWatch;
    }
    return nullptr;
}

void KtEnemy::WanderOn() {
    if ((Rand() & 7) != 0) WanderOrWatch();
    else m_nState = kAiWatch;
}

void KtEnemy::ChaseOrWatch(int hero) {
    if (!Pursue(hero)) m_nState = kAiWatch;
}

const KtHeroBase* KtEnemy::Threat(int hero) {
    m_nTarget = hero;
    if (hero < 0) {
        m_nState = kAiWatch;
        return nullptr;
    }
    return LivingHero(hero);
}

void KtEnemy::StrikeOrPause(int pauseAfterFirst, int pause) {
    // Three in four pause after a first attack, one in two after anything else. The kind is tested
    // again below so that a first attack which escaped this pause does not draw for the second.
    if (m_nLastAttackKind == kEnemyFirstAttack && (Rand() & 3) != 0) BeginPause(pauseAfterFirst);
    else if (m_nLastAttackKind != kEnemyFirstAttack && (Rand() & 1) == 0) BeginPause(pause);
    else BeginStrike(kEnemyFirstAttack, kEnemyFirstAttack);
}
