#pragma once
// The records that carry items: ItemRecord (8 bytes, map-state blocks and the
// world snapshot) and the item records of the change stream. Every record
// from outside is checked against the tables and the map before use.
#include <cstdint>
#include <vector>

#include "engine/NetSession.h"
#include "platform/ByteReader.h"

class KtItem;
class KtMapBase;

constexpr int kItemRecordSize = 8;
// Change-stream record kind of items, event objects and map-wide commands.
constexpr uint32_t kItemChangeKind = 0x4000;
enum ItemChangeType : int { kItemChangeDropped = 0, kItemChangeTaken = 1 };
// Tiles of items: the item rows have this many rows, and as many columns.
constexpr int kItemTileLimit = 128;

struct ItemRecord {
    uint8_t nKind = 0;  // 0 equipment, 1 goods
    uint8_t nRow = 0;
    uint8_t nTileX = 0, nTileY = 0;
    int32_t nValue = 0;  // durability in tenths or count
};

void PutItemRecord(std::vector<uint8_t>& out, const ItemRecord& record);
// False when the reader runs short.
bool ReadItemRecord(platform::ByteReader& reader, ItemRecord& out);
// Kind 0 or 1, the row inside its table, the value in range (count 1 or
// more, durability 0..the row's full one) and the tile inside a map of the
// given size (at most 128x128).
bool IsItemRecordValid(const ItemRecord& record, int mapWidth, int mapHeight);
// The item a record describes, at its tile's top-left pixel; null when the
// record is not valid for a map of that size.
KtItem* MakeItem(const ItemRecord& record, int mapWidth, int mapHeight);

// One item record of the change stream.
struct ItemChange {
    uint8_t nType = 0;  // ItemChangeType
    uint8_t nKind = 0;  // 0 equipment, 1 goods
    uint8_t nRow = 0;
    uint8_t nTileX = 0, nTileY = 0;
    int32_t nValue = 0;
};

// The payload size of an item change record of that type; -1 for other types.
int ItemChangePayloadSize(int type);
// Reads the payload of a record whose header was read: kind 0x4000, class 0
// or 1, type 0 or 1. False for another header or when the bytes run short.
bool ReadItemChange(platform::ByteReader& reader, NetRecordHeader header, ItemChange& out);
// Applies a received change to a map: type 0 adds the described item at the
// tile's top-left pixel, type 1 deletes the first item lying on the tile.
// A change that does not fit the tables or the map is refused. 1 when the
// map changed.
int ApplyItemChange(KtMapBase& map, const ItemChange& change);
