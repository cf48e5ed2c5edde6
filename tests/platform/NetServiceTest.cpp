// The session service over real UDP on 127.0.0.1: several services in one
// thread, each pumped in turn as separate machines would run.
#include <gtest/gtest.h>

#include <enet/enet.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/NetAddress.h"
#include "platform/NetService.h"
#include "tests/support/NetTestPort.h"

namespace {

using namespace std::chrono_literals;
using platform::NetEvent;
using platform::NetOpenState;
using platform::NetService;

const platform::Guid kApp = platform::MakeGuid(0x01020304, 0x0506, 0x0708, {1, 2, 3, 4, 5, 6, 7, 8});

std::vector<uint8_t> Address(const platform::Guid& provider, const char* host) {
    std::vector<platform::NetAddressElement> elements{
        {platform::kNetAddressProvider, {provider.bytes.begin(), provider.bytes.end()}}};
    if (host) elements.push_back({platform::kNetAddressInet, std::vector<uint8_t>(host, host + strlen(host) + 1)});
    std::vector<uint8_t> bytes;
    platform::EncodeNetAddress(elements, bytes);
    return bytes;
}

struct Peer {
    explicit Peer(std::unique_ptr<NetService> s = nullptr) : service(std::move(s)) {}
    std::unique_ptr<NetService> service;
    std::vector<NetEvent> events;
    uint32_t id = 0;

    void Drain() {
        if (!service) return;
        service->Pump();
        while (const NetEvent* e = service->Peek()) {
            events.push_back(*e);
            service->Pop();
        }
    }
    size_t Count(NetEvent::Kind kind) const {
        return size_t(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.kind == kind; }));
    }
    const NetEvent* Find(NetEvent::Kind kind, uint32_t from) const {
        for (const auto& e : events)
            if (e.kind == kind && e.from == from) return &e;
        return nullptr;
    }
};

std::unique_ptr<NetService> Connected(const char* host = "127.0.0.1") {
    auto service = NetService::Create(kApp);
    EXPECT_TRUE(service && service->InitializeConnection(Address(platform::kNetProviderTcpIp, host)));
    return service;
}

