#include "platform/NetService.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>

#include "platform/NetAddress.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using net::Frame;
using net::FrameType;

constexpr uint16_t kDefaultPort = 47650;
constexpr size_t kMeshPeers = 32;
constexpr size_t kLobbyPeers = 32;
constexpr size_t kEventsPerPump = 4096;
constexpr auto kJoinTime = 5s;         // a join decided within this, or failed
constexpr auto kAdmissionTime = 10s;   // an admitted newcomer links up within this
constexpr auto kHelloTime = 5s;        // an inbound link says who it is within this
constexpr auto kLobbyIdleTime = 5s;    // a lister or joiner asks within this
constexpr auto kEnumTime = 4s;         // a listing answers within this
constexpr auto kEnumInterval = 500ms;  // between two listings of one address
constexpr auto kLobbyRetry = 250ms;    // a new host retries the service port
// Links time out between these (ms) when nothing comes back; pings keep them
// alive in between.
constexpr enet_uint32 kTimeoutMin = 1500, kTimeoutMax = 3000, kPingInterval = 250;

bool StartEnet() {
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] { started = enet_initialize() == 0; });
    return started;
}

ENetHost* MakeHost(uint16_t port, size_t peers) {
    ENetAddress address{ENET_HOST_ANY, port};
    ENetHost* host = enet_host_create(&address, peers, 1, 0, 0);
    if (host) {
        // The largest frame a peer may send: a Data frame with a whole message.
        host->maximumPacketSize = net::kMaxMessage + 64;
        host->maximumWaitingData = 4 * 1024 * 1024;
    }
    return host;
}

void KeepAlive(ENetPeer* peer) {
    enet_peer_timeout(peer, 0, kTimeoutMin, kTimeoutMax);
    enet_peer_ping_interval(peer, kPingInterval);
}

bool IsLoopback(uint32_t ip) { return reinterpret_cast<const uint8_t*>(&ip)[0] == 127; }

uint64_t RandomToken() {
    std::random_device device;
    return (uint64_t(device()) << 32) | device();
}

std::string TextOf(std::span<const uint8_t> data) {
    std::string text(data.begin(), data.end());
    return text.substr(0, text.find('\0'));
}

}  // namespace

uint16_t NetServicePort() {
    if (const char* value = std::getenv("OMBREL_NET_PORT")) {
        char* end = nullptr;
        const long port = std::strtol(value, &end, 10);
        if (end != value && *end == '\0' && port > 0 && port < 65536) return uint16_t(port);
    }
    return kDefaultPort;
}

std::unique_ptr<NetService> NetService::Create(const Guid& application) {
    if (!StartEnet()) return nullptr;
    return std::unique_ptr<NetService>(new NetService(application));
}

NetService::~NetService() {
    if (mesh_) enet_host_destroy(mesh_);
    if (lobby_) enet_host_destroy(lobby_);
}

bool NetService::EnsureMesh() {
    if (!mesh_) mesh_ = MakeHost(0, kMeshPeers);
    return mesh_ != nullptr;
}

bool NetService::InitializeConnection(std::span<const uint8_t> address) {
    std::vector<NetAddressElement> elements;
    if (!DecodeNetAddress(address, elements)) return false;
    const auto provider = std::find_if(elements.begin(), elements.end(),
                                       [](const auto& e) { return e.type == kNetAddressProvider; });
    if (provider == elements.end() || provider->data.size() != 16) return false;
    Guid providerId;
    std::copy(provider->data.begin(), provider->data.end(), providerId.bytes.begin());
    if (providerId != kNetProviderTcpIp) return false;  // no modem on this system

    std::string host;
    for (const auto& e : elements)
        if (e.type == kNetAddressInet) host = TextOf(e.data);
    if (host.empty()) host = "127.0.0.1";
    ENetAddress resolved{};
    if (enet_address_set_host(&resolved, host.c_str()) != 0) return false;

    Close();
    lobbyHost_ = resolved.host;
    connected_ = true;
    return true;
}

// Listing.

