#include "world/PlacementFactory.h"

namespace {
PlacedObjectMaker g_pfnObjectMaker = nullptr;
PlacedMonsterMaker g_pfnMonsterMaker = nullptr;
}  // namespace

KtMapObject* MakePlacedObject(const Placement& placement, int listType, int destMapIndex) {
    return g_pfnObjectMaker ? g_pfnObjectMaker(placement, listType, destMapIndex) : nullptr;
}

KtEnemy* MakePlacedMonster(const Placement& placement, int mapIndex) {
    return g_pfnMonsterMaker ? g_pfnMonsterMaker(placement, mapIndex) : nullptr;
}

void SetPlacedObjectMaker(PlacedObjectMaker maker) { g_pfnObjectMaker = maker; }
void SetPlacedMonsterMaker(PlacedMonsterMaker maker) { g_pfnMonsterMaker = maker; }
