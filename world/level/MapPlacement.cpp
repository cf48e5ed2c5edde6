// Reading a map file's placements into objects and cell attributes.
#include <memory>
#include <string>

#include "engine/Shell.h"
#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "world/level/Map.h"
#include "world/level/PlacementFactory.h"
#include "world/map/GameState.h"

std::unique_ptr<MapFileData> KtMap::ReadPlacements() const {
    platform::MappedFile file;
    if (!file.Open(std::string("map\\") + g_aMapInfo[m_nMapIndex].szMapFile)) return nullptr;
    auto parsed = std::make_unique<MapFileData>();
    if (!ParseMapFile(file.Bytes(), *parsed)) return nullptr;
    return parsed;
}

// A placement made elsewhere may hold values this game does not take: it is
// skipped alone, and the map keeps the rest.
void KtMap::ReportSkipped(const char* operation, int index, const char* why) const {
    platform::OutputDebugString(std::string("\nKtMap::") + operation + "/" + g_aMapInfo[m_nMapIndex].szMapFile +
                                " placement " + std::to_string(index) + " skipped: " + why);
}

namespace {

// The list a placement of kind 3..7 goes to; 0 when it places nothing.
int ListTypeOf(const Placement& p) {
    switch (p.kind) {
    case kPlacePassageOrChest: return p.a >= 98 ? kListChests : kListPassages;
    case kPlaceEventObject: return kListEventObjects;
    case kPlaceDecoration:
        return p.a == 0 ? kListEffects : p.a == 1 ? kListLowerDecorations : p.a == 2 ? kListUpperDecorations : 0;
    case kPlaceLinkPoint: return kListLinkPoints;
    case kPlacePowerGate: return kListGates;
    default: return 0;
    }
}

}  // namespace

int KtMap::PlaceObjects() {
    const auto file = ReadPlacements();
    if (!file) return 0;
    for (const RefusedPlacement& r : file->refused)
        if (r.placement.kind != kPlaceMonster) ReportSkipped("PlaceObjects", r.index, "values out of range");
    // Event objects come from the map file only in a new game or on a host;
    // otherwise the saved or sent map state brings them.
    const bool makeEventObjects = CurrentNetRole() == NetRole::kSingle ? g_bNewGame != 0 : IsNetworkHost();
    // Destinations count maps within the map's own world.
    const bool surfaceMap = g_aMapInfo[m_nMapIndex].nWorld == 1;
    for (int i = 0; i < kPlacementCount; ++i) {
        const Placement& p = file->placements[i];
        if (p.kind < kPlacePassageOrChest || p.kind > kPlacePowerGate) continue;
        const bool linked = p.kind == kPlaceLinkPoint || p.kind == kPlacePowerGate;
        const int destination = linked ? DestinationMapIndex(p.c, surfaceMap) : -1;
        if (linked && destination < 0) {
            ReportSkipped("PlaceObjects", i, "destination outside the map's world");
            continue;
        }
        const int x = p.x, y = p.y;
        switch (p.kind) {
        case kPlacePassageOrChest: SetCellAttribute(x, y, kCellOccupied); break;
        case kPlaceEventObject:
            if (p.a == 0 || (p.b != 0 && makeEventObjects)) SetCellAttribute(x, y, kCellWall);
            break;
        case kPlaceLinkPoint:
            for (int dx = -1; dx <= 1; ++dx)
                if (IsInside(x + dx, y)) SetCellAttribute(x + dx, y, kCellWall);
            break;
        case kPlacePowerGate: SetCellAttribute(x, y, kCellWall); break;
        }
        const int type = ListTypeOf(p);
        if (!type || (p.kind == kPlaceEventObject && (p.a == 0 || !makeEventObjects))) continue;
        KtMapObject* object = MakePlacedObject(p, destination);
        if (!object) m_aUnbuilt.push_back(p);
        else if (!AddObject(object, type)) ReportSkipped("PlaceObjects", i, "its list does not take the object made");
    }
    return 1;
}

int KtMap::PlaceMonsters() {
    const auto file = ReadPlacements();
    if (!file) return 0;
    for (const RefusedPlacement& r : file->refused)
        if (r.placement.kind == kPlaceMonster) ReportSkipped("PlaceMonsters", r.index, "off the map");
    for (const Placement& p : file->placements) {
        if (p.kind != kPlaceMonster || p.a == 0 || p.a > 47) continue;
        KtEnemy* enemy = MakePlacedMonster(p);
        if (enemy) AddObject(enemy, kListEnemies);
        else m_aUnbuilt.push_back(p);
    }
    return 1;
}
