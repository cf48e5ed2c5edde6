// The multiplayer hero file: its bytes spelled out, the writer against them,
// and the checked reader refusing each kind of bad file.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/Cp949.h"
#include "ui/lobby/MultiHeroes.h"
#include "ui/saves/MultiSave.h"
#include "world/characters/Characters.h"

namespace {

void I32(std::vector<uint8_t>& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

// A kind-2 hero "Mira" of level 12: header, short record, inventory with a
// worn piece (equipment row 1, durability 0) and 7 coins in bag slot 3.
std::vector<uint8_t> SpelledFile() {
    std::vector<uint8_t> f = {'V', 'E', 'S', 'K', 'A', '_', 'M', 'U', 'L', 'T', 'I', 0, 0, 0, 0, 0, 0, 0, 0, 0,
                              'M', 'i', 'r', 'a', 0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                              2,   0,   0,   0,   // kind
                              12,  0,   0,   0,   // level, reserved
                              35,  0,   0,   0,   34, 0, 0, 0, 50, 0, 0, 0, 28, 0, 0, 0, 40, 0, 0, 0};
    for (int v : {35, 34, 50, 28, 40, 100, 120, 12, 3, 25000}) I32(f, v);  // base, life, mana, level, points, exp
    for (int i = 0; i < 14; ++i) f.push_back(i == 0 ? 4 : 0);           // magic levels: row 35 at 4
    f.insert(f.end(), {0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});  // equipment row 1, worn
    f.insert(f.end(), {1, 49, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0});  // goods row 49 x7, slot 3
    f.insert(f.end(), {255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    return f;
}

}  // namespace

TEST(MultiSave, TheSpelledFileReads) {
    const auto f = SpelledFile();
    ASSERT_EQ(f.size(), size_t(68 + 40 + 14 + 48));
    const auto file = ReadMultiSave(f);
    ASSERT_TRUE(file);
    EXPECT_STREQ(file->header.szName, "Mira");
    EXPECT_EQ(file->header.nKind, 2);
    EXPECT_EQ(file->header.nLevel, 12);
    EXPECT_EQ(file->header.aBase, (std::array<int32_t, 5>{35, 34, 50, 28, 40}));
    EXPECT_EQ(file->record.nLife, 100);
    EXPECT_EQ(file->record.nExperience, 25000);
    EXPECT_EQ(file->inventory.aMagicLevels[0], 4);
    ASSERT_EQ(file->inventory.records.size(), 2u);
    EXPECT_EQ(file->inventory.records[1].nSlot, 3);
    EXPECT_EQ(MultiSaveFileName(0), "MULTISAV.001");
    EXPECT_EQ(MultiSaveFileName(8), "MULTISAV.009");
}

TEST(MultiSave, ANameOfTwentyBytesEndsAtTheField) {
    auto f = SpelledFile();
    std::memset(f.data() + 20, 'n', 20);
    const auto file = ReadMultiSave(f);
    ASSERT_TRUE(file);
    EXPECT_EQ(std::string(file->header.szName), std::string(20, 'n'));
}

TEST(MultiSave, BadFilesAreRefused) {
    struct Case {
        const char* what;
        size_t offset;
        int value;  // -1: cut the file at offset
    };
    const Case cases[] = {
        {"longer magic", 11, 'X'},
        {"other magic", 0, 'W'},
        {"kind 0", 40, 0},
        {"kind 4", 40, 4},
        {"level 0", 44, 0},
        {"level 100", 44, 100},
        {"attribute 201", 48, 201},
        {"negative attribute", 51, 0x80},
        {"record level differs", 68 + 28, 13},
        {"record attribute differs", 68, 36},
        {"life 0", 68 + 20, 0},
        {"equipment row out of the table", 68 + 40 + 14 + 1, 250},
        {"bag slot 50", 68 + 40 + 14 + 16 + 12, 50},
        {"a header cut short", 67, -1},
        {"no inventory", 68 + 40, -1},
        {"an inventory cut inside a record", 68 + 40 + 14 + 5, -1},
    };
    for (const Case& c : cases) {
        auto f = SpelledFile();
        if (c.value < 0)
            f.resize(c.offset);
        else
            f[c.offset] = uint8_t(c.value);
        EXPECT_FALSE(ReadMultiSave(f)) << c.what;
    }
    // Two goods in one bag slot, and more records than a hero carries.
    auto twice = SpelledFile();
    const std::vector<uint8_t> coins(twice.end() - 32, twice.end() - 16);
    twice.insert(twice.end() - 16, coins.begin(), coins.end());
    EXPECT_FALSE(ReadMultiSave(twice));
    auto huge = SpelledFile();
    const std::vector<uint8_t> carried = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 1100; ++i) huge.insert(huge.end() - 16, carried.begin(), carried.end());
    EXPECT_FALSE(ReadMultiSave(huge));
}

TEST(MultiSave, TheWriterGivesTheHeaderAndReadsBack) {
    std::unique_ptr<KtHeroBase> hero(MakeStartingMultiHero(1, platform::Utf8ToCp949("카쥬")));
    ASSERT_TRUE(hero);
    const std::vector<uint8_t> bytes = MakeMultiSave(*hero);
    std::vector<uint8_t> header = {'V', 'E', 'S', 'K', 'A', '_', 'M', 'U', 'L', 'T', 'I', 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::string name = platform::Utf8ToCp949("카쥬");
    header.insert(header.end(), name.begin(), name.end());
    header.resize(40, 0);
    header.insert(header.end(), {1, 0, 0, 0, 10, 0, 0, 0});
    for (int v : {43, 52, 28, 34, 36}) I32(header, v);
    ASSERT_GE(bytes.size(), size_t(kMultiSaveHeaderSize));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + kMultiSaveHeaderSize), header);
    EXPECT_EQ(bytes[68 + 28], 10);  // the short record's level

    const auto file = ReadMultiSave(bytes);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->header.nKind, 1);
    EXPECT_EQ(file->record.nLife, hero->m_nLife);
    // Four worn pieces, seven goods stacks and the money.
    EXPECT_EQ(file->inventory.records.size(), 12u);
}
