/*
 * Checks the outgoing buffer of a network session, the packed record header, the text of a session
 * row and the parsing of system messages. Puts append to a batch of at most 10000 bytes,
 * PutRecordHeader first reserves room for a whole record, and Flush sends the batch and empties
 * it. The buffer tests run without a service, so they read results from return values and from the
 * buffer itself.
 */
#include <gtest/gtest.h>

#include "engine/NetSession.h"

namespace {

TEST(NetSessionBuffer, FlushOfTheBatchLeadAloneSendsNothing) {
    KtNetSession session;  // no service: a real send would report E_FAIL
    session.PutByte(0x60);
    session.PutByte(7);
    // The two lead bytes carry no record, so Flush returns 0 without trying to send, yet still
    // empties the buffer.
    EXPECT_EQ(session.Flush(1, DPID_ALLPLAYERS, DPSEND_GUARANTEED), 0);
    EXPECT_EQ(session.SendLength(), 0);

    session.PutByte(0x60);
    session.PutByte(7);
    session.PutByte(1);
    EXPECT_EQ(session.Flush(1, DPID_ALLPLAYERS, DPSEND_GUARANTEED), E_FAIL);
    // A failed send empties the buffer too: the batch is dropped, not kept for another try.
    EXPECT_EQ(session.SendLength(), 0);
}

TEST(NetSessionBuffer, PutsStopAtTheRecordLimit) {
    struct Case {
        int held;
        int size;  // 1 byte, 2 short, 4 dword
        bool fits;
    };
    // A put fits when held plus size is at most 10000: 9996 + 4 fits, 9997 + 4 does not.
    const Case cases[] = {{9999, 1, true}, {10000, 1, false}, {9998, 2, true}, {9999, 2, false},
                          {9996, 4, true}, {9997, 4, false}};
    for (const auto& c : cases) {
        KtNetSession session;
        for (int i = 0; i < c.held; ++i) ASSERT_EQ(session.PutByte(0xAB), 1);
        const int put = c.size == 1 ? session.PutByte(1) : c.size == 2 ? session.PutShort(0x0201)
                                                                         : session.PutDword(0x04030201);
        EXPECT_EQ(put, c.fits ? 1 : 0) << c.held << " held, put of " << c.size;
        // A refused put writes no part of its value, so the length stays as it was.
        EXPECT_EQ(session.SendLength(), c.fits ? c.held + c.size : c.held);
        if (c.fits) {
            // The low byte of each test value is 1, so the first byte written is the same for all
            // three sizes.
            EXPECT_EQ(session.SendBuffer()[c.held], 0x01);
        }
    }
}

TEST(NetSessionBuffer, PutsAreLittleEndian) {
    KtNetSession session;
    session.PutShort(0x1234);
    session.PutDword(0xA1B2C3D4);
    const uint8_t expected[] = {0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1};
    ASSERT_EQ(session.SendLength(), 6);
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), session.SendBuffer()));
}

// A record that does not fit leaves no header behind, and its payload Puts
// write nothing either, so the batch stays readable record by record.
TEST(NetSessionBuffer, ARecordGoesInWholeOrNotAtAll) {
    KtNetSession session;
    for (int i = 0; i < 9990; ++i) session.PutByte(0);
    EXPECT_EQ(session.PutRecordHeader(0x429A, 9), 0);  // 2 + 9 > 10 free
    // Four bytes would fit in the ten that are free, but the refused header also blocks its
    // payload. Otherwise these bytes would stand in the batch without a header and be read as one.
    EXPECT_EQ(session.PutDword(0x11111111), 0);
    EXPECT_EQ(session.PutDword(0x22222222), 0);
    EXPECT_EQ(session.PutByte(0x33), 0);
    EXPECT_EQ(session.SendLength(), 9990);

    // A header that fits lifts the block, and Puts write again.
    EXPECT_EQ(session.PutRecordHeader(0x0008, 2), 1);  // 2 + 2 fit
    EXPECT_EQ(session.PutByte(5), 1);
    EXPECT_EQ(session.PutByte(6), 1);
    EXPECT_EQ(session.SendLength(), 9994);
    const uint8_t tail[] = {0x08, 0x00, 5, 6};
    EXPECT_TRUE(std::equal(std::begin(tail), std::end(tail), session.SendBuffer() + 9990));

    EXPECT_EQ(session.PutRecordHeader(0x0010, 4), 1);  // exactly to the limit
    EXPECT_EQ(session.PutDword(7), 1);
    EXPECT_EQ(session.SendLength(), 10000);
}

