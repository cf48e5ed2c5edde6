#pragma once
// The session's events waiting for the game, in order. The game may not read
// them for a while (a busy or minimised game: the links stay alive meanwhile),
// so the messages they hold are bounded in bytes: a message that would pass
// the bound is dropped and counted, so that one peer's flood costs memory
// only up to it. Joins, leaves and host changes are never dropped.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace platform {

struct NetEvent {
    enum class Kind : uint8_t { Message, PlayerCreated, PlayerDestroyed, NewHost };
    Kind kind = Kind::Message;
    uint32_t from = 0;           // Message: the sender; else the player concerned
    uint32_t to = 0;             // Message: 0 all players, else this machine's player
    std::vector<uint8_t> bytes;  // Message: its payload; PlayerCreated: the player data
    std::string name;            // PlayerCreated, PlayerDestroyed: short name
};

class NetEventQueue {
public:
    // What the waiting messages may hold: many whole snapshots, and the
    // batches of a long pause of a full session.
    static constexpr size_t kMessageBytes = 64u << 20;
    // Each message is counted with this much more for its keeping.
    static constexpr size_t kMessageOverhead = 64;

    explicit NetEventQueue(size_t messageBytes = kMessageBytes) : limit_(messageBytes) {}

    void Push(NetEvent event);
    const NetEvent* Front() const { return events_.empty() ? nullptr : &events_.front(); }
    void Pop();
    void Clear();
    bool Empty() const { return events_.empty(); }
    // The bytes the waiting messages count for, at most the bound.
    size_t Held() const { return held_; }
    size_t Bound() const { return limit_; }
    // The messages dropped since the last call.
    uint64_t TakeDropped();

private:
    static size_t Cost(const NetEvent& event);

    std::deque<NetEvent> events_;
    size_t limit_;
    size_t held_ = 0;
    uint64_t dropped_ = 0;
};

}  // namespace platform
