#pragma once
// The one place where a map's placements become objects. Each object class
// registers its maker for its placement kind as it joins the game; a placement
// whose kind has no maker yet is kept by the map as data
// (KtMap::UnbuiltPlacements).
#include <cstdint>

#include "world/Enemy.h"
#include "world/MapFile.h"
#include "world/Object.h"

class KtEventObject;

// Makes the object of a placement of kind 3..7 for the given list type, with
// the destination map index of link points and gates (-1 otherwise), by the
// maker of its placement kind; null when that kind has no maker or the maker
// makes nothing of it.
KtMapObject* MakePlacedObject(const Placement& placement, int listType, int destMapIndex);
// Makes the enemy of a monster placement (monster row a - 1, level b) at its
// tile centre on the map; null when enemies cannot be made yet.
KtEnemy* MakePlacedMonster(const Placement& placement, int mapIndex);
// Makes the event object of an 8-byte record of a saved or sent map state;
// null when event objects cannot be made yet.
KtEventObject* MakeEventObjectFromRecord(const uint8_t record[8]);

// The makers, set by the object classes: one per placement kind (3..7).
using PlacedObjectMaker = KtMapObject* (*)(const Placement&, int listType, int destMapIndex);
using PlacedMonsterMaker = KtEnemy* (*)(const Placement&, int mapIndex);
using EventObjectRecordMaker = KtEventObject* (*)(const uint8_t record[8]);
// The maker of one placement kind (3..7; other kinds are ignored).
void SetPlacedObjectMaker(PlacementKind kind, PlacedObjectMaker maker);
// The same maker for every kind 3..7 (null clears them all).
void SetPlacedObjectMaker(PlacedObjectMaker maker);
void SetPlacedMonsterMaker(PlacedMonsterMaker maker);
void SetEventObjectRecordMaker(EventObjectRecordMaker maker);
// The makers set (null where none is): for a placement kind 3..7, for monsters
// and for event-object records.
PlacedObjectMaker GetPlacedObjectMaker(PlacementKind kind);
PlacedMonsterMaker GetPlacedMonsterMaker();
EventObjectRecordMaker GetEventObjectRecordMaker();
