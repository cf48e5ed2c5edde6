/*
 * Checks the byte layouts of hero action messages and of save, short and player records by writing
 * a filled structure and reading the bytes back through a ByteReader. Some bytes are compared with
 * fixed values, because a round trip alone would not notice a writer and reader that changed
 * together. Malformed messages and a map index out of range must make the readers return false.
 */
#include <gtest/gtest.h>

#include "world/HeroRecordIo.h"

namespace {

TEST(HeroRecordIo, LearningMessageBytesArePinned) {
    HeroActionMessage m;
    m.nSubType = 12, m.nMap = 3, m.nTileX = 5, m.nTileY = 6, m.nRow = 37, m.nCountdown = 200;
    std::vector<uint8_t> bytes;
    PutHeroActionMessage(bytes, m);
    // The first byte is 0x30 plus the sub-type, so 12 gives 0x3C. Row 37 is 0x25 at byte 5, and
    // the countdown starts at byte 8, low byte first.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x3C, 0x03, 0x00, 0x05, 0x06, 0x25, 0x00, 0x00, 0xC8, 0x00, 0x00, 0x00}));
    platform::ByteReader reader(bytes);
    HeroActionMessage back;
    ASSERT_TRUE(ReadHeroActionMessage(reader, back));
    EXPECT_EQ(back.nCountdown, 200);
    EXPECT_EQ(back.nRow, 37);
}

TEST(HeroRecordIo, MessagesOutsideTheirRangesAreRefused) {
    // The first two entries are the 12-byte message accepted above with one change each: the last
    // byte dropped, or the row lowered to 34.
    const std::vector<std::vector<uint8_t>> bad = {
        {0x3C, 3, 0, 5, 6, 37, 0, 0, 200, 0, 0},       // shorter than its sub-type
        {0x3C, 3, 0, 5, 6, 34, 0, 0, 200, 0, 0, 0},    // row outside 35..48
        {0x36, 3, 0, 5, 6, 25, 0, 0},                  // goods row not used remotely
        {0x33, 48, 0, 5, 6},                           // map outside the world
        {0x33, 3, 24, 5, 6},                           // weapon kind 3
        {0x35, 3, 0, 5, 6},                            // sub-type never sent
    };
    for (const auto& bytes : bad) {
        platform::ByteReader reader(bytes);
        HeroActionMessage m;
        EXPECT_FALSE(ReadHeroActionMessage(reader, m)) << int(bytes[0]);
    }
}

TEST(HeroRecordIo, SaveShortAndPlayerRecordsRoundTrip) {
    HeroSaveRecord r;
    r.nMap = 7, r.nTileX = 9, r.nFacing = 5, r.nLevel = 12, r.nAction = 17, r.nLearnCountdown = 200;
    r.nInvincibleDuration = 33, r.nBuffMask = 0x0204, r.aSavedBonus = {1, 2, 3};
    r.aBuffCounters[2] = 40;
    std::vector<uint8_t> bytes;
    PutHeroSaveRecord(bytes, r);
    ASSERT_EQ(bytes.size(), size_t(kHeroSaveRecordSize));
    EXPECT_EQ(bytes[56], 17);
    EXPECT_EQ(bytes[72], 33);
    // Counters take four bytes each from offset 104, so counter 2 starts at 104 + 2 * 4 = 112.
    EXPECT_EQ(bytes[104 + 8], 40);
    // A counter that was never set is not written as zero.
    EXPECT_EQ(bytes[104], 0xFF);
    platform::ByteReader reader(bytes);
    HeroSaveRecord back;
    ASSERT_TRUE(ReadHeroSaveRecord(reader, back));
    std::vector<uint8_t> again;
    PutHeroSaveRecord(again, back);
    // Comparing the rewritten bytes covers the whole record without naming each field.
    EXPECT_EQ(again, bytes);
    // Byte 0 holds the map index, and 48 is the first value past the last map.
    bytes[0] = 48;
    platform::ByteReader badMap(bytes);
    EXPECT_FALSE(ReadHeroSaveRecord(badMap, back));

    HeroShortRecord s;
    s.nLife = 1, s.nLevel = 3;
    std::vector<uint8_t> shortBytes;
    PutHeroShortRecord(shortBytes, s);
    ASSERT_EQ(shortBytes.size(), size_t(kHeroShortRecordSize));
    platform::ByteReader shortReader(shortBytes);
    HeroShortRecord shortBack;
    EXPECT_TRUE(ReadHeroShortRecord(shortReader, shortBack));

    NetPlayerRecord p{2, 3, 4, 5, 6, 7, 8, 9, 1};
    std::vector<uint8_t> playerBytes;
    PutNetPlayerRecord(playerBytes, p);
    EXPECT_EQ(playerBytes, (std::vector<uint8_t>{2, 3, 4, 5, 6, 7, 8, 9, 1, 0, 0, 0, 0, 0, 0, 0}));
    platform::ByteReader playerReader(playerBytes);
    NetPlayerRecord playerBack;
    EXPECT_TRUE(ReadNetPlayerRecord(playerReader, playerBack));
    EXPECT_EQ(playerBack.nWeaponKind, 1);
}

}  // namespace
