// The per-step cycle of every enemy and the actions the classes share:
// waiting, idling, walking, attacking, being hurt, dying and lying dead,
// stepping from cell to cell, taking hits and petrification.
#include <cstdlib>

#include "engine/Random.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "world/characters/MonsterTable.h"
#include "world/enemies/Enemy.h"
#include "world/enemies/EnemyRecords.h"
#include "world/enemies/EnemySeams.h"
#include "world/magic/SpellObjects.h"
#include "world/map/MapBase.h"
#include "world/map/ShortAnims.h"

namespace {

// A count of 0xFF is taken as no frames, and an empty animation yields 0, so the result plus one
// can serve as a divisor.
int LastFrame(const GosAnimation& a) {
    const int frames = a.m_nFrames == 0xFF ? 0 : a.m_nFrames;
    return frames > 0 ? frames - 1 : 0;
}

// Fade stages of the flash deaths by shown frame, and their flash.
struct FlashDeath {
    // The first row, for example, shows stage 2 at frames 11 and 12, stage 3 at 13 and 14 and
    // stage 4 from 15 on, with its flash at frame 8.
    int stage4, stage3, stage2;
    int flashFrame, flashAnimation;
};
constexpr FlashDeath kFlashDeaths[4] = {
    {15, 13, 11, 8, 40},  // type 2
    {13, 12, 10, 7, 40},  // type 3
    {9, 8, 7, 5, 42},     // type 4
    {10, 8, 6, 5, 41},    // type 5
};

constexpr int kWalkFrameUnits = 520;  // 1/256 pixels walked per walking frame
constexpr int kCorpseSteps = 85;

}  // namespace

bool KtEnemy::Decides() { return DecidesWorld(); }

void KtEnemy::QueueChange(int type) {
    if (!IsNetworkHost()) return;
    SendEnemyChange(*this, type);
}

// Queued hits are applied first, so the decision already sees the state they leave. The action
// itself runs only when the frame delay is spent, while decisions and the petrification timer go
// on during the delay.
int KtEnemy::RunCycle() {
    if (IsNetworkHost()) {
        std::vector<PendingHit> hits;
        // Emptying the queue first keeps the loop on a list that cannot grow while TakeHit runs.
        hits.swap(m_aPendingHits);
        for (const PendingHit& hit : hits) TakeHit(hit.nDirection, hit.nDamage, hit.nAttacker);
        m_bCommandPending = 0;
    }
    if (Decides()) Decide();
    else if (m_bCommandPending) ApplyCommand();

    // A frame time of 3 makes the action run on one call in four.
    if (m_nFrameDelay > 0) {
        --m_nFrameDelay;
    } else {
        if (m_nAction == kEnemyDead) {
            if (!UpdateDead()) return 0;
        } else {
            RunAction();
        }
        // A corpse gets no new delay, so its fade counts single calls.
        if (m_nAction != kEnemyDead) {
            const GosFrame* frame = m_pSprites ? GosFrameAt(m_pSprites[m_nAnimation], uint32_t(m_nShownFrame)) : nullptr;
            m_nFrameDelay = frame ? frame->m_nTime : 0;
        }
    }

    if (m_nPetrifyTimer > 0 && --m_nPetrifyTimer == 0) {
        if (m_bPetrified && m_pMap) m_pMap->AddObject(new KtReverseGlow(m_nX, m_nY), kListEffects);
        m_bPetrified = 0;
    }
    ++m_nAge;
    return 1;
}

void KtEnemy::RunAction() {
    switch (m_nAction) {
    case kEnemyWait: UpdateWait(); break;
    case kEnemyIdle: UpdateIdle(); break;
    case kEnemyWalk: UpdateWalk(); break;
    case kEnemyFirstAttack:
    case kEnemySecondAttack: UpdateAttack(); break;
    case kEnemyHurt: UpdateHurt(); break;
    case kEnemyDying: UpdateDying(); break;
    default: break;
    }
}

void KtEnemy::PlaySound(int which) const {
    const int number = Row().anSounds[which];
    if (number >= 0) g_Sound.PlayAt(number, m_nMapIndex, m_nX / 32, m_nY / 32, 0);
}

void KtEnemy::UpdateWait() {
    // With a wait length of 10, a count starting at 0 makes the enemy ready on the 11th call.
    if (++m_nFrameCounter > m_nWaitLength) {
        m_nFrameCounter = 0;
        m_bReady = 1;
    }
}

void KtEnemy::UpdateIdle() {
    // TryStep counts neighbours from these tile fields, so they must be current before the next
    // step.
    m_nTileX = m_nX / 32;
    m_nTileY = m_nY / 32;
    m_nShownFrame = 0;
    m_nWaitLength = 0;
    m_nFrameDelay = 0;
    m_bReady = 1;
    // Falls back to the first group of five but keeps the place within the group: animation 17
    // becomes 2.
    m_nAnimation %= 5;
}

void KtEnemy::BeginWalk() {
    if ((Rand() & 511) == 0) PlaySound(kSoundStep);
    QueueChange(kChangeWalk);
}

