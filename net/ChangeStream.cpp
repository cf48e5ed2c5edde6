#include "net/ChangeStream.h"

#include <array>
#include <string>

#include "net/NetMessages.h"
#include "platform/ByteReader.h"
#include "platform/Platform.h"
#include "script/EventObject.h"
#include "world/enemies/Enemy.h"
#include "world/enemies/EnemyRecords.h"
#include "world/enemies/EnemySeams.h"
#include "world/heroes/Hero.h"
#include "world/items/ItemRecords.h"
#include "world/level/Map.h"
#include "world/level/MapState.h"

namespace {

constexpr uint32_t kKindEnemy = 0, kKindMapObject = 0x4000;
constexpr uint32_t kClassEventChange = 2, kClassCommand = 3;
constexpr int kEventNumbers = 200;
constexpr int kLastPicture = 69;
constexpr int kLastItemNumber = 254;

struct Header {
    uint32_t kind = 0, slot = 0, subtype = 0, cls = 0;
    explicit Header(NetRecordHeader h) { KtNetSession::UnpackHeader(h, kind, slot, subtype, cls); }
};

bool IsLevel(int level) { return level >= kMinEnemyLevel && level <= kMaxEnemyLevel; }

// A map-wide command's own map: one of the current world, with the tile
// inside it when the command names one.
bool CommandMapOk(std::span<const uint8_t> p, bool hasTile) {
    if (!IsMapOfCurrentWorld(p[0])) return false;
    return !hasTile || g_apMaps[p[0]]->IsInside(p[1], p[2]);
}

bool CommandValid(uint32_t command, std::span<const uint8_t> p) {
    switch (command) {
    case kCommandUnseal:
    case kCommandPetrify: return CommandMapOk(p, false);
    case kCommandSpawnEnemy: return CommandMapOk(p, true) && p[3] < kEnemyKinds && IsLevel(p[4]) && p[9] < kEnemySlots;
    case kCommandNewObject: return CommandMapOk(p, true) && p[4] <= kLastPicture + 1 && p[5] < kEventNumbers;
    case kCommandDropItem: return CommandMapOk(p, true) && p[3] <= kLastItemNumber;
    default: return true;
    }
}

bool EventChangeValid(uint32_t change, std::span<const uint8_t> p) {
    switch (change) {
    case kChangeBasicEvent:
    case kChangeFlowEvent: return (p[0] | p[1] << 8) < kEventNumbers;
    case kChangePicture: return p[0] <= kLastPicture + 1;
    default: return true;
    }
}

bool EnemyRecordValid(const KtMap& map, NetRecordHeader header, std::span<const uint8_t> payload) {
    const Header h(header);
    if (h.subtype > kChangeFirstCast) return true;
    platform::ByteReader reader(payload);
    EnemyChangeRecord c;
    if (!ReadEnemyChange(reader, header, c)) return false;
    switch (c.nType) {
    case kChangeSpawn:
        return c.spawn.nKind < kEnemyKinds && map.IsInside(c.spawn.nTileX, c.spawn.nTileY) && IsLevel(c.spawn.nLevel);
    case kChangeWalk:
    case kChangeFirstCast: return map.IsInside(c.nTileX, c.nTileY);
    default: return true;
    }
}

bool ItemRecordValid(const KtMap& map, NetRecordHeader header, std::span<const uint8_t> payload) {
    platform::ByteReader reader(payload);
    ItemChange c;
    if (!ReadItemChange(reader, header, c)) return false;
    if (c.nType == kItemChangeTaken) return map.IsInside(c.nTileX, c.nTileY);
    return IsItemRecordValid({c.nKind, c.nRow, c.nTileX, c.nTileY, c.nValue}, map.m_nWidth, map.m_nHeight);
}

// Whether a record's values fit the tables and the map; one that does not is
// skipped as the receiver skips a record it cannot act on.
bool RecordValid(const KtMap& map, NetRecordHeader header, std::span<const uint8_t> payload) {
    const Header h(header);
    if (h.kind == kKindEnemy) return EnemyRecordValid(map, header, payload);
    if (h.kind != kKindMapObject) return true;
    switch (h.cls) {
    case 0:
    case 1: return h.subtype > kItemChangeTaken || ItemRecordValid(map, header, payload);
    case kClassEventChange: return EventChangeValid(h.subtype, payload);
    case kClassCommand: return CommandValid(h.subtype, payload);
    default: return true;
    }
}

// What a peer may lay on one map: no more items than the map has cells and no
// more event objects than a snapshot's block can count, the bounds the host's
// own snapshot keeps. Counted once a message, then kept up to date as its
// records add (a record refused for another reason still counts, and one
// that takes an item away does not: within one message the bound is met a
// little early, never passed).
class MapRoom {
public:
    // The map a record adds an item or an event object to, or null.
    static KtMap* AddsTo(KtMap& map, const StreamRecord& record, bool& item) {
        const Header h(record.header);
        if (h.kind != kKindMapObject) return nullptr;
        item = true;
        if (h.cls <= 1) return h.subtype == kItemChangeDropped ? &map : nullptr;
        if (h.cls != kClassCommand || (h.subtype != kCommandDropItem && h.subtype != kCommandNewObject)) return nullptr;
        item = h.subtype == kCommandDropItem;
        return g_apMaps[record.payload[0]];  // checked by the parse
    }