// Pumps every peer until the condition holds; false when the time runs out.
bool PumpUntil(std::vector<Peer*> peers, const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        for (Peer* p : peers) p->Drain();
        if (done()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

platform::net::SessionInfo ListOne(Peer& lister, std::vector<Peer*> others) {
    std::vector<platform::net::SessionInfo> found;
    others.push_back(&lister);
    EXPECT_TRUE(PumpUntil(others, [&] {
        return lister.service->EnumSessions(found, true) == platform::NetEnumStatus::Found && !found.empty();
    }));
    return found.empty() ? platform::net::SessionInfo{} : found[0];
}

NetOpenState Join(Peer& joiner, const platform::Guid& instance, std::vector<Peer*> others) {
    EXPECT_TRUE(joiner.service->BeginJoin(instance));
    others.push_back(&joiner);
    PumpUntil(others, [&] { return joiner.service->OpenState() != NetOpenState::Joining; }, 6000ms);
    return joiner.service->OpenState();
}

std::vector<uint8_t> Numbered(uint32_t n) {
    // Every hundredth message is as large as a message may be.
    std::vector<uint8_t> bytes(n % 100 == 0 ? platform::net::kMaxMessage : 8, uint8_t(n));
    for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(n >> (8 * i));
    return bytes;
}

TEST(NetService, ModemHasNoModemAndCannotOpen) {
    auto service = NetService::Create(kApp);
    ASSERT_TRUE(service);
    EXPECT_TRUE(platform::NetModemNames().empty());
    EXPECT_FALSE(service->InitializeConnection(Address(platform::kNetProviderModem, nullptr)));
    const std::vector<uint8_t> garbage{1, 2, 3};
    EXPECT_FALSE(service->InitializeConnection(garbage));
    EXPECT_TRUE(service->InitializeConnection(Address(platform::kNetProviderTcpIp, "")));  // this machine
}

TEST(NetService, ListingAnAddressWithoutSessionFailsToConnect) {
    UseFreeServicePort(1);
    Peer lister(Connected());
    std::vector<platform::net::SessionInfo> found;
    EXPECT_EQ(lister.service->EnumSessions(found, true), platform::NetEnumStatus::Connecting);
    bool failed = false;
    PumpUntil({&lister}, [&] {
        failed = lister.service->EnumSessions(found, true) == platform::NetEnumStatus::NoConnection;
        return failed;
    }, 8000ms);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(found.empty());
}

// Eight machines: create, list, join to the limit (a ninth is refused),
// broadcast, a player leaving, the host dying, and a join to the new host.
TEST(NetService, EightPeersThroughJoinBroadcastLeaveAndHostDeath) {
    UseFreeServicePort(2);
    std::vector<Peer> peers(8);
    std::vector<Peer*> all;
    for (auto& p : peers) {
        p.service = Connected();
        all.push_back(&p);
    }
    ASSERT_TRUE(peers[0].service->CreateSession("room", 8, 1));
    ASSERT_TRUE(peers[0].service->CreatePlayer("p0", std::vector<uint8_t>{0}, peers[0].id));

    const auto session = ListOne(peers[1], {&peers[0]});
    EXPECT_EQ(session.name, "room");
    EXPECT_EQ(session.user1, 1);
    EXPECT_EQ(session.maxPlayers, 8);
    EXPECT_EQ(session.currentPlayers, 1);

    for (size_t i = 1; i < peers.size(); ++i) {
        std::vector<Peer*> inSession(all.begin(), all.begin() + long(i));
        ASSERT_EQ(Join(peers[i], session.instance, inSession), NetOpenState::Open) << "joiner " << i;
        const std::vector<uint8_t> data(16, uint8_t(i));
        ASSERT_TRUE(peers[i].service->CreatePlayer("p" + std::to_string(i), data, peers[i].id));
    }
    // Every machine hears of every player created after it joined, with data and name.
    ASSERT_TRUE(PumpUntil(all, [&] {
        for (size_t i = 0; i < peers.size(); ++i)
            if (peers[i].Count(NetEvent::Kind::PlayerCreated) != 7 - (i == 0 ? 0 : i)) return false;
        return true;
    }));
    const NetEvent* created = peers[0].Find(NetEvent::Kind::PlayerCreated, peers[5].id);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->name, "p5");
    EXPECT_EQ(created->bytes, std::vector<uint8_t>(16, 5));
    for (auto& p : peers) {
        std::string name;
        ASSERT_TRUE(p.service->PlayerName(peers[3].id, name));
        EXPECT_EQ(name, "p3");
    }

    Peer ninth(Connected());
    EXPECT_EQ(Join(ninth, session.instance, all), NetOpenState::Refused);

    // 1,000 numbered messages from one player reach every other, whole and in order.
    constexpr uint32_t kCount = 1000;
    for (uint32_t n = 0; n < kCount; ++n) ASSERT_EQ(peers[2].service->Send(peers[2].id, 0, Numbered(n)), platform::NetSendResult::Ok);
    ASSERT_TRUE(PumpUntil(all, [&] {
        for (size_t i = 0; i < peers.size(); ++i)
            if (i != 2 && peers[i].Count(NetEvent::Kind::Message) < kCount) return false;
        return true;
    }));
    for (size_t i = 0; i < peers.size(); ++i) {
        if (i == 2) continue;
        uint32_t next = 0;
        for (const auto& e : peers[i].events) {
            if (e.kind != NetEvent::Kind::Message) continue;
            ASSERT_EQ(e.from, peers[2].id);
            ASSERT_EQ(e.bytes, Numbered(next)) << "peer " << i << " message " << next;
            ++next;
        }
        EXPECT_EQ(next, kCount);
    }
    EXPECT_EQ(peers[2].Count(NetEvent::Kind::Message), 0u);

    // A player leaves in good order.
    peers[7].service->Close();
    std::vector<Peer*> remaining(all.begin(), all.begin() + 7);
    ASSERT_TRUE(PumpUntil(remaining, [&] {
        for (Peer* p : remaining)
            if (!p->Find(NetEvent::Kind::PlayerDestroyed, peers[7].id)) return false;
        return true;
    }));
    EXPECT_EQ(peers[3].Find(NetEvent::Kind::PlayerDestroyed, peers[7].id)->name, "p7");

    // The host dies without a word: within a few seconds (links time out after
    // 3 s; a loaded machine pumps slower) the others agree on the oldest
    // remaining member as the new host, and messages still flow.
    peers[0].service.reset();
    std::vector<Peer*> survivors(all.begin() + 1, all.begin() + 7);
    ASSERT_TRUE(PumpUntil(survivors, [&] {
        for (Peer* p : survivors)
            if (!p->Find(NetEvent::Kind::NewHost, peers[1].id)) return false;
        return true;
    }, 8000ms));
    for (Peer* p : survivors) {
        EXPECT_EQ(p->Count(NetEvent::Kind::NewHost), 1u);
        EXPECT_TRUE(p->Find(NetEvent::Kind::PlayerDestroyed, peers[0].id));
        EXPECT_EQ(p->service->HostId(), peers[1].id);
    }
    EXPECT_TRUE(peers[1].service->IsHost());
    EXPECT_FALSE(peers[2].service->IsHost());

    for (Peer* p : survivors) p->events.clear();
    const std::vector<uint8_t> after{0x20, 'h', 'i', 0};
    ASSERT_EQ(peers[4].service->Send(peers[4].id, 0, after), platform::NetSendResult::Ok);
    ASSERT_EQ(peers[3].service->Send(peers[3].id, peers[1].id, after), platform::NetSendResult::Ok);
    ASSERT_TRUE(PumpUntil(survivors, [&] {
        for (Peer* p : survivors)
            if (p != &peers[4] && !p->Find(NetEvent::Kind::Message, peers[4].id)) return false;
        return peers[1].Find(NetEvent::Kind::Message, peers[3].id) != nullptr;
    }));
    EXPECT_FALSE(peers[2].Find(NetEvent::Kind::Message, peers[3].id));  // sent to one player only

    // A newcomer lists and joins the session at the new host.
    Peer late(Connected());
    const auto listed = ListOne(late, survivors);
    EXPECT_EQ(listed.instance, session.instance);
    EXPECT_EQ(listed.currentPlayers, 6);
    ASSERT_EQ(Join(late, session.instance, survivors), NetOpenState::Open);
    ASSERT_TRUE(late.service->CreatePlayer("late", {}, late.id));
    EXPECT_GT(late.id, peers[7].id);
    ASSERT_TRUE(PumpUntil(survivors, [&] {
        for (Peer* p : survivors)
            if (!p->Find(NetEvent::Kind::PlayerCreated, late.id)) return false;
        return true;
    }));
}

TEST(NetService, SendChecksPlayersAndSize) {
    UseFreeServicePort(3);
    Peer host(Connected()), guest(Connected());
    ASSERT_TRUE(host.service->CreateSession("s", 2, 0));
    EXPECT_EQ(host.service->Send(1, 0, std::vector<uint8_t>{1}), platform::NetSendResult::InvalidPlayer);
    ASSERT_TRUE(host.service->CreatePlayer("h", {}, host.id));
    const auto session = ListOne(guest, {&host});
    ASSERT_EQ(Join(guest, session.instance, {&host}), NetOpenState::Open);
    ASSERT_TRUE(guest.service->CreatePlayer("g", {}, guest.id));
    ASSERT_TRUE(PumpUntil({&host, &guest}, [&] { return host.service->HasPlayer(guest.id); }));

    const std::vector<uint8_t> tooBig(platform::net::kMaxMessage + 1, 0);
    EXPECT_EQ(host.service->Send(host.id, 0, tooBig), platform::NetSendResult::TooBig);
    EXPECT_EQ(host.service->Send(host.id, 0, {}), platform::NetSendResult::TooBig);
    EXPECT_EQ(host.service->Send(guest.id, 0, std::vector<uint8_t>{1}), platform::NetSendResult::InvalidPlayer);
    EXPECT_EQ(host.service->Send(host.id, 999, std::vector<uint8_t>{1}), platform::NetSendResult::InvalidPlayer);

    // Local data stays local and is per player.
    const std::vector<uint8_t> record(16, 0xAB);
    EXPECT_TRUE(host.service->SetLocalData(guest.id, record));
    std::vector<uint8_t> read;
    EXPECT_TRUE(host.service->LocalData(guest.id, read));
    EXPECT_EQ(read, record);
    EXPECT_TRUE(guest.service->LocalData(guest.id, read));
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(host.service->SetLocalData(guest.id, std::vector<uint8_t>(17, 0)));
    EXPECT_FALSE(host.service->SetLocalData(999, record));
}

// A raw client that speaks the protocol: it is admitted and heard as the id
// the service gave it, whatever it claims, and is dropped once it sends
// something malformed.
class RawClient {
public:
    RawClient() {
        host_ = enet_host_create(nullptr, 4, 1, 0, 0);
    }
    ~RawClient() { enet_host_destroy(host_); }
    ENetPeer* Connect(uint16_t port) {
        ENetAddress address;
        enet_address_set_host(&address, "127.0.0.1");
        address.port = port;
        return enet_host_connect(host_, &address, 1, 0);
    }
    void Send(ENetPeer* peer, const std::vector<uint8_t>& bytes) {
        enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(host_);
    }
    // One pass over the raw host's events: received frames and disconnects.
    void Service(std::vector<std::vector<uint8_t>>& frames, int& disconnects, int& connects) {
        ENetEvent event;
        while (enet_host_service(host_, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                frames.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
                enet_packet_destroy(event.packet);
            } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                ++disconnects;
            } else if (event.type == ENET_EVENT_TYPE_CONNECT) {
                ++connects;
            }
        }
    }

private:
    ENetHost* host_;
};

