#include "ui/SaveSlots.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/ByteReader.h"
#include "platform/Cp949.h"
#include "platform/DataFiles.h"
#include "world/MapInfo.h"

namespace {

constexpr size_t kHeaderSize = 36;
constexpr size_t kMagicSize = 20;
constexpr char kSingleMagic[] = "VESKA_SINGLE";
// One calendar year of the game clock, in ticks.
constexpr uint32_t kTicksPerYear = 25600;

const std::string& EmptyText() {
    static const std::string text = platform::Utf8ToCp949("비어있음");
    return text;
}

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

void FormatSlotLine(const std::optional<std::span<const uint8_t>>& file, SlotLine& line) {
    SetLine(line, EmptyText());
    if (!file) return;
    platform::ByteReader in(*file);
    const auto magic = in.Bytes(kMagicSize);
    in.Skip(1);  // the world
    const uint8_t map = in.U8();
    in.Skip(2);
    const uint32_t clock = in.U32();
    const uint8_t level1 = in.U8(), level2 = in.U8(), level3 = in.U8();
    in.Skip(kHeaderSize - 31);  // view left and top, reserved bytes
    if (!in.ok()) return;
    // The magic is compared up to its NUL: "VESKA_SINGLEX" is not a save.
    if (std::memcmp(magic.data(), kSingleMagic, sizeof kSingleMagic) != 0) return;
    const char* place = GetMapPlaceName(map);
    char text[kSlotLineSize];
    std::snprintf(text, sizeof text, LineFormat().c_str(), clock / kTicksPerYear + 101, place ? place : "",
                  unsigned(level1), unsigned(level2), unsigned(level3));
    SetLine(line, text);
}

void BuildSlotLine(int slot, SlotLine& line) {
    // The line needs the header alone: a save runs to 1.45 MB, a file named
    // like one to any size.
    const auto bytes = platform::ReadDataFileHead(SingleSaveFileName(slot), kHeaderSize);
    if (bytes)
        FormatSlotLine(std::span<const uint8_t>(*bytes), line);
    else
        FormatSlotLine(std::nullopt, line);
}

bool IsEmptySlotLine(const SlotLine& line) { return EmptyText() == line; }
