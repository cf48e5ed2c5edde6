/*
 * Converts items to and from bytes and applies received changes to a map. Reading only checks that
 * enough bytes are there and, for changes, that the header fits; rows, values and tiles are
 * checked later, in MakeItem or ApplyItemChange, before an item is built. Both reach NewItem only
 * after those checks, because it tests nothing itself.
 */
#include "world/items/ItemRecords.h"

#include "world/items/Item.h"
#include "world/map/MapBase.h"

// The value goes out low byte first, whatever the machine's own order: 300 becomes 2C 01 00 00.
void PutItemRecord(std::vector<uint8_t>& out, const ItemRecord& record) {
    const uint32_t value = uint32_t(record.nValue);
    const uint8_t bytes[kItemRecordSize] = {record.nKind,         record.nRow,          record.nTileX,
                                            record.nTileY,        uint8_t(value),       uint8_t(value >> 8),
                                            uint8_t(value >> 16), uint8_t(value >> 24)};
    out.insert(out.end(), bytes, bytes + kItemRecordSize);
}

bool ReadItemRecord(platform::ByteReader& reader, ItemRecord& out) {
    ItemRecord record;
    record.nKind = reader.U8();
    record.nRow = reader.U8();
    record.nTileX = reader.U8();
    record.nTileY = reader.U8();
    record.nValue = reader.I32();
    // One test covers all five reads, and out keeps its old content on failure.
    if (!reader.ok()) return false;
    out = record;
    return true;
}

namespace {

bool IsValueValid(int kind, int row, int32_t value) {
    // The row test must come first, since EquipRow indexes the table unchecked.
    if (kind == kKindEquipItem) return IsEquipRow(row) && value >= 0 && value <= EquipRow(row).nDurability;
    if (kind == kKindStackItem) return IsStackRow(row) && value >= 1;
    return false;
}

bool IsTileValid(int x, int y, int mapWidth, int mapHeight) {
    return x >= 0 && y >= 0 && x < mapWidth && y < mapHeight && x < kItemTileLimit && y < kItemTileLimit;
}

// Every kind other than equipment becomes a stack, so the kind must already be validated.
KtItem* NewItem(int kind, int row, int tileX, int tileY, int32_t value) {
    if (kind == kKindEquipItem) return new KtEquipItem(row, tileX * 32, tileY * 32, value);
    return new KtStackItem(row, tileX * 32, tileY * 32, value);
}

}  // namespace

bool IsItemRecordValid(const ItemRecord& record, int mapWidth, int mapHeight) {
    return IsValueValid(record.nKind, record.nRow, record.nValue) &&
           IsTileValid(record.nTileX, record.nTileY, mapWidth, mapHeight);
}

KtItem* MakeItem(const ItemRecord& record, int mapWidth, int mapHeight) {
    if (!IsItemRecordValid(record, mapWidth, mapHeight)) return nullptr;
    return NewItem(record.nKind, record.nRow, record.nTileX, record.nTileY, record.nValue);
}

// 7 is row, two tile bytes and a four-byte value; 2 is the tile alone. ReadItemChange also uses
// the -1 to reject unknown types.
int ItemChangePayloadSize(int type) {
    if (type == kItemChangeDropped) return 7;
    if (type == kItemChangeTaken) return 2;
    return -1;
}

bool ReadItemChange(platform::ByteReader& reader, NetRecordHeader header, ItemChange& out) {
    uint32_t kind = 0, slot = 0, type = 0, cls = 0;
    KtNetSession::UnpackHeader(header, kind, slot, type, cls);
    // The class is tested at full width, before the cast to a byte could turn 256 into 0.
    if (kind != kItemChangeKind || cls > kKindStackItem || ItemChangePayloadSize(int(type)) < 0) return false;
    ItemChange change;
    change.nType = uint8_t(type);
    change.nKind = uint8_t(cls);
    // A taken record carries no row or value; both stay 0.
    if (type == kItemChangeDropped) change.nRow = reader.U8();
    change.nTileX = reader.U8();
    change.nTileY = reader.U8();
    if (type == kItemChangeDropped) change.nValue = reader.I32();
    if (!reader.ok()) return false;
    out = change;
    return true;
}

int ApplyItemChange(KtMapBase& map, const ItemChange& change) {
    if (!IsTileValid(change.nTileX, change.nTileY, map.m_nWidth, map.m_nHeight)) return 0;
    // Handled before the value check, which a taken change with its count of 0 would fail for
    // goods. The first item on the tile goes, whatever kind the change names.
    if (change.nType == kItemChangeTaken) {
        KtItem* item = map.TakeItemFromCell(change.nTileX, change.nTileY);
        delete item;
        return item != nullptr;
    }
    if (change.nType != kItemChangeDropped || !IsValueValid(change.nKind, change.nRow, change.nValue)) return 0;
    return map.AddObject(NewItem(change.nKind, change.nRow, change.nTileX, change.nTileY, change.nValue), kListItems);
}
