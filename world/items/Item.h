#pragma once
// Item instances: an equipment piece (a row of the equipment table with its own
// durability) or a goods stack (a row of the goods table with a count). The
// same object lies on a map, sits in an inventory or is held by the mouse;
// moving it between them moves the pointer.
#include <cstdint>

#include "world/items/ItemRecords.h"
#include "world/items/ItemTables.h"
#include "world/map/Object.h"

class KtItem : public KtMapObject {
public:
    // Sends a pending change record; an item never removes itself.
    int Update() override;

    virtual int GetEquipClass() const = 0;
    // ItemKind 0..12 (equipment wear slot or goods kind).
    virtual int GetKind() const = 0;
    virtual int GetPrice() const = 0;
    // CP949 texts of the item's row.
    virtual const char* GetName() const = 0;
    virtual const char* GetDescription() const = 0;
    virtual const char* GetNote() const = 0;
    // The item's 8-byte state for map-state blocks and snapshots.
    virtual void MakeRecord(ItemRecord& out) const = 0;
    // Appends an ItemChangeRecord of type 0 (now on the ground) or 1 (taken
    // from the ground) to the change stream's buffer; 0 for any other type.
    virtual int SendChange(int type);

    // Category: 0 equipment, 1 goods (the map-object kind byte).
    int GetCategory() const { return KtMapObject::GetKind(); }
    int GetRow() const { return m_nRow; }
    // Queues a change record for the item's next Update (network games).
    void MarkChange(int type) { m_nPendingChange = type; }
    // Set one position pair only; the other is not recomputed.
    void SetTile(int tileX, int tileY);
    void SetPixelPos(int x, int y);
    // Highlights the item on its next draw.
    void ShowOutline() { m_bOutline = 1; }
    // Bit 0 of its map's light at its tile; 0 off a map or off the grid.
    int IsLit() const;

    KtItem* m_pPrev = nullptr;  // links of the inventory's carried list
    KtItem* m_pNext = nullptr;
    int32_t m_nRow = 0;
    int32_t m_nIconSet = 0;
    int32_t m_nIconFrame = 0;
    int32_t m_bOutline = 0;
    int32_t m_nPendingChange = -1;

protected:
    // The ground picture at the item's tile: shadow, outline when asked, picture.
    void DrawGround(int set, int frame);
};

class KtEquipItem : public KtItem {
public:
    // row must be an equipment row; a durability of 0 gives the row's full one.
    KtEquipItem(int row, int x, int y, int durability);

    void Draw() override;
    int GetEquipClass() const override { return Record().nClass; }
    int GetKind() const override { return Record().nWear; }
    int GetPrice() const override { return Record().nPrice; }
    const char* GetName() const override { return Record().szName; }
    const char* GetDescription() const override { return Record().szDescription; }
    const char* GetNote() const override { return Record().szNote; }
    void MakeRecord(ItemRecord& out) const override;

    const EquipRecord& Record() const { return EquipRow(m_nRow); }
    int GetWeight() const { return Record().nWeight; }
    // Whole units, a started unit counting: 0 at 0 or less.
    int GetDurability() const;
    int GetRawDurability() const { return m_nDurability; }
    int GetMaxDurability() const { return Record().nDurability / 10; }
    int NeedsRepair() const { return GetDurability() < GetMaxDurability(); }
    void Repair() { m_nDurability = Record().nDurability; }
    // 1 while durability stays above 0.
    int ReduceDurability(int n);

    int32_t m_nDurability = 0;  // tenths; 0 for rings and necklaces
};

class KtStackItem : public KtItem {
public:
    // row must be a goods row.
    KtStackItem(int row, int x, int y, int count);

    void Draw() override;
    int GetEquipClass() const override { return kClassJewel; }
    int GetKind() const override { return Record().nKind; }
    int GetPrice() const override { return Record().nPrice; }
    const char* GetName() const override { return Record().szName; }
    const char* GetDescription() const override { return Record().szDescription; }
    const char* GetNote() const override { return Record().szNote; }
    void MakeRecord(ItemRecord& out) const override;

    const StackRecord& Record() const { return StackRow(m_nRow); }
    int GetCount() const { return m_nCount; }
    // count += n (n may be negative, the sum saturates); 1 while it is not 0.
    int AddCount(int n);
    // A new stack of half the count at the same pixel position, the rest
    // kept; null when the half is 0.
    KtStackItem* Split();

    int32_t m_nCount = 0;  // pieces, the amount of money, the level of magic

private:
    void UpdateMoneyFrame();
};
