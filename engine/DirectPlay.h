#pragma once
// The network transport: the session service behind the calls the game makes
// of it. Results follow the service's conventions: HRESULT codes for the calls
// that report one, else 1 for success and 0 for failure.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/NetAddress.h"
#include "platform/NetGuid.h"

namespace platform {
class NetService;
}

using KtGuid = platform::Guid;
using KtAddressElement = platform::NetAddressElement;
using HRESULT = int32_t;
using DPID = uint32_t;

inline constexpr HRESULT DP_OK = 0;
inline constexpr HRESULT E_FAIL = -1;
inline constexpr HRESULT DPERR_BUFFERTOOSMALL = -2;
inline constexpr HRESULT DPERR_CONNECTING = -3;
inline constexpr HRESULT DPERR_NOCONNECTION = -4;
inline constexpr HRESULT DPERR_INVALIDOBJECT = -5;
inline constexpr HRESULT DPERR_NOMESSAGES = -6;
inline constexpr HRESULT DPERR_INVALIDPLAYER = -7;
inline constexpr HRESULT DPERR_INVALIDPARAMS = -8;
inline constexpr HRESULT DPERR_SENDTOOBIG = -9;
inline constexpr HRESULT DPERR_NOSESSIONS = -10;
inline constexpr HRESULT DPERR_GENERIC = -11;

inline constexpr DPID DPID_SYSMSG = 0;      // the sender of system messages
inline constexpr DPID DPID_ALLPLAYERS = 0;  // the receiver "every other player"

inline constexpr uint32_t DPSEND_GUARANTEED = 1;
inline constexpr uint32_t DPRECEIVE_ALL = 1;
inline constexpr uint32_t DPSET_LOCAL = 1;
inline constexpr uint32_t DPGET_LOCAL = 1;
inline constexpr uint32_t DPCONNECTION_DIRECTPLAY = 1;
inline constexpr uint32_t DPENUMSESSIONS_AVAILABLE = 1;
inline constexpr uint32_t DPENUMSESSIONS_ASYNC = 2;
inline constexpr uint32_t DPENUMSESSIONS_RETURNSTATUS = 4;
inline constexpr uint32_t DPESC_TIMEDOUT = 1;
inline constexpr uint32_t DPSESSION_KEEPALIVE = 1;
inline constexpr uint32_t DPSESSION_MIGRATEHOST = 2;

// System message types (the first u32 of a message from DPID_SYSMSG).
inline constexpr uint32_t DPSYS_CREATEPLAYERORGROUP = 3;
inline constexpr uint32_t DPSYS_DESTROYPLAYERORGROUP = 5;
inline constexpr uint32_t DPSYS_HOST = 0x101;

// The game's application identifier.
inline constexpr KtGuid kOmbrelApplication =
    platform::MakeGuid(0xABB501C0, 0x79DF, 0x11D2, {0x97, 0xDE, 0xD8, 0x13, 0x08, 0xC1, 0x00, 0x00});

struct KtConnection {
    KtGuid provider;
    std::string shortName;
};

struct KtSessionDesc {
    KtGuid instance;
    KtGuid application;
    std::string name;  // CP949
    int32_t maxPlayers = 0;
    int32_t currentPlayers = 0;
    uint32_t flags = 0;
    uint32_t user1 = 0;  // the world: 0 surface, 1 underworld
};

struct KtPlayerName {
    std::string shortName;  // empty: none
    std::string longName;
};

// A system message as Receive writes it: u32 type, u32 player id, u8 name
// length, the name, u8 data size, the data. DPSYS_HOST names the new host.
struct KtSystemMessage {
    uint32_t type = 0;
    DPID player = 0;
    std::string shortName;
    std::vector<uint8_t> data;
};
bool ParseSystemMessage(std::span<const uint8_t> bytes, KtSystemMessage& out);

// The address service: compound addresses of connections.
class KtLobby {
public:
    HRESULT CreateCompoundAddress(const KtAddressElement* elements, uint32_t count, void* buffer,
                                  uint32_t& size) const;
    // Calls back for each element until the callback returns false.
    int EnumAddress(std::span<const uint8_t> address,
                    const std::function<bool(const KtAddressElement&)>& callback) const;
};

class KtDirectPlay {
public:
    using ConnectionCallback = std::function<bool(const KtConnection&)>;
    using AddressCallback = std::function<bool(const KtAddressElement&)>;
    // Called for each session found, then once with null and DPESC_TIMEDOUT;
    // returning false stops.
    using SessionCallback = std::function<bool(const KtSessionDesc*, uint32_t flags)>;

    KtDirectPlay();
    KtDirectPlay(const KtDirectPlay&) = delete;
    KtDirectPlay& operator=(const KtDirectPlay&) = delete;
    virtual ~KtDirectPlay();

    int Create(const KtGuid* application);
    int Recreate();
    void Close();
    void CloseAndRelease();
    int EnumConnections(const ConnectionCallback& callback, uint32_t flags);
    int EnumModemAddress(const AddressCallback& callback);
    KtLobby* CreateLobby();
    void ReleaseLobby();
    HRESULT CreateCompoundAddress(const KtAddressElement* elements, uint32_t count, void* buffer, uint32_t& size);
    int InitializeConnection(std::span<const uint8_t> address, uint32_t flags);
    HRESULT EnumSessions(const KtSessionDesc& desc, uint32_t timeout, const SessionCallback& callback);
    int OpenJoin(const KtGuid& instance);
    int OpenCreate(const std::string& name, int32_t maxPlayers, uint32_t user);
    int CreatePlayer(DPID& id, const KtPlayerName* name, const void* data, uint32_t size, uint32_t flags);
    void DestroyPlayer(DPID id);
    HRESULT Send(DPID from, DPID to, uint32_t flags, const void* data, uint32_t size);
    HRESULT Receive(DPID& from, DPID& to, uint32_t flags, void* buffer, uint32_t& size);
    // The messages the receive queue dropped, full, since the last call.
    uint64_t TakeDroppedMessages();
    // Null when the player is not known.
    std::unique_ptr<KtPlayerName> GetPlayerName(DPID id);
    // The session's host as of the messages received so far: its player id, 0
    // without a session. Every machine can ask; the host message itself
    // reaches only the new host.
    DPID GetHostId() const;
    int SetPlayerData(DPID id, const void* data, uint32_t size, uint32_t flags);
    int GetPlayerData(DPID id, void* data, uint32_t& size, uint32_t flags);

protected:
    std::unique_ptr<KtLobby> m_pLobby;
    std::unique_ptr<platform::NetService> m_pService;
    const KtGuid* m_pApplication = nullptr;

private:
    // Follows the new-host events as Receive passes them, not the service's
    // host of the moment, which changes while older messages still wait.
    DPID m_nDeliveredHostId = 0;
};