NetEnumStatus NetService::EnumSessions(std::vector<net::SessionInfo>& out, bool onlyAvailable) {
    out.clear();
    if (!connected_ || !EnsureMesh()) return NetEnumStatus::Failed;
    Pump();
    if (enumFailed_) {
        enumFailed_ = false;
        enumAnswered_ = false;
        return NetEnumStatus::NoConnection;
    }
    if (!enumPeer_ && (!enumAnswered_ || Clock::now() - enumDone_ >= kEnumInterval)) {
        ENetAddress address{lobbyHost_, NetServicePort()};
        enumPeer_ = enet_host_connect(mesh_, &address, 1, 0);
        if (!enumPeer_) return NetEnumStatus::Failed;
        KeepAlive(enumPeer_);
        links_[enumPeer_] = {Role::EnumOut, 0, 0, Clock::now()};
        enet_host_flush(mesh_);
    }
    for (const auto& s : enumFound_)
        if (!onlyAvailable || s.currentPlayers < s.maxPlayers) out.push_back(s);
    return enumAnswered_ ? NetEnumStatus::Found : NetEnumStatus::Connecting;
}

void NetService::OnEnumReply(ENetPeer* peer, const Frame& frame) {
    enumFound_.clear();
    if (frame.session.application == application_) enumFound_.push_back(frame.session);
    enumAnswered_ = true;
    enumDone_ = Clock::now();
    enumPeer_ = nullptr;
    links_.erase(peer);
    enet_peer_disconnect_now(peer, 0);
}

// Creating and joining.

bool NetService::CreateSession(const std::string& name, int maxPlayers, int32_t user1) {
    if (!connected_ || state_ == NetOpenState::Joining || state_ == NetOpenState::Open) return false;
    if (name.size() > net::kMaxSessionName || name.find('\0') != std::string::npos) return false;
    if (maxPlayers < net::kMinPlayers || maxPlayers > net::kMaxPlayers || !EnsureMesh()) return false;
    ResetSession();
    session_ = {Guid::Random(), application_, uint8_t(maxPlayers), 1, user1, name};
    myId_ = hostId_ = highestId_ = 1;
    state_ = NetOpenState::Open;
    if (!OpenLobby()) {
        ResetSession();
        return false;
    }
    return true;
}

bool NetService::OpenLobby() {
    if (!lobby_) lobby_ = MakeHost(NetServicePort(), kLobbyPeers);
    lobbyRetry_ = Clock::now();
    return lobby_ != nullptr;
}

bool NetService::BeginJoin(const Guid& instance) {
    if (!connected_ || state_ == NetOpenState::Joining || state_ == NetOpenState::Open) return false;
    if (!EnsureMesh()) return false;
    ResetSession();
    ENetAddress address{lobbyHost_, NetServicePort()};
    ENetPeer* peer = enet_host_connect(mesh_, &address, 1, 0);
    if (!peer) return false;
    KeepAlive(peer);
    links_[peer] = {Role::JoinOut, 0, 0, Clock::now()};
    joinInstance_ = instance;
    joinDeadline_ = Clock::now() + kJoinTime;
    state_ = NetOpenState::Joining;
    enet_host_flush(mesh_);
    return true;
}

bool NetService::WaitOpen(int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (state_ == NetOpenState::Joining) {
        Pump();
        if (state_ != NetOpenState::Joining) break;
        if (Clock::now() >= end) {
            FailJoin(NetOpenState::Failed);
            break;
        }
        std::this_thread::sleep_for(1ms);
    }
    return state_ == NetOpenState::Open;
}

void NetService::OnJoinAnswer(ENetPeer* peer, const Frame& frame) {
    links_.erase(peer);
    enet_peer_disconnect_now(peer, 0);
    if (frame.type == FrameType::JoinRefuse) return FailJoin(NetOpenState::Refused);

    // The answer must be for the session asked for and name every member once.
    std::vector<uint32_t> ids{frame.id};
    for (const auto& m : frame.members) ids.push_back(m.id);
    std::sort(ids.begin(), ids.end());
    const bool distinct = std::adjacent_find(ids.begin(), ids.end()) == ids.end();
    const bool hostListed = std::any_of(frame.members.begin(), frame.members.end(),
                                        [&](const auto& m) { return m.id == frame.hostId; });
    if (frame.session.instance != joinInstance_ || frame.session.application != application_ ||
        !distinct || !hostListed)
        return FailJoin(NetOpenState::Failed);

    myId_ = frame.id;
    myToken_ = frame.token;
    hostId_ = frame.hostId;
    highestId_ = ids.back();
    session_ = frame.session;
    for (const auto& m : frame.members) {
        ENetAddress address{m.ip == 0 ? lobbyHost_ : m.ip, m.port};
        ENetPeer* link = enet_host_connect(mesh_, &address, 1, 0);
        if (!link) return FailJoin(NetOpenState::Failed);
        KeepAlive(link);
        links_[link] = {Role::MemberOut, m.id, 0, Clock::now()};
    }
    welcomesMissing_ = frame.members.size();
}

