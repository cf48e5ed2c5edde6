#include "world/EnemyList.h"

int KtEnemyList::Add(KtEnemy* enemy) {
    for (int i = 0; i < kSlots; ++i) {
        if (m_apEnemies[i]) continue;
        m_apEnemies[i] = enemy;
        enemy->SetListIndex(i);
        return i;
    }
    return -1;
}

int KtEnemyList::SetAt(KtEnemy* enemy, int slot) {
    if (slot < 0 || slot >= kSlots) return 0;
    m_apEnemies[slot] = enemy;
    enemy->SetListIndex(slot);
    return 1;
}

KtEnemy* KtEnemyList::GetAt(int slot) const { return slot >= 0 && slot < kSlots ? m_apEnemies[slot] : nullptr; }

void KtEnemyList::DeleteAll() {
    for (auto& enemy : m_apEnemies) {
        delete enemy;
        enemy = nullptr;
    }
}

void KtEnemyList::UpdateAll() {
    for (auto& enemy : m_apEnemies) {
        if (enemy && !enemy->Update()) {
            delete enemy;
            enemy = nullptr;
        }
    }
}

int KtEnemyList::Count() const {
    int n = 0;
    for (auto* enemy : m_apEnemies) n += enemy != nullptr;
    return n;
}

KtEnemy* KtEnemyList::EnemyAtTile(int x, int y) const {
    for (auto* enemy : m_apEnemies)
        if (enemy && enemy->IsAlive() && enemy->m_nX / 32 == x && enemy->m_nY / 32 == y) return enemy;
    return nullptr;
}
