#pragma once
// The session's logic: who is in the session, who is host, and what a lister,
// a joiner, a member and a host do with each frame that arrives. It acts on
// links only through net::Links and never blocks or waits; the session
// service calls it under its lock.
//
// Every machine of a session links to every other (a mesh), so the session
// outlives any one of them: when the host goes, the others agree on the oldest
// remaining member as the new host without asking anyone. A frame on a
// member's link that is malformed or out of turn is dropped and the link
// kept: dropping a member on one machine alone would split the session.
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/NetEventQueue.h"
#include "platform/NetFrame.h"
#include "platform/NetGuid.h"
#include "platform/NetLinks.h"

namespace platform {

enum class NetEnumStatus : uint8_t { Found, Connecting, Failed };
enum class NetOpenState : uint8_t { Closed, Joining, Open, Refused, Failed };
enum class NetSendResult : uint8_t { Ok, NoSession, InvalidPlayer, TooBig, Failed };

namespace net {

class Membership {
public:
    using Clock = std::chrono::steady_clock;

    // queueBytes bounds the messages waiting for the game (NetEventQueue).
    Membership(Links& links, const Guid& application, size_t queueBytes = NetEventQueue::kMessageBytes)
        : links_(links), application_(application), events_(queueBytes) {}

    // The connection: the address listings and joins go to (network order).
    void SetConnection(uint32_t lobbyHost) {
        lobbyHost_ = lobbyHost;
        connected_ = true;
    }
    bool Connected() const { return connected_; }

    NetEnumStatus EnumSessions(std::vector<SessionInfo>& out, bool onlyAvailable);
    bool CreateSession(const std::string& name, int maxPlayers, int32_t user1);
    bool BeginJoin(const Guid& instance);
    NetOpenState OpenState() const { return state_; }
    void FailJoin(NetOpenState state);
    // Leaving in good order: the others are told and the member links end
    // once that has gone; LeaveDone() once they have.
    void BeginLeave();
    bool LeaveDone() const;
    // Drops every session link (keeping a listing under way) and forgets the session.
    void ResetSession();

    bool CreatePlayer(const std::string& name, std::span<const uint8_t> data, uint32_t& id);
    bool DestroyPlayer(uint32_t id);
    bool HasPlayer(uint32_t id) const;
    bool PlayerName(uint32_t id, std::string& name) const;
    bool SetLocalData(uint32_t id, std::span<const uint8_t> data);
    bool LocalData(uint32_t id, std::vector<uint8_t>& data) const;
    NetSendResult Send(uint32_t from, uint32_t to, std::span<const uint8_t> payload);

    // What the transport saw.
    void OnConnect(LinkId link);
    void OnReceive(LinkId link, std::span<const uint8_t> bytes);
    void OnDisconnect(LinkId link);
    void OnLobbyConnect(LinkId link);
    void OnLobbyReceive(LinkId link, std::span<const uint8_t> bytes);
    void OnLobbyDisconnect(LinkId link);
    // Deadlines: joins, admissions, silent links.
    void Housekeeping();

    NetEventQueue& Events() { return events_; }
    uint32_t LocalId() const { return myId_; }
    uint32_t HostId() const { return hostId_; }
    bool IsHost() const { return state_ == NetOpenState::Open && hostId_ == myId_; }
    const SessionInfo& Session() const { return session_; }
    std::vector<uint32_t> MemberIds() const;

private:
    enum class Role : uint8_t { EnumOut, JoinOut, MemberOut, Inbound, Member };
    struct Link {
        Role role = Role::Inbound;
        uint32_t memberId = 0;  // MemberOut: expected; Inbound: claimed by Hello
        uint64_t token = 0;
        Clock::time_point since;
    };
    struct Member {
        LinkId link = 0;
        std::optional<PlayerInfo> player;
        std::optional<std::vector<uint8_t>> localData;
    };
    struct Admission {
        uint64_t token = 0;
        Clock::time_point deadline;
    };

    void OnEnumReply(LinkId link, const Frame& frame);
    void OnJoinAnswer(LinkId link, const Frame& frame);
    void OnHello(LinkId link, Link& state, const Frame& frame);
    void OnMemberFrame(uint32_t id, const Frame& frame);
    void Admit(LinkId link, const Frame& request);
    void AdmitWaiting();
    void AcceptMember(LinkId link, uint32_t id);
    void LinkGone(const Link& link);
    void MemberGone(uint32_t id);
    void TryPendingClaims();
    bool OpenLobby();
    void Drop(LinkId link);
    void SendFrame(LinkId link, const Frame& frame);
    uint8_t MemberCount() const;

    Links& links_;
    Guid application_;
    Guid joinInstance_;
    uint64_t myToken_ = 0;
    bool connected_ = false;
    uint32_t lobbyHost_ = 0;
    bool lobbyOpen_ = false;
    bool leaving_ = false;
    std::unordered_map<LinkId, Link> linkStates_;
    std::unordered_map<LinkId, Clock::time_point> lobbyPeers_;
    Clock::time_point lobbyRetry_;

    // Listing.
    LinkId enumLink_ = 0;
    bool enumAnswered_ = false;
    std::vector<SessionInfo> enumFound_;
    Clock::time_point enumDone_;

    // The session.
    NetOpenState state_ = NetOpenState::Closed;
    SessionInfo session_;
    uint32_t myId_ = 0;
    uint32_t hostId_ = 0;
    uint32_t highestId_ = 0;
    std::map<uint32_t, Member> members_;        // linked machines, by id
    std::map<uint32_t, Admission> admissions_;  // newcomers not linked yet
    std::deque<std::pair<LinkId, Frame>> waitingJoins_;  // the host's, until the admission ends
    Clock::time_point joinDeadline_;
    size_t welcomesMissing_ = 0;
    std::optional<PlayerInfo> myPlayer_;
    std::optional<std::vector<uint8_t>> myLocalData_;

    NetEventQueue events_;
};

}  // namespace net
}  // namespace platform
