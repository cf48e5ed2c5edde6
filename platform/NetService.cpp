/*
 * Runs game sessions over ENet: a background thread drives the sockets while the game calls in
 * from its own threads. EnetLinks maps ENet peers to numbered links; each pass hands arriving
 * connects, frames and disconnects to net::Membership, runs its deadlines and sends out what it
 * queued. The NetService methods take the same mutex as the thread, so links and membership are
 * touched by one thread at a time. InitializeConnection has to succeed before member links can be
 * opened, because it creates the mesh socket they use.
 */
#include "platform/NetService.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "platform/NetAddress.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

constexpr uint16_t kDefaultPort = 47650;
constexpr size_t kMeshPeers = 32;
constexpr size_t kLobbyPeers = 32;
// Bounds how long one busy socket can hold a pass, and with it the service's lock: the rest of its
// events wait for the next pass, so the other sockets and the deadlines still get their turn.
constexpr size_t kEventsPerPass = 4096;
constexpr auto kPumpInterval = 1ms;   // between two passes while there are links
constexpr auto kIdleInterval = 50ms;  // between two passes without any
constexpr auto kLeaveTime = 300ms;    // for the others to acknowledge a goodbye
// Links time out between these (ms) when nothing comes back; pings keep them
// alive in between.
constexpr enet_uint32 kTimeoutMin = 1500, kTimeoutMax = 3000, kPingInterval = 250;

// ENet is initialised once per process, whichever service comes first. The outcome is kept, so
// after a failure later calls return false without trying again.
bool StartEnet() {
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] { started = enet_initialize() == 0; });
    return started;
}

// A null address gives a socket that can only connect out, since ENet then accepts no incoming
// peers. The host has one channel and no bandwidth limit (the two zeros), and the result is null
// when the socket can't be made or bound.
ENetHost* MakeHost(const ENetAddress* address, size_t peers) {
    ENetHost* host = enet_host_create(address, peers, 1, 0, 0);
    if (host) {
        // The largest frame a peer may send, and what it may keep waiting:
        // a whole message being delivered while the next arrives.
        host->maximumPacketSize = net::kMaxFrame;
        host->maximumWaitingData = 2 * net::kMaxFrame;
    }
    return host;
}

void KeepAlive(ENetPeer* peer) {
    // The 0 keeps ENet's own retry limit; only the time bounds are changed.
    enet_peer_timeout(peer, 0, kTimeoutMin, kTimeoutMax);
    enet_peer_ping_interval(peer, kPingInterval);
}

// Cuts at the first NUL, so data that carries its terminator still gives a clean name: the four
// bytes 'a', 'b', 0, 'c' become "ab". Without a NUL, find returns npos and the whole text is kept.
std::string TextOf(std::span<const uint8_t> data) {
    std::string text(data.begin(), data.end());
    return text.substr(0, text.find('\0'));
}

}  // namespace

uint16_t NetServicePort() {
    if (const char* value = std::getenv("OMBREL_NET_PORT")) {
        char* end = nullptr;
        const long port = std::strtol(value, &end, 10);
        // The whole value must be a number from 1 to 65535. "5000" is taken, while "5000x" stops
        // before the end, an empty value leaves end at the start, and "70000" is out of range;
        // these fall back to the default.
        if (end != value && *end == '\0' && port > 0 && port < 65536) return uint16_t(port);
    }
    return kDefaultPort;
}

// The links over ENet: the mesh's socket, the service port's listener while
// this machine hosts, and one socket for each listing or join request, so
// that a late goodbye to one request never meets the next.
class EnetLinks final : public net::Links {
public:
    // Destroying a host frees its peers without telling the other side, so an orderly leave has to
    // go through NetService::Close first.
    ~EnetLinks() override {
        for (ENetHost* host : requests_) enet_host_destroy(host);
        for (ENetHost* host : retired_) enet_host_destroy(host);
        if (lobby_) enet_host_destroy(lobby_);
        if (mesh_) enet_host_destroy(mesh_);
    }

    bool EnsureMesh() {
        if (!mesh_) {
            // Port 0 lets the system pick a free port; ENet reads the choice back into the host's
            // address, which is where MeshPort finds it.
            const ENetAddress any{ENET_HOST_ANY, 0};
            mesh_ = MakeHost(&any, kMeshPeers);
        }
        return mesh_ != nullptr;
    }
    // Counts sockets, not links. Once EnsureMesh has succeeded the mesh lasts until destruction,
    // so the service thread keeps to the short interval from then on.
    bool Active() const { return mesh_ || lobby_ || !requests_.empty(); }