void NetService::FailJoin(NetOpenState state) {
    ResetSession();
    state_ = state;
}

// Drops every session link (keeping a listing under way) and forgets the session.
void NetService::ResetSession() {
    for (auto it = links_.begin(); it != links_.end();) {
        if (it->second.role == Role::EnumOut) {
            ++it;
            continue;
        }
        enet_peer_disconnect_now(it->first, 0);
        it = links_.erase(it);
    }
    if (lobby_) {
        enet_host_destroy(lobby_);
        lobby_ = nullptr;
        lobbyPeers_.clear();
    }
    members_.clear();
    admissions_.clear();
    session_ = {};
    myId_ = hostId_ = highestId_ = 0;
    myToken_ = 0;
    welcomesMissing_ = 0;
    myPlayer_.reset();
    myLocalData_.reset();
    state_ = NetOpenState::Closed;
}

void NetService::Close() {
    if (state_ == NetOpenState::Open && mesh_) {
        if (myPlayer_)
            for (auto& [id, member] : members_) SendFrame(member.peer, {.type = FrameType::PlayerDestroyed});
        // Disconnect after what is queued has gone, and wait briefly for the
        // others to acknowledge; whoever does not is dropped anyway.
        for (auto& [id, member] : members_) enet_peer_disconnect_later(member.peer, 0);
        const auto end = Clock::now() + 300ms;
        ENetEvent event;
        while (Clock::now() < end && enet_host_service(mesh_, &event, 5) >= 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
            const bool allGone = std::all_of(members_.begin(), members_.end(), [](const auto& m) {
                return m.second.peer->state == ENET_PEER_STATE_DISCONNECTED;
            });
            if (allGone) break;
        }
    }
    ResetSession();
    queue_.clear();
}

// Admitting newcomers (the host).

uint8_t NetService::MemberCount() const { return uint8_t(1 + members_.size() + admissions_.size()); }

void NetService::Admit(ENetPeer* peer, const Frame& request) {
    if (request.application != application_ || request.instance != session_.instance) {
        SendFrame(peer, {.type = FrameType::JoinRefuse, .reason = net::RefuseReason::Closed});
        return;
    }
    if (MemberCount() >= session_.maxPlayers) {
        SendFrame(peer, {.type = FrameType::JoinRefuse, .reason = net::RefuseReason::Full});
        return;
    }
    const uint32_t id = ++highestId_;
    const uint64_t token = RandomToken();
    admissions_[id] = {token, Clock::now() + kAdmissionTime};
    for (auto& [memberId, member] : members_)
        SendFrame(member.peer, {.type = FrameType::MemberAdded, .id = id, .token = token});

    Frame accept{.type = FrameType::JoinAccept, .session = session_, .id = id, .hostId = myId_, .token = token};
    accept.session.currentPlayers = MemberCount();
    accept.members.push_back({myId_, 0, mesh_->address.port});
    for (const auto& [memberId, member] : members_) {
        const uint32_t ip = member.peer->address.host;
        accept.members.push_back({memberId, IsLoopback(ip) ? 0u : ip, member.peer->address.port});
    }
    SendFrame(peer, accept);
}

void NetService::OnLobbyReceive(ENetPeer* peer, std::span<const uint8_t> bytes) {
    Frame frame;
    if (!IsHost() || !DecodeFrame(bytes, frame)) {
        enet_peer_disconnect_now(peer, 0);
        lobbyPeers_.erase(peer);
        return;
    }
    if (frame.type == FrameType::EnumRequest && frame.application == application_) {
        Frame reply{.type = FrameType::EnumReply, .session = session_};
        reply.session.currentPlayers = MemberCount();
        SendFrame(peer, reply);
    } else if (frame.type == FrameType::JoinRequest) {
        Admit(peer, frame);
    }
    // One request per connection: answered (or not), then let go.
    enet_peer_disconnect_later(peer, 0);
}

// Links between members.

