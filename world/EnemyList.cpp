/*
 * Finds an enemy by dividing pixel positions by the 32-pixel tile size: x 95 is tile 2.
 */
#include "world/EnemyList.h"

KtEnemy* KtEnemyList::EnemyAtTile(int x, int y) const {
    for (KtEnemy* enemy : Slots())
        if (enemy && enemy->IsAlive() && enemy->m_nX / 32 == x && enemy->m_nY / 32 == y) return enemy;
    return nullptr;
}
