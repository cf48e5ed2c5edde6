#pragma once
// The frames the session service exchanges between machines, and their codec.
// Every frame is one reliable, ordered packet: u8 type, then its fields
// (little-endian). A frame that does not decode exactly (unknown type, short,
// long, or a field out of its range) is malformed and is dropped unread.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/NetGuid.h"

namespace platform::net {

// The largest game message the service carries. The largest the game sends
// is the world snapshot to a newcomer (kMaxSnapshotMessage, engine/NetSession.h,
// about 3.4 MB); 4 MiB leaves room above it. Every reader of a message or a
// frame is bounded by it.
inline constexpr size_t kMaxMessage = 4 * 1024 * 1024;
inline constexpr size_t kMaxFrame = kMaxMessage + 5;  // a Data frame: type, to, payload
inline constexpr size_t kMaxSessionName = 31;    // bytes, no NUL inside
inline constexpr size_t kMaxPlayerName = 31;
inline constexpr size_t kMaxPlayerData = 16;
inline constexpr uint8_t kMinPlayers = 2;
inline constexpr uint8_t kMaxPlayers = 8;

enum class FrameType : uint8_t {
    EnumRequest = 1,  // application               -> EnumReply
    EnumReply,        // session
    JoinRequest,      // application, instance      -> JoinAccept | JoinRefuse
    JoinAccept,       // id, token, host id, session, members
    JoinRefuse,       // reason
    MemberAdded,      // id, token (host to members: expect this newcomer)
    Hello,            // instance, id, token (newcomer to each member)
    Welcome,          // id, player (member's answer)
    PlayerCreated,    // player (the sender's own)
    PlayerDestroyed,  // (the sender's own)
    Data,             // to, payload
};

enum class RefuseReason : uint8_t { Full = 1, Closed = 2 };

struct SessionInfo {
    Guid instance;
    Guid application;
    uint8_t maxPlayers = kMinPlayers;
    uint8_t currentPlayers = 1;
    int32_t user1 = 0;
    std::string name;
};

// Where a newcomer reaches a member. ip 0 means "the machine of the host".
struct MemberAddress {
    uint32_t id = 0;
    uint32_t ip = 0;  // as ENet keeps it (network order)
    uint16_t port = 0;
};

struct PlayerInfo {
    std::string name;
    std::vector<uint8_t> data;
};

struct Frame {
    FrameType type = FrameType::EnumRequest;
    Guid application{};                  // EnumRequest, JoinRequest
    Guid instance{};                     // JoinRequest, Hello
    SessionInfo session{};               // EnumReply, JoinAccept
    uint32_t id = 0;                     // JoinAccept (yours), MemberAdded, Hello, Welcome
    uint32_t hostId = 0;                 // JoinAccept
    uint64_t token = 0;                  // JoinAccept, MemberAdded, Hello
    std::vector<MemberAddress> members{};  // JoinAccept (at most 7)
    RefuseReason reason = RefuseReason::Full;  // JoinRefuse
    bool hasPlayer = false;              // Welcome (PlayerCreated always has one)
    PlayerInfo player{};                 // Welcome, PlayerCreated
    uint32_t to = 0;                     // Data: 0 all players, else one
    std::vector<uint8_t> payload{};      // Data: 1 to kMaxMessage bytes
};

bool DecodeFrame(std::span<const uint8_t> bytes, Frame& out);
// Encodes a frame whose fields are in range (what DecodeFrame accepts).
std::vector<uint8_t> EncodeFrame(const Frame& frame);

}  // namespace platform::net