void NetService::OnMeshConnect(ENetPeer* peer) {
    const auto it = links_.find(peer);
    if (it == links_.end()) {
        if (state_ != NetOpenState::Open) {
            enet_peer_disconnect_now(peer, 0);
            return;
        }
        KeepAlive(peer);
        links_[peer] = {Role::Inbound, 0, 0, Clock::now()};
        return;
    }
    switch (it->second.role) {
    case Role::EnumOut: SendFrame(peer, {.type = FrameType::EnumRequest, .application = application_}); break;
    case Role::JoinOut:
        SendFrame(peer, {.type = FrameType::JoinRequest, .application = application_, .instance = joinInstance_});
        break;
    case Role::MemberOut:
        SendFrame(peer, {.type = FrameType::Hello, .instance = session_.instance, .id = myId_, .token = myToken_});
        break;
    case Role::Inbound:
    case Role::Member: break;
    }
}

void NetService::OnMeshReceive(ENetPeer* peer, std::span<const uint8_t> bytes) {
    const auto it = links_.find(peer);
    Frame frame;
    if (it == links_.end() || !DecodeFrame(bytes, frame)) return Drop(peer);
    Link& link = it->second;
    switch (link.role) {
    case Role::EnumOut:
        if (frame.type != FrameType::EnumReply) return Drop(peer);
        return OnEnumReply(peer, frame);
    case Role::JoinOut:
        if (frame.type != FrameType::JoinAccept && frame.type != FrameType::JoinRefuse) return Drop(peer);
        return OnJoinAnswer(peer, frame);
    case Role::MemberOut: {
        if (frame.type != FrameType::Welcome || frame.id != link.memberId) return Drop(peer);
        const uint32_t id = link.memberId;
        AcceptMember(peer, id);
        if (frame.hasPlayer) members_[id].player = frame.player;
        if (state_ == NetOpenState::Joining && --welcomesMissing_ == 0) state_ = NetOpenState::Open;
        return;
    }
    case Role::Inbound:
        if (frame.type != FrameType::Hello) return Drop(peer);
        return OnHello(peer, link, frame);
    case Role::Member: return OnMemberFrame(peer, link.memberId, frame);
    }
}

void NetService::OnHello(ENetPeer* peer, Link& link, const Frame& frame) {
    if (frame.instance != session_.instance || frame.id == myId_ || members_.count(frame.id) || link.memberId != 0)
        return Drop(peer);
    link.memberId = frame.id;
    link.token = frame.token;
    TryPendingClaims();
}

// Accepts every inbound link whose Hello matches an admission the host announced.
void NetService::TryPendingClaims() {
    std::vector<ENetPeer*> accepted, refused;
    for (auto& [peer, link] : links_) {
        if (link.role != Role::Inbound || link.memberId == 0) continue;
        const auto admission = admissions_.find(link.memberId);
        if (admission == admissions_.end()) continue;  // not announced yet
        if (admission->second.token != link.token) {
            refused.push_back(peer);
            continue;
        }
        admissions_.erase(admission);
        accepted.push_back(peer);
    }
    for (ENetPeer* peer : refused) Drop(peer);
    for (ENetPeer* peer : accepted) {
        AcceptMember(peer, links_[peer].memberId);
        Frame welcome{.type = FrameType::Welcome, .id = myId_, .hasPlayer = myPlayer_.has_value()};
        if (myPlayer_) welcome.player = *myPlayer_;
        SendFrame(peer, welcome);
    }
}

void NetService::AcceptMember(ENetPeer* peer, uint32_t id) {
    links_[peer] = {Role::Member, id, 0, Clock::now()};
    members_[id] = {peer, std::nullopt, std::nullopt};
    highestId_ = std::max(highestId_, id);
}

void NetService::OnMemberFrame(ENetPeer* peer, uint32_t id, const Frame& frame) {
    Member& member = members_[id];
    switch (frame.type) {
    case FrameType::PlayerCreated:
        if (member.player) return Drop(peer);
        member.player = frame.player;
        queue_.push_back({NetEvent::Kind::PlayerCreated, id, 0, frame.player.data, frame.player.name});
        return;
    case FrameType::PlayerDestroyed:
        if (!member.player) return Drop(peer);
        queue_.push_back({NetEvent::Kind::PlayerDestroyed, id, 0, {}, member.player->name});
        member.player.reset();
        member.localData.reset();
        return;
    case FrameType::Data:
        if (!member.player) return Drop(peer);
        // Not for this machine's player (or it has none yet): not delivered.
        if (!myPlayer_ || (frame.to != 0 && frame.to != myId_)) return;
        queue_.push_back({NetEvent::Kind::Message, id, frame.to, frame.payload, {}});
        return;
    case FrameType::MemberAdded:
        if (id != hostId_) return Drop(peer);
        if (frame.id == myId_ || members_.count(frame.id)) return;
        admissions_[frame.id] = {frame.token, Clock::now() + kAdmissionTime};
        highestId_ = std::max(highestId_, frame.id);
        return TryPendingClaims();
    default: return Drop(peer);
    }
}

