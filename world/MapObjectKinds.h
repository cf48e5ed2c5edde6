#pragma once
// What the map and its lists need of the map-object classes that live in them:
// items (world/Item.h), event objects, chests, monster passages, link points,
// power gates and clairvoyance eyes. Each class's own behaviour (pictures, sounds, loot,
// spawning, flight) is supplied by its concrete class.
#include <cstdint>

#include "world/Item.h"
#include "world/Object.h"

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

class KtChest : public KtMapObject {
public:
    KtChest() { m_nKind = kKindChest; }
    int IsOpened() const { return m_bOpened; }
    // Opens with sound and loot.
    virtual void Open() = 0;
    // Opens as a restored state: no sound, no loot, the cell freed.
    virtual void OpenQuietly() = 0;

    int32_t m_bOpened = 0;
};

class KtMonsterPassage : public KtMapObject {
public:
    KtMonsterPassage() { m_nKind = kKindMonsterPassage; }
    int IsSealed() const { return m_bSealed; }
    void SetSealedQuiet() { m_bSealed = 1; }
    void ClearSealed() { m_bSealed = 0; }
    // Seal and unseal with smoke and sound; nothing when already so.
    virtual void Seal() = 0;
    virtual int Unseal() = 0;

    int32_t m_bSealed = 0;
};

// An exit to another map and the arrival point of heroes coming from there.
class KtLinkPoint : public KtMapObject {
public:
    KtLinkPoint() { m_nKind = kKindLinkPoint; }
    int GetId() const { return m_nId; }
    int GetDestMap() const { return m_nDestMap; }
    // Destination map * 10 + destination point.
    int GetNumber() const { return m_nDestMap * 10 + m_nDestPoint; }

    int32_t m_nPicture = 0;
    int32_t m_nId = 0;
    int32_t m_nDestMap = 0;
    int32_t m_nDestPoint = 0;
    int32_t m_bOutline = 0;
};

// A link point that leads on only once activated.
class KtPowerGate : public KtLinkPoint {
public:
    KtPowerGate() { m_nKind = kKindPowerGate; }
    int IsActive() const { return m_bActive; }
    // Makes an inactive gate active and shining at once; the previous flag.
    virtual int ActivateQuiet() = 0;

    int32_t m_bActive = 0;
};

class KtFarSightEye : public KtMapObject {
public:
    KtFarSightEye() { m_nKind = kKindFarSightEye; }
    int IsSelected() const { return m_bSelected; }
    void SetSelected(int flag) { m_bSelected = flag; }
    int GetLightRadius() const { return m_nLightRadius; }
    virtual void FlyTo(int tileX, int tileY) = 0;
    virtual void DrawShadow() = 0;

    int32_t m_bSelected = 0;
    int32_t m_nLightRadius = 16;
};
