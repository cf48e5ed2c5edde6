/*
 * Checks the wire format of session frames and of net addresses against byte sequences written out
 * by hand. Small helpers glue byte runs into frames; the tests decode these, look at the fields
 * and, for some, encode the result again and compare bytes. Because the expected bytes are
 * literals, a mistake made alike in encoder and decoder still shows. Malformed input is mostly a
 * valid frame with one thing wrong, so the helpers' layout and the byte offsets used in the tests
 * must change together.
 */
#include <gtest/gtest.h>

#include "platform/NetAddress.h"
#include "platform/NetFrame.h"

namespace {

using platform::net::DecodeFrame;
using platform::net::EncodeFrame;
using platform::net::Frame;
using platform::net::FrameType;
using Bytes = std::vector<uint8_t>;

// The parentheses matter: braces would build the two bytes 16 and fill instead of sixteen copies.
Bytes Guid16(uint8_t fill) { return Bytes(16, fill); }
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A session: instance, application, max 8, current 3, user1 1, name "ab".
Bytes Session() { return Cat({Guid16(0x11), Guid16(0x22), {8, 3, 1, 0, 0, 0, 2, 'a', 'b'}}); }
// Type byte 2, then the session: instance at bytes 1 to 16, application at 17 to 32, max players
// at 33, current at 34, user1 at 35 to 38, name length at 39, name from 40.
Bytes EnumReply() { return Cat({{2}, Session()}); }

TEST(NetFrame, DecodesSpelledOutFrames) {
    Frame f;
    ASSERT_TRUE(DecodeFrame(EnumReply(), f));
    EXPECT_EQ(f.type, FrameType::EnumReply);
    EXPECT_EQ(f.session.instance.bytes[0], 0x11);
    EXPECT_EQ(f.session.application.bytes[15], 0x22);
    EXPECT_EQ(f.session.maxPlayers, 8);
    EXPECT_EQ(f.session.currentPlayers, 3);
    EXPECT_EQ(f.session.user1, 1);
    EXPECT_EQ(f.session.name, "ab");

    // Type 11, then the receiver in four bytes, low byte first, so 7. The payload has no length
    // field: it is whatever follows byte 5, here four bytes.
    const Bytes data = {11, 0x07, 0, 0, 0, 0x60, 0x02, 0xFF, 0xFF};
    ASSERT_TRUE(DecodeFrame(data, f));
    EXPECT_EQ(f.type, FrameType::Data);
    EXPECT_EQ(f.to, 7u);
    EXPECT_EQ(f.payload, (Bytes{0x60, 0x02, 0xFF, 0xFF}));
    EXPECT_EQ(EncodeFrame(f), data);

    // JoinAccept: id 2, token, host 1, session, one member (id 1, ip 0, port 0x1234).
    const Bytes accept = Cat({{4, 2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 1, 0, 0, 0},
                              Session(),
                              {1, 1, 0, 0, 0, 0, 0, 0, 0, 0x34, 0x12}});
    ASSERT_TRUE(DecodeFrame(accept, f));
    EXPECT_EQ(f.id, 2u);
    // The token's bytes 1 to 8 arrive low byte first, so the last one, 8, becomes the highest.
    EXPECT_EQ(f.token, 0x0807060504030201u);
    EXPECT_EQ(f.hostId, 1u);
    ASSERT_EQ(f.members.size(), 1u);
    EXPECT_EQ(f.members[0].port, 0x1234);
    EXPECT_EQ(EncodeFrame(f), accept);
}

TEST(NetFrame, RefusesMalformedFrames) {
    Bytes nulName = EnumReply();
    // Overwrites the 'b' while the announced length stays 2, so only the NUL inside the name is
    // wrong.
    nulName.back() = 0;
    Bytes tooMany = EnumReply();
    tooMany[33] = 9;  // max players 9
    Bytes moreThanMax = EnumReply();
    moreThanMax[34] = 9;  // current above max
    Bytes bigData = {11, 0, 0, 0, 0};
    // Five header bytes plus a payload one byte over the limit; LargestMessageRoundTrips holds the
    // other side of that boundary.
    bigData.resize(5 + platform::net::kMaxMessage + 1, 1);
    const Bytes cases[] = {
        {},                                           // nothing
        {0},                                          // unknown type
        {12},                                         // unknown type
        Cat({{1}, Bytes(15, 0)}),                     // short EnumRequest
        Cat({{1}, Bytes(17, 0)}),                     // EnumRequest with a trailing byte
        {5, 3},                                       // refusal for no known reason
        {6, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8},      // MemberAdded for id 0
        {8, 1, 0, 0, 0, 2},                           // Welcome with a player flag of 2
        {9, 1, 'a', 17},                              // player data size 17 announced, absent
        Cat({{9, 1, 'a', 17}, Bytes(17, 0)}),         // player data longer than 16
        {9, 32},                                      // name longer than 31 announced
        {11, 0, 0, 0, 0},                             // Data without payload
        bigData,                                      // Data above the largest message
        nulName, tooMany, moreThanMax,
        {10, 0},                                      // PlayerDestroyed with a trailing byte
    };
    // Counts from 0 in the order of the list, so a failure names its entry: nulName is case 13.
    int index = 0;
    for (const auto& bytes : cases) {
        Frame f;
        EXPECT_FALSE(DecodeFrame(bytes, f)) << "case " << index;
        ++index;
    }
}

TEST(NetFrame, LargestMessageRoundTrips) {
    Frame f{.type = FrameType::Data, .to = 0};
    f.payload.assign(platform::net::kMaxMessage, 0x5A);
    Frame back;
    ASSERT_TRUE(DecodeFrame(EncodeFrame(f), back));
    EXPECT_EQ(back.payload.size(), platform::net::kMaxMessage);
}

TEST(NetAddress, SpelledOutAddressAndMalformedOnes) {
    const platform::NetAddressElement element{platform::kNetAddressInet, {'1', '2', '7', 0}};
    Bytes encoded;
    ASSERT_TRUE(platform::EncodeNetAddress({&element, 1}, encoded));
    // One element: the count 1, the 16 bytes of its type, the data length 4 with its low byte
    // first, then the data, whose closing NUL is counted.
    const Bytes expected = Cat({{1}, Bytes(platform::kNetAddressInet.bytes.begin(), platform::kNetAddressInet.bytes.end()),
                                {4, 0, '1', '2', '7', 0}});
    EXPECT_EQ(encoded, expected);
    std::vector<platform::NetAddressElement> decoded;
    ASSERT_TRUE(platform::DecodeNetAddress(expected, decoded));
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].data, element.data);

    Bytes truncated = expected;
    truncated.resize(truncated.size() - 1);
    Bytes trailing = expected;
    trailing.push_back(0);
    // In turn: the last data byte missing, one byte too many, nothing at all, and a leading 9 with
    // nothing behind it.
    for (const auto& bad : {truncated, trailing, Bytes{}, Bytes{9}}) EXPECT_FALSE(platform::DecodeNetAddress(bad, decoded));
}

}  // namespace
