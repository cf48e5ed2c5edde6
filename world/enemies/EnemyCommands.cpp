// A network client's enemies do not decide: each replays the host's commands
// (walk, hurt, attacks, death, life) as they arrive through the change stream.
#include "world/enemies/EnemyClasses.h"
#include "world/enemies/EnemySeams.h"
#include "world/map/MapBase.h"

void KtEnemy::OccupyCell(int tileX, int tileY) { m_Cell.Take(m_pMap, tileX, tileY); }

bool KtEnemy::TakesAttackCommand(int type) const {
    return type == kChangeFirstAttack || type == kChangeSecondAttack;
}

void KtEnemy::ApplyCommand() {
    if (!m_bCommandPending) return;
    m_bCommandPending = 0;
    m_nFacing = m_nCommandFacing & 7;
    const DirectionStep ahead = kDirectionSteps[m_nFacing];
    switch (m_nCommandType) {
    case kChangeWalk: {
        // The step starts from the host's tile, whatever this machine drifted to.
        if (!m_pMap || !m_pMap->IsInside(m_nCommandTileX, m_nCommandTileY)) return;
        SetAction(kEnemyWalk);
        PlaceAtPixel(m_nCommandTileX * 32 + 16, m_nCommandTileY * 32 + 16);
        m_nWalkMarkX = m_nFineX;
        m_nWalkMarkY = m_nFineY;
        m_nStepTargetX = m_nX + 32 * ahead.dx;
        m_nStepTargetY = m_nY + 32 * ahead.dy;
        OccupyCell(m_nCommandTileX + ahead.dx, m_nCommandTileY + ahead.dy);
        m_bReady = 0;
        break;
    }
    case kChangeHurt:
        SetAction(kEnemyHurt);
        m_nLife = m_nCommandLife;
        break;
    case kChangeFirstAttack:
    case kChangeSecondAttack:
    case kChangeFirstCast: {
        if (!TakesAttackCommand(m_nCommandType)) return;
        const bool cast = m_nCommandType == kChangeFirstCast;
        const int action = m_nCommandType == kChangeSecondAttack ? kEnemySecondAttack : kEnemyFirstAttack;
        BeginStrike(action, action);
        m_nTargetTileX = cast ? m_nCommandTileX : m_nX / 32 + ahead.dx;
        m_nTargetTileY = cast ? m_nCommandTileY : m_nY / 32 + ahead.dy;
        break;
    }
    case kChangeDie:
        m_nState = kAiDead;
        SetAction(kEnemyDying);
        m_nLife = 0;
        m_bAlive = 0;  // the host's loot reaches this machine as items
        break;
    case kChangeLife: m_nLife = m_nCommandLife; break;
    default: break;
    }
}