TEST(NetRecordHeader, PacksEveryFieldToItsWidth) {
    struct Case {
        uint32_t kind, slot, subtype, cls;
        uint16_t packed;
    };
    // From the top: two bits of kind, seven of slot, four of subtype, three of class. For the
    // first row 0x4000 + (5 << 7) + (3 << 3) + 2 = 0x4000 + 0x280 + 0x18 + 2 = 0x429A.
    const Case cases[] = {
        {0x4000, 5, 3, 2, 0x429A},
        {0, 127, 15, 7, 0x3FFF},
        {0x4000, 0, 0, 0xFF, 0x4007},   // class wider than 3 bits stays in its bits
        {0, 200, 16, 0, 0x2400},        // slot 200 -> 72, subtype 16 -> 0
        {0xC000, 0, 0, 0, 0xC000},
    };
    for (const auto& c : cases) {
        const NetRecordHeader h = KtNetSession::PackHeader(c.kind, c.slot, c.subtype, c.cls);
        EXPECT_EQ(h, c.packed);
        uint32_t kind, slot, subtype, cls;
        KtNetSession::UnpackHeader(h, kind, slot, subtype, cls);
        // Unpacking gives back what was packed, cut to the width of its field; the kind stays in
        // place in the top two bits and is not shifted down.
        EXPECT_EQ(kind, c.kind & 0xC000);
        EXPECT_EQ(slot, c.slot & 0x7F);
        EXPECT_EQ(subtype, c.subtype & 0xF);
        EXPECT_EQ(cls, c.cls & 7);
    }
}

TEST(NetSessionRows, WorldPrefixInCp949) {
    const std::string under = "\x20\x3C\xC1\xF6\xC7\xCF\xBC\xBC\xB0\xE8\x3E\x20\x20";
    const std::string surface = "\x20\x3C\xC1\xF6\xBB\xF3\xBC\xBC\xB0\xE8\x3E\x20\x20";
    struct Case {
        uint32_t world;
        std::string expected;
    };
    // World 0 has its own prefix and any other value shares the second. 0x100 has a zero low byte,
    // so it shows that the whole number is compared.
    const Case cases[] = {{0, surface + "room"}, {1, under + "room"}, {2, under + "room"}, {0x100, under + "room"}};
    for (const auto& c : cases) EXPECT_EQ(FormatSessionRow(c.world, "room"), c.expected) << c.world;
    // The prefix takes 13 bytes, so 213 bytes are cut to 63.
    EXPECT_EQ(FormatSessionRow(1, std::string(200, 'x')).size(), 63u);  // bounded row
}

TEST(SystemMessage, ParsesItsLayoutAndRefusesShortOrLongInput) {
    // Little-endian type and player of four bytes each, then the short name and the data, each
    // behind a length byte: 4 + 4 + 1 + 2 + 1 + 3 = 15 bytes.
    const uint8_t created[] = {3, 0, 0, 0,  9, 0, 0, 0,  2, 'h', 'i',  3, 1, 2, 3};
    KtSystemMessage m;
    ASSERT_TRUE(ParseSystemMessage(created, m));
    EXPECT_EQ(m.type, DPSYS_CREATEPLAYERORGROUP);
    EXPECT_EQ(m.player, 9u);
    EXPECT_EQ(m.shortName, "hi");
    EXPECT_EQ(m.data, (std::vector<uint8_t>{1, 2, 3}));
    // One byte short, the data length of 3 finds two bytes left.
    EXPECT_FALSE(ParseSystemMessage(std::span(created, sizeof created - 1), m));
    // Both lengths are 0, so the message ends after ten bytes; the extra one makes it invalid.
    const uint8_t longer[] = {5, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0xEE};
    EXPECT_FALSE(ParseSystemMessage(longer, m));
}

}  // namespace
