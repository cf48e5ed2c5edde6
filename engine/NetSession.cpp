/*
 * Collects change records in one byte buffer and keeps the lobby's choices until a session is
 * created or joined. PutRecordHeader decides once whether a whole record fits; the Put calls after
 * it then write, or are swallowed through Fits. Flush appends the end marker, sends and empties
 * the buffer. The dialog lists stay owned by the caller, so one that is remembered must live until
 * its Clear function has run.
 */
#include "engine/NetSession.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// " <지하세계>  " and " <지상세계>  " in CP949.
constexpr char kUnderworldRow[] = " <\xC1\xF6\xC7\xCF\xBC\xBC\xB0\xE8>  %s";
constexpr char kSurfaceRow[] = " <\xC1\xF6\xBB\xF3\xBC\xBC\xB0\xE8>  %s";
constexpr size_t kRowBytes = 64;

}  // namespace

std::string FormatSessionRow(uint32_t world, const std::string& name) {
    char row[kRowBytes];
    // The prefix takes 13 bytes and the terminator one, so snprintf keeps at most 50 bytes of the
    // name.
    std::snprintf(row, sizeof row, world != 0 ? kUnderworldRow : kSurfaceRow, name.c_str());
    return row;
}

KtNetSession::KtNetSession() : m_pSendBuffer(new uint8_t[kSendBufferSize]()) {}

KtNetSession::~KtNetSession() {
    CloseAndRelease();
    ReleaseLobby();
}

// The refused count goes too, or the rest of a refused record would swallow the first Puts of the
// next batch.
void KtNetSession::ResetBuffer() {
    m_nSendLength = 0;
    m_nRefusedBytes = 0;
}

// Whether a Put of `bytes` may write: not while the rest of a refused record
// is being put, nor past the record limit.
int KtNetSession::Fits(int bytes) {
    if (m_nRefusedBytes > 0) {
        // After a refused header with payloadSize 6, a PutDword and a PutShort take the count from
        // 6 to 2 to 0, and the next record may write again.
        m_nRefusedBytes = std::max(0, m_nRefusedBytes - bytes);
        return 0;
    }
    return m_nSendLength + bytes <= kRecordLimit ? 1 : 0;
}

int KtNetSession::PutByte(uint8_t value) {
    if (!Fits(1)) return 0;
    m_pSendBuffer[m_nSendLength++] = value;
    return 1;
}

int KtNetSession::PutShort(uint16_t value) {
    if (!Fits(2)) return 0;
    m_pSendBuffer[m_nSendLength++] = uint8_t(value);
    m_pSendBuffer[m_nSendLength++] = uint8_t(value >> 8);
    return 1;
}

int KtNetSession::PutDword(uint32_t value) {
    if (!Fits(4)) return 0;
    for (int i = 0; i < 4; ++i) m_pSendBuffer[m_nSendLength++] = uint8_t(value >> (8 * i));
    return 1;
}

// payloadSize must equal the bytes put afterwards, since the skipping of a refused record relies
// on it. At length 9990 a payload of 8 still fits, while one of 9 is refused.
int KtNetSession::PutRecordHeader(NetRecordHeader header, int payloadSize) {
    if (payloadSize < 0) payloadSize = 0;
    if (m_nRefusedBytes > 0 || m_nSendLength + 2 + payloadSize > kRecordLimit) {
        m_nRefusedBytes = payloadSize;
        return 0;
    }
    return PutShort(header);
}

HRESULT KtNetSession::Flush(DPID from, DPID to, uint32_t flags) {
    // A lone two-byte header or an empty buffer is dropped without a send, and the result is 0.
    if (m_nSendLength < 3) {
        ResetBuffer();
        return 0;
    }
    // The end marker always has its two bytes beyond the record limit.
    m_pSendBuffer[m_nSendLength++] = uint8_t(kNetBatchEnd);
    m_pSendBuffer[m_nSendLength++] = uint8_t(kNetBatchEnd >> 8);
    const HRESULT result = Send(from, to, flags, m_pSendBuffer.get(), uint32_t(m_nSendLength));
    // The batch is discarded whatever Send returned; a failed one is not kept for another try.
    ResetBuffer();
    return result;
}

