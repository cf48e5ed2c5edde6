/*
 * Builds and reads the network messages as plain byte vectors. A snapshot goes through
 * ParseSnapshot, which checks it against this machine's maps without changing them, and only then
 * through ApplySnapshot, which writes the clock and maps. The two must be given the same
 * surfaceWorld, because the bounds were checked for that world only.
 */
#include "net/NetMessages.h"

#include <algorithm>

#include "platform/ByteReader.h"
#include "ui/lobby/Cp949Text.h"
#include "world/characters/Characters.h"
#include "world/heroes/Hero.h"
#include "world/level/Map.h"

namespace {

constexpr int kEventNumbers = 200;

// Both event numbers of an event-object record name an event of the index.
bool EventsInRange(const EventObjectBlock& block) {
    // Numbers are little-endian byte pairs: C7 00 is 199 and passes, C8 00 is 200 and fails, 00 01
    // is 256 and fails.
    return std::all_of(block.records.begin(), block.records.end(), [](const auto& r) {
        return (r[4] | r[5] << 8) < kEventNumbers && (r[6] | r[7] << 8) < kEventNumbers;
    });
}

}  // namespace

std::vector<uint8_t> BuildSnapshot(bool surfaceWorld, uint32_t clock) {
    std::vector<uint8_t> out{kMsgSnapshot, uint8_t(clock), uint8_t(clock >> 8), uint8_t(clock >> 16),
                             uint8_t(clock >> 24)};
    // A failed write gives an empty vector rather than half a snapshot, so callers must test for
    // empty before sending.
    if (!WriteMapBlocks(FirstMapOfWorld(surfaceWorld), MapCountOfWorld(surfaceWorld), out)) return {};
    return out;
}

bool ParseSnapshot(std::span<const uint8_t> message, bool surfaceWorld, Snapshot& out) {
    platform::ByteReader reader(message);
    if (reader.U8() != kMsgSnapshot) return false;
    Snapshot s;
    s.nClock = reader.U32();
    std::vector<MapBounds> bounds;
    if (!reader.ok() || !BoundsOfMaps(FirstMapOfWorld(surfaceWorld), MapCountOfWorld(surfaceWorld), bounds))
        return false;
    if (!ParseMapBlocks(reader, bounds, s.maps) || reader.Remaining() != 0) return false;
    if (!std::all_of(s.maps.eventObjects.begin(), s.maps.eventObjects.end(), EventsInRange)) return false;
    out = std::move(s);
    return true;
}

void ApplySnapshot(bool surfaceWorld, const Snapshot& s) {
    g_nGameClock = s.nClock;
    ApplyMapBlocks(FirstMapOfWorld(surfaceWorld), s.maps);
}

std::vector<uint8_t> BuildChat(std::string_view text) {
    // An embedded NUL ends the text here, since ParseChat would stop there anyway. Empty text
    // yields 2 bytes, which ParseChat drops as below its minimum of 3.
    const std::string_view kept = Cp949Fit(text.substr(0, text.find('\0')), kChatTextLimit);
    std::vector<uint8_t> out(kept.size() + 2, 0);  // type, text, NUL
    out[0] = kMsgChat;
    std::copy(kept.begin(), kept.end(), out.begin() + 1);
    return out;
}

bool ParseChat(std::span<const uint8_t> message, std::string& text) {
    if (message.size() < kMinChatSize || message[0] != kMsgChat) return false;
    const auto body = message.subspan(1);
    const auto end = std::find(body.begin(), body.end(), uint8_t(0));
    const std::string raw(body.begin(), end);
    text = std::string(Cp949Fit(raw, kChatTextLimit));
    return true;
}

std::vector<uint8_t> BuildJoin(const NetPlayerRecord& record) {
    // The three zero bytes are the ones ParseJoin skips; both sides must change together.
    std::vector<uint8_t> out{kMsgHero, 0, 0, 0};
    PutNetPlayerRecord(out, record);
    return out;
}

// Checks only the framing and tolerates extra bytes at the end. The values still need
// IsPlayerRecordUsable before a hero is made from them.
bool ParseJoin(std::span<const uint8_t> message, NetPlayerRecord& out) {
    platform::ByteReader reader(message);
    if (message.size() < kJoinSize || reader.U8() != kMsgHero) return false;
    reader.Skip(3);
    return ReadNetPlayerRecord(reader, out);
}

bool IsPlayerRecordUsable(const NetPlayerRecord& r) {
    // The map test must stay ahead of the tile test, because nMap comes from the peer and indexes
    // g_apMaps.
    return r.nKind >= 1 && r.nKind <= kHeroKinds && IsMapOfCurrentWorld(r.nMap) &&
           g_apMaps[r.nMap]->IsInside(r.nTileX, r.nTileY) && r.nLevel >= 1 && r.nLevel <= kMaxLevel &&
           r.nWeaponKind <= 2;
}

bool ParseClock(std::span<const uint8_t> message, int32_t& clock) {
    platform::ByteReader reader(message);
    if (message.size() < kClockSize || reader.U8() != kMsgClock) return false;
    reader.Skip(3);
    clock = reader.I32();
    return reader.ok();
}

std::string FitName(std::string_view name, size_t limit) { return std::string(Cp949Fit(name, limit)); }
