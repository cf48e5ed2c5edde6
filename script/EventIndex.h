#pragma once
// The event index of the current world: the script file of the world mapped
// read-only, and for each event number 0..199 the event object it belongs to,
// its name, type, day key and the cursor of its body in the mapped text.
#include <cstdint>
#include <span>
#include <string_view>

#include "script/EventText.h"
#include "world/map/MapFile.h"  // kEventCount, the entries of the index

constexpr int kEventNameSize = 30;
constexpr int kEventTokenSize = 30;  // the loader's tokens; the runners read 70

enum EventType : uint8_t { EVENT_BASIC = 0, EVENT_FLOW = 1 };

struct EventIndexRecord {
    int32_t nEvent = -1;  // -1: empty entry
    uint8_t nMap = 0;     // map index 0..47 of the event object
    uint8_t nObject = 0;  // number of that event object on its map
    char szName[kEventNameSize] = {};
    uint8_t nType = EVENT_BASIC;
    int16_t nDayKey = 0;  // 0, or the day on which the event is attached
    int32_t nBodyOffset = 0;  // cursor of the first byte after the header's '@'

    bool IsLoaded() const { return nEvent != -1; }
};

extern EventIndexRecord g_aEvents[kEventCount];
// The mapped script text (null when none) and its length in bytes.
extern const char* g_pEventText;
extern int32_t g_nEventTextSize;

// The scanner over the mapped text of the current world (empty when none).
KtEventText EventText();

// Empties the index (numbers -1, names empty) and unmaps the text.
void ClearEventIndex();

// Enters the headers of a script text into the table, which the caller has
// emptied:  #number #map #object #"name" #type #key @body
// Map numbers count from 1 within the world (surfaceWorld 1: maps 0..25, else
// 26..47). Returns 0 at a type word other than BASIC and FLOW (the entries
// before it stay), else 1; a truncated or malformed header ends the scan.
// Headers whose event number, map or day key lies outside the table, the world
// or the calendar are not entered, and the scan goes on after them.
int ParseEventIndex(const KtEventText& text, int surfaceWorld, std::span<EventIndexRecord, kEventCount> table);

// Clears the index, maps the file (which must exist and not be empty) and reads
// its headers in the world of g_bSurfaceWorld: 1 when the file was mapped, 0
// when it cannot be or a type word is wrong.
int LoadEventIndex(std::string_view path);

// The start and load screens' step: sets g_bSurfaceWorld and loads the world's
// file ("sam.evt"/"under.evt", or "multi1.evt"/"multi2.evt" in a network
// game); on failure the start-up error becomes "Cannot load <file>".
int LoadWorldEvents(int surfaceWorld);

// The entry of event n when it is loaded; null outside 0..199 and for an empty
// entry (emptying keeps the old type and offset, which must not be used). Every
// use of an event number from a script, map or record goes through it.
const EventIndexRecord* LoadedEvent(int n);
