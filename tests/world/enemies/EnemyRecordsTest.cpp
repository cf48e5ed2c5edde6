/*
 * Checks the byte layouts that carry an enemy's state, its changes and hit reports, and what a
 * live enemy does with them. State records and hit reports go to a plain byte vector and are
 * compared with pinned bytes, while changes pass through a KtNetSession's send buffer behind a
 * two-byte header. The readers are also fed short or wrong input and have to return false. The
 * last test leaves the bytes behind: a host queues hits until Update, and a client stores commands
 * instead. It sets the shared multiplayer flag and clears it again at its end.
 */
#include <gtest/gtest.h>

#include "engine/Shell.h"
#include "tests/world/enemies/EnemyFixtures.h"
#include "world/enemies/EnemyRecords.h"
#include "world/enemies/EnemySeams.h"
#include "world/items/ItemRecords.h"

namespace {

std::vector<uint8_t> StateBytes(const EnemyStateRecord& r) {
    std::vector<uint8_t> out;
    PutEnemyStateRecord(out, r);
    return out;
}

EnemyStateRecord PinnedRecord() {
    EnemyStateRecord r;
    r.nKind = 0, r.nSlot = 5, r.nTileX = 10, r.nTileY = 12, r.nLevel = 3, r.nLife = 300, r.nFacing = 5;
    r.nDexterity = 7, r.nSpeed = 11, r.nRate = 13, r.nDropCode = 160;
    return r;
}

TEST(EnemyRecords, StateRecordBytesArePinnedAndRoundTrip) {
    const std::vector<uint8_t> bytes = StateBytes(PinnedRecord());
    // Life and facing share the bytes 0x2C 0xA1. Low byte first they make 0xA12C: life 300 is
    // 0x012C in the low thirteen bits, and facing 5 sits in the top three as 5 << 13 = 0xA000.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x00, 0x05, 0x0A, 0x0C, 0x03, 0x00, 0x2C, 0xA1, 0x07, 0x0B, 0x0D, 0x00,
                                           0x00, 0x00, 0xA0, 0x00}));
    platform::ByteReader reader(bytes);
    EnemyStateRecord back;
    ASSERT_TRUE(ReadEnemyStateRecord(reader, back));
    EXPECT_EQ(StateBytes(back), bytes);
    EXPECT_EQ(back.nLife, 300);
    EXPECT_EQ(back.nFacing, 5);
    // A record takes sixteen bytes, so one byte less has to be refused.
    platform::ByteReader shortReader(std::span<const uint8_t>(bytes).first(15));
    EXPECT_FALSE(ReadEnemyStateRecord(shortReader, back));
}

TEST(EnemyRecords, LifeAboveThirteenBitsIsClampedNotWrapped) {
    EnemyMap world;
    KtEnemy* e = world.Add(0, 3, 4);
    ASSERT_NE(e, nullptr);
    // Thirteen bits hold at most 8191. Cutting the high bit off 9000 would leave 808, and letting
    // it through would spill into the facing, so the facing is checked as well.
    e->m_nLife = 9000;
    e->m_nFacing = 2;
    const EnemyStateRecord r = MakeEnemyStateRecord(*e);
    EXPECT_EQ(r.nLife, kMaxPackedLife);
    EXPECT_EQ(r.nFacing, 2);
    EXPECT_EQ(r.nTileX, 3);
    EXPECT_EQ(r.nTileY, 4);
}

