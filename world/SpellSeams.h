#pragma once
// What the map asks of the spell objects, which register themselves as they
// join the game. With nothing registered the ask makes nothing.
class KtEnemyList;
class KtMapObject;

// The petrify mark at (x, y) pixels that petrifies the enemy of a slot of the
// map's enemy list for the duration (it keeps a checked handle on that
// enemy); null when it cannot be made.
using PetrifyMarkMaker = KtMapObject* (*)(const KtEnemyList& enemies, int x, int y, int enemySlot, int duration);
void SetPetrifyMarkMaker(PetrifyMarkMaker maker);
PetrifyMarkMaker GetPetrifyMarkMaker();
KtMapObject* MakePetrifyMark(const KtEnemyList& enemies, int x, int y, int enemySlot, int duration);