// kind is passed already in bits 15-14, the other fields as small numbers cut to their width: kind
// 0x8000, slot 5, subtype 3, class 2 give 0x829A.
NetRecordHeader KtNetSession::PackHeader(uint32_t kind, uint32_t slot, uint32_t subtype, uint32_t cls) {
    return NetRecordHeader((kind & 0xC000) | (slot & 0x7F) << 7 | (subtype & 0xF) << 3 | (cls & 0x7));
}

void KtNetSession::UnpackHeader(NetRecordHeader header, uint32_t& kind, uint32_t& slot, uint32_t& subtype,
                                uint32_t& cls) {
    kind = header & 0xC000;
    slot = (header >> 7) & 0x7F;
    subtype = (header >> 3) & 0xF;
    cls = header & 0x7;
}

// Rows are appended to what the list already holds, unlike FillSessionList, which empties it
// first.
void KtNetSession::FillConnectionList(KtListBox* list, uint32_t flags) {
    m_pConnectionList = list;
    if (!list) return;
    EnumConnections(
        [list](const KtConnection& connection) {
            const int row = list->AddString(connection.shortName);
            return row >= 0 && list->SetItemData(row, {connection.provider, 0});
        },
        flags);
}

void KtNetSession::ClearConnectionList() {
    if (m_pConnectionList) m_pConnectionList->ResetContent();
    m_pConnectionList = nullptr;
}

void KtNetSession::FillModemList(KtListBox* combo) {
    if (!combo) return;
    EnumModemAddress([combo](const KtAddressElement& element) {
        if (element.type != platform::kNetAddressModem) return true;
        // NUL-terminated names ended by an empty one (or by the data's end).
        const auto& data = element.data;
        size_t start = 0;
        while (start < data.size() && data[start] != 0) {
            size_t end = start;
            while (end < data.size() && data[end] != 0) ++end;
            combo->AddString(std::string(data.begin() + long(start), data.begin() + long(end)));
            // Without a final NUL this lands one past the end, and the loop condition stops there.
            start = end + 1;
        }
        return true;
    });
}

HRESULT KtNetSession::FillSessionList(KtListBox* list, uint32_t flags) {
    m_pSessionList = list;
    if (!list) return E_FAIL;
    list->ResetContent();
    KtSessionDesc desc;
    desc.application = m_pApplication ? *m_pApplication : KtGuid{};
    return EnumSessions(desc, 0, [list](const KtSessionDesc* session, uint32_t sessionFlags) {
        // This test comes first because session may be null and is dereferenced below.
        if ((sessionFlags & DPESC_TIMEDOUT) || !session) return false;
        if (list->Count() >= kSessionRowLimit) return false;
        const int row = list->AddString(FormatSessionRow(session->user1, session->name));
        list->SetItemData(row, {session->instance, uint8_t(session->user1 & 0xFF)});
        return true;
    });
}

void KtNetSession::ClearSessionList() {
    if (m_pSessionList) m_pSessionList->ResetContent();
    m_pSessionList = nullptr;
}

void KtNetSession::SetNewSessionInfo(const char* name, int length, int32_t maxPlayers, int32_t world) {
    m_pszSessionName.reset();
    if (name && length > 0) {
        // Reads length bytes from name, then cuts at the first NUL: "ABC" padded with NULs to
        // length 5 is stored as "ABC".
        const std::string copy(name, size_t(length));
        m_pszSessionName = copy.substr(0, copy.find('\0'));
    }
    m_nMaxPlayers = maxPlayers;
    m_nWorld = world;
}

int KtNetSession::CreateStoredSession() {
    const int result =
        m_pszSessionName ? OpenCreate(*m_pszSessionName, m_nMaxPlayers, uint32_t(m_nWorld)) : 0;
    // The name is used up even when OpenCreate fails, so another attempt needs SetNewSessionInfo
    // again; without a name the result is 0.
    m_pszSessionName.reset();
    return result;
}

void KtNetSession::SetSelectedSession(const KtGuid* instance) {
    if (instance) m_SelectedSession = *instance;
    else m_SelectedSession.reset();
}

// The selection survives the call, so a join can be repeated until SetSelectedSession changes it.
int KtNetSession::JoinSelectedSession() { return m_SelectedSession ? OpenJoin(*m_SelectedSession) : 0; }
