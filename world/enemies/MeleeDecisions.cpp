// The decision variants of the walking fighters: the melee class (two attack
// groups) by AI type 1 or 2 and 3, the single-attack class by AI type 3, 5
// or any other.
#include "engine/Random.h"
#include "world/characters/Characters.h"
#include "world/characters/MonsterTable.h"
#include "world/enemies/EnemyClasses.h"

void KtMeleeEnemy::Decide() {
    if (!MayDecide()) return;
    if (Row().nAiType == 1) DecideAiType1();
    else DecideAiType2Or3();
}

void KtMeleeEnemy::DecideAiType1() {
    switch (m_nState) {
    case kAiWatch: WatchFor(FindNearestHero(12), 1023, true); break;
    case kAiChase:
        // The mask 7 breaks off one chase decision in eight when the hero is out of reach.
        if (ChaseToReach(12, 7, StepOrder::Standard)) MixAttacks(12, 8, 3);
        break;
    case kAiWander:
        // A wanderer looks only ahead. A hero behind it is noticed once WanderOn has dropped it
        // back to watching, which searches all round.
        if (!Pursue(FindHeroInFront(8))) WanderOn();
        break;
    case kAiWasHit:
    case kAiWasHitNoDamage:
        // The old target is not chased directly: the next decision looks for the nearest hero
        // within 12 tiles.
        m_nState = kAiWatch;
        m_nFacing = m_nHitDirection;
        break;
    default: break;
    }
}

void KtMeleeEnemy::DecideAiType2Or3() {
    switch (m_nState) {
    // Watching looks only ahead here, and one decision in 8 without a hero starts to wander, which
    // makes this variant far more restless than type 1.
    case kAiWatch: WatchFor(FindHeroInFront(6), 7, false); break;
    case kAiChase:
        if (ChaseToReach(6, 0, StepOrder::Standard)) MixAttacks(6, 4, 1);
        break;
    case kAiWander:
        if (Pursue(FindHeroInFront(6))) break;
        // Half of the decisions that see nobody ahead also search all round, so a hero behind is
        // found after a while.
        if ((Rand() & 1) == 0 && Pursue(FindNearestHero(6))) break;
        WanderOrWatch();
        break;
    case kAiWasHit:
        // The chase resumes with the stored target. If that one is lost, ChasedHero turns the
        // state to watching at the next decision.
        m_nState = kAiChase;
        m_nFacing = m_nHitDirection;
        break;
    case kAiWasHitNoDamage: m_nState = kAiChase; break;
    default: break;
    }
}

// A second attack is always followed by a pause, and after any kind but these two it strikes at
// once. With mask 3, 16 decisions after a first attack give on average 12 pauses, 3 first attacks
// and 1 second. With mask 1 they give 8, 6 and 2.
void KtMeleeEnemy::MixAttacks(int pauseAfterSecond, int pauseAfterFirst, int pauseMaskAfterFirst) {
    if (m_nLastAttackKind == kEnemySecondAttack) BeginPause(pauseAfterSecond);
    else if (m_nLastAttackKind == kEnemyFirstAttack && (Rand() & pauseMaskAfterFirst) != 0) BeginPause(pauseAfterFirst);
    else if ((Rand() & 3) != 0) BeginStrike(kEnemyFirstAttack, kEnemyFirstAttack);
    else BeginStrike(kEnemySecondAttack, kEnemySecondAttack);
}

void KtHunterEnemy::Decide() {
    if (!MayDecide()) return;
    switch (Row().nAiType) {
    case 3: DecideAiType3(); break;
    case 5: DecideAiType5(); break;
    default: DecideAiType4(); break;
    }
}

void KtHunterEnemy::DecideAiType3() {
    switch (m_nState) {
    case kAiWatch: WatchFor(FindNearestHero(11), 63, true); break;
    case kAiChase:
        // Mask 3 makes this the variant quickest to break off: one decision in four while the hero
        // is out of reach.
        if (ChaseToReach(11, 3, StepOrder::Mirrored)) {
            // Apart from StrikeAgainOrPause on purpose: this type draws after
            // any last act, and pauses after a non-strike one time in four.
            const bool attack =
                m_nLastAttackKind == kEnemyFirstAttack ? (Rand() & 1) == 0 : (Rand() & 3) != 0;
            if (attack) BeginStrike(kEnemyFirstAttack, kEnemyFirstAttack);
            else BeginPause(10);
        }
        break;
    case kAiWander:
        if (Pursue(FindHeroInFront(8))) break;
        if ((Rand() & 3) == 0 && Pursue(FindNearestHero(8))) break;
        WanderOn();
        break;
    case kAiWasHit:
    case kAiWasHitNoDamage:
        m_nState = kAiWatch;
        m_nFacing = m_nHitDirection;
        break;
    default: break;
    }
}

void KtHunterEnemy::DecideAiType5() {
    switch (m_nState) {
    case kAiWatch: WatchFor(FindNearestHero(11), 1023, false); break;
    case kAiChase:
        // Mask 0 means no random break-off, so the chase ends only when the target is lost or no
        // step can be made.
        if (ChaseToReach(11, 0, StepOrder::Random)) StrikeAgainOrPause(8);
        break;
    case kAiWander:
        if (!Pursue(FindHeroInFront(7))) WanderOn();
        break;
    case kAiWasHit:
        m_nState = kAiChase;
        m_nFacing = m_nHitDirection;
        break;
    case kAiWasHitNoDamage: m_nState = kAiChase; break;
    default: break;
    }
}

void KtHunterEnemy::DecideAiType4() {
    switch (m_nState) {
    case kAiWatch:
        // No waiting in this variant: with nobody ahead it wanders at once, without a draw.
        if (!Pursue(FindHeroInFront(12))) m_nState = kAiWander;
        break;
    case kAiChase:
        if (ChaseToReach(12, 0, StepOrder::Standard)) StrikeAgainOrPause(6);
        break;
    case kAiWander:
        // Wandering searches all round while watching looks ahead, the reverse of type 5.
        if (!Pursue(FindNearestHero(12))) WanderOrWatch();
        break;
    case kAiWasHit:
        m_nFacing = m_nHitDirection;
        // The limit itself flees here: with a maximum of 50, life 15 is enough.
        if (m_nLife <= m_nMaxLife * 3 / 10) m_nState = kAiFlee;
        else ChaseOrWatch(FindWeakestHero(3));
        break;
    case kAiWasHitNoDamage:
        // Only a hero that was found replaces the target, since storing a negative index would
        // throw away the one being chased.
        if (const int weakest = FindWeakestHero(3); weakest >= 0) m_nTarget = weakest;
        m_nState = kAiChase;
        break;
    case kAiFlee:
        // Fleeing ends in watching either way: through Threat when no hero is within 8 tiles, or
        // below when the step away fails.
        if (const KtHeroBase* hero = Threat(FindNearestHero(8));
            hero && !StepAway(DirectionToTile(hero->m_nTileX, hero->m_nTileY), false))
            m_nState = kAiWatch;
        break;
    default: break;
    }
}

void KtHunterEnemy::StrikeAgainOrPause(int pause) {
    // After anything but a first attack it strikes without a draw, so two pauses never follow each
    // other directly from here.
    if (m_nLastAttackKind != kEnemyFirstAttack || (Rand() & 1) == 0) BeginStrike(kEnemyFirstAttack, kEnemyFirstAttack);
    else BeginPause(pause);
}
