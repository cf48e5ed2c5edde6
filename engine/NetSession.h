#pragma once
// The game's network session: the parameters of a session to create, the
// session chosen in the session list, the fillers of the lobby dialogs' lists
// and the outgoing buffer in which one step of one map collects its change
// records before they go to all players as one guaranteed message.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/DirectPlay.h"
#include "engine/ListBox.h"
#include "platform/NetFrame.h"

// The 16-bit header that leads every change record (little-endian in the
// buffer): bits 15-14 kind, 13-7 slot, 6-3 subtype, 2-0 class.
using NetRecordHeader = uint16_t;

inline constexpr uint16_t kNetBatchEnd = 0xFFFF;

// The largest world snapshot a host sends to a newcomer, the largest message
// of the game: u8 type and u32 clock, then for each map of the larger world
// the four block heads and the state bits (32 bytes), 16 bytes an enemy (one
// per slot of the enemy list), 8 an item on the ground (every placement
// refuses a cell that holds an item, so one per cell of the 128x128 grid at
// most) and 8 an event object (the block's count is a byte). About 3.4 MB;
// the service carries messages up to kMaxMessage, which leaves room above it.
inline constexpr size_t kSnapshotMaps = 26;
inline constexpr size_t kMapEnemySlots = 128;
inline constexpr size_t kMapItemsOnGround = 128 * 128;
inline constexpr size_t kMapEventObjects = 255;
inline constexpr size_t kMaxSnapshotMessage =
    5 + kSnapshotMaps * (32 + 16 * kMapEnemySlots + 8 * kMapItemsOnGround + 8 * kMapEventObjects);
static_assert(kMaxSnapshotMessage == 3514997);
static_assert(kMaxSnapshotMessage <= platform::net::kMaxMessage);

class KtNetSession : public KtDirectPlay {
public:
    static constexpr int kSendBufferSize = 10002;
    static constexpr int kRecordLimit = 10000;  // the last two bytes are for the end marker
    static constexpr int kSessionRowLimit = 52;

    KtNetSession();
    ~KtNetSession() override;

    void ResetBuffer();
    int PutByte(uint8_t value);
    int PutShort(uint16_t value);
    int PutDword(uint32_t value);
    // Starts a change record: writes its header when the header and
    // payloadSize more bytes fit; else writes nothing, returns 0 and lets the
    // record's next payloadSize bytes of Puts write nothing either, so a
    // record goes into the batch whole or not at all.
    int PutRecordHeader(NetRecordHeader header, int payloadSize);
    HRESULT Flush(DPID from, DPID to, uint32_t flags);

    static NetRecordHeader PackHeader(uint32_t kind, uint32_t slot, uint32_t subtype, uint32_t cls);
    static void UnpackHeader(NetRecordHeader header, uint32_t& kind, uint32_t& slot, uint32_t& subtype,
                             uint32_t& cls);

    // The lobby dialogs' lists: connections (list 1011), modems (combo 1018)
    // and sessions (list 1023). The session list keeps each session's world
    // with its row and lists at most kSessionRowLimit sessions; it returns the
    // listing's result for the dialog's status line.
    void FillConnectionList(KtListBox* list, uint32_t flags);
    void ClearConnectionList();
    void FillModemList(KtListBox* combo);
    HRESULT FillSessionList(KtListBox* list, uint32_t flags);
    void ClearSessionList();

    void SetNewSessionInfo(const char* name, int length, int32_t maxPlayers, int32_t world);
    int CreateStoredSession();
    void SetSelectedSession(const KtGuid* instance);
    int JoinSelectedSession();

    const uint8_t* SendBuffer() const { return m_pSendBuffer.get(); }
    int32_t SendLength() const { return m_nSendLength; }

private:
    int Fits(int bytes);

    std::optional<std::string> m_pszSessionName;
    int32_t m_nMaxPlayers = 0;
    int32_t m_nWorld = 0;
    std::optional<KtGuid> m_SelectedSession;
    std::unique_ptr<uint8_t[]> m_pSendBuffer;
    int32_t m_nSendLength = 0;
    int32_t m_nRefusedBytes = 0;  // Puts left of a record that did not fit
    KtListBox* m_pConnectionList = nullptr;
    KtListBox* m_pSessionList = nullptr;
};

// Formats a session's row: " <지하세계>  name" when its world value is not 0,
// else " <지상세계>  name" (CP949), never longer than the row allows.
std::string FormatSessionRow(uint32_t world, const std::string& name);

extern KtNetSession g_NetSession;