void NetService::OnMeshDisconnect(ENetPeer* peer) {
    const auto it = links_.find(peer);
    if (it == links_.end()) return;
    const Link link = it->second;
    links_.erase(it);
    LinkGone(link);
    if (link.role == Role::EnumOut) enumDone_ = Clock::now();
}

// What the end of a link means for the role it had.
void NetService::LinkGone(const Link& link) {
    switch (link.role) {
    case Role::EnumOut:
        enumPeer_ = nullptr;
        enumFailed_ = true;
        enumFound_.clear();
        return;
    case Role::JoinOut:
    case Role::MemberOut:
        if (state_ == NetOpenState::Joining) FailJoin(NetOpenState::Failed);
        return;
    case Role::Inbound: return;
    case Role::Member: return MemberGone(link.memberId);
    }
}

// A member left, died or was dropped: its player goes, and when it was the
// host, the oldest remaining member takes over. Every member decides this on
// its own from the same membership, so they agree without a vote.
void NetService::MemberGone(uint32_t id) {
    const auto it = members_.find(id);
    if (it == members_.end()) return;
    if (it->second.player)
        queue_.push_back({NetEvent::Kind::PlayerDestroyed, id, 0, {}, it->second.player->name});
    members_.erase(it);
    if (state_ == NetOpenState::Joining) return FailJoin(NetOpenState::Failed);
    if (id != hostId_ || state_ != NetOpenState::Open) return;
    hostId_ = myId_;
    for (const auto& [memberId, member] : members_) hostId_ = std::min(hostId_, memberId);
    admissions_.clear();  // the old host's newcomers must ask again
    queue_.push_back({NetEvent::Kind::NewHost, hostId_, 0, {}, {}});
    if (hostId_ == myId_) OpenLobby();
}

// Forgets a peer that broke the protocol (or whose role is over) at once.
void NetService::Drop(ENetPeer* peer) {
    const auto it = links_.find(peer);
    enet_peer_disconnect_now(peer, 0);
    if (it == links_.end()) return;
    const Link link = it->second;
    links_.erase(it);
    LinkGone(link);
}

