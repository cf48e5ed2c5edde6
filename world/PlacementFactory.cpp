#include "world/PlacementFactory.h"

namespace {
PlacedObjectMaker g_apfnObjectMakers[kPlacePowerGate + 1] = {};
PlacedMonsterMaker g_pfnMonsterMaker = nullptr;
EventObjectRecordMaker g_pfnRecordMaker = nullptr;
}  // namespace

KtMapObject* MakePlacedObject(const Placement& placement, int listType, int destMapIndex) {
    if (placement.kind > kPlacePowerGate || !g_apfnObjectMakers[placement.kind]) return nullptr;
    return g_apfnObjectMakers[placement.kind](placement, listType, destMapIndex);
}

KtEnemy* MakePlacedMonster(const Placement& placement, int mapIndex) {
    return g_pfnMonsterMaker ? g_pfnMonsterMaker(placement, mapIndex) : nullptr;
}

KtEventObject* MakeEventObjectFromRecord(const uint8_t record[8]) {
    return g_pfnRecordMaker ? g_pfnRecordMaker(record) : nullptr;
}

void SetPlacedObjectMaker(uint8_t kind, PlacedObjectMaker maker) {
    if (kind <= kPlacePowerGate) g_apfnObjectMakers[kind] = maker;
}
void SetPlacedMonsterMaker(PlacedMonsterMaker maker) { g_pfnMonsterMaker = maker; }
void SetEventObjectRecordMaker(EventObjectRecordMaker maker) { g_pfnRecordMaker = maker; }