    // Returns as soon as the attempt has begun; OnConnect or OnDisconnect tells later how it
    // ended. The id is given out here, before any event, so the caller can record what the link is
    // for. 0 means no link could be started.
    net::LinkId Connect(net::LinkKind kind, uint32_t ip, uint16_t port) override {
        ENetHost* host = mesh_;
        if (kind != net::LinkKind::Member) {
            host = MakeHost(nullptr, 1);
            if (!host) return 0;
            requests_.push_back(host);
        }
        if (!host) return 0;
        const ENetAddress address{ip, port};
        ENetPeer* peer = enet_host_connect(host, &address, 1, 0);
        if (!peer) {
            // Frees a request's fresh socket, which would otherwise stay without a link to end it.
            // For the mesh this does nothing.
            Retire(host);
            return 0;
        }
        KeepAlive(peer);
        return Name(peer);
    }

    bool Send(net::LinkId link, std::span<const uint8_t> frame) override {
        ENetPeer* peer = Find(link);
        if (!peer) return false;
        ENetPacket* packet = enet_packet_create(frame.data(), frame.size(), ENET_PACKET_FLAG_RELIABLE);
        if (!packet) return false;
        // ENet owns the packet only once enet_peer_send has accepted it, so a refused one must be
        // destroyed here. Success means queued; the bytes leave at the next flush or service.
        if (enet_peer_send(peer, 0, packet) == 0) return true;
        enet_packet_destroy(packet);
        return false;
    }

    void Disconnect(net::LinkId link) override {
        ENetPeer* peer = Find(link);
        if (!peer) return;
        // The link is forgotten first because disconnect_now raises no local event: the session's
        // logic gets no OnDisconnect for a link it ended itself.
        Forget(peer);
        enet_peer_disconnect_now(peer, 0);
        Retire(peer->host);
    }

    void DisconnectLater(net::LinkId link) override {
        // The link keeps its id while ENet delivers what is still queued. The disconnect event
        // that follows makes Serve forget it, retire a request's socket and tell the session's
        // logic.
        if (ENetPeer* peer = Find(link)) enet_peer_disconnect_later(peer, 0);
    }

    bool PeerAddress(net::LinkId link, uint32_t& ip, uint16_t& port) const override {
        const ENetPeer* peer = Find(link);
        if (!peer) return false;
        ip = peer->address.host;
        port = peer->address.port;
        return true;
    }

    uint16_t MeshPort() const override { return mesh_ ? mesh_->address.port : 0; }

    bool OpenLobby() override {
        if (!lobby_) {
            const ENetAddress address{ENET_HOST_ANY, NetServicePort()};
            lobby_ = MakeHost(&address, kLobbyPeers);
        }
        return lobby_ != nullptr;
    }

    void CloseLobby() override {
        if (!lobby_) return;
        // The peers live inside the host, so their entries must leave peers_ before it is
        // destroyed, or Find would return dangling pointers. Unused slots have id 0, which is not
        // in the map, and erasing that does nothing.
        for (size_t i = 0; i < lobby_->peerCount; ++i) Forget(&lobby_->peers[i]);
        ENetHost* lobby = lobby_;
        // Cleared at once, even if destruction waits for the end of the pass, so that OpenLobby
        // doesn't mistake the closing listener for an open one.
        lobby_ = nullptr;
        if (passing_) retired_.push_back(lobby);  // served right now: destroyed after the pass
        else enet_host_destroy(lobby);
    }

    // One pass: what arrived on every socket goes to the session's logic,
    // then its deadlines, then what it queued goes out.
    void Pass(net::Membership& membership) {
        passing_ = true;
        if (mesh_) Serve(mesh_, membership, false);
        if (lobby_) Serve(lobby_, membership, true);
        // Goes by index because handlers can add or remove requests while the loop runs, which
        // would invalidate iterators. If the first of two requests ends, the second slides into
        // its place and is served in the next pass.
        for (size_t i = 0; i < requests_.size(); ++i) Serve(requests_[i], membership, false);
        membership.Housekeeping();
        passing_ = false;
        // No Serve is on the stack any more, so the hosts put aside during the pass, including by
        // Housekeeping, can now be destroyed.
        for (ENetHost* host : retired_) enet_host_destroy(host);
        retired_.clear();
        Flush();
    }

