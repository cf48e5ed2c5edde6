#pragma once
// The people and things of a map that carry events: their two event numbers
// (typed by the event index), their animated picture, the one change a script
// made that still has to reach the other players, and the one map-wide
// command a script queued on them, carried out at their next step.
#include <cstdint>

#include "platform/ByteReader.h"
#include "world/level/PlacementFactory.h"
#include "world/map/MapFile.h"
#include "world/objects/MapObjectKinds.h"

class KtMap;

// The map-wide commands a script can queue on an event object.
enum EventCommand : int32_t {
    kCommandNone = -1,
    kCommandUnseal = 0,
    kCommandPetrify = 1,
    kCommandSpawnEnemy = 2,
    kCommandNewObject = 3,
    kCommandDropItem = 4,
};

// The change codes of the event-object change records.
enum EventObjectChange : int32_t {
    kChangeNone = -1,
    kChangeFlowDone = 0,
    kChangeFlowNotDone = 1,
    kChangeBasicEvent = 2,
    kChangeFlowEvent = 3,
    kChangePicture = 4,
    kChangeVanish = 5,
};

// A queued command and its fields (unused ones 0).
struct EventCommandFields {
    int32_t nCommand = kCommandNone;
    int32_t nMap = 0;
    int32_t nX = 0, nY = 0;  // tile; the petrify duration in nX
    int32_t nValue = 0;      // monster type, object number or item number
    int32_t nLevel = 0;      // enemy level, or picture + 1
    int32_t nExtra = 0;      // enemy drop code, or event number
};

constexpr int kVanishSteps = 32;
constexpr int kRecordNoPicture = 127;  // picture -1 in the records' 7 bits
constexpr uint16_t kOutlineColour = 0xC70F;

class KtScriptedObject : public KtEventObject {
public:
    // Pixel position; each of eventA and eventB that is not 0 goes to the FLOW
    // slot when the index types it FLOW, else to the BASIC slot (the later wins).
    KtScriptedObject(int x, int y, int number, int picture, int eventA, int eventB, int flowDone);

    void GetEvents(int& flow, int& basic) const override;
    int GetBasicEvent() const override { return m_nBasicEvent; }
    int GetFlowEvent() const override { return m_nFlowEvent; }
    const char* GetEventName() const override;
    void ShowOutline() override { m_bOutline = 1; }
    int GetPicture() const { return m_nPicture; }
    int IsFlowDone() const { return m_bFlowDone; }
    int IsVanishing() const { return m_nVanishCountdown > 0; }
    int PendingChange() const { return m_nPendingChange; }
    const EventCommandFields& PendingCommand() const { return m_Command; }

    // Script setters: each stores its change for the other players (one
    // pending change; a later one replaces it).
    void SetFlowDone(int event, int done);
    void SetPicture(int picture);
    void SetBasicEvent(int event);
    void SetFlowEvent(int event);
    void Vanish();
    // Queues a map-wide command, replacing one not carried out yet.
    void QueueCommand(const EventCommandFields& command) { m_Command = command; }

    // Quiet setters for received and restored changes.
    void SetFlowDoneQuiet(int done) override { m_bFlowDone = done ? 1 : 0; }
    void SetPictureQuiet(int picture) override;
    void SetBasicEventQuiet(int event) override { m_nBasicEvent = event; }
    void SetFlowEventQuiet(int event) override { m_nFlowEvent = event; }
    void VanishQuiet() override;

    // Carries a command out on its map; 1 when its record went to the change
    // stream (a network game), else 0.
    int RunCommand(const EventCommandFields& command);
    void MakeRecord(uint8_t out[8]) const override;
    // Appends a change record; codes above 5 and object numbers above 127
    // (which the record's slot cannot carry) are not sent.
    void SendChange(int code);

    int Update() override;
    void Draw() override;

private:
    void StoreChange(int code);
    int SpawnEnemy(KtMap& map, EventCommandFields& command, uint8_t rolled[4]);

    int32_t m_nPicture = -1;
    int32_t m_nBasicEvent = 0;
    int32_t m_nFlowEvent = 0;
    int32_t m_nFrameCounter = 0;
    int32_t m_nFrameTimer = 0;
    int32_t m_bFlowDone = 0;
    int32_t m_bOutline = 0;
    int32_t m_nPendingChange = kChangeNone;
    EventCommandFields m_Command;
    int32_t m_nVanishCountdown = 0;
};

// The map-wide command record of a received change stream, applied to the map
// its payload names; the payload is read from the reader (its length by the
// command). 0 when the payload is short (the stream is broken), else 1, also
// for records refused by their values.
int ApplyEventCommandRecord(int command, platform::ByteReader& payload);
// The payload length of a command record; -1 for an unknown command.
int EventCommandPayloadSize(int command);
// The payload length of a change record by its code (0 for codes 6..15).
int EventChangePayloadSize(int code);

// Makes the event object of a map placement of kind 4, and of a record of a
// saved or sent map state.
class KtScriptedObjectMaker : public KtEventObjectMaker {
public:
    KtMapObject* MakePlaced(const Placement& placement) override;
    KtEventObject* MakeFromRecord(const uint8_t record[8]) override;
};
