/*
 * Turns placements and enemies' effect requests into concrete map objects. RegisterMapObjectMakers
 * hands the functions to the placement factory and the enemy seams, so it has to run before a map
 * is filled, or the placements stay behind as unbuilt data.
 */
#include "world/MapObjectMakers.h"

#include "world/Chest.h"
#include "world/Decoration.h"
#include "world/EnemySeams.h"
#include "world/LinkPoint.h"
#include "world/MonsterPassage.h"
#include "world/PlacementFactory.h"
#include "world/ShortAnims.h"
#include "world/SpellObjects.h"

namespace {

// Placements' pictures are stored + 1 and were checked against their tables
// when the map file was read.
int Centre(int tile) { return tile * 32 + 16; }

KtMapObject* MakePassageOrChest(const Placement& p, int, int) {
    // ListTypeOf in MapPlacement.cpp picks the list by the same field, so both must divide chests
    // from passages at the same value. Both classes get tile coordinates here, not pixel centres.
    if (p.a >= KtChest::kLootMoney) return new KtChest(p.x, p.y, p.a, p.b - 1, p.c);
    return new KtMonsterPassage(p.x, p.y, p.a, p.b, p.c, 0);
}

KtMapObject* MakeDecoration(const Placement& p, int, int) {
    return new KtDecoration(Centre(p.x), Centre(p.y), p.b - 1, p.c);
}

KtMapObject* MakeLinkPoint(const Placement& p, int, int destMap) {
    // The last digit of c is the destination point: 57 gives point 7. The map comes in already
    // resolved as destMap.
    return new KtLinkPoint(Centre(p.x), Centre(p.y), p.a, p.b - 1, destMap, p.c % 10);
}

// A gate's b holds the picture + 1 in its two low decimal digits and the
// active flag above them.
KtMapObject* MakePowerGate(const Placement& p, int, int destMap) {
    // A b of 103 gives picture 2 and an active gate; 3 gives the same picture, inactive.
    return new KtPowerGate(Centre(p.x), Centre(p.y), p.a, p.b % 100 - 1, destMap, p.c % 10, p.b >= 100);
}

KtMapObject* MakeBloodSplash(int x, int y, int direction, int variant, int enemyFlag) {
    return new KtBloodSplash(x, y, direction, variant, enemyFlag);
}

KtMapObject* MakeBlendedAnim(int animation, int stepsPerFrame, int blend, int x, int y) {
    return new KtBlendedAnim(x, y, animation, stepsPerFrame, blend);
}

KtMapObject* MakeReverseGlow(int x, int y) { return new KtReverseGlow(x, y); }

}  // namespace

void RegisterMapObjectMakers() {
    SetPlacedObjectMaker(kPlacePassageOrChest, MakePassageOrChest);
    SetPlacedObjectMaker(kPlaceDecoration, MakeDecoration);
    SetPlacedObjectMaker(kPlaceLinkPoint, MakeLinkPoint);
    SetPlacedObjectMaker(kPlacePowerGate, MakePowerGate);
    // Starts from the registered set so that makers not named here survive the replacement.
    EnemyEffectMakers makers = GetEnemyEffectMakers();
    makers.bloodSplash = MakeBloodSplash;
    makers.blendedAnim = MakeBlendedAnim;
    makers.reverseGlow = MakeReverseGlow;
    SetEnemyEffectMakers(makers);
}