void KtEnemy::UpdateWalk() {
    if (m_bActionChanged) {
        BeginWalk();
        m_bActionChanged = 0;
    }
    const bool arrived = AdvanceStep();
    ShowGroup(5);
    const GosAnimation& walk = m_pSprites[m_nAnimation];
    // Frames follow the distance walked, about two pixels on either axis, not time, so a slow
    // enemy moves its legs slowly.
    if (std::abs(m_nFineX - m_nWalkMarkX) >= kWalkFrameUnits || std::abs(m_nFineY - m_nWalkMarkY) >= kWalkFrameUnits) {
        m_nShownFrame = (m_nShownFrame + 1) % (LastFrame(walk) + 1);
        m_nWalkMarkX = m_nFineX;
        m_nWalkMarkY = m_nFineY;
    }
    if (arrived) {
        m_bReady = 1;
        SetAction(kEnemyIdle);
    }
}

void KtEnemy::BeginAttack() {
    if ((Rand() & 3) == 0) PlaySound(kSoundSwing);
    QueueChange(m_nAction == kEnemyFirstAttack ? kChangeFirstAttack : kChangeSecondAttack);
}

void KtEnemy::UpdateAttack() {
    const bool first = m_nAction == kEnemyFirstAttack;
    if (m_bActionChanged) {
        BeginAttack();
        m_bActionChanged = 0;
    }
    m_nShownFrame = m_nFrameCounter;
    const int before = m_nAttackAccum / 256;
    m_nAttackAccum += m_nAttackIncrement;
    // An increment of 128 advances the frame on every second call. However large the increment, a
    // call adds at most one frame, so the strike frame below cannot be jumped over.
    if (m_nAttackAccum / 256 > before) ++m_nFrameCounter;
    ShowGroup(AttackGroup(first));
    const GosAnimation& swing = m_pSprites[m_nAnimation];
    const int last = LastFrame(swing);
    // Eight frames strike at frame 4. A slow attack shows that frame on several calls, and the
    // pending flag lets only the first of them deliver.
    if (m_nShownFrame == (last + 1) / 2 && m_bStrikePending) {
        m_bStrikePending = 0;
        DeliverStrike();
    }
    if (m_nShownFrame >= last) {
        m_nShownFrame = last;
        SetAction(kEnemyIdle);
        m_bReady = 1;
    }
}

// The blow goes to the stored target tile, not to a hero slot, with the enemy's facing reversed as
// its direction. The first attack rolls 20 to 44, the second 30 to 59.
void KtEnemy::DeliverStrike() {
    const int roll = m_nAction == kEnemyFirstAttack ? Rand() % 25 + 20 : Rand() % 30 + 30;
    if (m_pMap)
        m_pMap->StrikeHeroAt(m_nTargetTileX, m_nTargetTileY, (m_nFacing + 4) % 8, m_nAttack, roll, m_nDexterity);
    if ((Rand() & 1) == 0) PlaySound(kSoundImpact);
}

void KtEnemy::UpdateHurt() {
    if (m_bActionChanged) {
        PlaySound(kSoundHurt);
        QueueChange(kChangeHurt);
        m_bActionChanged = 0;
    }
    // Comes before the petrification test, so a petrified enemy still bleeds although it skips the
    // hurt animation.
    if (m_nFrameCounter == 0 && m_pMap)
        m_pMap->AddObject(new KtBloodSplash(m_nX, m_nY, m_nFacing, m_nLastAttacker, 1), kListEffects);
    if (m_bPetrified) {
        SetAction(kEnemyIdle);
        m_bReady = 1;
        return;
    }
    m_nShownFrame = m_nFrameCounter++;
    ShowGroup(HurtGroup());
    const int last = LastFrame(m_pSprites[m_nAnimation]);
    if (m_nShownFrame >= last) {
        m_nShownFrame = last;
        SetAction(kEnemyIdle);
        m_bReady = 1;
    }
}

int KtEnemy::DyingGroup() const { return Row().bSingleAttack ? 20 : 25; }

void KtEnemy::AddDeathFlash(int animation) {
    if (!m_pMap) return;
    m_pMap->AddObject(new KtBlendedAnim(m_nX, m_nY + 1, animation, 2, 0), kListEffects);
}

