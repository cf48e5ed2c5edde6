#include "world/SpellSeams.h"

namespace {
PetrifyMarkMaker g_pfnPetrifyMark = nullptr;
}  // namespace

void SetPetrifyMarkMaker(PetrifyMarkMaker maker) { g_pfnPetrifyMark = maker; }

KtMapObject* MakePetrifyMark(int x, int y, int enemySlot, int duration) {
    return g_pfnPetrifyMark ? g_pfnPetrifyMark(x, y, enemySlot, duration) : nullptr;
}