TEST(EnemyRecords, ChangeRecordsGoThroughTheBatchWhole) {
    KtNetSession session;
    session.ResetBuffer();
    EnemyChangeRecord walk;
    walk.nType = kChangeWalk, walk.nSlot = 5, walk.nFacing = 6, walk.nTileX = 10, walk.nTileY = 12;
    ASSERT_EQ(PutEnemyChange(session, walk), 1);
    const std::vector<uint8_t> got(session.SendBuffer(), session.SendBuffer() + session.SendLength());
    // Low byte first the header is 0x028E: facing 6 is its low three bits and slot 5 starts at bit
    // 7, as 5 << 7 = 0x280. The two tile bytes follow.
    EXPECT_EQ(got, (std::vector<uint8_t>{0x8E, 0x02, 0x0A, 0x0C}));

    for (int type = 0; type < 8; ++type) {
        KtNetSession s;
        s.ResetBuffer();
        EnemyChangeRecord c;
        c.nType = uint8_t(type), c.nSlot = 127, c.nFacing = 7, c.nTileX = 1, c.nTileY = 2, c.nLife = 0x1234;
        c.spawn = {3, 4, 5, 6, 7, 8, 9, 10};
        ASSERT_EQ(PutEnemyChange(s, c), 1);
        ASSERT_EQ(s.SendLength(), 2 + EnemyChangePayloadSize(type));
        platform::ByteReader reader(std::span(s.SendBuffer(), size_t(s.SendLength())));
        EnemyChangeRecord back;
        ASSERT_TRUE(ReadEnemyChange(reader, reader.U16(), back)) << type;
        EXPECT_EQ(back.nType, type);
        EXPECT_EQ(back.nSlot, 127);
        EXPECT_EQ(back.nFacing, 7);
        // Only the fields that a type's payload carries can be compared. The drop code is the last
        // spawn field, so it comes back as 10 only if the seven before it were read at their right
        // widths.
        if (type == kChangeSpawn) {
            EXPECT_EQ(back.spawn.nDropCode, 10);
        }
        if (type == kChangeHurt || type == kChangeLife) {
            EXPECT_EQ(back.nLife, 0x1234);
        }
        if (type == kChangeWalk || type == kChangeFirstCast) {
            EXPECT_EQ(back.nTileY, 2);
        }
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

TEST(EnemyRecords, ChangeReaderRefusesOtherKindsAndShortPayloads) {
    const std::vector<uint8_t> payload = {1};
    platform::ByteReader reader(payload);
    EnemyChangeRecord c;
    // One byte is too short for a walk, which needs both tile coordinates.
    EXPECT_FALSE(ReadEnemyChange(reader, KtNetSession::PackHeader(kEnemyChangeKind, 5, kChangeWalk, 0), c));
    platform::ByteReader other(payload);
    EXPECT_FALSE(ReadEnemyChange(other, KtNetSession::PackHeader(kItemChangeKind, 5, kChangeDie, 0), c));
    platform::ByteReader type8(payload);
    EXPECT_FALSE(ReadEnemyChange(type8, KtNetSession::PackHeader(kEnemyChangeKind, 5, 8, 0), c));
}

TEST(EnemyRecords, HitReportBytesAndChecks) {
    std::vector<uint8_t> bytes;
    PutEnemyHitReport(bytes, MakeEnemyHitReport(3, 2, 5, 83, kAttackerBlow));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x45, 0x03, 0x02, 0x05, 0x53, 0x00}));
    // Damage travels in one byte, so 300 is held at 255; wrapped, it would arrive as 44.
    EXPECT_EQ(MakeEnemyHitReport(3, 2, 5, 300, kAttackerBlow).nDamage, 255);

    struct Case {
        std::vector<uint8_t> bytes;
        bool ok;
    };
    // The second case has its bytes at their limits: 47, 7 and 127 pass, where 48, 8 and 128 fail.
    // The length must match exactly, so an extra byte is refused like a missing one. In the last
    // byte 3 is accepted but 2 is not.
    const Case cases[] = {
        {{0x45, 3, 2, 5, 83, 0}, true},   {{0x45, 47, 7, 127, 0, 3}, true}, {{0x45, 3, 2, 5, 83}, false},
        {{0x45, 3, 2, 5, 83, 0, 0}, false}, {{0x44, 3, 2, 5, 83, 0}, false}, {{0x45, 48, 2, 5, 83, 0}, false},
        {{0x45, 3, 8, 5, 83, 0}, false},  {{0x45, 3, 2, 128, 83, 0}, false}, {{0x45, 3, 2, 5, 83, 2}, false},
    };
    for (const Case& c : cases) {
        platform::ByteReader reader(c.bytes);
        EnemyHitReport r;
        EXPECT_EQ(ReadEnemyHitReport(reader, r), c.ok) << c.bytes.size() << " " << int(c.bytes[1]);
    }
}

TEST(EnemyRecords, EveryHitReportBeforeTheUpdateApplies) {
    EnemyMap world;
    KtEnemy* e = world.Add(0, 3, 4);
    ASSERT_NE(e, nullptr);
    g_bMultiPlay = 1;
    g_bHost = 1;
    e->m_nLife = 100;
    e->m_nMaxLife = 100;
    // The host only queues a report here; life changes in Update, which takes both hits in one go,
    // 100 - 10 - 20 = 70, and empties the queue.
    ReceiveHitReport(*e, MakeEnemyHitReport(14, 1, e->GetListIndex(), 10, kAttackerBlow));
    ReceiveHitReport(*e, MakeEnemyHitReport(14, 1, e->GetListIndex(), 20, kAttackerMissile));
    EXPECT_EQ(e->m_aPendingHits.size(), 2u);
    e->Update();
    EXPECT_EQ(e->m_nLife, 70);
    EXPECT_TRUE(e->m_aPendingHits.empty());
    // A client keeps nothing.
    g_bHost = 0;
    EXPECT_EQ(ReceiveHitReport(*e, MakeEnemyHitReport(14, 1, 0, 10, 0)), 0);
    EnemyChangeRecord hurt;
    hurt.nType = kChangeHurt, hurt.nFacing = 3, hurt.nLife = 55;
    EXPECT_EQ(ReceiveCommand(*e, hurt), 1);
    EXPECT_EQ(e->m_nCommandLife, 55);
    EXPECT_EQ(e->m_nCommandFacing, 3);
    // A spawn is no order for an enemy that already exists, so it is turned down.
    hurt.nType = kChangeSpawn;
    EXPECT_EQ(ReceiveCommand(*e, hurt), 0);
    g_bMultiPlay = 0;
}

}  // namespace
