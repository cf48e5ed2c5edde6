#pragma once
// The 128 enemy slots of a map, as far as the map itself needs them. The slot
// number is the enemy's identity on its map.
#include "world/Characters.h"

class KtEnemyList {
public:
    static constexpr int kSlots = 128;

    KtEnemyList() = default;
    KtEnemyList(const KtEnemyList&) = delete;
    KtEnemyList& operator=(const KtEnemyList&) = delete;
    // Deletes no enemy: the map empties the list first.
    virtual ~KtEnemyList() = default;

    // The first empty slot takes the enemy; -1 when all 128 are used.
    int Add(KtEnemy* enemy);
    // Replaces whatever the slot held (without deleting it); 0 outside 0..127.
    int SetAt(KtEnemy* enemy, int slot);
    KtEnemy* GetAt(int slot) const;
    void DeleteAll();
    void UpdateAll();
    int Count() const;
    // The first living enemy whose pixel position lies on the tile.
    KtEnemy* EnemyAtTile(int x, int y) const;

protected:
    KtEnemy* m_apEnemies[kSlots] = {};
};
