/*
 * Translates between Frame structures and their bytes on the wire. DecodeFrame checks the size and
 * type, lets DecodeBody read the fields of that type, and hands the result over only if no byte is
 * missing or left. EncodeFrame mirrors it without checking ranges, so each field order here exists
 * twice and both sides must change together.
 */
#include "platform/NetFrame.h"

#include <algorithm>

#include "platform/ByteReader.h"

namespace platform::net {
namespace {

// Collects the output bytes; integers go through Le, so the wire order does not depend on the
// machine's own.
class Writer {
public:
    void U8(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v) { Le(v, 2); }
    void U32(uint32_t v) { Le(v, 4); }
    void U64(uint64_t v) { Le(v, 8); }
    void Put(std::span<const uint8_t> data) { bytes.insert(bytes.end(), data.begin(), data.end()); }
    void Id(const Guid& g) { Put(g.bytes); }
    void Text(const std::string& text) {
        // The length has one byte, so a text must stay under 256 bytes; the name limits of 31 keep
        // well below that.
        U8(uint8_t(text.size()));
        Put({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    }
    std::vector<uint8_t> bytes;

private:
    void Le(uint64_t v, int n) {
        // Lowest byte first: 0x1234 written with n = 2 gives 34 12 in hex.
        for (int i = 0; i < n; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
    }
};

bool ReadGuid(ByteReader& r, Guid& g) { return r.Read(g.bytes.data(), g.bytes.size()); }

// A length-prefixed text of at most `limit` bytes without NUL.
bool ReadText(ByteReader& r, size_t limit, std::string& text) {
    const uint8_t length = r.U8();
    const auto bytes = r.Bytes(length);
    // A NUL is refused because it would cut the name short for code that reads it as a C string.
    if (!r.ok() || length > limit || std::find(bytes.begin(), bytes.end(), 0) != bytes.end()) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool ReadSession(ByteReader& r, SessionInfo& s) {
    // Results of the single reads are ignored here: ReadText checks the reader's state after them,
    // so a short frame still fails.
    ReadGuid(r, s.instance);
    ReadGuid(r, s.application);
    s.maxPlayers = r.U8();
    s.currentPlayers = r.U8();
    s.user1 = r.I32();
    return ReadText(r, kMaxSessionName, s.name) && s.maxPlayers >= kMinPlayers &&
           s.maxPlayers <= kMaxPlayers && s.currentPlayers <= s.maxPlayers;
}

void WriteSession(Writer& w, const SessionInfo& s) {
    w.Id(s.instance);
    w.Id(s.application);
    w.U8(s.maxPlayers);
    w.U8(s.currentPlayers);
    // The cast keeps the bit pattern: -1 travels as four FF bytes and I32 reads it back.
    w.U32(uint32_t(s.user1));
    w.Text(s.name);
}

bool ReadPlayer(ByteReader& r, PlayerInfo& p) {
    if (!ReadText(r, kMaxPlayerName, p.name)) return false;
    const uint8_t size = r.U8();
    const auto data = r.Bytes(size);
    // The size byte could claim up to 255, so it is held to the limit before anything is stored.
    if (!r.ok() || size > kMaxPlayerData) return false;
    p.data.assign(data.begin(), data.end());
    return true;
}

void WritePlayer(Writer& w, const PlayerInfo& p) {
    w.Text(p.name);
    w.U8(uint8_t(p.data.size()));
    w.Put(p.data);
}

// Two statements: the low half comes first on the wire.
uint64_t ReadToken(ByteReader& r) {
    // Matches the U64 that EncodeFrame writes: 0x1122334455667788 arrives as low 0x55667788, then
    // high 0x11223344.
    const uint64_t low = r.U32();
    const uint64_t high = r.U32();
    return low | high << 32;
}

bool DecodeBody(ByteReader& r, Frame& f) {
    switch (f.type) {
    case FrameType::EnumRequest:
        return ReadGuid(r, f.application);
    case FrameType::EnumReply:
        return ReadSession(r, f.session);
    case FrameType::JoinRequest:
        ReadGuid(r, f.application);
        return ReadGuid(r, f.instance);
    case FrameType::JoinAccept: {
        f.id = r.U32();
        f.token = ReadToken(r);
        f.hostId = r.U32();
        if (!ReadSession(r, f.session)) return false;
        const uint8_t count = r.U8();
        // The list leaves out the newcomer itself, so a full session of 8 names at most 7 others.
        // Checking first also bounds the resize.
        if (count >= kMaxPlayers) return false;
        f.members.resize(count);
        for (auto& m : f.members) {
            m.id = r.U32();
            m.ip = r.U32();
            m.port = r.U16();
            if (m.id == 0) return false;
        }
        return r.ok() && f.id != 0 && f.hostId != 0;
    }
    case FrameType::JoinRefuse: {
        const uint8_t reason = r.U8();
        // The enum can hold any byte value, so the cast loses nothing and the known reasons are
        // checked afterwards.
        f.reason = RefuseReason(reason);
        return r.ok() && (f.reason == RefuseReason::Full || f.reason == RefuseReason::Closed);
    }
    case FrameType::MemberAdded:
        f.id = r.U32();
        f.token = ReadToken(r);
        return r.ok() && f.id != 0;
    case FrameType::Hello:
        ReadGuid(r, f.instance);
        f.id = r.U32();
        f.token = ReadToken(r);
        return r.ok() && f.id != 0;
    case FrameType::Welcome: {
        f.id = r.U32();
        const uint8_t has = r.U8();
        // The flag must be exactly 0 or 1; without a player the frame ends here, 6 bytes with its
        // type.
        if (!r.ok() || f.id == 0 || has > 1) return false;
        f.hasPlayer = has == 1;
        return !f.hasPlayer || ReadPlayer(r, f.player);
    }
    case FrameType::PlayerCreated:
        f.hasPlayer = true;
        return ReadPlayer(r, f.player);
    case FrameType::PlayerDestroyed:
        return true;
    case FrameType::Data: {
        f.to = r.U32();
        // The payload has no length field: it is whatever follows the type and the recipient.
        const size_t size = r.Remaining();
        if (!r.ok() || size == 0 || size > kMaxMessage) return false;
        const auto payload = r.Bytes(size);
        f.payload.assign(payload.begin(), payload.end());
        return true;
    }
    }
    // Reached by a type without a case, which DecodeFrame has already ruled out by range.
    return false;
}

}  // namespace

bool DecodeFrame(std::span<const uint8_t> bytes, Frame& out) {
    // Refuses oversized input before any of it is parsed or copied.
    if (bytes.size() > kMaxFrame) return false;
    ByteReader r(bytes);
    Frame f;
    const uint8_t type = r.U8();
    // The types run without gaps from 1 to 11, so two comparisons cover them.
    if (!r.ok() || type < uint8_t(FrameType::EnumRequest) || type > uint8_t(FrameType::Data)) return false;
    f.type = FrameType(type);
    // Requiring nothing left over makes a frame with trailing bytes malformed, even when all its
    // fields are good.
    if (!DecodeBody(r, f) || !r.ok() || r.Remaining() != 0) return false;
    out = std::move(f);
    return true;
}

std::vector<uint8_t> EncodeFrame(const Frame& f) {
    Writer w;
    w.U8(uint8_t(f.type));
    switch (f.type) {
    case FrameType::EnumRequest: w.Id(f.application); break;
    case FrameType::EnumReply: WriteSession(w, f.session); break;
    case FrameType::JoinRequest:
        w.Id(f.application);
        w.Id(f.instance);
        break;
    case FrameType::JoinAccept:
        w.U32(f.id);
        w.U64(f.token);
        w.U32(f.hostId);
        WriteSession(w, f.session);
        // The count byte must agree with the entries that follow, and DecodeBody takes no more
        // than 7.
        w.U8(uint8_t(f.members.size()));
        for (const auto& m : f.members) {
            w.U32(m.id);
            w.U32(m.ip);
            w.U16(m.port);
        }
        break;
    case FrameType::JoinRefuse: w.U8(uint8_t(f.reason)); break;
    case FrameType::MemberAdded:
        w.U32(f.id);
        w.U64(f.token);
        break;
    case FrameType::Hello:
        w.Id(f.instance);
        w.U32(f.id);
        w.U64(f.token);
        break;
    case FrameType::Welcome:
        w.U32(f.id);
        w.U8(f.hasPlayer ? 1 : 0);
        if (f.hasPlayer) WritePlayer(w, f.player);
        break;
    case FrameType::PlayerCreated: WritePlayer(w, f.player); break;
    case FrameType::PlayerDestroyed: break;
    case FrameType::Data:
        w.U32(f.to);
        w.Put(f.payload);
        break;
    }
    // A member of a local is not moved on return by itself; without the move the whole buffer,
    // perhaps megabytes, would be copied.
    return std::move(w.bytes);
}

}  // namespace platform::net
