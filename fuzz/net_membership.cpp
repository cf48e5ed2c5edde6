// The session's receive logic: what a lister, a joiner, a member and a host do
// with the frames, connects and ends of links that arrive, over links that
// only record. The first byte picks the role; the rest is a list of steps.
// Checked: every frame the logic sends decodes, nothing that arrives on a
// link of an open session changes its host or loses a member, and the
// messages waiting for the game (never read here) stay within their bound,
// small here so that inputs reach it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/ByteReader.h"
#include "platform/NetMembership.h"

namespace {

using namespace platform;
using namespace platform::net;

const Guid kApp = MakeGuid(0x01020304, 0x0506, 0x0708, {1, 2, 3, 4, 5, 6, 7, 8});

class RecordingLinks final : public Links {
public:
    LinkId Connect(LinkKind, uint32_t, uint16_t) override { return Open(); }
    bool Send(LinkId link, std::span<const uint8_t> frame) override {
        Frame decoded;
        if (!DecodeFrame(frame, decoded)) std::abort();  // the logic sent something malformed
        if (!open.count(link)) return false;
        sent[link] = decoded;
        return true;
    }
    void Disconnect(LinkId link) override { open.erase(link); }
    void DisconnectLater(LinkId link) override {}
    bool PeerAddress(LinkId link, uint32_t& ip, uint16_t& port) const override {
        ip = 0x0100007F;
        port = uint16_t(2000 + link);
        return open.count(link) != 0;
    }
    uint16_t MeshPort() const override { return 1000; }
    bool OpenLobby() override { return true; }
    void CloseLobby() override {}

    LinkId Open() {
        open[++last] = true;
        return last;
    }
    std::map<LinkId, bool> open;
    std::map<LinkId, Frame> sent;  // the last frame sent on each link
    LinkId last = 0;
};

struct Machine {
    RecordingLinks links;
    Membership membership{links, kApp, 2048};
    std::vector<LinkId> lobbyLinks;
};

void Receive(Machine& m, LinkId link, const Frame& frame) { m.membership.OnReceive(link, EncodeFrame(frame)); }

// A host with one member linked in.
void BecomeHost(Machine& m) {
    m.membership.CreateSession("s", 4, 0);
    uint32_t id = 0;
    m.membership.CreatePlayer("h", {}, id);
    const LinkId lobby = m.links.Open();
    m.lobbyLinks.push_back(lobby);
    m.membership.OnLobbyConnect(lobby);
    m.membership.OnLobbyReceive(
        lobby, EncodeFrame({.type = FrameType::JoinRequest, .application = kApp, .instance = m.membership.Session().instance}));
    const Frame accept = m.links.sent[lobby];
    const LinkId inbound = m.links.Open();
    m.membership.OnConnect(inbound);
    Receive(m, inbound, {.type = FrameType::Hello, .instance = m.membership.Session().instance, .id = accept.id, .token = accept.token});
    m.lobbyLinks.push_back(m.links.Open());
    m.membership.OnLobbyConnect(m.lobbyLinks.back());
}

// A member of a session whose host is member 1.
void BecomeMember(Machine& m) {
    const Guid instance = MakeGuid(9, 9, 9, {9, 9, 9, 9, 9, 9, 9, 9});
    m.membership.BeginJoin(instance);
    const LinkId join = m.links.last;
    m.membership.OnConnect(join);
    Frame accept{.type = FrameType::JoinAccept, .session = {instance, kApp, 4, 2, 0, "s"}, .id = 3, .hostId = 1, .token = 5};
    accept.members = {{1, 0, 1000}, {2, 0x0100007F, 1001}};
    Receive(m, join, accept);
    for (LinkId link = join + 1; link <= m.links.last; ++link) {
        m.membership.OnConnect(link);
        Frame welcome{.type = FrameType::Welcome, .id = uint32_t(link - join), .hasPlayer = true};
        welcome.player.name = "p";
        Receive(m, link, welcome);
    }
    uint32_t id = 0;
    m.membership.CreatePlayer("m", {}, id);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteReader r({data, size});
    Machine m;
    m.membership.SetConnection(0x0100007F);
    std::vector<SessionInfo> found;
    switch (r.U8() % 4) {
    case 0:  // a lister
        m.membership.EnumSessions(found, true);
        m.membership.OnConnect(m.links.last);
        break;
    case 1:  // a joiner
        m.membership.BeginJoin(MakeGuid(9, 9, 9, {9, 9, 9, 9, 9, 9, 9, 9}));
        m.membership.OnConnect(m.links.last);
        break;
    case 2: BecomeHost(m); break;
    case 3: BecomeMember(m); break;
    }

    while (r.ok() && r.Remaining() > 0) {
        const uint8_t op = r.U8();
        const LinkId link = m.links.last == 0 ? 0 : LinkId(r.U8() % m.links.last + 1);
        const bool lobby = std::find(m.lobbyLinks.begin(), m.lobbyLinks.end(), link) != m.lobbyLinks.end();
        const bool wasOpen = m.membership.OpenState() == NetOpenState::Open;
        const uint32_t host = m.membership.HostId();
        const auto members = m.membership.MemberIds();
        switch (op % 5) {
        case 0:
        case 1: {
            const auto bytes = r.Bytes(r.U16() % 512);
            if (!r.ok()) break;
            if (lobby) m.membership.OnLobbyReceive(link, bytes);
            else m.membership.OnReceive(link, bytes);
            if (m.membership.Events().Held() > m.membership.Events().Bound()) std::abort();
            // Nothing that arrives splits an open session.
            if (wasOpen) {
                const auto after = m.membership.MemberIds();
                if (m.membership.OpenState() != NetOpenState::Open || m.membership.HostId() != host ||
                    !std::includes(after.begin(), after.end(), members.begin(), members.end()))
                    std::abort();
            }
            break;
        }
        case 2: {  // a new link comes in
            const LinkId in = m.links.Open();
            if (op & 0x80) {
                m.lobbyLinks.push_back(in);
                m.membership.OnLobbyConnect(in);
            } else {
                m.membership.OnConnect(in);
            }
            break;
        }
        case 3:  // a link ends
            if (!link) break;
            m.links.open.erase(link);
            if (lobby) m.membership.OnLobbyDisconnect(link);
            else m.membership.OnDisconnect(link);
            break;
        case 4: {  // the game's calls
            const uint8_t payload[] = {0x20, op, 0};
            m.membership.Send(m.membership.LocalId(), 0, payload);
            m.membership.EnumSessions(found, op & 1);
            m.membership.Housekeeping();
            break;
        }
        }
    }
    return 0;
}
