#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Cp949.h"
#include "ui/saves/MultiSave.h"
#include "ui/saves/SaveGame.h"
#include "ui/saves/SaveSlots.h"

namespace {

// A 36-byte single-player header: magic, world, map, reserved, clock, levels,
// view, reserved.
std::vector<uint8_t> Header(const char* magic, uint8_t map, uint32_t clock, uint8_t l1, uint8_t l2, uint8_t l3) {
    std::vector<uint8_t> h(36, 0);
    for (int i = 0; magic[i] && i < 20; ++i) h[size_t(i)] = uint8_t(magic[i]);
    h[20] = 0;
    h[21] = map;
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
    const auto longerMagic = Header("VESKA_SINGLEX", 14, 0, 1, 1, 1);
    EXPECT_EQ(Line(std::span<const uint8_t>(longerMagic)), "비어있음");
    const std::vector<uint8_t> shortFile(valid.begin(), valid.begin() + 35);
    EXPECT_EQ(Line(std::span<const uint8_t>(shortFile)), "비어있음");

    // A map byte outside the map table names no place.
    const auto farMap = Header("VESKA_SINGLE", 200, 0, 1, 2, 3);
    EXPECT_EQ(Line(std::span<const uint8_t>(farMap)), "101성년  카쥬(1) 네얀(2) 토벤(3)");
    // The largest clock still fits the line.
    const auto lateClock = Header("VESKA_SINGLE", 35, 0xFFFFFFFFu, 255, 255, 255);
    EXPECT_EQ(Line(std::span<const uint8_t>(lateClock)), "167873성년 천귀성 카쥬(255) 네얀(255) 토벤(255)");
}

TEST(SaveSlots, FileNamesAndTheEmptyLine) {
    EXPECT_EQ(SingleSaveFileName(0), "OMBRESAV.001");
    EXPECT_EQ(SingleSaveFileName(8), "OMBRESAV.009");
    SlotLine line;
    FormatSlotLine(std::nullopt, line);
    EXPECT_TRUE(IsEmptySlotLine(line));
    const auto valid = Header("VESKA_SINGLE", 0, 0, 1, 1, 1);
    FormatSlotLine(std::span<const uint8_t>(valid), line);
    EXPECT_FALSE(IsEmptySlotLine(line));
}

namespace {

namespace fs = std::filesystem;

// The slot files in a folder of the test's own.
class SlotFiles : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("ombrel-slots-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    static void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    std::streamsize(bytes.size()));
    }
    fs::path old_, dir_;
};

}  // namespace

TEST_F(SlotFiles, TheListReadsHeadersAlone) {
    // A file named like a save and far larger than memory (sparse): its line
    // comes from its header, and nothing more of it is read.
    Write("OMBRESAV.004", Header("VESKA_SINGLE", 14, 0, 2, 3, 4));
    fs::resize_file("OMBRESAV.004", uintmax_t(1) << 40);
    SlotLine line;
    BuildSlotLine(3, line);
    EXPECT_EQ(platform::Cp949ToUtf8(line), "101성년 서역마을 카쥬(2) 네얀(3) 토벤(4)");
    BuildSlotLine(4, line);
    EXPECT_TRUE(IsEmptySlotLine(line));
    // The hero list reads a hero's file whole, but never more than a hero file holds.
    Write("MULTISAV.002", std::vector<uint8_t>(100, 0));
    fs::resize_file("MULTISAV.002", uintmax_t(1) << 40);
    EXPECT_FALSE(LoadMultiSave(1).has_value());
}

TEST_F(SlotFiles, StaleTemporaryFilesGoAtTheStart) {
    for (const std::string& name : {SingleSaveFileName(2), MultiSaveFileName(8)}) {
        Write(name, {1});
        Write(name + ".tmp", {2});
    }
    Write("OMBRESAV.010.tmp", {3});  // no slot's
    RemoveStaleSaveFiles();
    for (const std::string& name : {SingleSaveFileName(2), MultiSaveFileName(8)}) {
        EXPECT_TRUE(fs::exists(name));
        EXPECT_FALSE(fs::exists(name + ".tmp"));
    }
    EXPECT_TRUE(fs::exists("OMBRESAV.010.tmp"));
}
