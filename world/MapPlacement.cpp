// Reading a map file's placements into objects and cell attributes.
#include <memory>
#include <string>

#include "engine/Shell.h"
#include "platform/DataFiles.h"
#include "world/GameState.h"
#include "world/Map.h"
#include "world/PlacementFactory.h"

// Opens and parses the map file anew on each call. The placements are copied out because the
// parsed data and the mapping end with the call; on failure it returns 0 and leaves out untouched.
int KtMap::ReadPlacements(Placement (&out)[kPlacementCount]) const {
    platform::MappedFile file;
    if (!file.Open(std::string("map\\") + g_aMapInfo[m_nMapIndex].szMapFile)) return 0;
    auto parsed = std::make_unique<MapFileData>();
    if (!ParseMapFile(file.Bytes(), g_bSurfaceWorld != 0, *parsed)) return 0;
    std::copy(std::begin(parsed->placements), std::end(parsed->placements), out);
    return 1;
}

namespace {

// The list a placement of kind 3..7 goes to; 0 when it places nothing.
int ListTypeOf(const Placement& p) {
    switch (p.kind) {
    case kPlacePassageOrChest: return p.a >= 98 ? kListChests : kListPassages;
    case kPlaceEventObject: return kListEventObjects;
    case kPlaceDecoration:
        // A decoration with any other a has no list, so PlaceObjects makes nothing of it.
        return p.a == 0 ? kListEffects : p.a == 1 ? kListLowerDecorations : p.a == 2 ? kListUpperDecorations : 0;
    case kPlaceLinkPoint: return kListLinkPoints;
    case kPlacePowerGate: return kListGates;
    default: return 0;
    }
}

}  // namespace

int KtMap::PlaceObjects() {
    Placement placements[kPlacementCount];
    if (!ReadPlacements(placements)) return 0;
    // Event objects come from the map file only in a new game or on a host;
    // otherwise the saved or sent map state brings them.
    const bool makeEventObjects = g_bMultiPlay ? g_bHost != 0 : g_bNewGame != 0;
    for (const Placement& p : placements) {
        // Monster placements are left to PlaceMonsters.
        if (p.kind < kPlacePassageOrChest || p.kind > kPlacePowerGate) continue;
        const int x = p.x, y = p.y;
        switch (p.kind) {
        case kPlacePassageOrChest: SetCellAttribute(x, y, kCellOccupied); break;
        case kPlaceEventObject:
            // With a at 0 the placement is only a wall, set in every kind of game. Otherwise the
            // cell becomes a wall only if b is nonzero and the event object is made here; with b
            // at 0 the object stands on a cell left as it was.
            if (p.a == 0 || (p.b != 0 && makeEventObjects)) SetCellAttribute(x, y, kCellWall);
            break;
        case kPlaceLinkPoint:
            // A link point blocks three cells in a row. At x = 0 the left one would be -1, which
            // IsInside drops.
            for (int dx = -1; dx <= 1; ++dx)
                if (IsInside(x + dx, y)) SetCellAttribute(x + dx, y, kCellWall);
            break;
        case kPlacePowerGate: SetCellAttribute(x, y, kCellWall); break;
        }
        const int type = ListTypeOf(p);
        // This test comes after the cell attributes, so a placement that yields no object can
        // still block its cell.
        if (!type || (p.kind == kPlaceEventObject && (p.a == 0 || !makeEventObjects))) continue;
        const bool linked = p.kind == kPlaceLinkPoint || p.kind == kPlacePowerGate;
        // Only link points and gates lead to another map; the rest pass -1.
        KtMapObject* object = MakePlacedObject(p, type, linked ? DestinationMapIndex(p.c, g_bSurfaceWorld != 0) : -1);
        if (object) AddObject(object, type);
        else m_aUnbuilt.push_back(p);
    }
    return 1;
}

int KtMap::PlaceMonsters() {
    Placement placements[kPlacementCount];
    if (!ReadPlacements(placements)) return 0;
    for (const Placement& p : placements) {
        // Here a is the monster row plus 1, so 0 means no monster and 47 stands for row 46, the
        // last accepted.
        if (p.kind != kPlaceMonster || p.a == 0 || p.a > 47) continue;
        KtEnemy* enemy = MakePlacedMonster(p, m_nMapIndex);
        if (enemy) AddObject(enemy, kListEnemies);
        else m_aUnbuilt.push_back(p);
    }
    return 1;
}
