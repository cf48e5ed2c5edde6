/*
 * Keeps the event script of one world mapped and turns its headers into a table indexed by event
 * number. LoadWorldEvents chooses the file by world and game mode; LoadEventIndex then clears the
 * old state, maps the file and has ParseEventIndex fill the table. The entries hold cursors into
 * the mapped text, so table and mapping are emptied together. Readers get at an entry through
 * LoadedEvent, which turns a bad number into null.
 */
#include "script/EventIndex.h"

#include <cstring>
#include <limits>
#include <string>

#include "engine/Shell.h"
#include "platform/DataFiles.h"
#include "script/EventManager.h"
#include "world/map/GameState.h"
#include "world/map/MapInfo.h"

EventIndexRecord g_aEvents[kEventCount];
const char* g_pEventText = nullptr;
int32_t g_nEventTextSize = 0;

namespace {

platform::MappedFile g_EventFile;

// Day keys are days of the calendar, stored in 16 bits.
constexpr int32_t kLastDay = std::numeric_limits<int16_t>::max();

// '#' and the token behind it.
bool NextNumber(const KtEventText& text, int32_t& cursor, int32_t& value) {
    char token[kEventTokenSize];
    if (!text.SkipPast(cursor, '#') || !text.ReadToken(cursor, token)) return false;
    value = TokenToInt(token);
    return true;
}

}  // namespace

KtEventText EventText() {
    if (!g_pEventText) return {};
    return KtEventText({reinterpret_cast<const uint8_t*>(g_pEventText), size_t(g_nEventTextSize)});
}

void ClearEventIndex() {
    for (EventIndexRecord& e : g_aEvents) {
        // IsLoaded looks at this number alone, so -1 is enough to make the entry empty.
        e.nEvent = -1;
        e.szName[0] = '\0';
    }
    g_EventFile.Close();
    g_pEventText = nullptr;
    g_nEventTextSize = 0;
}

int ParseEventIndex(const KtEventText& text, int surfaceWorld, std::span<EventIndexRecord, kEventCount> table) {
    int32_t cursor = 0;
    for (;;) {
        int32_t number, map, object, key;
        char scratch[kEventNameSize];
        char type[kEventTokenSize];
        if (!NextNumber(text, cursor, number) || !NextNumber(text, cursor, map) || !NextNumber(text, cursor, object))
            return 1;
        // A number outside the table still has its header read to the end, with the name going to
        // scratch, so that the cursor reaches the next header.
        const bool inTable = number >= 0 && number < kEventCount;
        // The name goes straight into its entry, even when the header fails later.
        char* name = inTable ? table[size_t(number)].szName : scratch;
        if (!text.SkipPast(cursor, '#') || !text.ReadQuoted(cursor, {name, kEventNameSize})) return 1;
        if (!text.SkipPast(cursor, '#') || !text.ReadToken(cursor, type)) return 1;
        uint8_t typeCode;
        if (std::strcmp(type, "BASIC") == 0)
            typeCode = EVENT_BASIC;
        else if (std::strcmp(type, "FLOW") == 0)
            typeCode = EVENT_FLOW;
        else
            return 0;
        // The cursor now stands on the first byte of the body. The next header is sought from here
        // by its '#', so a body must not contain that character.
        if (!NextNumber(text, cursor, key) || !text.SkipPast(cursor, '@')) return 1;

        const int mapIndex = MapIndexOfNumber(map, surfaceWorld != 0);
        // A day key of 32768 would turn negative in the 16-bit field, so it is refused here. When
        // two accepted headers share a number, the later one replaces the earlier.
        if (!inTable || mapIndex < 0 || key < 0 || key > kLastDay) continue;
        EventIndexRecord& entry = table[size_t(number)];
        entry.nEvent = number;
        entry.nMap = uint8_t(mapIndex);
        entry.nObject = uint8_t(object);
        entry.nType = typeCode;
        entry.nDayKey = int16_t(key);
        entry.nBodyOffset = cursor;
    }
}

int LoadEventIndex(std::string_view path) {
    ClearEventIndex();
    if (!g_EventFile.Open(path)) return 0;
    const auto bytes = g_EventFile.Bytes();
    // Cursors and the text length are 32-bit signed, so a longer file could not be addressed.
    if (bytes.size() > size_t(std::numeric_limits<int32_t>::max())) {
        g_EventFile.Close();
        return 0;
    }
    g_pEventText = reinterpret_cast<const char*>(bytes.data());
    g_nEventTextSize = int32_t(bytes.size());
    return ParseEventIndex(EventText(), g_bSurfaceWorld, g_aEvents);
}

int LoadWorldEvents(int surfaceWorld) {
    // Set before loading, because LoadEventIndex reads it to turn map numbers into indices.
    g_bSurfaceWorld = surfaceWorld ? 1 : 0;
    const char* file = g_bMultiPlay ? (surfaceWorld ? "multi1.evt" : "multi2.evt")
                                    : (surfaceWorld ? "sam.evt" : "under.evt");
    // Through the event manager, which also ends a running event.
    if (g_pEventManager ? g_pEventManager->LoadIndex(file) : LoadEventIndex(file)) return 1;
    SetStartupError(std::string("Cannot load ") + file);
    return 0;
}

const EventIndexRecord* LoadedEvent(int n) {
    if (n < 0 || n >= kEventCount || !g_aEvents[n].IsLoaded()) return nullptr;
    return &g_aEvents[n];
}
