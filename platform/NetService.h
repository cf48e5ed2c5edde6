#pragma once
// The session service: sessions of one application over UDP (ENet), with
// players, guaranteed ordered messages and the system events of joining,
// leaving and host migration. The session's logic is net::Membership; this
// puts ENet under it.
//
// A thread of the service moves the bytes and keeps the links alive, whatever
// the game does: a game that stops calling (a minimised window) stays in its
// session, and what arrived meanwhile waits in the event queue, in order. The
// game reads that queue (Peek, Pop) and calls the rest from its own thread;
// one lock guards the service's state.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/NetFrame.h"
#include "platform/NetGuid.h"
#include "platform/NetLinks.h"
#include "platform/NetMembership.h"

namespace platform {

class EnetLinks;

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
    NetOpenState OpenState() const;
    // Waits until the join is decided or the time is up; true when open.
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
    // The next event, or null. The event stays where it is until Pop, which
    // only the game's thread calls.
    const NetEvent* Peek();
    void Pop();
    // The messages dropped, since the last call, because the queue was full.
    uint64_t TakeDroppedMessages();

    uint32_t LocalId() const;
    uint32_t HostId() const;
    bool IsHost() const;

private:
    explicit NetService(const Guid& application);
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::unique_ptr<EnetLinks> links_;
    std::unique_ptr<net::Membership> membership_;
    std::thread thread_;
};

}  // namespace platform
