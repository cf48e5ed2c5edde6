// Item tables, item numbers, the two item classes and their records.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/NetSession.h"
#include "platform/Cp949.h"
#include "tests/world/level/WorldFakes.h"
#include "world/items/Item.h"

// Numbers up to 150 pick a row in the equipment table and numbers from 151 up pick one in the
// stack table, so a row means nothing until IsEquipNumber has chosen the table: 33 gives equipment
// row 32, 171 gives stack row 18. Numbers in a gap (34, 169) or outside the range (-1) give row 0,
// which is also the row of number 1, so the result alone cannot tell a gap from a hit.
TEST(ItemTables, ItemNumbersMapToRows) {
    struct Case { int number, row; };
    const Case cases[] = {
        {0, 0},    {1, 0},     {33, 32},   {34, 0},    {41, 33},  {56, 48},  {61, 49},  {77, 64},
        {91, 75},  {110, 85},  {111, 86},  {124, 99},  {142, 111}, {150, 0}, {151, 0},  {168, 17},
        {169, 0},  {171, 18},  {176, 29},  {181, 34},  {191, 23}, {196, 28}, {199, kMoneyRow},
        {200, 0},  {201, 50},  {254, 103}, {255, 0},   {-1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ItemRowOf(c.number), c.row) << c.number;
    EXPECT_TRUE(IsEquipNumber(150));
    EXPECT_FALSE(IsEquipNumber(151));
    // Magic rows sit inside the stack table but no item number may lead to them, so every stack
    // number is tried, not just samples.
    for (int n = 151; n < kItemNumberCount; ++n) {
        const int row = ItemRowOf(n);
        EXPECT_FALSE(row >= kFirstMagicRow && row <= kLastMagicRow) << n;
    }
}

// The groups cover equipment rows 0 to 111 without a gap. Inside a group the picture frames count
// from 0 at its first row, so row 50, in the group starting at 49, has frame 1. A row inserted in
// the middle shifts the frames of those behind it.
TEST(ItemTables, GroupsAreConsistentAndPricesRiseAlongEachShelf) {
    struct Group { int first, last, wear, cls, iconSet, groundSet; };
    const Group groups[] = {{0, 32, 3, 0, 1, 8},     {33, 48, 3, 1, 6, 13},  {49, 57, 4, 0, 2, 9},
                            {58, 64, 0, 2, 3, 10},   {65, 75, 1, 2, 4, 11},  {76, 85, 2, 2, 5, 12},
                            {86, 99, 5, 3, 11, 15},  {100, 111, 6, 3, 10, 14}};
    for (const Group& g : groups)
        for (int row = g.first; row <= g.last; ++row) {
            const EquipRecord& r = EquipRow(row);
            EXPECT_EQ(r.nWear, g.wear) << row;
            EXPECT_EQ(r.nClass, g.cls) << row;
            EXPECT_EQ(r.nIconSet, g.iconSet) << row;
            EXPECT_EQ(r.nGroundSet, g.groundSet) << row;
            EXPECT_EQ(r.nIconFrame, row - g.first) << row;
            EXPECT_EQ(r.nGroundFrame, row - g.first) << row;
            // Prices rise only within a group; its first row may cost less than the last row of
            // the group before.
            if (row > g.first) {
                EXPECT_GT(r.nPrice, EquipRow(row - 1).nPrice) << row;
            }
            // The equalities work both ways: jewels must have zero weight and durability, and
            // every other class must have both above or below zero, never 0.
            const bool jewel = g.cls == kClassJewel;
            EXPECT_EQ(r.nWeight == 0, jewel) << row;
            EXPECT_EQ(r.nDurability == 0, jewel) << row;
            // A zero in the last byte means the name ends inside its fixed field even when it
            // fills it.
            EXPECT_EQ(r.szName[sizeof r.szName - 1], 0);
            EXPECT_EQ(std::strcmp(r.szNote, " "), 0);
            EXPECT_GT(std::strlen(r.szDescription), 0u);
        }
    for (int row = 0; row < kStackRowCount; ++row) {
        const StackRecord& r = StackRow(row);
        // Bounds are tried in ascending order and the first that fits decides: row 30 fails 23 and
        // 29, then gets 10. Kinds do not rise with the rows, since kind 8 follows 10.
        const int kind = row < 23 ? 7 : row < 29 ? 9 : row < 35 ? 10 : row < 49 ? 8 : row == 49 ? 11 : 12;
        EXPECT_EQ(r.nKind, kind) << row;
        // Magic alone has no ground picture set; any other kind with set 0 fails here.
        EXPECT_EQ(r.nGroundSet == 0, kind == kItemMagic) << row;
        if (kind >= kItemMoney) {
            EXPECT_EQ(r.nPrice, 0) << row;
        }
        EXPECT_GT(std::strlen(r.szName), 0u);
    }
}

TEST(ItemTables, RowsGivenInFullKeepTheirValuesAndTextsAreCp949) {
    const EquipRecord& sword = EquipRow(32);
    EXPECT_EQ(sword.nPrice, 100000);
    EXPECT_EQ(sword.nWeight, 96);
    EXPECT_EQ(sword.nDurability, 990);
    const int8_t stats[12] = {90, 8, 99, 0, 20, 0, 20, 30, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(sword.aStats, stats, 12), 0);
    // The tables hold CP949 bytes, so the literal has to be converted first; compared as UTF-8,
    // Hangul text would differ.
    EXPECT_EQ(sword.szName, platform::Utf8ToCp949("쇼랑의검"));
    EXPECT_EQ(sword.szDescription, platform::Utf8ToCp949("(기술+30 민첩+20 근력+20)"));
    // Stats are signed bytes: read as unsigned, this penalty would become 251.
    EXPECT_EQ(EquipRow(53).aStats[5], -5);
    EXPECT_EQ(EquipRow(94).szDescription, platform::Utf8ToCp949("모든 능력+3"));
    EXPECT_EQ(StackRow(17).nPrice, 1300);
    EXPECT_EQ(StackRow(27).nIconFrame, 3);
    EXPECT_EQ(StackRow(28).nGroundFrame, 4);
    EXPECT_EQ(StackRow(kMoneyRow).nIconFrame, 7);
    EXPECT_EQ(StackRow(48).szName, platform::Utf8ToCp949("소생술"));
    EXPECT_EQ(StackRow(33).szDescription, platform::Utf8ToCp949("돈벼락"));
}

// Shown durability is the raw value divided by ten and rounded up, with negative values shown as
// 0: 11 shows 2, and -7 shows 0.
TEST(Items, ShownDurabilityCountsAStartedUnit) {
    // Pixels 40 and 70 fall in tiles 1 and 2 at 32 pixels a tile. A last argument of 0 starts the
    // sword at its full raw durability, 990.
    KtEquipItem sword(32, 40, 70, 0);
    EXPECT_EQ(sword.m_nTileX, 1);
    EXPECT_EQ(sword.m_nTileY, 2);
    EXPECT_EQ(sword.GetCategory(), kKindEquipItem);
    EXPECT_EQ(sword.GetKind(), kItemWeapon);
    EXPECT_EQ(sword.GetRawDurability(), 990);
    EXPECT_EQ(sword.GetDurability(), 99);
    EXPECT_EQ(sword.GetMaxDurability(), 99);
    EXPECT_FALSE(sword.NeedsRepair());
    const int cases[][2] = {{1, 1}, {10, 1}, {11, 2}, {0, 0}, {-7, 0}, {985, 99}};
    for (const auto& c : cases) {
        sword.m_nDurability = c[0];
        EXPECT_EQ(sword.GetDurability(), c[1]) << c[0];
    }
    // Repair depends on the shown value, not the raw one: 985 still shows the full 99, while 980
    // shows 98 and counts as worn.
    sword.m_nDurability = 985;
    EXPECT_FALSE(sword.NeedsRepair());
    sword.m_nDurability = 980;
    EXPECT_TRUE(sword.NeedsRepair());
    // The result is the raw durability left: 980 - 979 = 1.
    EXPECT_EQ(sword.ReduceDurability(979), 1);
    EXPECT_EQ(sword.ReduceDurability(1), 0);
    sword.Repair();
    EXPECT_EQ(sword.GetRawDurability(), 990);
    // For a jewel, 0 stays 0, because its table row has no durability to start from.
    KtEquipItem ring(94, 0, 0, 0);
    EXPECT_EQ(ring.GetRawDurability(), 0);
    EXPECT_EQ(ring.GetEquipClass(), kClassJewel);
}

// The picture changes at 1000 and at 10000. AddCount picks it again in both directions, so 999 + 1
// moves to frame 8 and taking 1 away returns to frame 7.
TEST(Items, MoneyIconFollowsTheAmount) {
    const int cases[][2] = {{1, 7}, {999, 7}, {1000, 8}, {9999, 8}, {10000, 9}};
    for (const auto& c : cases) EXPECT_EQ(KtStackItem(kMoneyRow, 0, 0, c[0]).m_nIconFrame, c[1]) << c[0];
    KtStackItem money(kMoneyRow, 0, 0, 999);
    money.AddCount(1);
    EXPECT_EQ(money.m_nIconFrame, 8);
    money.AddCount(-1);
    EXPECT_EQ(money.m_nIconFrame, 7);
    EXPECT_EQ(KtStackItem(10, 0, 0, 5000).m_nIconFrame, 0);  // only money changes picture
}

// The original keeps the odd unit: 5 becomes 3 and 2. The new stack has the same row and position
// and belongs to the caller. Half of a single unit would be 0, so Split then returns null and
// leaves the count alone.
TEST(Items, SplitHalvesAStackAndNeverMakesAnEmptyOne) {
    KtStackItem potions(11, 96, 160, 5);
    std::unique_ptr<KtStackItem> half(potions.Split());
    ASSERT_TRUE(half);
    EXPECT_EQ(potions.GetCount(), 3);
    EXPECT_EQ(half->GetCount(), 2);
    EXPECT_EQ(half->GetRow(), 11);
    EXPECT_EQ(half->m_nX, 96);
    EXPECT_EQ(half->m_nY, 160);
    KtStackItem one(11, 0, 0, 1);
    EXPECT_EQ(one.Split(), nullptr);
    EXPECT_EQ(one.GetCount(), 1);
    // 15000 starts with frame 9 and splits into 7500 and 7500, so both halves need frame 8; the
    // original's picture must be refreshed too.
    KtStackItem money(kMoneyRow, 0, 0, 15000);
    std::unique_ptr<KtStackItem> other(money.Split());
    EXPECT_EQ(money.m_nIconFrame, 8);
    EXPECT_EQ(other->m_nIconFrame, 8);
    EXPECT_EQ(one.AddCount(-1), 0);
}

// A record takes eight bytes: item class, row, tile x, tile y and a four-byte little-endian value,
// which is raw durability for equipment and the count for stacks.
TEST(ItemRecords, WriteAndReadBack) {
    // The remainder is 41. It must not be 0, since a zero durability would come back as a full
    // one.
    KtEquipItem sword(3, 5 * 32 + 16, 9 * 32 + 16, 0x01020304 % 461);
    KtStackItem money(kMoneyRow, 127 * 32, 0, 0x12345678);
    std::vector<uint8_t> bytes;
    ItemRecord record;
    sword.MakeRecord(record);
    PutItemRecord(bytes, record);
    money.MakeRecord(record);
    PutItemRecord(bytes, record);
    const int32_t durability = 0x01020304 % 461;
    const std::vector<uint8_t> expected = {0, 3,  5, 9, uint8_t(durability), uint8_t(durability >> 8), 0, 0,
                                           1, 49, 127, 0, 0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(bytes, expected);
    platform::ByteReader reader(bytes);
    ItemRecord a, b, c;
    ASSERT_TRUE(ReadItemRecord(reader, a));
    ASSERT_TRUE(ReadItemRecord(reader, b));
    // Two records use up all 16 bytes, so a third read must fail.
    EXPECT_FALSE(ReadItemRecord(reader, c));
    std::unique_ptr<KtItem> first(MakeItem(a, 128, 128)), second(MakeItem(b, 128, 128));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetCategory(), kKindEquipItem);
    EXPECT_EQ(static_cast<KtEquipItem*>(first.get())->GetRawDurability(), durability);
    // Only the tile is stored: pixel 176 becomes tile 5 and returns as 160, without the half-tile
    // offset.
    EXPECT_EQ(first->m_nX, 5 * 32);
    EXPECT_EQ(static_cast<KtStackItem*>(second.get())->GetCount(), 0x12345678);
    EXPECT_EQ(second->m_nTileX, 127);
}

// The cases stand in pairs around each limit: last equipment row 111, last stack row 103, a count
// of at least 1, and durability from 0 to the row's maximum (300 for row 0, 0 for a jewel). A tile
// must lie on the map and also stay below 128, even if the map is given as 255 wide.
TEST(ItemRecords, RecordsOutsideTheTablesOrTheMapAreRefused) {
    struct Case { ItemRecord record; int width, height; bool valid; };
    const Case cases[] = {
        {{0, 111, 1, 1, 0}, 128, 128, true},    {{0, 112, 1, 1, 0}, 128, 128, false},
        {{1, 103, 1, 1, 1}, 128, 128, true},    {{1, 104, 1, 1, 1}, 128, 128, false},
        {{2, 0, 1, 1, 1}, 128, 128, false},     {{1, 49, 1, 1, 0}, 128, 128, false},
        {{1, 49, 1, 1, -3}, 128, 128, false},   {{0, 0, 1, 1, 300}, 128, 128, true},
        {{0, 0, 1, 1, 301}, 128, 128, false},   {{0, 0, 1, 1, -1}, 128, 128, false},
        {{0, 94, 1, 1, 1}, 128, 128, false},    {{0, 0, 127, 127, 0}, 128, 128, true},
        {{0, 0, 128, 1, 0}, 255, 255, false},   {{0, 0, 1, 128, 0}, 255, 255, false},
        {{0, 0, 40, 1, 0}, 40, 60, false},      {{0, 0, 1, 60, 0}, 40, 60, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsItemRecordValid(c.record, c.width, c.height), c.valid)
            << int(c.record.nKind) << "/" << int(c.record.nRow) << " " << int(c.record.nTileX) << ","
            << int(c.record.nTileY) << " " << c.record.nValue;
        // MakeItem applies the same check and returns null for a refused record, so callers have
        // to test its result.
        std::unique_ptr<KtItem> item(MakeItem(c.record, c.width, c.height));
        EXPECT_EQ(item != nullptr, c.valid);
    }
}

// The send buffer is global, so it is emptied before and after each test; otherwise Sent() would
// include another test's bytes.
class ItemChanges : public ::testing::Test {
protected:
    void SetUp() override { g_NetSession.ResetBuffer(); }
    void TearDown() override { g_NetSession.ResetBuffer(); }
    std::vector<uint8_t> Sent() const {
        return {g_NetSession.SendBuffer(), g_NetSession.SendBuffer() + g_NetSession.SendLength()};
    }
};

TEST_F(ItemChanges, DroppedAndTakenRecordsGoOutWithTheNextUpdate) {
    KtStackItem money(kMoneyRow, 6 * 32 + 16, 7 * 32 + 16, 0x01020304);
    // Marking only stores the change. The next Update sends it and sets the pending change back to
    // -1, so it goes out once.
    money.MarkChange(kItemChangeDropped);
    EXPECT_EQ(money.Update(), 1);
    EXPECT_EQ(money.m_nPendingChange, -1);
    EXPECT_EQ(money.Update(), 1);  // nothing more to send
    KtEquipItem bow(40, 6 * 32, 8 * 32, 250);
    EXPECT_EQ(bow.SendChange(kItemChangeTaken), 1);
    EXPECT_EQ(bow.SendChange(2), 0);
    // 0x4000 | type << 3 | class, little-endian.
    const std::vector<uint8_t> expected = {0x01, 0x40, 49, 6, 7, 0x04, 0x03, 0x02, 0x01,
                                           0x08, 0x40, 6,  8};
    // A dropped item takes nine bytes (header, row, tile, value), a taken one four (header, tile).
    // The exact match also shows that the second Update and the unknown type 2 wrote nothing.
    EXPECT_EQ(Sent(), expected);
}

TEST_F(ItemChanges, ReceivedChangesAddAndTakeItems) {
    auto map = OpenMap(20, 20);
    KtEquipItem bow(40, 3 * 32 + 16, 4 * 32 + 16, 250);
    bow.SendChange(kItemChangeDropped);
    const std::vector<uint8_t> sent = Sent();
    platform::ByteReader reader(sent);
    // The header is read first because ReadItemChange needs its type to know the layout of the
    // rest.
    const NetRecordHeader header = reader.U16();
    ItemChange change;
    ASSERT_TRUE(ReadItemChange(reader, header, change));
    EXPECT_EQ(reader.Remaining(), 0u);
    ASSERT_EQ(ApplyItemChange(*map, change), 1);
    KtItem* arrived = map->m_Items.FindAt(3, 4);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(arrived->m_nX, 3 * 32);  // the tile's top-left pixel
    EXPECT_EQ(arrived->GetRow(), 40);
    EXPECT_EQ(static_cast<KtEquipItem*>(arrived)->GetRawDurability(), 250);

    // Taking goes by tile alone: the row here is 0, yet the bow of row 40 is removed once the tile
    // matches.
    ItemChange taken{kItemChangeTaken, 0, 0, 5, 5, 0};
    EXPECT_EQ(ApplyItemChange(*map, taken), 0);  // nothing lies there
    taken.nTileX = 3;
    taken.nTileY = 4;
    EXPECT_EQ(ApplyItemChange(*map, taken), 1);
    EXPECT_EQ(map->CountItems(), 0);
}

TEST_F(ItemChanges, MalformedOrOutOfRangeChangesAreRefused) {
    auto map = OpenMap(20, 20);
    const uint8_t payload[7] = {40, 3, 4, 250, 0, 0, 0};
    // Reading checks only the header and the length; rows, counts and tiles are checked when the
    // change is applied.
    auto read = [&](NetRecordHeader header, size_t size) {
        platform::ByteReader reader(std::span<const uint8_t>(payload, size));
        ItemChange change;
        return ReadItemChange(reader, header, change);
    };
    EXPECT_TRUE(read(KtNetSession::PackHeader(0x4000, 0, 0, 0), 7));
    EXPECT_FALSE(read(KtNetSession::PackHeader(0x4000, 0, 0, 0), 6));  // short
    EXPECT_FALSE(read(KtNetSession::PackHeader(0x4000, 0, 0, 2), 7));  // event objects
    EXPECT_FALSE(read(KtNetSession::PackHeader(0x4000, 0, 2, 1), 7));  // no such type
    EXPECT_FALSE(read(KtNetSession::PackHeader(0, 0, 0, 0), 7));       // another kind
    // Fields run type, class, row, tile x, tile y, value. Tile 20 is the first one off this
    // 20-wide map, and even a taken record has its tile checked.
    const ItemChange refused[] = {
        {0, 0, 112, 1, 1, 0}, {0, 1, 104, 1, 1, 1}, {0, 1, 10, 1, 1, 0},   {0, 0, 0, 1, 1, 301},
        {0, 0, 0, 20, 1, 0},  {0, 0, 0, 1, 20, 0},  {1, 0, 0, 200, 1, 0},  {0, 2, 0, 1, 1, 1},
    };
    for (const ItemChange& c : refused) EXPECT_EQ(ApplyItemChange(*map, c), 0);
    EXPECT_EQ(map->CountItems(), 0);
}
