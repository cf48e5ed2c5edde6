/*
 * Keeps one maker per object placement kind, plus one for monsters and one for event-object
 * records, and calls them on request. All start null, and a missing maker gives a null object,
 * which the map answers by storing the placement as unbuilt.
 */
#include "world/PlacementFactory.h"

namespace {
constexpr int kFirstObjectKind = kPlacePassageOrChest, kLastObjectKind = kPlacePowerGate;
// Indexed by kind minus the first kind: with kinds 3 to 7, kind 5 uses entry 2. Every access must
// check the range first.
PlacedObjectMaker g_apfnObjectMakers[kLastObjectKind - kFirstObjectKind + 1] = {};
PlacedMonsterMaker g_pfnMonsterMaker = nullptr;
EventObjectRecordMaker g_pfnRecordMaker = nullptr;
}  // namespace

KtMapObject* MakePlacedObject(const Placement& placement, int listType, int destMapIndex) {
    if (placement.kind < kFirstObjectKind || placement.kind > kLastObjectKind) return nullptr;
    const PlacedObjectMaker maker = g_apfnObjectMakers[placement.kind - kFirstObjectKind];
    return maker ? maker(placement, listType, destMapIndex) : nullptr;
}

KtEnemy* MakePlacedMonster(const Placement& placement, int mapIndex) {
    return g_pfnMonsterMaker ? g_pfnMonsterMaker(placement, mapIndex) : nullptr;
}

KtEventObject* MakeEventObjectFromRecord(const uint8_t record[8]) {
    return g_pfnRecordMaker ? g_pfnRecordMaker(record) : nullptr;
}

void SetPlacedObjectMaker(PlacementKind kind, PlacedObjectMaker maker) {
    if (kind >= kFirstObjectKind && kind <= kLastObjectKind) g_apfnObjectMakers[kind - kFirstObjectKind] = maker;
}

void SetPlacedObjectMaker(PlacedObjectMaker maker) {
    // Overwrites makers set for single kinds, so a common maker has to be set before the
    // individual ones.
    for (auto& m : g_apfnObjectMakers) m = maker;
}

void SetPlacedMonsterMaker(PlacedMonsterMaker maker) { g_pfnMonsterMaker = maker; }
void SetEventObjectRecordMaker(EventObjectRecordMaker maker) { g_pfnRecordMaker = maker; }

PlacedObjectMaker GetPlacedObjectMaker(PlacementKind kind) {
    return kind >= kFirstObjectKind && kind <= kLastObjectKind ? g_apfnObjectMakers[kind - kFirstObjectKind] : nullptr;
}
PlacedMonsterMaker GetPlacedMonsterMaker() { return g_pfnMonsterMaker; }
EventObjectRecordMaker GetEventObjectRecordMaker() { return g_pfnRecordMaker; }
