/*
 * Pins the byte layout of the hero records and messages, and the value ranges their readers
 * accept. A Put function writes a record into a byte vector, and the matching Read function takes
 * it back through a platform::ByteReader and returns whether the bytes were accepted. Valid bytes
 * are checked by round trip or by result, altered ones for refusal. The last test then builds a
 * hero from the largest accepted values, which ties those limits to the arithmetic that uses them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>

#include "world/characters/HeroRecordIo.h"
#include "world/heroes/HeroKinds.h"
#include "world/items/Item.h"

namespace {

TEST(HeroRecordIo, LearningMessageBytesArePinned) {
    HeroActionMessage m;
    m.nSubType = 12, m.nMap = 3, m.nTileX = 5, m.nTileY = 6, m.nRow = 37, m.nCountdown = 200;
    std::vector<uint8_t> bytes;
    PutHeroActionMessage(bytes, m);
    // The first byte is 0x30 plus the sub-type: 0x30 + 12 = 0x3C. Row 37 is 0x25 at offset 5, and
    // the countdown 200 is 0xC8 at offset 8, lowest byte first, filling the message to 12 bytes.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x3C, 0x03, 0x00, 0x05, 0x06, 0x25, 0x00, 0x00, 0xC8, 0x00, 0x00, 0x00}));
    platform::ByteReader reader(bytes);
    HeroActionMessage back;
    ASSERT_TRUE(ReadHeroActionMessage(reader, back));
    EXPECT_EQ(back.nCountdown, 200);
    EXPECT_EQ(back.nRow, 37);
}

TEST(HeroRecordIo, MessagesOutsideTheirRangesAreRefused) {
    // Written in decimal, the first entry is the pinned message above without its last byte.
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
    // The offsets are fixed by number, so a field moved in both writer and reader still fails
    // here. Buff counters are four bytes each from 104, which puts counter 2 at 104 + 2 * 4.
    // Counter 0 was never set and begins with 0xFF, so an untouched counter is not stored as zero.
    EXPECT_EQ(bytes[56], 17);
    EXPECT_EQ(bytes[72], 33);
    EXPECT_EQ(bytes[104 + 8], 40);
    EXPECT_EQ(bytes[104], 0xFF);
    platform::ByteReader reader(bytes);
    HeroSaveRecord back;
    ASSERT_TRUE(ReadHeroSaveRecord(reader, back));
    // Writing the read record again compares all bytes at once: a field lost in reading would
    // return to its default and change them.
    std::vector<uint8_t> again;
    PutHeroSaveRecord(again, back);
    EXPECT_EQ(again, bytes);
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

    // The nine values take one byte each in declaration order, and seven zero bytes fill the
    // record to 16.
    NetPlayerRecord p{2, 3, 4, 5, 6, 7, 8, 9, 1};
    std::vector<uint8_t> playerBytes;
    PutNetPlayerRecord(playerBytes, p);
    EXPECT_EQ(playerBytes, (std::vector<uint8_t>{2, 3, 4, 5, 6, 7, 8, 9, 1, 0, 0, 0, 0, 0, 0, 0}));
    platform::ByteReader playerReader(playerBytes);
    NetPlayerRecord playerBack;
    EXPECT_TRUE(ReadNetPlayerRecord(playerReader, playerBack));
    EXPECT_EQ(playerBack.nWeaponKind, 1);
}

// The values a hero's statistics are computed from are bounded where a save
// or hero file is read, so that no value can overflow the arithmetic.
TEST(HeroRecordIo, RecordValuesOutsideTheirBoundsAreRefused) {
    struct Field {
        const char* what;
        size_t saveAt;   // offset in the save record
        int shortAt;     // offset in the short record, -1 none
        int32_t limit;   // the largest value taken
    };
    // The short record holds the shared values 8 bytes earlier than the save record, as in 12 and
    // 4 for STRENGTH. The three base values exist only in the save record.
    const Field fields[] = {
        {"HEALTH", 8, 0, kHeroValueLimit},      {"STRENGTH", 12, 4, kHeroValueLimit},
        {"MAGIC", 16, 8, kHeroValueLimit},      {"DEXTERITY", 20, 12, kHeroValueLimit},
        {"BRAIN", 24, 16, kHeroValueLimit},     {"life", 28, 20, kHeroValueLimit},
        {"mana", 32, 24, kHeroValueLimit},      {"points", 40, 32, kHeroValueLimit},
        {"experience", 44, 36, kHeroExperienceLimit}, {"base sight", 92, -1, kHeroValueLimit},
        {"base skill", 96, -1, kHeroValueLimit}, {"base life", 100, -1, kHeroValueLimit},
    };
    std::vector<uint8_t> save, shortBytes;
    PutHeroSaveRecord(save, HeroSaveRecord{});
    HeroShortRecord s;
    s.nLife = 1;
    PutHeroShortRecord(shortBytes, s);
    // The bytes come in by value, so each probe patches its own copy and exactly one field differs
    // from a valid record.
    auto reads = [](std::vector<uint8_t> bytes, size_t at, int32_t value, bool isShort) {
        std::memcpy(&bytes[at], &value, 4);
        platform::ByteReader reader(bytes);
        HeroSaveRecord r;
        HeroShortRecord q;
        return isShort ? ReadHeroShortRecord(reader, q) : ReadHeroSaveRecord(reader, r);
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.what);
        for (bool isShort : {false, true}) {
            if (isShort && f.shortAt < 0) continue;
            const std::vector<uint8_t>& bytes = isShort ? shortBytes : save;
            const size_t at = isShort ? size_t(f.shortAt) : f.saveAt;
            // Both ends of the range are accepted; limit + 1 is the first value refused above it
            // and -1 the first below.
            EXPECT_TRUE(reads(bytes, at, f.limit, isShort));
            EXPECT_TRUE(reads(bytes, at, 0, isShort));
            for (int32_t bad : {f.limit + 1, INT_MAX, -1, INT_MIN}) EXPECT_FALSE(reads(bytes, at, bad, isShort)) << bad;
        }
    }

    // A hero made of the largest values, wearing what multiplies them most, computes without overflow.
    HeroSaveRecord top;
    top.aBase = {kHeroValueLimit, kHeroValueLimit, kHeroValueLimit, kHeroValueLimit, kHeroValueLimit};
    top.nLife = top.nMana = top.nPoints = top.nBaseSight = top.nBaseSkill = top.nBaseLife = kHeroValueLimit;
    top.nExperience = kHeroExperienceLimit;
    top.nLevel = 99;
    std::unique_ptr<KtHero1> hero = std::make_unique<KtHero1>(48, 48, top, 1);
    // The caller owns what Equip and EquipAccessory return, so it is deleted at once; deleting a
    // null pointer does nothing.
    for (int row : {63, 73, 82, 48, 53, 101}) delete hero->Equip(new KtEquipItem(row, 0, 0, 0));
    delete hero->EquipAccessory(new KtEquipItem(99, 0, 0, 0), kWornRing1);
    // Equipment may raise the computed maximum past the record limit, while the current life stays
    // as the record gave it.
    EXPECT_GT(hero->m_nMaxLife, kHeroValueLimit);
    EXPECT_EQ(hero->m_nLife, kHeroValueLimit);
    hero->GainExperience(INT_MAX / 4);
}

}  // namespace