TEST(NetService, MalformedPeersAreDroppedAndSendersComeFromTheLink) {
    using platform::net::DecodeFrame;
    using platform::net::EncodeFrame;
    using platform::net::Frame;
    using platform::net::FrameType;
    const uint16_t port = UseFreeServicePort(4);
    Peer host(Connected());
    ASSERT_TRUE(host.service->CreateSession("s", 4, 0));
    ASSERT_TRUE(host.service->CreatePlayer("h", {}, host.id));
    RawClient raw;
    std::vector<std::vector<uint8_t>> frames;
    int disconnects = 0, connects = 0;
    auto pump = [&](const std::function<bool()>& done) {
        return PumpUntil({&host}, [&] {
            raw.Service(frames, disconnects, connects);
            return done();
        });
    };

    // Garbage at the lobby: the connection is dropped, the host goes on.
    ENetPeer* lobby = raw.Connect(port);
    ASSERT_TRUE(pump([&] { return connects == 1; }));
    raw.Send(lobby, {0xEE, 1, 2});
    ASSERT_TRUE(pump([&] { return disconnects == 1; }));

    // A proper join: admitted with an id, then linked by Hello.
    lobby = raw.Connect(port);
    ASSERT_TRUE(pump([&] { return connects == 2; }));
    Frame accept;
    raw.Send(lobby, EncodeFrame({.type = FrameType::JoinRequest, .application = kApp, .instance = platform::Guid::Random()}));
    ASSERT_TRUE(pump([&] { return !frames.empty(); }));
    ASSERT_TRUE(DecodeFrame(frames.back(), accept));
    EXPECT_EQ(accept.type, FrameType::JoinRefuse);  // not the session's instance
    EXPECT_EQ(accept.reason, platform::net::RefuseReason::Closed);

    Peer lister(Connected());
    const auto session = ListOne(lister, {&host});
    lobby = raw.Connect(port);
    ASSERT_TRUE(pump([&] { return connects == 3; }));
    frames.clear();
    raw.Send(lobby, EncodeFrame({.type = FrameType::JoinRequest, .application = kApp, .instance = session.instance}));
    ASSERT_TRUE(pump([&] { return !frames.empty(); }));
    ASSERT_TRUE(DecodeFrame(frames.back(), accept));
    ASSERT_EQ(accept.type, FrameType::JoinAccept);
    ASSERT_EQ(accept.members.size(), 1u);

    ENetPeer* link = raw.Connect(accept.members[0].port);
    ASSERT_TRUE(pump([&] { return connects == 4; }));
    frames.clear();
    raw.Send(link, EncodeFrame({.type = FrameType::Hello, .instance = session.instance, .id = accept.id, .token = accept.token}));
    ASSERT_TRUE(pump([&] { return !frames.empty(); }));
    Frame welcome;
    ASSERT_TRUE(DecodeFrame(frames.back(), welcome));
    EXPECT_EQ(welcome.type, FrameType::Welcome);
    EXPECT_EQ(welcome.id, host.id);

    Frame created{.type = FrameType::PlayerCreated, .hasPlayer = true};
    created.player.name = "raw";
    raw.Send(link, EncodeFrame(created));
    // A message sent "to all": heard from the link's id.
    raw.Send(link, EncodeFrame({.type = FrameType::Data, .to = 0, .payload = {0x20, 'x', 0}}));
    ASSERT_TRUE(pump([&] { return host.Find(NetEvent::Kind::Message, accept.id) != nullptr; }));
    EXPECT_TRUE(host.Find(NetEvent::Kind::PlayerCreated, accept.id));

    // A truncated frame: the link is dropped and its player destroyed.
    const int before = disconnects;
    raw.Send(link, {uint8_t(FrameType::Data), 0, 0});
    ASSERT_TRUE(pump([&] { return host.Find(NetEvent::Kind::PlayerDestroyed, accept.id) != nullptr; }));
    EXPECT_FALSE(host.service->HasPlayer(accept.id));
    EXPECT_TRUE(pump([&] { return disconnects > before; }));
}

}  // namespace
