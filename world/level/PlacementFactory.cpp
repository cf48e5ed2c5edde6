#include "world/level/PlacementFactory.h"

#include "world/enemies/EnemyClasses.h"
#include "world/objects/Chest.h"
#include "world/objects/Decoration.h"
#include "world/objects/LinkPoint.h"
#include "world/objects/MonsterPassage.h"

namespace {

// Placements' pictures are stored + 1 and were checked against their tables
// when the map file was read.
int Centre(int tile) { return tile * 32 + 16; }

}  // namespace

KtMapObject* MakePlacedObject(const Placement& p, int destMapIndex) {
    switch (p.kind) {
    case kPlacePassageOrChest:
        if (p.a >= KtChest::kLootMoney) return new KtChest(p.x, p.y, p.a, p.b - 1, p.c);
        return new KtMonsterPassage(p.x, p.y, p.a, p.b, p.c, 0);
    case kPlaceEventObject: {
        KtEventObjectMaker* maker = g_EventObjectMaker.Get();
        return maker ? maker->MakePlaced(p) : nullptr;
    }
    case kPlaceDecoration: return new KtDecoration(Centre(p.x), Centre(p.y), p.b - 1, p.c);
    case kPlaceLinkPoint: return new KtLinkPoint(Centre(p.x), Centre(p.y), p.a, p.b - 1, destMapIndex, p.c % 10);
    // A gate's b holds the picture + 1 in its two low decimal digits and the
    // active flag above them.
    case kPlacePowerGate:
        return new KtPowerGate(Centre(p.x), Centre(p.y), p.a, p.b % 100 - 1, destMapIndex, p.c % 10, p.b >= 100);
    default: return nullptr;
    }
}

KtEnemy* MakePlacedMonster(const Placement& p) { return MakePlacedEnemy(Centre(p.x), Centre(p.y), p.a - 1, p.b); }

KtEventObject* MakeEventObjectFromRecord(const uint8_t record[8]) {
    KtEventObjectMaker* maker = g_EventObjectMaker.Get();
    return maker ? maker->MakeFromRecord(record) : nullptr;
}
