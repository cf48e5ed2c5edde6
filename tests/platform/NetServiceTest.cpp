// The session service over real UDP on 127.0.0.1: several services in one
// process, each with its own thread, as separate machines would run.
#include <gtest/gtest.h>

#include <enet/enet.h>

#include <algorithm>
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

// Drains every peer until the condition holds; false when the time runs out.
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
    // Every hundredth message is as large as a full change-stream batch.
    std::vector<uint8_t> bytes(n % 100 == 0 ? 10002 : 8, uint8_t(n));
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

// Listing before the host has opened its session finds nobody: an empty list,
// not a failure, and the listing goes on until the session is there.
TEST(NetService, ListingBeforeTheSessionOpensAnswersAnEmptyListAndGoesOn) {
    UseFreeServicePort(1);
    Peer lister(Connected());
    std::vector<platform::net::SessionInfo> found;
    EXPECT_EQ(lister.service->EnumSessions(found, true), platform::NetEnumStatus::Connecting);
    platform::NetEnumStatus status = platform::NetEnumStatus::Connecting;
    PumpUntil({&lister}, [&] {
        status = lister.service->EnumSessions(found, true);
        return status != platform::NetEnumStatus::Connecting;
    }, 8000ms);
    EXPECT_EQ(status, platform::NetEnumStatus::Found);
    EXPECT_TRUE(found.empty());

    Peer host(Connected());
    ASSERT_TRUE(host.service->CreateSession("late", 4, 0));
    EXPECT_EQ(ListOne(lister, {&host}).name, "late");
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
        ASSERT_TRUE(peers[i].service->CreatePlayer('p' + std::to_string(i), data, peers[i].id));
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
    // 3 s; a loaded machine answers slower) the others agree on the oldest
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

// A session of two real machines: the host and one member, both with players.
struct TwoMachines {
    Peer host{Connected()}, member{Connected()};
    platform::net::SessionInfo session;

    void Open(int maxPlayers) {
        ASSERT_TRUE(host.service->CreateSession("s", maxPlayers, 0));
        ASSERT_TRUE(host.service->CreatePlayer("h", {}, host.id));
        session = ListOne(member, {&host});
        ASSERT_EQ(Join(member, session.instance, {&host}), NetOpenState::Open);
        ASSERT_TRUE(member.service->CreatePlayer("m", {}, member.id));
        ASSERT_TRUE(PumpUntil({&host, &member}, [&] { return host.service->HasPlayer(member.id); }));
    }
};

// Three machines join a room at the same moment: each is admitted in turn
// (a newcomer still linking up must learn of the next), so that all four end
// linked to each other, each hearing of the three other players.
TEST(NetService, JoinsAtTheSameMomentAllLinkUp) {
    UseFreeServicePort(7);
    std::vector<Peer> peers(4);
    std::vector<Peer*> all;
    for (auto& p : peers) {
        p.service = Connected();
        all.push_back(&p);
    }
    ASSERT_TRUE(peers[0].service->CreateSession("room", 4, 0));
    ASSERT_TRUE(peers[0].service->CreatePlayer("p0", {}, peers[0].id));
    const auto session = ListOne(peers[1], {&peers[0]});
    for (size_t i = 1; i < peers.size(); ++i) ASSERT_TRUE(peers[i].service->BeginJoin(session.instance));
    ASSERT_TRUE(PumpUntil(all, [&] {
        return std::all_of(peers.begin() + 1, peers.end(),
                            [](const Peer& p) { return p.service->OpenState() != NetOpenState::Joining; });
    }, 8000ms));
    for (size_t i = 1; i < peers.size(); ++i) {
        ASSERT_EQ(peers[i].service->OpenState(), NetOpenState::Open) << "joiner " << i;
        ASSERT_TRUE(peers[i].service->CreatePlayer('p' + std::to_string(i), {}, peers[i].id));
    }
    EXPECT_TRUE(PumpUntil(all, [&] {
        for (const Peer& p : peers)
            for (const Peer& other : peers)
                if (&p != &other && !p.service->HasPlayer(other.id)) return false;
        return true;
    })) << "the machines did not all link up";
}

// The largest message goes whole; one byte more is refused by the sender.
TEST(NetService, LargestMessageGoesWhole) {
    UseFreeServicePort(3);
    TwoMachines m;
    m.Open(2);
    std::vector<uint8_t> largest(platform::net::kMaxMessage);
    for (size_t i = 0; i < largest.size(); ++i) largest[i] = uint8_t(i * 7 + (i >> 16));
    ASSERT_EQ(m.host.service->Send(m.host.id, m.member.id, largest), platform::NetSendResult::Ok);
    ASSERT_EQ(m.host.service->Send(m.host.id, 0, std::vector<uint8_t>{0x20, 0}), platform::NetSendResult::Ok);
    // 4 MiB over loopback: a loaded machine needs longer than the usual bound.
    ASSERT_TRUE(PumpUntil({&m.host, &m.member}, [&] { return m.member.Count(NetEvent::Kind::Message) == 2; }, 30000ms));
    EXPECT_EQ(m.member.events[0].bytes, largest);
    largest.push_back(0);
    EXPECT_EQ(m.host.service->Send(m.host.id, 0, largest), platform::NetSendResult::TooBig);
}

TEST(NetService, SendChecksPlayersAndSize) {
    UseFreeServicePort(4);
    Peer host(Connected()), guest(Connected());
    ASSERT_TRUE(host.service->CreateSession("s", 2, 0));
    EXPECT_EQ(host.service->Send(1, 0, std::vector<uint8_t>{1}), platform::NetSendResult::InvalidPlayer);
    ASSERT_TRUE(host.service->CreatePlayer("h", {}, host.id));
    const auto session = ListOne(guest, {&host});
    ASSERT_EQ(Join(guest, session.instance, {&host}), NetOpenState::Open);
    ASSERT_TRUE(guest.service->CreatePlayer("g", {}, guest.id));
    ASSERT_TRUE(PumpUntil({&host, &guest}, [&] { return host.service->HasPlayer(guest.id); }));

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

// A machine whose game calls nothing for a while (a minimised window) stays
// in the session and then receives everything in order. The links time out
// after 3 s without an answer; 10 s of silence outlasts that three times over,
// which proves what a minute would.
TEST(NetService, SilentGameStaysInTheSession) {
    UseFreeServicePort(5);
    TwoMachines m;
    m.Open(2);
    const auto end = std::chrono::steady_clock::now() + 10s;
    uint32_t sent = 0;
    while (std::chrono::steady_clock::now() < end) {
        ASSERT_EQ(m.host.service->Send(m.host.id, 0, Numbered(sent)), platform::NetSendResult::Ok);
        ++sent;
        m.host.Drain();  // only the host's game runs
        std::this_thread::sleep_for(40ms);
    }
    EXPECT_EQ(m.host.Count(NetEvent::Kind::PlayerDestroyed), 0u);
    EXPECT_TRUE(m.host.service->HasPlayer(m.member.id));
    m.member.Drain();
    EXPECT_EQ(m.member.Count(NetEvent::Kind::PlayerDestroyed), 0u);
    EXPECT_EQ(m.member.Count(NetEvent::Kind::NewHost), 0u);
    EXPECT_EQ(m.member.service->HostId(), m.host.id);
    ASSERT_EQ(m.member.Count(NetEvent::Kind::Message), sent);
    for (uint32_t n = 0; n < sent; ++n) EXPECT_EQ(m.member.events[n].bytes, Numbered(n)) << n;
}

// The lobby lists every 500 ms, so a join often starts right after a listing:
// the listing's goodbye must not fail the join.
TEST(NetService, JoinRightAfterListing) {
    UseFreeServicePort(6);
    Peer host(Connected()), guest(Connected());
    ASSERT_TRUE(host.service->CreateSession("s", 2, 0));
    const auto session = ListOne(guest, {&host});
    EXPECT_EQ(Join(guest, session.instance, {&host}), NetOpenState::Open);
}

// A machine that speaks the protocol by hand, to send what a service never
// would. Bound to a port when it hosts.
class RawMachine {
public:
    explicit RawMachine(uint16_t port = 0) {
        ENetAddress address{ENET_HOST_ANY, port};
        host_ = enet_host_create(port ? &address : nullptr, 8, 1, 0, 0);
        host_->maximumPacketSize = platform::net::kMaxFrame;
    }
    ~RawMachine() { enet_host_destroy(host_); }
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
    void Send(ENetPeer* peer, const platform::net::Frame& frame) { Send(peer, platform::net::EncodeFrame(frame)); }
    // One pass over the raw host's events.
    void Service() {
        ENetEvent event;
        while (enet_host_service(host_, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                frames.push_back({event.peer, {event.packet->data, event.packet->data + event.packet->dataLength}});
                enet_packet_destroy(event.packet);
            } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                ++disconnects;
            } else if (event.type == ENET_EVENT_TYPE_CONNECT) {
                connected.push_back(event.peer);
            }
        }
    }
    // The last frame received, decoded.
    platform::net::Frame Last() {
        platform::net::Frame frame;
        EXPECT_TRUE(!frames.empty() && platform::net::DecodeFrame(frames.back().second, frame));
        return frame;
    }

    std::vector<std::pair<ENetPeer*, std::vector<uint8_t>>> frames;
    std::vector<ENetPeer*> connected;
    int disconnects = 0;

private:
    ENetHost* host_;
};

using platform::net::Frame;
using platform::net::FrameType;

// What a broken or hostile member may send on its link: all dropped unread.
std::vector<std::vector<uint8_t>> Malformed(uint32_t someId) {
    return {
        {uint8_t(FrameType::Data), 0, 0},                    // truncated
        {0xEE, 1, 2},                                        // unknown type
        {},                                                  // empty
        platform::net::EncodeFrame({.type = FrameType::PlayerCreated, .hasPlayer = true}),  // a second player
        platform::net::EncodeFrame({.type = FrameType::MemberAdded, .id = 77, .token = 1}),  // not the host's to say
        platform::net::EncodeFrame({.type = FrameType::Welcome, .id = someId}),              // out of turn
        platform::net::EncodeFrame({.type = FrameType::JoinRequest, .application = kApp}),   // not on a member link
    };
}

// Garbage at the lobby drops that connection; a raw member is heard as the id
// the host gave it, whatever it claims; and what it sends malformed, to the
// host or to a member that is not the host, is dropped while the session, its
// host and every player go on.
TEST(NetService, MalformedFramesFromAMemberNeverSplitTheSession) {
    const uint16_t port = UseFreeServicePort(7);
    TwoMachines m;
    m.Open(4);
    RawMachine raw;
    auto pump = [&](const std::function<bool()>& done) {
        return PumpUntil({&m.host, &m.member}, [&] {
            raw.Service();
            return done();
        });
    };

    ENetPeer* lobby = raw.Connect(port);
    ASSERT_TRUE(pump([&] { return raw.connected.size() == 1; }));
    raw.Send(lobby, {0xEE, 1, 2});
    ASSERT_TRUE(pump([&] { return raw.disconnects == 1; }));

    lobby = raw.Connect(port);
    ASSERT_TRUE(pump([&] { return raw.connected.size() == 2; }));
    raw.Send(lobby, Frame{.type = FrameType::JoinRequest, .application = kApp, .instance = platform::Guid::Random()});
    ASSERT_TRUE(pump([&] { return !raw.frames.empty(); }));
    Frame accept = raw.Last();
    EXPECT_EQ(accept.type, FrameType::JoinRefuse);  // not the session's instance
    EXPECT_EQ(accept.reason, platform::net::RefuseReason::Closed);

    lobby = raw.Connect(port);
    ASSERT_TRUE(pump([&] { return raw.connected.size() == 3; }));
    raw.frames.clear();
    raw.Send(lobby, Frame{.type = FrameType::JoinRequest, .application = kApp, .instance = m.session.instance});
    ASSERT_TRUE(pump([&] { return !raw.frames.empty(); }));
    accept = raw.Last();
    ASSERT_EQ(accept.type, FrameType::JoinAccept);
    ASSERT_EQ(accept.members.size(), 2u);

    // Link to both members, each answering Hello with Welcome.
    std::vector<ENetPeer*> links;
    for (const auto& member : accept.members) {
        links.push_back(raw.Connect(member.port));
        ASSERT_TRUE(pump([&] { return raw.connected.size() == 3 + links.size(); }));
        raw.frames.clear();
        raw.Send(links.back(), Frame{.type = FrameType::Hello, .instance = m.session.instance, .id = accept.id,
                                     .token = accept.token});
        ASSERT_TRUE(pump([&] { return !raw.frames.empty(); }));
        EXPECT_EQ(raw.Last().type, FrameType::Welcome);
        EXPECT_EQ(raw.Last().id, member.id);
    }
    Frame created{.type = FrameType::PlayerCreated, .hasPlayer = true};
    created.player.name = "raw";
    for (ENetPeer* link : links) raw.Send(link, created);
    ASSERT_TRUE(pump([&] {
        return m.host.service->HasPlayer(accept.id) && m.member.service->HasPlayer(accept.id);
    }));

    // Garbage to the host and to the other member, then a proper message.
    Frame message{.type = FrameType::Data, .to = 0};
    message.payload = {0x20, 'x', 0};
    for (ENetPeer* link : links) {
        for (const auto& bytes : Malformed(m.host.id)) raw.Send(link, bytes);
        raw.Send(link, message);
    }
    ASSERT_TRUE(pump([&] {
        return m.host.Find(NetEvent::Kind::Message, accept.id) && m.member.Find(NetEvent::Kind::Message, accept.id);
    }));
    // The machines still talk to each other and to the raw member.
    raw.frames.clear();
    ASSERT_EQ(m.member.service->Send(m.member.id, 0, std::vector<uint8_t>{0x20, 'm', 0}), platform::NetSendResult::Ok);
    ASSERT_TRUE(pump([&] { return m.host.Find(NetEvent::Kind::Message, m.member.id) && raw.frames.size() == 1; }));
    for (Peer* p : {&m.host, &m.member}) {
        EXPECT_EQ(p->Count(NetEvent::Kind::PlayerDestroyed), 0u);
        EXPECT_EQ(p->Count(NetEvent::Kind::NewHost), 0u);
        EXPECT_EQ(p->Count(NetEvent::Kind::PlayerCreated), p == &m.host ? 2u : 1u);
        EXPECT_EQ(p->service->HostId(), m.host.id);
        EXPECT_TRUE(p->service->HasPlayer(p->id));
        EXPECT_TRUE(p->service->HasPlayer(accept.id));
        EXPECT_EQ(p->service->OpenState(), NetOpenState::Open);
    }
    EXPECT_TRUE(m.host.service->IsHost());
    for (ENetPeer* link : links) EXPECT_EQ(link->state, ENET_PEER_STATE_CONNECTED);
}

// A raw host: what it sends malformed reaches a real member, which keeps its
// host, its own player and the session.
TEST(NetService, MalformedFramesFromTheHostNeverSplitTheSession) {
    const uint16_t port = UseFreeServicePort(8);
    RawMachine raw(port);
    Peer member(Connected());
    const platform::net::SessionInfo session{platform::Guid::Random(), kApp, 4, 1, 0, "raw"};
    constexpr uint32_t kRawId = 1, kMemberId = 2;
    constexpr uint64_t kToken = 0x1122334455667788;

    ASSERT_TRUE(member.service->BeginJoin(session.instance));
    auto pump = [&](const std::function<bool()>& done) {
        return PumpUntil({&member}, [&] {
            raw.Service();
            return done();
        });
    };
    ASSERT_TRUE(pump([&] { return !raw.frames.empty(); }));
    ASSERT_EQ(raw.Last().type, FrameType::JoinRequest);
    Frame accept{.type = FrameType::JoinAccept, .session = session, .id = kMemberId, .hostId = kRawId, .token = kToken};
    accept.members.push_back({kRawId, 0, port});
    raw.Send(raw.frames.back().first, accept);
    ASSERT_TRUE(pump([&] { return raw.frames.size() == 2; }));
    const Frame hello = raw.Last();
    ASSERT_EQ(hello.type, FrameType::Hello);
    EXPECT_EQ(hello.token, kToken);
    ENetPeer* link = raw.frames.back().first;
    Frame welcome{.type = FrameType::Welcome, .id = kRawId, .hasPlayer = true};
    welcome.player.name = "host";
    raw.Send(link, welcome);
    ASSERT_TRUE(pump([&] { return member.service->OpenState() == NetOpenState::Open; }));
    ASSERT_TRUE(member.service->CreatePlayer("m", {}, member.id));
    EXPECT_EQ(member.id, kMemberId);

    for (const auto& bytes : Malformed(kRawId)) raw.Send(link, bytes);
    Frame message{.type = FrameType::Data, .to = kMemberId};
    message.payload = {0x20, 'h', 0};
    raw.Send(link, message);
    ASSERT_TRUE(pump([&] { return member.Find(NetEvent::Kind::Message, kRawId) != nullptr; }));
    EXPECT_EQ(member.Count(NetEvent::Kind::PlayerDestroyed), 0u);
    EXPECT_EQ(member.Count(NetEvent::Kind::NewHost), 0u);
    EXPECT_EQ(member.service->HostId(), kRawId);
    EXPECT_FALSE(member.service->IsHost());
    EXPECT_TRUE(member.service->HasPlayer(kRawId));
    EXPECT_TRUE(member.service->HasPlayer(kMemberId));
    EXPECT_EQ(member.service->OpenState(), NetOpenState::Open);
}

}  // namespace
