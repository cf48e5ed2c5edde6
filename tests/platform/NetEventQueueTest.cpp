// The receive queue of the session service while the game does not read it:
// messages bounded in bytes, the rest dropped and counted, the session's own
// events always kept, everything in order.
#include <gtest/gtest.h>

#include "platform/NetEventQueue.h"

namespace {

using platform::NetEvent;
using platform::NetEventQueue;

NetEvent Message(uint8_t n, size_t size) { return {NetEvent::Kind::Message, 2, 0, std::vector<uint8_t>(size, n), {}}; }

TEST(NetEventQueue, AFloodIsBoundedCountedAndTheSessionsEventsKept) {
    const size_t cost = 100 + NetEventQueue::kMessageOverhead;
    NetEventQueue queue(3 * cost);
    for (uint8_t n = 0; n < 5; ++n) queue.Push(Message(n, 100));
    queue.Push({NetEvent::Kind::PlayerDestroyed, 2, 0, {}, "gone"});
    queue.Push({NetEvent::Kind::NewHost, 1, 0, {}, {}});
    EXPECT_EQ(queue.TakeDropped(), 2u);
    EXPECT_EQ(queue.TakeDropped(), 0u);

    std::vector<NetEvent::Kind> kinds;
    std::vector<uint8_t> firsts;
    // Reading frees room: a message taken makes room for the next one.
    queue.Pop();
    queue.Push(Message(9, 100));
    EXPECT_EQ(queue.TakeDropped(), 0u);
    queue.Push(Message(10, 1));
    EXPECT_EQ(queue.TakeDropped(), 1u);
    for (; const NetEvent* e = queue.Front(); queue.Pop()) {
        kinds.push_back(e->kind);
        firsts.push_back(e->bytes.empty() ? 0xFF : e->bytes[0]);
    }
    using K = NetEvent::Kind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Message, K::Message, K::PlayerDestroyed, K::NewHost, K::Message}));
    EXPECT_EQ(firsts, (std::vector<uint8_t>{1, 2, 0xFF, 0xFF, 9}));

    // Emptied, by reading or by leaving the session: the whole bound again.
    for (uint8_t n = 0; n < 3; ++n) queue.Push(Message(n, 100));
    queue.Clear();
    for (uint8_t n = 0; n < 3; ++n) queue.Push(Message(n, 100));
    EXPECT_EQ(queue.TakeDropped(), 0u);
}

}  // namespace
