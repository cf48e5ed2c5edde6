#pragma once
// The 128 enemy slots of a map, as far as the map itself needs them. The slot
// number is the enemy's identity on its map.
#include "world/Characters.h"
#include "world/SlotList.h"

class KtEnemyList : public KtSlotList<KtEnemy, 128> {
public:
    // The first living enemy whose pixel position lies on the tile.
    KtEnemy* EnemyAtTile(int x, int y) const;
};