void KtEnemy::UpdateDying() {
    if (m_bActionChanged) {
        QueueChange(kChangeDie);
        // Only the deciding machine rolls loot; otherwise each machine in a network game would
        // drop its own.
        if (Decides()) DropLoot();
        PlaySound(kSoundDeath);
        m_bActionChanged = 0;
    }
    m_nShownFrame = m_nFrameCounter++;
    ShowGroup(DyingGroup());
    const int last = LastFrame(m_pSprites[m_nAnimation]);
    const int type = Row().nDeathType;
    if (type == kDeathCorpseFades || type == kDeathCorpseFades2 || type == kDeathCorpseStays) {
        if (m_nShownFrame >= last) {
            m_nShownFrame = last;
            SetAction(kEnemyDead);
            m_nFadeStage = 1;
            // Frees the cell while the corpse still lies there, so that it does not block the way.
            LeaveCell();
            m_nFrameCounter = 0;
            // From here on m_nY is no longer where the corpse lies: 400 becomes 316. Code that
            // needs the real position must add the lift back.
            m_nY -= kCorpseLift;
        }
        return;
    }
    if (type < kDeathFlash1 || type > kDeathFlash4) return;
    const FlashDeath& d = kFlashDeaths[type - kDeathFlash1];
    m_nFadeStage = m_nShownFrame >= d.stage4 ? 4 : m_nShownFrame >= d.stage3 ? 3 : m_nShownFrame >= d.stage2 ? 2 : 0;
    if (m_nShownFrame == d.flashFrame) AddDeathFlash(d.flashAnimation);
    if (m_nShownFrame >= last) {
        // The cell stays occupied until UpdateDead releases it and asks for deletion.
        SetAction(kEnemyDead);
        m_nFrameCounter = 0;
    }
}

int KtEnemy::UpdateDead() {
    // Stops the countdown in RunCycle, which would otherwise put a glow on the corpse.
    m_nPetrifyTimer = 0;
    m_bPetrified = 0;
    switch (Row().nDeathType) {
    case kDeathCorpseFades:
    case kDeathCorpseFades2:
        // The counter starts at 0 with stage 1 set by UpdateDying. Stage 2 begins at 26, stage 3
        // at 46 and stage 4 at 66; at 86 the 0 returned makes RunCycle report the enemy for
        // deletion.
        if (m_nFrameCounter > kCorpseSteps) return 0;
        if (m_nFrameCounter > 65) m_nFadeStage = 4;
        else if (m_nFrameCounter > 45) m_nFadeStage = 3;
        else if (m_nFrameCounter > 25) m_nFadeStage = 2;
        ++m_nFrameCounter;
        return 1;
    case kDeathFlash1:
    case kDeathFlash2:
    case kDeathFlash3:
    case kDeathFlash4: LeaveCell(); return 0;
    default: return 1;
    }
}

// Nothing changes until every test has passed, so after a 0 the caller can try another direction.
// The step target moves relative to its old value, so the previous step must be finished first.
int KtEnemy::TryStep(int direction) {
    if (!m_pMap || !IsStepDirection(direction)) return 0;
    const DirectionStep s = kDirectionSteps[direction];
    const int x = m_nTileX + s.dx, y = m_nTileY + s.dy;
    if (!m_pMap->IsWalkable(x, y)) return 0;
    OccupyCell(x, y);
    m_nStepTargetX += 32 * s.dx;
    m_nStepTargetY += 32 * s.dy;
    m_nFacing = uint8_t(direction);
    return 1;
}

void KtEnemy::StartWalk() {
    SetAction(kEnemyWalk);
    m_nWalkMarkX = m_nFineX;
    m_nWalkMarkY = m_nFineY;
    // Stays clear until UpdateWalk arrives, which keeps the decision from starting something else
    // in mid-step.
    m_bReady = 0;
}

int KtEnemy::TakeHit(int direction, int damage, int attacker) {
    m_nLastAttacker = uint8_t(attacker);
    if (IsNetworkClient()) {
        // A client leaves life and state alone; the outcome comes back as a command from the host.
        SendEnemyHitReport(*this, direction, damage, attacker);
        return 1;
    }
    // A report that reaches a dying enemy does not start its death again.
    if (!m_bAlive) return 1;
    m_nLife -= damage;
    if (m_nLife <= 0) {
        m_nLife = 0;
        m_bAlive = 0;
        m_nFacing = uint8_t(direction & 7);
        m_nState = kAiDead;
        // The death record, loot and sound follow from the first UpdateDying, not from here.
        SetAction(kEnemyDying);
        m_nShownFrame = 0;
        return 1;
    }
    // The roll is 0 to 12, so damage below 42 cannot knock down (41 * 12 = 492), while 100 needs a
    // roll of 5 or more. Being centred is required because the hurt enemy is placed at its cell's
    // centre and would visibly jump in mid-step.
    if (IsCentred() && (m_nKnockDown & 1) && damage * (Rand() % 13) >= 500) {
        m_nState = kAiWasHit;
        // Integer division drops the offset within the tile: x 100 gives 3 * 32 + 16 = 112.
        PlaceAtPixel(m_nX / 32 * 32 + 16, m_nY / 32 * 32 + 16);
        m_nFacing = uint8_t(direction & 7);
        SetAction(kEnemyHurt);
        m_bReady = 0;
        m_nShownFrame = 0;
        return 1;
    }
    // A knock-down needs no such record, as the hurt command carries the life too.
    if (damage != 0) QueueChange(kChangeLife);
    // The current action goes on; only the state tells the next decision about the blow.
    m_nState = damage > 0 ? kAiWasHit : kAiWasHitNoDamage;
    m_nHitDirection = uint8_t(direction);
    return 1;
}