void NetService::SendFrame(ENetPeer* peer, const Frame& frame) {
    const auto bytes = net::EncodeFrame(frame);
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (packet && enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
}

// Players and messages.

bool NetService::CreatePlayer(const std::string& name, std::span<const uint8_t> data, uint32_t& id) {
    if (state_ != NetOpenState::Open || myPlayer_) return false;
    if (name.size() > net::kMaxPlayerName || name.find('\0') != std::string::npos) return false;
    if (data.size() > net::kMaxPlayerData) return false;
    myPlayer_ = net::PlayerInfo{name, {data.begin(), data.end()}};
    Frame created{.type = FrameType::PlayerCreated, .hasPlayer = true, .player = *myPlayer_};
    for (auto& [memberId, member] : members_) SendFrame(member.peer, created);
    enet_host_flush(mesh_);
    id = myId_;
    return true;
}

bool NetService::DestroyPlayer(uint32_t id) {
    if (state_ != NetOpenState::Open || id != myId_ || !myPlayer_) return false;
    for (auto& [memberId, member] : members_) SendFrame(member.peer, {.type = FrameType::PlayerDestroyed});
    enet_host_flush(mesh_);
    myPlayer_.reset();
    myLocalData_.reset();
    return true;
}

bool NetService::HasPlayer(uint32_t id) const {
    if (id != 0 && id == myId_) return myPlayer_.has_value();
    const auto it = members_.find(id);
    return it != members_.end() && it->second.player.has_value();
}

bool NetService::PlayerName(uint32_t id, std::string& name) const {
    if (!HasPlayer(id)) return false;
    name = id == myId_ ? myPlayer_->name : members_.at(id).player->name;
    return true;
}

bool NetService::SetLocalData(uint32_t id, std::span<const uint8_t> data) {
    if (!HasPlayer(id) || data.size() > net::kMaxPlayerData) return false;
    auto& slot = id == myId_ ? myLocalData_ : members_.at(id).localData;
    if (data.empty()) slot.reset();
    else slot.emplace(data.begin(), data.end());
    return true;
}

bool NetService::LocalData(uint32_t id, std::vector<uint8_t>& data) const {
    if (!HasPlayer(id)) return false;
    const auto& slot = id == myId_ ? myLocalData_ : members_.at(id).localData;
    data = slot.value_or(std::vector<uint8_t>{});
    return true;
}

NetSendResult NetService::Send(uint32_t from, uint32_t to, std::span<const uint8_t> payload) {
    if (state_ != NetOpenState::Open) return NetSendResult::NoSession;
    if (from != myId_ || !myPlayer_ || to == myId_) return NetSendResult::InvalidPlayer;
    if (payload.empty() || payload.size() > net::kMaxMessage) return NetSendResult::TooBig;
    if (to != 0 && !HasPlayer(to)) return NetSendResult::InvalidPlayer;
    Frame data{.type = FrameType::Data, .to = to};
    data.payload.assign(payload.begin(), payload.end());
    const auto bytes = net::EncodeFrame(data);
    for (auto& [id, member] : members_) {
        if (!member.player || (to != 0 && id != to)) continue;
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
        if (!packet) return NetSendResult::Failed;
        if (enet_peer_send(member.peer, 0, packet) != 0) {
            enet_packet_destroy(packet);
            return NetSendResult::Failed;
        }
    }
    enet_host_flush(mesh_);
    return NetSendResult::Ok;
}

const NetEvent* NetService::Peek() {
    if (queue_.empty() && !pumpedSinceEmpty_) {
        Pump();
        pumpedSinceEmpty_ = true;
    }
    if (queue_.empty()) {
        pumpedSinceEmpty_ = false;  // the next drain pumps again
        return nullptr;
    }
    return &queue_.front();
}

void NetService::Pop() {
    if (!queue_.empty()) queue_.pop_front();
}

// The service loop.

void NetService::Pump() {
    if (mesh_) ServiceHost(mesh_, false);
    if (lobby_) ServiceHost(lobby_, true);
    Housekeeping();
    if (mesh_) enet_host_flush(mesh_);
    if (lobby_) enet_host_flush(lobby_);
}

void NetService::ServiceHost(ENetHost* host, bool lobby) {
    ENetEvent event;
    for (size_t n = 0; n < kEventsPerPump && enet_host_service(host, &event, 0) > 0; ++n) {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            if (lobby) lobbyPeers_[event.peer] = Clock::now();
            else OnMeshConnect(event.peer);
            break;
        case ENET_EVENT_TYPE_RECEIVE: {
            const std::span<const uint8_t> bytes(event.packet->data, event.packet->dataLength);
            if (lobby) OnLobbyReceive(event.peer, bytes);
            else OnMeshReceive(event.peer, bytes);
            enet_packet_destroy(event.packet);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
            if (lobby) lobbyPeers_.erase(event.peer);
            else OnMeshDisconnect(event.peer);
            break;
        case ENET_EVENT_TYPE_NONE: break;
        }
        if (lobby && !lobby_) return;  // the session ended while serving the lobby
    }
}

void NetService::Housekeeping() {
    const auto now = Clock::now();
    if (state_ == NetOpenState::Joining && now >= joinDeadline_) FailJoin(NetOpenState::Failed);
    std::erase_if(admissions_, [&](const auto& a) { return now >= a.second.deadline; });

    std::vector<ENetPeer*> stale;
    for (const auto& [peer, link] : links_) {
        if ((link.role == Role::Inbound && now - link.since >= kHelloTime) ||
            (link.role == Role::EnumOut && now - link.since >= kEnumTime))
            stale.push_back(peer);
    }
    for (ENetPeer* peer : stale) Drop(peer);

    for (auto it = lobbyPeers_.begin(); it != lobbyPeers_.end();) {
        if (now - it->second < kLobbyIdleTime) {
            ++it;
            continue;
        }
        enet_peer_disconnect_now(it->first, 0);
        it = lobbyPeers_.erase(it);
    }
    if (IsHost() && !lobby_ && now - lobbyRetry_ >= kLobbyRetry) OpenLobby();
}

}  // namespace platform
