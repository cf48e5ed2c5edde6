/*
 * Checks the text a save slot shows and the file name behind it. Header builds a save header in
 * memory, Line passes it through FormatSlotLine and converts the CP949 result to UTF-8, and the
 * tests compare that with the literal text. Input that is absent, too short or wrongly marked must
 * give the same empty line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Cp949.h"
#include "ui/SaveSlots.h"

namespace {

// A 36-byte single-player header: magic, world, map, reserved, clock, levels,
// view, reserved.
std::vector<uint8_t> Header(const char* magic, uint8_t map, uint32_t clock, uint8_t l1, uint8_t l2, uint8_t l3) {
    std::vector<uint8_t> h(36, 0);
    // The buffer starts zeroed, so a magic shorter than 20 bytes is followed by zeros.
    for (int i = 0; magic[i] && i < 20; ++i) h[size_t(i)] = uint8_t(magic[i]);
    h[20] = 0;
    h[21] = map;
    // The clock is stored low byte first.
    h[24] = uint8_t(clock);
    h[25] = uint8_t(clock >> 8);
    h[26] = uint8_t(clock >> 16);
    h[27] = uint8_t(clock >> 24);
    h[28] = l1;
    h[29] = l2;
    h[30] = l3;
    h[31] = 39;
    h[32] = 26;
    return h;
}

std::string Line(const std::optional<std::span<const uint8_t>>& file) {
    SlotLine line;
    // Filling with 'x' first means the zero checked in the last byte must come from
    // FormatSlotLine, even when the text is short.
    std::fill(std::begin(line), std::end(line), 'x');
    FormatSlotLine(file, line);
    EXPECT_EQ(line[kSlotLineSize - 1], '\0');
    return platform::Cp949ToUtf8(line);
}

}  // namespace

TEST(SaveSlots, TheLineOfEachKindOfFile) {
    // Map 14 after two calendar years and some: 103성년.
    const auto valid = Header("VESKA_SINGLE", 14, 2 * 25600 + 100, 3, 12, 255);
    EXPECT_EQ(Line(std::span<const uint8_t>(valid)), "103성년 서역마을 카쥬(3) 네얀(12) 토벤(255)");
    const auto fresh = Header("VESKA_SINGLE", 33, 0, 1, 1, 1);
    EXPECT_EQ(Line(std::span<const uint8_t>(fresh)), "101성년 사주 마을 카쥬(1) 네얀(1) 토벤(1)");

    EXPECT_EQ(Line(std::nullopt), "비어있음");
    const auto wrongMagic = Header("VESKA_MULTI", 14, 0, 1, 1, 1);
    EXPECT_EQ(Line(std::span<const uint8_t>(wrongMagic)), "비어있음");
    // The right magic plus one more letter is refused, so matching the first 12 characters is not
    // enough.
    const auto longerMagic = Header("VESKA_SINGLEX", 14, 0, 1, 1, 1);
    EXPECT_EQ(Line(std::span<const uint8_t>(longerMagic)), "비어있음");
    // One byte short of the 36-byte header, though its magic is valid.
    const std::vector<uint8_t> shortFile(valid.begin(), valid.begin() + 35);
    EXPECT_EQ(Line(std::span<const uint8_t>(shortFile)), "비어있음");

    // A map byte outside the map table names no place.
    const auto farMap = Header("VESKA_SINGLE", 200, 0, 1, 2, 3);
    EXPECT_EQ(Line(std::span<const uint8_t>(farMap)), "101성년  카쥬(1) 네얀(2) 토벤(3)");
    // The largest clock still fits the line.
    const auto lateClock = Header("VESKA_SINGLE", 35, 0xFFFFFFFFu, 255, 255, 255);
    // 0xFFFFFFFF / 25600 is 167772, and years count from 101, which gives 167873.
    EXPECT_EQ(Line(std::span<const uint8_t>(lateClock)), "167873성년 천귀성 카쥬(255) 네얀(255) 토벤(255)");
}

TEST(SaveSlots, FileNamesAndTheEmptyLine) {
    // Slots count from 0 but file extensions from 001.
    EXPECT_EQ(SingleSaveFileName(0), "OMBRESAV.001");
    EXPECT_EQ(SingleSaveFileName(8), "OMBRESAV.009");
    SlotLine line;
    FormatSlotLine(std::nullopt, line);
    EXPECT_TRUE(IsEmptySlotLine(line));
    const auto valid = Header("VESKA_SINGLE", 0, 0, 1, 1, 1);
    FormatSlotLine(std::span<const uint8_t>(valid), line);
    EXPECT_FALSE(IsEmptySlotLine(line));
}
