// The decisions of the caster and the shooter: keep a ring of distance to the
// target, back away from heroes that come too close, fight back when cornered.
#include "engine/Random.h"
#include "world/Characters.h"
#include "world/EnemyClasses.h"

// Remembers the hero's tile, not the hero, as the aim, so later steps of the hero do not move it.
// Has to run before BeginStrike.
void KtCasterEnemy::CastAt(const KtHeroBase& hero) {
    FaceToward(hero.m_nTileX, hero.m_nTileY);
    m_nTargetTileX = hero.m_nTileX;
    m_nTargetTileY = hero.m_nTileY;
}

// Runs one step of the state machine, and only when MayDecide allows it. Watch and wander look for
// a target, chase attacks or closes in, and flee turns to cornered when there is no way out.
void KtCasterEnemy::Decide() {
    if (!MayDecide()) return;
    switch (m_nState) {
    case kAiWatch:
        m_nTarget = FindNearestHero(14);
        if (m_nTarget >= 0) {
            m_nState = kAiChase;
            Alert();
        } else if ((Rand() & 511) == 0) {
            m_nState = kAiWander;
        }
        break;
    case kAiChase: {
        if (TargetLost(14)) {
            m_nState = kAiWatch;
            break;
        }
        // LivingHero's result is used without a null test, so the TargetLost check has to come
        // first.
        const KtHeroBase* target = LivingHero(m_nTarget);
        // The ring is tested before anything else: a target 9 tiles away (81, between 64 and 100)
        // is attacked even if another hero stands close.
        if (CanAttack(target->m_nTileX, target->m_nTileY)) {
            // After a first attack it pauses three times in four, otherwise every second time.
            const bool pause = m_nLastAttackKind == kEnemyFirstAttack ? (Rand() & 3) != 0 : (Rand() & 1) == 0;
            if (pause) BeginPause(m_nLastAttackKind == kEnemyFirstAttack ? 12 : 14);
            else BeginStrike(kEnemySecondAttack, kEnemyFirstAttack);
            break;
        }
        // Has to precede the search with 8, which would also find these close heroes and strike
        // instead of fleeing.
        if (FindNearestHero(4) >= 0) {
            m_nState = kAiFlee;
            break;
        }
        // A hero inside the ring but not close enough to flee from becomes the new target and is
        // cast at directly.
        if (const int near = FindNearestHero(8); near >= 0) {
            m_nTarget = near;
            CastAt(*LivingHero(near));
            if (m_nLastAttackKind == kEnemyFirstAttack) {
                if ((Rand() & 1) == 0) BeginPause(14);
                else BeginStrike(kEnemyFirstAttack, kEnemyFirstAttack);
            } else {
                // One time in eight the second attack, otherwise the first.
                BeginStrike((Rand() & 7) == 0 ? kEnemySecondAttack : kEnemyFirstAttack, kEnemyFirstAttack);
            }
            break;
        }
        if (!StepTowardTarget(StepOrder::Standard)) m_nState = kAiWatch;
        break;
    }
    case kAiWander:
        m_nTarget = FindNearestHero(14);
        if (m_nTarget >= 0) m_nState = kAiChase;
        else if ((Rand() & 7) != 0) WanderOrWatch();
        else m_nState = kAiWatch;
        break;
    case kAiWasHit:
    case kAiWasHitNoDamage:
        // The facing must be set before FindHeroInFront, which looks along it. If a hero is there,
        // TurnAround then points the caster away for its flight.
        m_nFacing = m_nHitDirection;
        if (FindHeroInFront(4) >= 0) {
            m_nState = kAiFlee;
            TurnAround();
            break;
        }
        m_nTarget = FindNearestHero(14);
        m_nState = m_nTarget >= 0 ? kAiChase : kAiWatch;
        break;
    case kAiFlee: {
        m_nTarget = FindNearestHero(4);
        if (m_nTarget < 0) {
            m_nState = kAiWatch;
            break;
        }
        const KtHeroBase* hero = LivingHero(m_nTarget);
        // One time in eight it gives up at once; the short circuit then skips StepAway, so no step
        // is taken.
        if ((Rand() & 7) == 0 || !StepAway(DirectionToTile(hero->m_nTileX, hero->m_nTileY), true))
            m_nState = kAiCornered;
        break;
    }
    case kAiCornered:
        m_nTarget = FindNearestHero(4);
        if (m_nTarget < 0) {
            m_nState = kAiWatch;
            break;
        }
        // The state stays cornered, so the caster strikes at every decision, without pauses, until
        // no hero is found within 4.
        CastAt(*LivingHero(m_nTarget));
        BeginStrike(kEnemyFirstAttack, kEnemyFirstAttack);
        break;
    default: break;
    }
}

