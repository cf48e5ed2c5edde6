#include "world/level/MapState.h"

#include <algorithm>
#include <bitset>
#include <cstring>

#include "engine/LittleEndian.h"
#include "world/enemies/Enemy.h"
#include "world/map/GameState.h"
#include "world/level/Map.h"
#include "world/map/MapFile.h"
#include "world/level/PlacementFactory.h"
#include "world/map/ShortAnims.h"

namespace {

// A save keeps the first 22 maps of the surface and the first 20 of the underworld.
constexpr int kSavedSurfaceMaps = 22, kSavedUnderworldMaps = 20;

// Parse then apply: the bytes consumed, 0 (nothing applied) when refused.
template <class Block>
int ParseThenApply(KtMap& map, std::span<const uint8_t> bytes,
                   bool (*parse)(platform::ByteReader&, MapBounds, Block&), void (*apply)(KtMap&, const Block&)) {
    platform::ByteReader reader(bytes);
    Block block;
    if (!parse(reader, BoundsOf(map), block)) return 0;
    apply(map, block);
    return int(reader.Position());
}

int PictureBits(const std::array<uint8_t, kEventObjectRecordSize>& r) { return r[3] & 0x7F; }

}  // namespace

int WriteEnemyBlock(const KtMap& map, std::vector<uint8_t>& out) {
    const size_t start = out.size();
    out.push_back(uint8_t(map.m_nMapIndex));
    out.push_back(0);
    int count = 0;
    for (KtEnemy* enemy : static_cast<const KtEnemyList&>(map).Slots()) {
        if (!enemy) continue;
        PutEnemyStateRecord(out, MakeEnemyStateRecord(*enemy));
        ++count;
    }
    out[start + 1] = uint8_t(count);  // 128 slots: always fits
    return int(out.size() - start);
}

int WriteItemBlock(const KtMap& map, std::vector<uint8_t>& out) {
    const size_t start = out.size();
    out.push_back(uint8_t(map.m_nMapIndex));
    std::vector<uint8_t> records;
    map.m_Items.WriteRecords(records);
    PutU16(out, uint16_t(records.size() / kItemRecordSize));  // one item per cell of 128x128 at most
    out.insert(out.end(), records.begin(), records.end());
    return int(out.size() - start);
}

int WriteStateBits(const KtMap& map, std::vector<uint8_t>& out) {
    uint8_t chests[16] = {}, gates[8] = {};
    map.m_Chests.WriteChestBits(chests);
    map.m_PassagesAndGates.WriteGateBits(gates);
    out.push_back(uint8_t(map.m_nMapIndex));
    out.insert(out.end(), chests, chests + 16);
    out.insert(out.end(), gates, gates + 8);
    return kStateBitsSize;
}

int WriteEventObjectBlock(const KtMap& map, std::vector<uint8_t>& out) {
    const size_t start = out.size();
    std::vector<uint8_t> records;
    map.m_EventObjects.WriteRecords(records);
    // The count is a byte: the objects past the 255th are not written.
    const size_t count = std::min<size_t>(records.size() / kEventObjectRecordSize, 255);
    out.push_back(uint8_t(map.m_nMapIndex));
    out.push_back(uint8_t(count));
    out.insert(out.end(), records.begin(), records.begin() + ptrdiff_t(count * kEventObjectRecordSize));
    return int(out.size() - start);
}

MapBounds BoundsOf(const KtMap& map) { return {map.m_nWidth, map.m_nHeight}; }

bool ParseEnemyBlock(platform::ByteReader& reader, MapBounds map, EnemyBlock& out) {
    reader.U8();
    const int count = reader.U8();
    if (!reader.ok() || count > kEnemySlots) return false;
    EnemyBlock block;
    std::bitset<kEnemySlots> used;
    for (int i = 0; i < count; ++i) {
        EnemyStateRecord r;
        if (!ReadEnemyStateRecord(reader, r)) return false;
        // Dead enemies and unknown kinds are skipped before anything else is asked of them.
        if (!IsEnemyStateRestored(r)) continue;
        if (!IsEnemyStateRecordValid(r, map.width, map.height)) return false;
        if (used.test(r.nSlot)) return false;
        used.set(r.nSlot);
        block.records.push_back(r);
    }
    out = std::move(block);
    return true;
}

