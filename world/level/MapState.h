#pragma once
// The changing state of a map in compact blocks: its enemies, the items on its
// ground, its chest, passage and gate bits and its event objects. The same
// blocks make the single-player save block (MapStateBlock) and the world
// snapshot. Every reader first parses and checks a block into a staged value
// against the map it is meant for; only a whole accepted block is applied, so
// a refused block changes nothing.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/ByteReader.h"
#include "world/enemies/EnemyRecords.h"
#include "world/items/ItemRecords.h"

class KtMap;

constexpr int kStateBitsSize = 25;
constexpr int kEmptyMapStateSize = 32;  // the four block heads and the bits
constexpr int kExploredSize = 65536;
constexpr int kEventObjectRecordSize = 8;

struct EnemyBlock {
    std::vector<EnemyStateRecord> records;
};
struct ItemBlock {
    std::vector<ItemRecord> records;
};
struct StateBits {
    std::array<uint8_t, 16> chests{};
    std::array<uint8_t, 8> gates{};
};
struct EventObjectBlock {
    std::vector<std::array<uint8_t, kEventObjectRecordSize>> records;
};

// Writers: append the block of a map, answer the bytes written.
int WriteEnemyBlock(const KtMap& map, std::vector<uint8_t>& out);
int WriteItemBlock(const KtMap& map, std::vector<uint8_t>& out);
int WriteStateBits(const KtMap& map, std::vector<uint8_t>& out);
int WriteEventObjectBlock(const KtMap& map, std::vector<uint8_t>& out);

// The size of a map in tiles, which the parsers check tiles against.
struct MapBounds {
    int width = 0, height = 0;
};
MapBounds BoundsOf(const KtMap& map);

// Parsers: false for short bytes or anything out of range for the map (an
// enemy slot twice, a tile off the map, a level outside 1..99, a bad item
// row or value). Records of dead enemies and unknown kinds are dropped
// unchecked, as the restore skips them. The map-index byte is read and ignored.
bool ParseEnemyBlock(platform::ByteReader& reader, MapBounds map, EnemyBlock& out);
bool ParseItemBlock(platform::ByteReader& reader, MapBounds map, ItemBlock& out);
bool ParseStateBits(platform::ByteReader& reader, StateBits& out);
bool ParseEventObjectBlock(platform::ByteReader& reader, MapBounds map, EventObjectBlock& out);

// Appliers of parsed blocks: dead enemies and unknown kinds are skipped, items
// of other kinds than 0 and 1 too; chests and gates take their bits quietly.
void ApplyEnemyBlock(KtMap& map, const EnemyBlock& block);
void ApplyItemBlock(KtMap& map, const ItemBlock& block);
void ApplyStateBits(KtMap& map, const StateBits& bits);
void ApplyEventObjectBlock(KtMap& map, const EventObjectBlock& block);

// Parse then apply; the bytes consumed, 0 when the block was refused.
int ReadEnemyBlock(KtMap& map, std::span<const uint8_t> block);
int ReadItemBlock(KtMap& map, std::span<const uint8_t> block);
int ReadStateBits(KtMap& map, std::span<const uint8_t> block);
int ReadEventObjectBlock(KtMap& map, std::span<const uint8_t> block);

// The maps a save holds: 0..21 in the surface world, 26..45 below.
int FirstSavedMap(bool surfaceWorld);
int SavedMapCount(bool surfaceWorld);

// The blocks of every saved map of a world, parsed and checked.
struct MapStates {
    uint32_t nClock = 0;
    std::vector<EnemyBlock> enemies;
    std::vector<ItemBlock> items;
    std::vector<StateBits> bits;
    std::vector<EventObjectBlock> eventObjects;
};

// The blocks of the run of maps g_apMaps[first .. first + count), kind by
// kind: every map's enemy block, then every map's item block, bits and
// event-object block. The body of the save block below and of the world
// snapshot, which differ only in their runs of maps and their heads.
// Appends them; false when a map of the run is missing.
bool WriteMapBlocks(int first, int count, std::vector<uint8_t>& out);
// The sizes of the maps of a run; false when one is missing.
bool BoundsOfMaps(int first, int count, std::vector<MapBounds>& out);
// Parses the blocks of maps of these sizes into the block lists of `out`
// (its clock untouched); false, and `out` unchanged, when one is refused.
bool ParseMapBlocks(platform::ByteReader& reader, std::span<const MapBounds> bounds, MapStates& out);
// Applies parsed blocks to the run of maps from `first`, stopping at a missing map.
void ApplyMapBlocks(int first, const MapStates& states);

// The single-player save block of the maps in g_apMaps: u32 clock, u32 size S
// of the rest, then every saved map's enemy blocks, item blocks, bits and
// event-object blocks. Empty when a saved map is missing.
std::vector<uint8_t> BuildMapStateBlock(bool surfaceWorld, uint32_t clock);
// Reads and checks a whole block against the maps in g_apMaps (S must be
// exactly what the blocks take); false when anything is refused.
bool ParseMapStateBlock(platform::ByteReader& reader, bool surfaceWorld, MapStates& out);
// The same against given sizes of the saved maps (in map order), so that a
// save can be checked before its world is loaded.
bool ParseMapStateBlock(platform::ByteReader& reader, bool surfaceWorld, std::span<const MapBounds> bounds,
                        MapStates& out);
// Rebuilds the saved maps and sets g_nGameClock.
void ApplyMapStates(bool surfaceWorld, const MapStates& states);

// One 65536-byte explored buffer per saved map, in map order.
void PutMapExplored(bool surfaceWorld, std::vector<uint8_t>& out);
// The buffers for the saved maps; false when the bytes run short.
bool ParseMapExplored(platform::ByteReader& reader, bool surfaceWorld, std::vector<std::vector<uint8_t>>& out);
void ApplyMapExplored(bool surfaceWorld, const std::vector<std::vector<uint8_t>>& explored);

// Single changes received from the host.
// A network spawn at a slot: the enemy of that kind at full life, fading in,
// replacing the slot's occupant; a smoke puff when it drops something. 0 for
// a kind above 46, a slot above 127, a tile off the map or a level outside 1..99.
int SpawnEnemy(KtMap& map, int slot, const EnemySpawnRecord& spawn);
// Operation 1 takes the first item of a tile; operation 0 drops the described
// item. 0 when nothing changed (other operations, refused values).
int ApplyItemMessage(KtMap& map, int operation, int itemKind, platform::ByteReader& payload);
// An event-object change applied quietly to the object of that number.
void CommandEventObject(KtMap& map, int number, int change, int value);
