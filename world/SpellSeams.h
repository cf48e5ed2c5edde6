#pragma once
// What the map asks of the spell objects, which register themselves as they
// join the game. With nothing registered the ask makes nothing.
class KtMapObject;

// The petrify mark at (x, y) pixels that petrifies the enemy of a slot of its
// map for the duration; null when it cannot be made.
using PetrifyMarkMaker = KtMapObject* (*)(int x, int y, int enemySlot, int duration);
void SetPetrifyMarkMaker(PetrifyMarkMaker maker);
KtMapObject* MakePetrifyMark(int x, int y, int enemySlot, int duration);