bool ParseItemBlock(platform::ByteReader& reader, MapBounds map, ItemBlock& out) {
    reader.U8();
    const size_t count = reader.U16();
    if (!reader.Require(count * kItemRecordSize)) return false;
    ItemBlock block;
    for (size_t i = 0; i < count; ++i) {
        ItemRecord r;
        if (!ReadItemRecord(reader, r)) return false;
        // Kinds other than equipment and goods are skipped as they always were.
        if (r.nKind > 1) continue;
        if (!IsItemRecordValid(r, map.width, map.height)) return false;
        block.records.push_back(r);
    }
    out = std::move(block);
    return true;
}

bool ParseStateBits(platform::ByteReader& reader, StateBits& out) {
    StateBits bits;
    reader.U8();
    reader.Read(bits.chests.data(), bits.chests.size());
    reader.Read(bits.gates.data(), bits.gates.size());
    if (!reader.ok()) return false;
    out = bits;
    return true;
}

bool ParseEventObjectBlock(platform::ByteReader& reader, MapBounds map, EventObjectBlock& out) {
    reader.U8();
    const int count = reader.U8();
    EventObjectBlock block;
    for (int i = 0; i < count && reader.ok(); ++i) {
        std::array<uint8_t, kEventObjectRecordSize> r{};
        if (!reader.Read(r.data(), r.size())) return false;
        if (r[1] >= map.width || r[2] >= map.height) return false;
        block.records.push_back(r);
    }
    if (!reader.ok()) return false;
    out = std::move(block);
    return true;
}

void ApplyEnemyBlock(KtMap& map, const EnemyBlock& block) {
    for (const EnemyStateRecord& r : block.records)
        if (KtEnemy* enemy = MakeEnemyFromStateRecord(r, map.m_nMapIndex)) map.InsertEnemy(enemy, r.nSlot);
}

// The lists push at their heads: applied from the last record, a restored
// map lists its items and event objects in the order they were written, so
// saving again writes the same bytes.
void ApplyItemBlock(KtMap& map, const ItemBlock& block) {
    for (auto r = block.records.rbegin(); r != block.records.rend(); ++r)
        if (KtItem* item = MakeItem(*r, map.m_nWidth, map.m_nHeight)) map.AddItem(item);
}

void ApplyStateBits(KtMap& map, const StateBits& bits) {
    map.m_Chests.ReadChestBits(bits.chests.data());
    map.m_PassagesAndGates.ReadGateBits(bits.gates.data());
}

void ApplyEventObjectBlock(KtMap& map, const EventObjectBlock& block) {
    for (auto it = block.records.rbegin(); it != block.records.rend(); ++it) {
        const auto& r = *it;
        KtEventObject* object = MakeEventObjectFromRecord(r.data());
        if (!object || !map.AddEventObject(object)) continue;
        // Bits 70..126 name no picture: such an object is made without one and blocks nothing.
        const int picture = PictureBits(r);
        if (picture != 0 && picture < kEventPictures) map.SetCellAttribute(r[1], r[2], kCellWall);
    }
}

int ReadEnemyBlock(KtMap& map, std::span<const uint8_t> bytes) {
    return ParseThenApply(map, bytes, ParseEnemyBlock, ApplyEnemyBlock);
}

int ReadItemBlock(KtMap& map, std::span<const uint8_t> bytes) {
    return ParseThenApply(map, bytes, ParseItemBlock, ApplyItemBlock);
}

int ReadStateBits(KtMap& map, std::span<const uint8_t> bytes) {
    // The bits fit any map.
    constexpr auto parse = [](platform::ByteReader& reader, MapBounds, StateBits& bits) {
        return ParseStateBits(reader, bits);
    };
    return ParseThenApply<StateBits>(map, bytes, parse, ApplyStateBits);
}

