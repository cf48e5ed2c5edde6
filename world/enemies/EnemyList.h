#pragma once
// The 128 enemy slots of a map: the slot number is the enemy's identity on its
// map. Besides keeping the slots the list answers who stands where and
// resolves the heroes' blows, missiles and splashes against its enemies.
#include "world/enemies/Enemy.h"
#include "world/map/SlotList.h"

class KtEnemyList : public KtSlotList<KtEnemy, 128> {
public:
    // Stores an enemy restored or received with its slot. An enemy already in
    // that slot leaves its cell and is deleted first; 0 outside 0..127.
    int SetAt(KtEnemy* enemy, int slot);
    int CountOfKind(int row) const;

    // Queries by place; positions are pixel positions / 32 and the lowest
    // slot wins.
    KtEnemy* EnemyAtTile(int x, int y) const;
    int EnemyIndexAtTile(int x, int y) const;
    KtEnemy* VisibleEnemyAtTile(int x, int y) const;
    KtEnemy* VisibleFlyerAtTile(int x, int y) const;
    // Any enemy, living or not, on the neighbour of the tile in the direction.
    int EnemyNextTo(int x, int y, int direction) const;
    int NearestEnemy(int x, int y) const;
    int NearestEnemyWithin(int x, int y, int radius) const;

    // A hero's melee blow at a tile; the experience earned (0 unless it killed).
    int HitByBlow(int tileX, int tileY, int direction, int attack, int roll, int skill, int mapIndex, int heroLevel);
    // A hero's missile at a point; -1 when nothing was struck or it was
    // dodged (the missile flies on), else the experience earned.
    int HitByMissile(int x, int y, int direction, int attack, int accuracy, int heroLevel, int apply);
    // A spell's blow at a point; -1 when nobody was there, else the experience.
    int HitBySplash(int x, int y, int direction, int power, int heroLevel);

private:
    KtEnemy* LivingInBox(int x, int y, int half) const;
    int Nearest(int x, int y, long long limitSquared) const;
};
