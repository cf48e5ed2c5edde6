/*
 * Passes the map's request for a petrify mark to one registered function; a later registration
 * replaces the earlier, and null clears it.
 */
#include "world/SpellSeams.h"

namespace {
PetrifyMarkMaker g_pfnPetrifyMark = nullptr;
}  // namespace

void SetPetrifyMarkMaker(PetrifyMarkMaker maker) { g_pfnPetrifyMark = maker; }
PetrifyMarkMaker GetPetrifyMarkMaker() { return g_pfnPetrifyMark; }

KtMapObject* MakePetrifyMark(const KtEnemyList& enemies, int x, int y, int enemySlot, int duration) {
    return g_pfnPetrifyMark ? g_pfnPetrifyMark(enemies, x, y, enemySlot, duration) : nullptr;
}
