#pragma once
// The one place where a map's placements become objects. Event objects belong
// to the event scripts above the world, which make them through a seam; a
// placement that yields no object is kept by the map as data
// (KtMap::UnbuiltPlacements).
#include <cstdint>

#include "engine/Seam.h"
#include "world/enemies/Enemy.h"
#include "world/map/MapFile.h"
#include "world/map/Object.h"

class KtEventObject;

// Makes the object of a placement of kind 3..7, with the destination map
// index of link points and gates (-1 otherwise); null when it makes nothing
// of it.
KtMapObject* MakePlacedObject(const Placement& placement, int destMapIndex);
// Makes the enemy of a monster placement (monster row a - 1, level b) at its
// tile centre.
KtEnemy* MakePlacedMonster(const Placement& placement);
// Makes the event object of an 8-byte record of a saved or sent map state;
// null when it cannot be made.
KtEventObject* MakeEventObjectFromRecord(const uint8_t record[8]);

// What the placements ask of the event scripts: given once at start-up
// (app/GameSeams.cpp).
class KtEventObjectMaker {
public:
    virtual ~KtEventObjectMaker() = default;
    // The event object of an event-object placement (kind 4); null for none.
    virtual KtMapObject* MakePlaced(const Placement& placement) = 0;
    // The event object of a map state's 8-byte record; null for none.
    virtual KtEventObject* MakeFromRecord(const uint8_t record[8]) = 0;
};
inline KtSeam<KtEventObjectMaker> g_EventObjectMaker;
