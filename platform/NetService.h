#pragma once
// The session service: sessions of one application over UDP (ENet), with
// players, guaranteed ordered messages and the system events of joining,
// leaving and host migration.
//
// Every machine of a session links to every other (a mesh), so the session
// outlives any one of them: when the host goes, the others agree on the oldest
// remaining member as the new host without asking anyone. The host also
// listens on the service port for listing and joining requests.
//
// The service port is 47650 (UDP), or the value of the environment variable
// OMBREL_NET_PORT, read whenever a session is created, listed or joined.
//
// The service never blocks and runs no thread: Pump() (also run by Receive on
// an empty queue, by EnumSessions and by WaitOpen) handles what arrived and
// sends what is queued. Only one thread may use one service.
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/NetFrame.h"
#include "platform/NetGuid.h"

struct _ENetHost;
struct _ENetPeer;

namespace platform {

uint16_t NetServicePort();

struct NetEvent {
    enum class Kind : uint8_t { Message, PlayerCreated, PlayerDestroyed, NewHost };
    Kind kind = Kind::Message;
    uint32_t from = 0;           // Message: the sender; else the player concerned
    uint32_t to = 0;             // Message: 0 all players, else this machine's player
    std::vector<uint8_t> bytes;  // Message: its payload; PlayerCreated: the player data
    std::string name;            // PlayerCreated, PlayerDestroyed: short name
};

enum class NetEnumStatus : uint8_t { Found, Connecting, NoConnection, Failed };
enum class NetOpenState : uint8_t { Closed, Joining, Open, Refused, Failed };
enum class NetSendResult : uint8_t { Ok, NoSession, InvalidPlayer, TooBig, Failed };

class NetService {
public:
    // Null when the network layer cannot start at all.
    static std::unique_ptr<NetService> Create(const Guid& application);
    // Drops every link without a word (the peers see this machine vanish).
    ~NetService();
    NetService(const NetService&) = delete;
    NetService& operator=(const NetService&) = delete;

    // Opens a connection from a compound address: TCP/IP with a host address
    // (blank: this machine). The modem connection has no modem and fails.
    bool InitializeConnection(std::span<const uint8_t> address);

    // Lists the sessions at the connection's address without waiting: the
    // first call starts a query, later ones report its progress and start the
    // next once the previous has answered.
    NetEnumStatus EnumSessions(std::vector<net::SessionInfo>& out, bool onlyAvailable);

    // Sessions always keep their links alive and move the host when it goes.
    bool CreateSession(const std::string& name, int maxPlayers, int32_t user1);
    // Starts joining a listed session; OpenState() tells how it goes.
    bool BeginJoin(const Guid& instance);
    NetOpenState OpenState() const { return state_; }
    // Pumps until the join is decided or the time is up; true when open.
    bool WaitOpen(int timeoutMs);
    // Leaves the session in good order (the others see the player go at once).
    void Close();

    // This machine's one player; its id is the machine's id in the session.
    bool CreatePlayer(const std::string& name, std::span<const uint8_t> data, uint32_t& id);
    bool DestroyPlayer(uint32_t id);
    bool HasPlayer(uint32_t id) const;
    bool PlayerName(uint32_t id, std::string& name) const;
    // Local player data: kept on this machine only, never sent.
    bool SetLocalData(uint32_t id, std::span<const uint8_t> data);
    bool LocalData(uint32_t id, std::vector<uint8_t>& data) const;

    // Guaranteed, ordered per sender. to 0 means every other player.
    NetSendResult Send(uint32_t from, uint32_t to, std::span<const uint8_t> payload);
    // The next event, or null. An empty queue pumps once first.
    const NetEvent* Peek();
    void Pop();

    void Pump();
    uint32_t LocalId() const { return myId_; }
    uint32_t HostId() const { return hostId_; }
    bool IsHost() const { return state_ == NetOpenState::Open && hostId_ == myId_; }

private:
    using Clock = std::chrono::steady_clock;
    enum class Role : uint8_t { EnumOut, JoinOut, MemberOut, Inbound, Member };
    struct Link {
        Role role = Role::Inbound;
        uint32_t memberId = 0;  // MemberOut: expected; Inbound: claimed by Hello
        uint64_t token = 0;
        Clock::time_point since;
    };
    struct Member {
        _ENetPeer* peer = nullptr;
        std::optional<net::PlayerInfo> player;
        std::optional<std::vector<uint8_t>> localData;
    };
    struct Admission {
        uint64_t token = 0;
        Clock::time_point deadline;
    };

    explicit NetService(const Guid& application) : application_(application) {}
    bool EnsureMesh();
    void ServiceHost(_ENetHost* host, bool lobby);
    void OnMeshConnect(_ENetPeer* peer);
    void OnMeshReceive(_ENetPeer* peer, std::span<const uint8_t> bytes);
    void OnMeshDisconnect(_ENetPeer* peer);
    void OnLobbyReceive(_ENetPeer* peer, std::span<const uint8_t> bytes);
    void OnEnumReply(_ENetPeer* peer, const net::Frame& frame);
    void OnJoinAnswer(_ENetPeer* peer, const net::Frame& frame);
    void OnHello(_ENetPeer* peer, Link& link, const net::Frame& frame);
    void OnMemberFrame(_ENetPeer* peer, uint32_t id, const net::Frame& frame);
    void Admit(_ENetPeer* peer, const net::Frame& request);
    void AcceptMember(_ENetPeer* peer, uint32_t id);
    void LinkGone(const Link& link);
    void MemberGone(uint32_t id);
    void TryPendingClaims();
    void Housekeeping();
    bool OpenLobby();
    void Drop(_ENetPeer* peer);
    void SendFrame(_ENetPeer* peer, const net::Frame& frame);
    void FailJoin(NetOpenState state);
    void ResetSession();
    uint8_t MemberCount() const;

    Guid application_;
    Guid joinInstance_;
    uint64_t myToken_ = 0;
    bool connected_ = false;
    uint32_t lobbyHost_ = 0;  // the connection's address (network order)
    _ENetHost* mesh_ = nullptr;
    _ENetHost* lobby_ = nullptr;
    std::unordered_map<_ENetPeer*, Link> links_;
    std::unordered_map<_ENetPeer*, Clock::time_point> lobbyPeers_;
    Clock::time_point lobbyRetry_;

    // Listing.
    _ENetPeer* enumPeer_ = nullptr;
    bool enumAnswered_ = false;
    bool enumFailed_ = false;
    std::vector<net::SessionInfo> enumFound_;
    Clock::time_point enumDone_;

    // The session.
    NetOpenState state_ = NetOpenState::Closed;
    net::SessionInfo session_;
    uint32_t myId_ = 0;
    uint32_t hostId_ = 0;
    uint32_t highestId_ = 0;
    std::map<uint32_t, Member> members_;        // linked machines, by id
    std::map<uint32_t, Admission> admissions_;  // newcomers not linked yet
    Clock::time_point joinDeadline_;
    size_t welcomesMissing_ = 0;
    std::optional<net::PlayerInfo> myPlayer_;
    std::optional<std::vector<uint8_t>> myLocalData_;

    std::deque<NetEvent> queue_;
    bool pumpedSinceEmpty_ = false;
};

}  // namespace platform