    void Flush() {
        if (mesh_) enet_host_flush(mesh_);
        if (lobby_) enet_host_flush(lobby_);
        for (ENetHost* host : requests_) enet_host_flush(host);
    }

private:
    void Serve(ENetHost* host, net::Membership& membership, bool lobby) {
        ENetEvent event;
        // The retired check comes before each service call because the last handler may have ended
        // this very host. The timeout of 0 makes ENet return at once when nothing has arrived, so
        // the lock is not held waiting.
        for (size_t n = 0; n < kEventsPerPass && !IsRetired(host) && enet_host_service(host, &event, 0) > 0; ++n) {
            switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                // An outgoing peer was named in Connect and keeps that id; an incoming one has no
                // id yet, so it gets one here together with its timeouts.
                const net::LinkId known = IdOf(event.peer);
                const net::LinkId link = known ? known : Name(event.peer);
                if (!known) KeepAlive(event.peer);
                if (lobby) membership.OnLobbyConnect(link);
                else membership.OnConnect(link);
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                // The bytes belong to the packet, which is destroyed right after the handler, so a
                // handler must copy what it wants to keep. Packets from a forgotten link are
                // destroyed without being passed on.
                const std::span<const uint8_t> bytes(event.packet->data, event.packet->dataLength);
                if (const net::LinkId link = IdOf(event.peer)) {
                    if (lobby) membership.OnLobbyReceive(link, bytes);
                    else membership.OnReceive(link, bytes);
                }
                enet_packet_destroy(event.packet);
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT:
                if (const net::LinkId link = IdOf(event.peer)) {
                    // Forgotten before the handler runs, so anything the handler tries to send on
                    // this link fails in Find instead of reaching a dead peer.
                    Forget(event.peer);
                    if (lobby) membership.OnLobbyDisconnect(link);
                    else membership.OnDisconnect(link);
                    Retire(host);
                }
                break;
            case ENET_EVENT_TYPE_NONE: break;
            }
        }
    }

    net::LinkId Name(ENetPeer* peer) {
        // Ids count up from 1 and are not handed out again when ENet reuses a peer slot, so an old
        // id can't reach a new peer. 0 stays free to mean no link.
        const net::LinkId link = ++lastId_;
        peers_[link] = peer;
        peer->data = reinterpret_cast<void*>(uintptr_t(link));
        return link;
    }
    static net::LinkId IdOf(const ENetPeer* peer) { return net::LinkId(reinterpret_cast<uintptr_t>(peer->data)); }
    void Forget(ENetPeer* peer) {
        peers_.erase(IdOf(peer));
        // The slot may serve another connection later; a null here makes Serve treat that one as
        // new.
        peer->data = nullptr;
    }
    ENetPeer* Find(net::LinkId link) const {
        const auto it = peers_.find(link);
        return it == peers_.end() ? nullptr : it->second;
    }
    // A request's socket ends with its one link; the mesh and the lobby stay.
    void Retire(ENetHost* host) {
        const auto it = std::find(requests_.begin(), requests_.end(), host);
        if (it == requests_.end()) return;
        requests_.erase(it);
        enet_host_flush(host);  // the goodbye
        if (passing_) retired_.push_back(host);
        else enet_host_destroy(host);
    }
    bool IsRetired(ENetHost* host) const { return std::find(retired_.begin(), retired_.end(), host) != retired_.end(); }

    ENetHost* mesh_ = nullptr;
    ENetHost* lobby_ = nullptr;
    std::vector<ENetHost*> requests_;
    std::vector<ENetHost*> retired_;  // to destroy once the pass is over
    bool passing_ = false;
    std::unordered_map<net::LinkId, ENetPeer*> peers_;
    net::LinkId lastId_ = 0;
};

std::unique_ptr<NetService> NetService::Create(const Guid& application) {
    if (!StartEnet()) return nullptr;
    return std::unique_ptr<NetService>(new NetService(application));
}

// Run uses the links and the membership at once, so both must exist before the thread starts.
// Members are built in the order the class declares them, not the order of this list.
NetService::NetService(const Guid& application)
    : links_(std::make_unique<EnetLinks>()),
      membership_(std::make_unique<net::Membership>(*links_, application)),
      thread_([this] { Run(); }) {}

NetService::~NetService() {
    {
        // Setting the flag under the lock closes the gap between the thread's check of stop_ and
        // its wait, where the notification could otherwise be lost.
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void NetService::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        links_->Pass(*membership_);
        // The lock is held for the whole pass and given up only in this wait, which is when the
        // game's calls get in. An early wake merely brings the next pass forward.
        wake_.wait_for(lock, links_->Active() ? kPumpInterval : kIdleInterval);
    }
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
    // If there are several host elements, the last one counts.
    for (const auto& e : elements)
        if (e.type == kNetAddressInet) host = TextOf(e.data);
    if (host.empty()) host = "127.0.0.1";
    ENetAddress resolved{};
    // Resolving a name can block, so it is done before taking the lock. A bad address also returns
    // before Close, leaving the current session as it was.
    if (enet_address_set_host(&resolved, host.c_str()) != 0) return false;

    // Close takes the lock itself, so it has to come before the lock below.
    Close();
    const std::lock_guard lock(mutex_);
    if (!links_->EnsureMesh()) return false;
    membership_->SetConnection(resolved.host);
    // Ends the idle wait, so the new mesh is served at once instead of up to 50 ms later.
    wake_.notify_one();
    return true;
}

