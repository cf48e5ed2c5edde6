#pragma once
// The map-object classes that live in a map's lists: items (world/items/Item.h),
// event objects, chests, monster passages, link points, power gates and
// clairvoyance eyes. The event object's behaviour (pictures, events, scripts)
// is supplied by its concrete class.
#include <cstdint>

#include "world/items/Item.h"
#include "world/map/Object.h"
#include "world/objects/Chest.h"
#include "world/objects/FarSightEye.h"
#include "world/objects/LinkPoint.h"
#include "world/objects/MonsterPassage.h"

// A person or thing with events.
class KtEventObject : public KtMapObject {
public:
    KtEventObject() { m_nKind = kKindEventObject; }
    int GetNumber() const { return m_nNumber; }

    // The FLOW number (0 while the FLOW event is done) and the BASIC number.
    virtual void GetEvents(int& flow, int& basic) const = 0;
    virtual int GetBasicEvent() const = 0;
    virtual int GetFlowEvent() const = 0;
    // The hover text: the name of its BASIC event, else of its FLOW event,
    // else of entry 0 of the event index.
    virtual const char* GetEventName() const = 0;
    // Outlines the object on its next draw.
    virtual void ShowOutline() = 0;

    virtual void MakeRecord(uint8_t out[8]) const = 0;
    virtual void SetFlowDoneQuiet(int done) = 0;
    virtual void SetBasicEventQuiet(int event) = 0;
    virtual void SetFlowEventQuiet(int event) = 0;
    virtual void SetPictureQuiet(int picture) = 0;
    virtual void VanishQuiet() = 0;

    int32_t m_nNumber = 0;
};