// After a shot it pauses three times in four, for pauseAfterShot; after anything else every second
// time, for pause. In the remaining cases it shoots.
void KtShooterEnemy::ShootOrPause(int pauseAfterShot, int pause) {
    if (m_nLastAttackKind == kEnemyFirstAttack && (Rand() & 3) != 0) BeginPause(pauseAfterShot);
    else if (m_nLastAttackKind != kEnemyFirstAttack && (Rand() & 1) == 0) BeginPause(pause);
    else BeginStrike(kEnemyFirstAttack, kEnemyFirstAttack);
}

// Follows the same states as the caster with shorter ranges: 12 to notice a hero, 3 to flee from
// one.
void KtShooterEnemy::Decide() {
    if (!MayDecide()) return;
    switch (m_nState) {
    case kAiWatch:
        m_nTarget = FindNearestHero(12);
        if (m_nTarget >= 0) {
            m_nState = kAiChase;
            Alert();
        } else if ((Rand() & 255) == 0) {
            m_nState = kAiWander;
        }
        break;
    case kAiChase: {
        if (TargetLost(12)) {
            m_nState = kAiWatch;
            break;
        }
        const KtHeroBase* target = LivingHero(m_nTarget);
        // The ring runs from 10 to 64 in squared tiles. A target 5 tiles off (25) is shot at; one
        // 3 tiles off in a straight line (9) is too near, which leads on to the flee test.
        if (CanAttack(target->m_nTileX, target->m_nTileY)) ShootOrPause(12, 10);
        else if (FindNearestHero(3) >= 0) m_nState = kAiFlee;
        else if (!StepTowardTarget(StepOrder::Standard)) m_nState = kAiWatch;
        break;
    }
    case kAiWander:
        m_nTarget = FindNearestHero(12);
        if (m_nTarget >= 0) m_nState = kAiChase;
        else if ((Rand() & 7) != 0) WanderOrWatch();
        else m_nState = kAiWatch;
        break;
    case kAiWasHit:
    case kAiWasHitNoDamage:
        m_nFacing = m_nHitDirection;
        if (FindHeroInFront(3) >= 0) {
            m_nState = kAiFlee;
            TurnAround();
            break;
        }
        m_nTarget = FindNearestHero(12);
        m_nState = m_nTarget >= 0 ? kAiChase : kAiWatch;
        break;
    case kAiFlee: {
        m_nTarget = FindNearestHero(3);
        if (m_nTarget < 0) {
            m_nState = kAiWatch;
            break;
        }
        const KtHeroBase* hero = LivingHero(m_nTarget);
        // Unlike the caster, it is cornered only when no step away succeeds.
        if (!StepAway(DirectionToTile(hero->m_nTileX, hero->m_nTileY), false)) m_nState = kAiCornered;
        break;
    }
    case kAiCornered: {
        m_nTarget = FindNearestHero(3);
        if (m_nTarget < 0) {
            m_nState = kAiWatch;
            break;
        }
        const KtHeroBase* hero = LivingHero(m_nTarget);
        FaceToward(hero->m_nTileX, hero->m_nTileY);
        ShootOrPause(10, 8);
        // Back to watch after one shot or pause, so the next decision looks for a target afresh,
        // where the caster would stay cornered.
        m_nState = kAiWatch;
        break;
    }
    default: break;
    }
}
