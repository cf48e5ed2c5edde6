/*
 * Produces the one-line description of each single-player slot. BuildSlotLine reads the head of
 * the slot's file, FormatSlotLine parses the header and fills in day, place and hero levels, and
 * any failure leaves the "empty" text. IsEmptySlotLine later recognises that same text.
 */
#include "ui/saves/SaveSlots.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/ByteReader.h"
#include "platform/Cp949.h"
#include "platform/DataFiles.h"
#include "ui/saves/SaveFile.h"
#include "world/map/GameState.h"
#include "world/map/MapInfo.h"

namespace {

const std::string& EmptyText() {
    static const std::string text = platform::Utf8ToCp949("비어있음");
    return text;
}

// The placeholders must keep the order of the arguments in FormatSlotLine: day, place name, then
// the levels of heroes 1 to 3.
const std::string& LineFormat() {
    static const std::string format = platform::Utf8ToCp949("%u성년 %s 카쥬(%u) 네얀(%u) 토벤(%u)");
    return format;
}

void SetLine(SlotLine& line, const std::string& text) {
    std::memset(line, 0, kSlotLineSize);
    std::memcpy(line, text.data(), std::min(text.size(), size_t(kSlotLineSize - 1)));
}

}  // namespace

std::string SingleSaveFileName(int slot) {
    char name[24];
    std::snprintf(name, sizeof name, "OMBRESAV.%03d", slot + 1);
    return name;
}

// The empty text is set first, so each early return leaves a valid line. Only the header is
// judged: a file damaged further on still shows its line and is refused when loaded.
void FormatSlotLine(const std::optional<std::span<const uint8_t>>& file, SlotLine& line) {
    SetLine(line, EmptyText());
    if (!file) return;
    platform::ByteReader in(*file);
    SingleSaveHeader h;
    std::string refused;
    if (!ReadSingleSaveHeader(in, h, refused)) return;
    const char* place = GetMapPlaceName(h.nMap);
    char text[kSlotLineSize];
    std::snprintf(text, sizeof text, LineFormat().c_str(), CalendarDay(h.nClock), place ? place : "",
                  unsigned(h.aLevels[0]), unsigned(h.aLevels[1]), unsigned(h.aLevels[2]));
    SetLine(line, text);
}

void BuildSlotLine(int slot, SlotLine& line) {
    // The line needs the header alone: a save runs to 1.45 MB, a file named
    // like one to any size.
    const auto bytes = platform::ReadDataFileHead(SingleSaveFileName(slot), kSingleSaveHeaderSize);
    if (bytes)
        FormatSlotLine(std::span<const uint8_t>(*bytes), line);
    else
        FormatSlotLine(std::nullopt, line);
}

// Compares text, so a slot whose header was refused counts as empty too.
bool IsEmptySlotLine(const SlotLine& line) { return EmptyText() == line; }