NetEnumStatus NetService::EnumSessions(std::vector<net::SessionInfo>& out, bool onlyAvailable) {
    const std::lock_guard lock(mutex_);
    const auto status = membership_->EnumSessions(out, onlyAvailable);
    // Sends the queued frames now instead of leaving them to the thread's next pass; the other
    // calls that may send do the same.
    links_->Flush();
    return status;
}

bool NetService::CreateSession(const std::string& name, int maxPlayers, int32_t user1) {
    const std::lock_guard lock(mutex_);
    return membership_->CreateSession(name, maxPlayers, user1);
}

bool NetService::BeginJoin(const Guid& instance) {
    const std::lock_guard lock(mutex_);
    const bool started = membership_->BeginJoin(instance);
    links_->Flush();
    return started;
}

NetOpenState NetService::OpenState() const {
    const std::lock_guard lock(mutex_);
    return membership_->OpenState();
}

// Blocks the caller until the join is decided or the time is up. With a timeout of 0, a join still
// under way fails at once.
bool NetService::WaitOpen(int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock lock(mutex_);
    while (membership_->OpenState() == NetOpenState::Joining) {
        if (std::chrono::steady_clock::now() >= end) {
            // Runs under the same hold of the lock as the check above, so the thread can't
            // complete the join in between.
            membership_->FailJoin(NetOpenState::Failed);
            break;
        }
        // The join only advances in the thread's passes, which need this lock.
        lock.unlock();
        std::this_thread::sleep_for(1ms);
        lock.lock();
    }
    return membership_->OpenState() == NetOpenState::Open;
}

void NetService::Close() {
    std::unique_lock lock(mutex_);
    membership_->BeginLeave();
    links_->Flush();
    // The thread delivers the goodbyes; whoever has not acknowledged by then
    // is dropped anyway.
    const auto end = std::chrono::steady_clock::now() + kLeaveTime;
    // Polls with the lock released so the thread can run its passes, and stops early once everyone
    // has gone. Either way the session is then reset and its waiting events are discarded, so a
    // pointer from Peek must not be used after Close.
    while (!membership_->LeaveDone() && std::chrono::steady_clock::now() < end) {
        lock.unlock();
        std::this_thread::sleep_for(5ms);
        lock.lock();
    }
    membership_->ResetSession();
    membership_->Events().Clear();
    links_->Flush();
}

bool NetService::CreatePlayer(const std::string& name, std::span<const uint8_t> data, uint32_t& id) {
    const std::lock_guard lock(mutex_);
    const bool created = membership_->CreatePlayer(name, data, id);
    links_->Flush();
    return created;
}

bool NetService::DestroyPlayer(uint32_t id) {
    const std::lock_guard lock(mutex_);
    const bool destroyed = membership_->DestroyPlayer(id);
    links_->Flush();
    return destroyed;
}

bool NetService::HasPlayer(uint32_t id) const {
    const std::lock_guard lock(mutex_);
    return membership_->HasPlayer(id);
}

bool NetService::PlayerName(uint32_t id, std::string& name) const {
    const std::lock_guard lock(mutex_);
    return membership_->PlayerName(id, name);
}

bool NetService::SetLocalData(uint32_t id, std::span<const uint8_t> data) {
    const std::lock_guard lock(mutex_);
    return membership_->SetLocalData(id, data);
}

bool NetService::LocalData(uint32_t id, std::vector<uint8_t>& data) const {
    const std::lock_guard lock(mutex_);
    return membership_->LocalData(id, data);
}

NetSendResult NetService::Send(uint32_t from, uint32_t to, std::span<const uint8_t> payload) {
    const std::lock_guard lock(mutex_);
    const auto result = membership_->Send(from, to, payload);
    links_->Flush();
    return result;
}

// The thread only appends to the queue, which moves no element, so the front
// stays valid without the lock until the game's thread pops it.
const NetEvent* NetService::Peek() {
    const std::lock_guard lock(mutex_);
    return membership_->Events().Front();
}

void NetService::Pop() {
    const std::lock_guard lock(mutex_);
    membership_->Events().Pop();
}

uint64_t NetService::TakeDroppedMessages() {
    const std::lock_guard lock(mutex_);
    return membership_->Events().TakeDropped();
}

uint32_t NetService::LocalId() const {
    const std::lock_guard lock(mutex_);
    return membership_->LocalId();
}

uint32_t NetService::HostId() const {
    const std::lock_guard lock(mutex_);
    return membership_->HostId();
}

bool NetService::IsHost() const {
    const std::lock_guard lock(mutex_);
    return membership_->IsHost();
}

}  // namespace platform
