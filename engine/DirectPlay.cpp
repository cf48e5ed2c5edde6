/*
 * Puts the platform's session service behind calls that answer with HRESULT codes or 1 and 0.
 * Create remembers the application and makes a service; InitializeConnection replaces it with a
 * new one for an address, after which sessions can be listed and one joined or created. Send and
 * Receive then carry the traffic, and Receive turns the service's events into byte messages that
 * ParseSystemMessage reads back. The delivered host id is shared state: opening a session sets it,
 * Receive moves it on and Close clears it.
 */
#include "engine/DirectPlay.h"

#include <algorithm>
#include <cstring>

#include "platform/ByteReader.h"
#include "platform/NetService.h"
#include "platform/Platform.h"

namespace {

constexpr int kJoinWaitMs = 5000;

// Writes the layout that ParseSystemMessage reads. The fixed part is 4 + 4 + 1 + 1 bytes, so a
// message without name and data, such as DPSYS_HOST, takes 10 bytes.
std::vector<uint8_t> EncodeSystemMessage(uint32_t type, DPID player, const std::string& name,
                                         const std::vector<uint8_t>& data) {
    std::vector<uint8_t> bytes;
    // Low byte first: DPSYS_HOST, 0x101, goes out as 01 01 00 00.
    for (uint32_t v : {type, player})
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
    bytes.push_back(uint8_t(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(uint8_t(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

}  // namespace

// Reads into a local message and moves it to out only at the end, so out is unchanged on failure.
// Bytes left over after the data make the message invalid, just as missing ones do.
bool ParseSystemMessage(std::span<const uint8_t> bytes, KtSystemMessage& out) {
    platform::ByteReader reader(bytes);
    KtSystemMessage message;
    message.type = reader.U32();
    message.player = reader.U32();
    const auto name = reader.Bytes(reader.U8());
    message.shortName.assign(name.begin(), name.end());
    const auto data = reader.Bytes(reader.U8());
    message.data.assign(data.begin(), data.end());
    if (!reader.ok() || reader.Remaining() != 0) return false;
    out = std::move(message);
    return true;
}

HRESULT KtLobby::CreateCompoundAddress(const KtAddressElement* elements, uint32_t count, void* buffer,
                                       uint32_t& size) const {
    std::vector<uint8_t> address;
    if (!elements || !platform::EncodeNetAddress({elements, count}, address)) return DPERR_INVALIDPARAMS;
    // Size is the buffer's capacity on entry and the address's length on return. A caller can pass
    // a null buffer to learn the length, then call again with enough room.
    if (!buffer || size < address.size()) {
        size = uint32_t(address.size());
        return DPERR_BUFFERTOOSMALL;
    }
    std::memcpy(buffer, address.data(), address.size());
    size = uint32_t(address.size());
    return DP_OK;
}

// Returns 0 only when the address can't be decoded; a callback that stops early still gives 1.
int KtLobby::EnumAddress(std::span<const uint8_t> address,
                         const std::function<bool(const KtAddressElement&)>& callback) const {
    std::vector<KtAddressElement> elements;
    if (!platform::DecodeNetAddress(address, elements)) return 0;
    for (const auto& element : elements)
        if (!callback(element)) break;
    return 1;
}

KtDirectPlay::KtDirectPlay() = default;
KtDirectPlay::~KtDirectPlay() = default;

int KtDirectPlay::Create(const KtGuid* application) {
    // The pointer is kept, not a copy: the identifier must outlive this object, as Recreate and
    // InitializeConnection read it again.
    m_pApplication = application;
    m_pService = application ? platform::NetService::Create(*application) : nullptr;
    if (!m_pService) {
        platform::MessageBox("", "DirectX 5 or later is required!");
        return 0;
    }
    return 1;
}

// Works only once the service has been released, as by CloseAndRelease; while one is still held it
// returns 0 and leaves that one alone.
int KtDirectPlay::Recreate() {
    if (m_pService || !m_pApplication) return 0;
    m_pService = platform::NetService::Create(*m_pApplication);
    return m_pService ? 1 : 0;
}

// Ends the session but keeps the service object, unlike CloseAndRelease.
void KtDirectPlay::Close() {
    if (m_pService) m_pService->Close();
    m_nDeliveredHostId = 0;
}

void KtDirectPlay::CloseAndRelease() {
    Close();
    m_pService.reset();
}

// Needs a service, though the list itself comes from the platform. Stopping early through the
// callback still counts as success.
int KtDirectPlay::EnumConnections(const ConnectionCallback& callback, uint32_t flags) {
    if (!m_pService) return 0;
    for (const auto& connection : platform::NetConnections())
        if (!callback({connection.provider, connection.shortName})) break;
    return 1;
}

// The modem provider's address lists the modems of this system as one
// element: their NUL-terminated names, ended by an empty one.
int KtDirectPlay::EnumModemAddress(const AddressCallback& callback) {
    // The lobby decodes the address below, so CreateLobby must have been called first.
    if (!m_pLobby) return 0;
    KtAddressElement modems{platform::kNetAddressModem, {}};
    // Modems named A and BC give the bytes A 0 B C 0 0; with no modems the data is a single 0.
    for (const auto& name : platform::NetModemNames()) {
        modems.data.insert(modems.data.end(), name.begin(), name.end());
        modems.data.push_back(0);
    }
    modems.data.push_back(0);
    std::vector<uint8_t> address;
    if (!platform::EncodeNetAddress({&modems, 1}, address)) return 0;
    return m_pLobby->EnumAddress(address, callback);
}

// The lobby stays owned by this object. Repeated calls return the same one, and the pointer is
// valid until ReleaseLobby or destruction.
KtLobby* KtDirectPlay::CreateLobby() {
    if (!m_pLobby) m_pLobby = std::make_unique<KtLobby>();
    return m_pLobby.get();
}

void KtDirectPlay::ReleaseLobby() { m_pLobby.reset(); }

HRESULT KtDirectPlay::CreateCompoundAddress(const KtAddressElement* elements, uint32_t count, void* buffer,
                                            uint32_t& size) {
    if (!m_pLobby) return DPERR_INVALIDOBJECT;
    return m_pLobby->CreateCompoundAddress(elements, count, buffer, size);
}

int KtDirectPlay::InitializeConnection(std::span<const uint8_t> address, uint32_t flags) {
    // The old service is destroyed before the new one is made, and its session's host id goes with
    // it. If the address is then refused, the result is 0 but the new service stays in place.
    m_pService.reset();
    m_nDeliveredHostId = 0;
    if (!m_pApplication || !(m_pService = platform::NetService::Create(*m_pApplication))) return 0;
    return m_pService->InitializeConnection(address) ? 1 : 0;
}

HRESULT KtDirectPlay::EnumSessions(const KtSessionDesc& desc, uint32_t timeout, const SessionCallback& callback) {
    if (!m_pService) return E_FAIL;
    std::vector<platform::net::SessionInfo> sessions;
    const auto status = m_pService->EnumSessions(sessions, true);
    bool more = true;
    for (const auto& s : sessions) {
        // A null application in desc lets the sessions of every application through.
        if (!desc.application.IsNull() && s.application != desc.application) continue;
        // This description lives for one turn of the loop, so a callback must copy what it wants
        // to keep.
        const KtSessionDesc found{s.instance, s.application, s.name, s.maxPlayers, s.currentPlayers,
                                  DPSESSION_KEEPALIVE | DPSESSION_MIGRATEHOST, uint32_t(s.user1)};
        if (!(more = callback(&found, 0))) break;
    }
    // The closing call is made even when no session was found, but not after the callback has
    // asked to stop.
    if (more) callback(nullptr, DPESC_TIMEDOUT);
    // The result reflects the service's own status, not how many sessions passed the filter. With
    // DPERR_CONNECTING the callbacks above have already been made.
    switch (status) {
    case platform::NetEnumStatus::Found: return DP_OK;
    case platform::NetEnumStatus::Connecting: return DPERR_CONNECTING;
    case platform::NetEnumStatus::Failed: break;
    }
    return DPERR_GENERIC;
}

int KtDirectPlay::OpenJoin(const KtGuid& instance) {
    // Blocks for up to kJoinWaitMs while the join completes. The host id is read directly here
    // because no new-host event has been delivered yet.
    if (m_pService && m_pService->BeginJoin(instance) && m_pService->WaitOpen(kJoinWaitMs)) {
        m_nDeliveredHostId = m_pService->HostId();
        return 1;
    }
    // Abandons a join that was begun but did not open. The service object remains.
    Close();
    return 0;
}

int KtDirectPlay::OpenCreate(const std::string& name, int32_t maxPlayers, uint32_t user) {
    // The user value travels as a signed number and EnumSessions casts it back into user1, so all
    // 32 bits survive.
    if (m_pService && m_pService->CreateSession(name, maxPlayers, int32_t(user))) {
        m_nDeliveredHostId = m_pService->HostId();
        return 1;
    }
    Close();
    return 0;
}

int KtDirectPlay::CreatePlayer(DPID& id, const KtPlayerName* name, const void* data, uint32_t size,
                               uint32_t flags) {
    // Null data is accepted with size 0 and means no data; a null name becomes an empty one.
    if (!m_pService || (size && !data)) return 0;
    const std::string shortName = name ? name->shortName : std::string();
    const auto* bytes = static_cast<const uint8_t*>(data);
    return m_pService->CreatePlayer(shortName, {bytes, size}, id) ? 1 : 0;
}

void KtDirectPlay::DestroyPlayer(DPID id) {
    if (m_pService) m_pService->DestroyPlayer(id);
}

HRESULT KtDirectPlay::Send(DPID from, DPID to, uint32_t flags, const void* data, uint32_t size) {
    if (!m_pService) return E_FAIL;
    // Null data is refused here even when size is 0, unlike in CreatePlayer.
    if (!data) return DPERR_INVALIDPARAMS;
    switch (m_pService->Send(from, to, {static_cast<const uint8_t*>(data), size})) {
    case platform::NetSendResult::Ok: return DP_OK;
    case platform::NetSendResult::NoSession: return DPERR_NOCONNECTION;
    case platform::NetSendResult::InvalidPlayer: return DPERR_INVALIDPLAYER;
    case platform::NetSendResult::TooBig: return DPERR_SENDTOOBIG;
    case platform::NetSendResult::Failed: break;
    }
    return DPERR_GENERIC;
}

// Game messages come from their sender; the service's events arrive as system
// messages from DPID_SYSMSG. The new-host event becomes DPSYS_HOST only on the
// machine that is the new host, which is what the message means to the game.
// Every machine takes the new host as the host only once the event passes, so
// the old host's messages queued before it stay the host's.
HRESULT KtDirectPlay::Receive(DPID& from, DPID& to, uint32_t flags, void* buffer, uint32_t& size) {
    if (!m_pService) return E_FAIL;
    for (;;) {
        // Peek leaves the event in the queue. It is popped only once delivered or passed over, so
        // a caller whose buffer was too small can call again and get the same message.
        const platform::NetEvent* event = m_pService->Peek();
        if (!event) return DPERR_NOMESSAGES;
        std::vector<uint8_t> system;
        // Points at the event's own bytes for a game message, else at system, which is declared
        // outside the switch so that it lives until the copy.
        const std::vector<uint8_t>* bytes = &event->bytes;
        switch (event->kind) {
        case platform::NetEvent::Kind::Message: break;
        case platform::NetEvent::Kind::PlayerCreated:
            system = EncodeSystemMessage(DPSYS_CREATEPLAYERORGROUP, event->from, event->name, event->bytes);
            bytes = &system;
            break;
        case platform::NetEvent::Kind::PlayerDestroyed:
            system = EncodeSystemMessage(DPSYS_DESTROYPLAYERORGROUP, event->from, event->name, {});
            bytes = &system;
            break;
        case platform::NetEvent::Kind::NewHost:
            // On the other machines the event only updates the host id and is consumed; the loop
            // goes on to the next event, so the caller never sees it.
            if (event->from != m_pService->LocalId()) {
                m_nDeliveredHostId = event->from;
                m_pService->Pop();
                continue;
            }
            system = EncodeSystemMessage(DPSYS_HOST, event->from, {}, {});
            bytes = &system;
            break;
        }
        // Nothing but size has been changed at this point: from, to and the host id keep their
        // values until the message fits.
        if (!buffer || size < bytes->size()) {
            size = uint32_t(bytes->size());
            return DPERR_BUFFERTOOSMALL;
        }
        const bool isSystem = event->kind != platform::NetEvent::Kind::Message;
        from = isSystem ? DPID_SYSMSG : event->from;
        to = isSystem ? m_pService->LocalId() : event->to;
        std::memcpy(buffer, bytes->data(), bytes->size());
        size = uint32_t(bytes->size());
        // The new host's own id changes here, with the delivery, and not on an attempt that failed
        // for lack of room. This must come before Pop, as event belongs to the queue.
        if (event->kind == platform::NetEvent::Kind::NewHost) m_nDeliveredHostId = event->from;
        m_pService->Pop();
        return DP_OK;
    }
}

uint64_t KtDirectPlay::TakeDroppedMessages() { return m_pService ? m_pService->TakeDroppedMessages() : 0; }

std::unique_ptr<KtPlayerName> KtDirectPlay::GetPlayerName(DPID id) {
    std::string name;
    if (!m_pService || !m_pService->PlayerName(id, name)) return nullptr;
    return std::make_unique<KtPlayerName>(KtPlayerName{name, {}});
}

// Gives 0 unless the session is open, whatever id was last delivered.
DPID KtDirectPlay::GetHostId() const {
    return m_pService && m_pService->OpenState() == platform::NetOpenState::Open ? m_nDeliveredHostId : 0;
}

// Player data is kept per player on this machine only: the service never
// sends it, so a local value (the hero made for a player) stays local.
int KtDirectPlay::SetPlayerData(DPID id, const void* data, uint32_t size, uint32_t flags) {
    // Without DPSET_LOCAL the call fails. Null data with size 0 stores an empty value.
    if (!m_pService || !(flags & DPSET_LOCAL) || (size && !data)) return 0;
    return m_pService->SetLocalData(id, {static_cast<const uint8_t*>(data), size}) ? 1 : 0;
}

int KtDirectPlay::GetPlayerData(DPID id, void* data, uint32_t& size, uint32_t flags) {
    std::vector<uint8_t> stored;
    if (!m_pService || !(flags & DPGET_LOCAL) || !m_pService->LocalData(id, stored)) return 0;
    // Too little room also returns 0, but with size set to the length needed; the failures above
    // leave size alone. Null data therefore serves to ask for the length.
    if (!data || size < stored.size()) {
        size = uint32_t(stored.size());
        return 0;
    }
    std::copy(stored.begin(), stored.end(), static_cast<uint8_t*>(data));  // none stored: nothing to copy
    size = uint32_t(stored.size());
    return 1;
}
