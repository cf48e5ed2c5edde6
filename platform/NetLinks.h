#pragma once
// What the session's logic asks of the transport under it: links to other
// machines, named by number, and the service port's listener. The session
// service puts ENet under it; the fuzz target puts a recorder.
#include <cstdint>
#include <span>

namespace platform {

// The service port, where hosts listen for listings and joins: 47650 (UDP),
// or the value of OMBREL_NET_PORT, read whenever a session is created,
// listed or joined.
uint16_t NetServicePort();

namespace net {

using LinkId = uint32_t;  // 0: no link

enum class LinkKind : uint8_t {
    Listing,  // one listing request, on a socket of its own
    Join,     // one join request, on a socket of its own
    Member,   // a link of the session's mesh
};

class Links {
public:
    virtual ~Links() = default;
    // Starts a link to ip:port (ip as ENet keeps it, network order); 0 when
    // it cannot. Its connect, frames and end come back as events.
    virtual LinkId Connect(LinkKind kind, uint32_t ip, uint16_t port) = 0;
    // False when the frame could not be queued.
    virtual bool Send(LinkId link, std::span<const uint8_t> frame) = 0;
    // Ends a link at once; no end event follows.
    virtual void Disconnect(LinkId link) = 0;
    // Ends a link once what is queued on it has gone; an end event follows.
    virtual void DisconnectLater(LinkId link) = 0;
    virtual bool PeerAddress(LinkId link, uint32_t& ip, uint16_t& port) const = 0;
    virtual uint16_t MeshPort() const = 0;
    // The listener on the service port, for listing and joining requests.
    virtual bool OpenLobby() = 0;
    virtual void CloseLobby() = 0;
};

}  // namespace net
}  // namespace platform