int ReadEventObjectBlock(KtMap& map, std::span<const uint8_t> bytes) {
    return ParseThenApply(map, bytes, ParseEventObjectBlock, ApplyEventObjectBlock);
}

int FirstSavedMap(bool surfaceWorld) { return FirstMapOfWorld(surfaceWorld); }
int SavedMapCount(bool surfaceWorld) { return surfaceWorld ? kSavedSurfaceMaps : kSavedUnderworldMaps; }

namespace {

template <class Each>
bool ForMaps(int first, int count, Each each) {
    for (int i = 0; i < count; ++i) {
        KtMap* map = g_apMaps[first + i];
        if (!map || !each(*map, size_t(i))) return false;
    }
    return true;
}

}  // namespace

bool WriteMapBlocks(int first, int count, std::vector<uint8_t>& out) {
    using Writer = int (*)(const KtMap&, std::vector<uint8_t>&);
    for (Writer write : {WriteEnemyBlock, WriteItemBlock, WriteStateBits, WriteEventObjectBlock})
        if (!ForMaps(first, count, [&](KtMap& map, size_t) { return write(map, out) > 0; })) return false;
    return true;
}

bool BoundsOfMaps(int first, int count, std::vector<MapBounds>& out) {
    std::vector<MapBounds> bounds;
    if (!ForMaps(first, count, [&](KtMap& map, size_t) {
            bounds.push_back(BoundsOf(map));
            return true;
        }))
        return false;
    out = std::move(bounds);
    return true;
}

bool ParseMapBlocks(platform::ByteReader& reader, std::span<const MapBounds> bounds, MapStates& out) {
    const size_t n = bounds.size();
    std::vector<EnemyBlock> enemies(n);
    std::vector<ItemBlock> items(n);
    std::vector<StateBits> bits(n);
    std::vector<EventObjectBlock> eventObjects(n);
    bool parsed = true;
    for (size_t i = 0; parsed && i < n; ++i) parsed = ParseEnemyBlock(reader, bounds[i], enemies[i]);
    for (size_t i = 0; parsed && i < n; ++i) parsed = ParseItemBlock(reader, bounds[i], items[i]);
    for (size_t i = 0; parsed && i < n; ++i) parsed = ParseStateBits(reader, bits[i]);
    for (size_t i = 0; parsed && i < n; ++i) parsed = ParseEventObjectBlock(reader, bounds[i], eventObjects[i]);
    if (!parsed) return false;
    out.enemies = std::move(enemies);
    out.items = std::move(items);
    out.bits = std::move(bits);
    out.eventObjects = std::move(eventObjects);
    return true;
}

void ApplyMapBlocks(int first, const MapStates& states) {
    ForMaps(first, int(states.enemies.size()), [&](KtMap& map, size_t i) {
        ApplyEnemyBlock(map, states.enemies[i]);
        ApplyItemBlock(map, states.items[i]);
        ApplyStateBits(map, states.bits[i]);
        ApplyEventObjectBlock(map, states.eventObjects[i]);
        return true;
    });
}