    // Whether the record fits; counts it when it does.
    bool Take(KtMap& map, const StreamRecord& record) {
        bool item = false;
        KtMap* target = AddsTo(map, record, item);
        if (!target) return true;
        int& held = (item ? m_Items : m_EventObjects)[target->GetMapIndex()];
        if (held < 0) held = item ? target->CountItems() : target->CountEventObjects();
        const int bound = item ? target->m_nWidth * target->m_nHeight : int(kMapEventObjects);
        if (held >= bound) return false;
        ++held;
        return true;
    }

private:
    static std::array<int, kMapCount> Unknown() {
        std::array<int, kMapCount> counts;
        counts.fill(-1);
        return counts;
    }
    std::array<int, kMapCount> m_Items = Unknown(), m_EventObjects = Unknown();
};

void ApplyRecord(KtMap& map, const StreamRecord& record) {
    const Header h(record.header);
    platform::ByteReader payload(record.payload);
    if (h.kind == kKindEnemy) {
        EnemyChangeRecord c;
        if (h.subtype > kChangeFirstCast || !ReadEnemyChange(payload, record.header, c)) return;
        if (c.nType == kChangeSpawn) {
            SpawnEnemy(map, c.nSlot, c.spawn);
        } else if (KtEnemy* enemy = map.KtEnemyList::GetAt(c.nSlot)) {
            ReceiveCommand(*enemy, c);
        }
        return;
    }
    if (h.kind != kKindMapObject) return;
    switch (h.cls) {
    case 0:
    case 1: {
        ItemChange c;
        if (h.subtype <= kItemChangeTaken && ReadItemChange(payload, record.header, c)) ApplyItemChange(map, c);
        break;
    }
    case kClassEventChange: {
        const auto& p = record.payload;
        const int value = p.size() >= 2 ? p[0] | p[1] << 8 : p.size() == 1 ? p[0] : 0;
        CommandEventObject(map, int(h.slot), int(h.subtype), value);
        break;
    }
    case kClassCommand: ApplyEventCommandRecord(int(h.subtype), payload); break;
    default: break;
    }
}

}  // namespace

int StreamPayloadSize(NetRecordHeader header) {
    const Header h(header);
    if (h.kind == kKindEnemy) return h.subtype <= kChangeFirstCast ? EnemyChangePayloadSize(int(h.subtype)) : 0;
    if (h.kind != kKindMapObject) return 0;
    switch (h.cls) {
    case 0:
    case 1: return h.subtype <= kItemChangeTaken ? ItemChangePayloadSize(int(h.subtype)) : 0;
    case kClassEventChange: return EventChangePayloadSize(int(h.subtype));
    case kClassCommand: return EventCommandPayloadSize(int(h.subtype));
    default: return 0;
    }
}

bool ParseChangeStream(std::span<const uint8_t> message, bool fromHost, ChangeStream& out) {
    // No machine's batch is longer: its buffer holds no more.
    if (message.size() > size_t(KtNetSession::kSendBufferSize)) {
        platform::OutputDebugString("\nOnMapChangeStream/" + std::to_string(message.size()) + " bytes: dropped");
        return false;
    }
    platform::ByteReader reader(message);
    if (reader.U8() != kMsgChangeStream) return false;
    ChangeStream stream;
    stream.nMap = reader.U8();
    if (!reader.ok() || !IsMapOfCurrentWorld(stream.nMap)) return false;
    const KtMap& map = *g_apMaps[stream.nMap];
    for (;;) {
        const NetRecordHeader header = reader.U16();
        if (!reader.ok()) return false;
        if (header == kNetBatchEnd) break;
        const int size = StreamPayloadSize(header);
        if (size < 0) return false;
        const auto payload = reader.Bytes(size_t(size));
        if (!reader.ok()) return false;
        // The host is the only writer of enemy records.
        if (Header(header).kind == kKindEnemy && !fromHost) return false;
        if (RecordValid(map, header, payload)) stream.records.push_back({header, payload});
    }
    if (reader.Remaining() != 0) return false;
    out = std::move(stream);
    return true;
}

void ApplyChangeStream(const ChangeStream& stream) {
    KtMap* map = g_apMaps[stream.nMap];
    if (!map) return;
    MapRoom room;
    int dropped = 0;
    for (const StreamRecord& record : stream.records) {
        if (room.Take(*map, record)) ApplyRecord(*map, record);
        else ++dropped;
    }
    if (dropped)
        platform::OutputDebugString("\nOnMapChangeStream/" + std::to_string(dropped) +
                                    " records beyond a full map: dropped");
}
