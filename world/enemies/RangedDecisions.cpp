// The decisions of the caster and the shooter: keep a ring of distance to the
// target, back away from heroes that come too close, fight back when cornered.
#include "engine/Random.h"
#include "world/characters/Characters.h"
#include "world/enemies/EnemyClasses.h"

// Only turns to the hero and stores its tile. The caller starts the strike or the pause
// afterwards.
void KtCasterEnemy::CastAt(const KtHeroBase& hero) {
    FaceToward(hero.m_nTileX, hero.m_nTileY);
    m_nTargetTileX = hero.m_nTileX;
    m_nTargetTileY = hero.m_nTileY;
}

void KtCasterEnemy::Decide() {
    if (!MayDecide()) return;
    switch (m_nState) {
    case kAiWatch: WatchFor(FindNearestHero(14), 511, true); break;
    case kAiChase: {
        const KtHeroBase* target = ChasedHero(14);
        if (!target) break;
        if (CanAttack(target->m_nTileX, target->m_nTileY)) {
            // Three in four pause after a first attack, one in two otherwise. The strike below
            // plays the second attack but is remembered as a first, so it leads to the higher
            // odds.
            const bool pause = m_nLastAttackKind == kEnemyFirstAttack ? (Rand() & 3) != 0 : (Rand() & 1) == 0;
            if (pause) BeginPause(m_nLastAttackKind == kEnemyFirstAttack ? 12 : 14);
            else BeginStrike(kEnemySecondAttack, kEnemyFirstAttack);
            break;
        }
        // Must come before the search within 8 tiles, which would also find a hero within 4 and
        // cast at it instead of fleeing.
        if (FindNearestHero(4) >= 0) {
            m_nState = kAiFlee;
            break;
        }
        if (const int near = FindNearestHero(8); near >= 0) {
            m_nTarget = near;
            // Done before the choice below, so the caster faces the hero even while it pauses.
            CastAt(*LivingHero(near));
            if (m_nLastAttackKind == kEnemyFirstAttack) {
                if ((Rand() & 1) == 0) BeginPause(14);
                else BeginStrike(kEnemyFirstAttack, kEnemyFirstAttack);
            } else {
                // When the last act was no first attack there is no pause: seven in eight play the
                // first attack, one in eight the second.
                BeginStrike((Rand() & 7) == 0 ? kEnemySecondAttack : kEnemyFirstAttack, kEnemyFirstAttack);
            }
            break;
        }
        // Reached only with nobody within 8 tiles, so walking closes the distance just until
        // casting is possible.
        if (!StepTowardTarget(StepOrder::Standard)) m_nState = kAiWatch;
        break;
    }
    case kAiWander:
        if (!Pursue(FindNearestHero(14))) WanderOn();
        break;
    case kAiWasHit:
    case kAiWasHitNoDamage:
        m_nFacing = m_nHitDirection;
        // Only a hero ahead makes it flee. The facing was turned to the blow just above, so the
        // search looks that way.
        if (FindHeroInFront(4) >= 0) FleeFromBlow();
        else ChaseOrWatch(FindNearestHero(14));
        break;
    case kAiFlee:
        if (const KtHeroBase* hero = Threat(FindNearestHero(4));
            hero && ((Rand() & 7) == 0 || !StepAway(DirectionToTile(hero->m_nTileX, hero->m_nTileY), true)))
            m_nState = kAiCornered;
        break;
    case kAiCornered:
        if (const KtHeroBase* hero = Threat(FindNearestHero(4))) {
            CastAt(*hero);
            // Being cornered lasts for one strike, as BeginStrike goes back to watching.
            BeginStrike(kEnemyFirstAttack, kEnemyFirstAttack);
        }
        break;
    default: break;
    }
}

void KtShooterEnemy::Decide() {
    if (!MayDecide()) return;
    switch (m_nState) {
    case kAiWatch: WatchFor(FindNearestHero(12), 255, true); break;
    case kAiChase: {
        const KtHeroBase* target = ChasedHero(12);
        if (!target) break;
        if (CanAttack(target->m_nTileX, target->m_nTileY)) StrikeOrPause(12, 10);
        else if (FindNearestHero(3) >= 0) m_nState = kAiFlee;
        else if (!StepTowardTarget(StepOrder::Standard)) m_nState = kAiWatch;
        break;
    }
    case kAiWander:
        if (!Pursue(FindNearestHero(12))) WanderOn();
        break;
    case kAiWasHit:
    case kAiWasHitNoDamage:
        m_nFacing = m_nHitDirection;
        if (FindHeroInFront(3) >= 0) FleeFromBlow();
        else ChaseOrWatch(FindNearestHero(12));
        break;
    case kAiFlee:
        if (const KtHeroBase* hero = Threat(FindNearestHero(3));
            hero && !StepAway(DirectionToTile(hero->m_nTileX, hero->m_nTileY), false))
            m_nState = kAiCornered;
        break;
    case kAiCornered:
        if (const KtHeroBase* hero = Threat(FindNearestHero(3))) {
            FaceToward(hero->m_nTileX, hero->m_nTileY);
            StrikeOrPause(10, 8);
            // Needed for the pause, since BeginPause keeps the state and the shooter would stay
            // cornered.
            m_nState = kAiWatch;
        }
        break;
    default: break;
    }
}