std::vector<uint8_t> BuildMapStateBlock(bool surfaceWorld, uint32_t clock) {
    std::vector<uint8_t> rest;
    if (!WriteMapBlocks(FirstSavedMap(surfaceWorld), SavedMapCount(surfaceWorld), rest)) return {};
    std::vector<uint8_t> out;
    PutU32(out, clock);
    PutU32(out, uint32_t(rest.size()));
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

bool ParseMapStateBlock(platform::ByteReader& outer, bool surfaceWorld, MapStates& out) {
    std::vector<MapBounds> bounds;
    return BoundsOfMaps(FirstSavedMap(surfaceWorld), SavedMapCount(surfaceWorld), bounds) &&
           ParseMapStateBlock(outer, surfaceWorld, bounds, out);
}

bool ParseMapStateBlock(platform::ByteReader& outer, bool surfaceWorld, std::span<const MapBounds> bounds,
                        MapStates& out) {
    if (bounds.size() != size_t(SavedMapCount(surfaceWorld))) return false;
    MapStates states;
    states.nClock = outer.U32();
    const uint32_t size = outer.U32();
    const std::span<const uint8_t> body = outer.Bytes(size);
    if (!outer.ok()) return false;
    platform::ByteReader reader(body);
    if (!ParseMapBlocks(reader, bounds, states) || reader.Remaining() != 0) return false;
    out = std::move(states);
    return true;
}

void ApplyMapStates(bool surfaceWorld, const MapStates& states) {
    g_nGameClock = states.nClock;
    ApplyMapBlocks(FirstSavedMap(surfaceWorld), states);
}

void PutMapExplored(bool surfaceWorld, std::vector<uint8_t>& out) {
    const int first = FirstSavedMap(surfaceWorld);
    for (int i = 0; i < SavedMapCount(surfaceWorld); ++i) {
        const KtMap* map = g_apMaps[first + i];
        if (!map) {
            out.resize(out.size() + kExploredSize, 0);
            continue;
        }
        const uint8_t* explored = &map->m_aExplored[0][0];
        out.insert(out.end(), explored, explored + kExploredSize);
    }
}

bool ParseMapExplored(platform::ByteReader& reader, bool surfaceWorld, std::vector<std::vector<uint8_t>>& out) {
    std::vector<std::vector<uint8_t>> buffers(size_t(SavedMapCount(surfaceWorld)));
    for (auto& buffer : buffers) {
        const auto bytes = reader.Bytes(kExploredSize);
        if (!reader.ok()) return false;
        buffer.assign(bytes.begin(), bytes.end());
    }
    out = std::move(buffers);
    return true;
}

void ApplyMapExplored(bool surfaceWorld, const std::vector<std::vector<uint8_t>>& explored) {
    const int first = FirstSavedMap(surfaceWorld);
    for (size_t i = 0; i < explored.size() && i < size_t(SavedMapCount(surfaceWorld)); ++i)
        if (KtMap* map = g_apMaps[first + int(i)]; map && explored[i].size() == size_t(kExploredSize))
            std::memcpy(&map->m_aExplored[0][0], explored[i].data(), kExploredSize);
}

int SpawnEnemy(KtMap& map, int slot, const EnemySpawnRecord& s) {
    if (s.nKind >= kEnemyKinds || slot < 0 || slot >= kEnemySlots) return 0;
    if (s.nTileX >= map.m_nWidth || s.nTileY >= map.m_nHeight) return 0;
    if (s.nLevel < kMinEnemyLevel || s.nLevel > kMaxEnemyLevel) return 0;
    constexpr int kFullLife = 0xFFFF, kFadingIn = 1;
    KtEnemy* enemy = MakeRestoredEnemy(s.nTileX * 32 + 16, s.nTileY * 32 + 16, s.nKind, s.nLevel, kFullLife,
                                       s.nDexterity, s.nSpeed, s.nRate, 0, s.nDropCode, kFadingIn);
    if (!enemy) return 0;
    const int x = enemy->m_nX, y = enemy->m_nY;
    if (!map.InsertEnemy(enemy, slot)) return 0;  // InsertEnemy releases the old occupant
    if (s.nDropCode != 0)
        map.AddObject(new KtSmokePuff(x, y + 1), kListEffects);
    return 1;
}

int ApplyItemMessage(KtMap& map, int operation, int itemKind, platform::ByteReader& payload) {
    if (operation < 0 || operation > 1 || itemKind < 0 || itemKind > 1) return 0;
    ItemChange change;
    if (!ReadItemChange(payload, KtNetSession::PackHeader(kItemChangeKind, 0, uint32_t(operation), uint32_t(itemKind)),
                        change))
        return 0;
    return ApplyItemChange(map, change);
}

void CommandEventObject(KtMap& map, int number, int change, int value) {
    map.m_EventObjects.Command(number, change, value);
}
