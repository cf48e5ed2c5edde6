#pragma once
// The three intrusive list types in which a map keeps its map objects, linked
// through each object's list link so that adding and removing never allocate.
// The lists own their objects.
#include <cstdint>
#include <span>
#include <vector>

#include "world/level/TileNumberCounts.h"
#include "world/map/MapBase.h"
#include "world/objects/MapObjectKinds.h"


// Head and tail, appended at the tail: effects, decorations, eyes.
class KtObjList {
public:
    KtObjList() = default;
    KtObjList(const KtObjList&) = delete;
    KtObjList& operator=(const KtObjList&) = delete;
    ~KtObjList() { DeleteAll(); }

    void Append(KtMapObject* object);
    void UpdateAll();
    void DeleteAll();
    void DrawAll() const;
    KtMapObject* FindAt(int x, int y) const;
    int AnyInRect(int x0, int y0, int x1, int y1) const;
    int Count() const;
    KtMapObject* Head() const { return m_pHead; }
    KtMapObject* Tail() const { return m_pTail; }

    // Clairvoyance eyes.
    void SelectInRect(int x0, int y0, int x1, int y1);
    void SendEyesTo(int x, int y);
    void DrawEyeShadows();

private:
    KtMapObject* m_pHead = nullptr;
    KtMapObject* m_pTail = nullptr;
};

// One chain per tile row: the items lying on the ground. The items of each
// cell are also counted, in step with every insert, take, unlink and delete,
// so that a look at an empty cell walks no row (an item's tile is fixed while
// it lies in the rows).
class KtItemRows {
public:
    static constexpr int kRows = 128;

    KtItemRows() { Clear(); }
    KtItemRows(const KtItemRows&) = delete;
    KtItemRows& operator=(const KtItemRows&) = delete;
    ~KtItemRows() { DeleteAll(); }

    void Clear();
    // 0 (not linked, still the caller's) when the cell's first item has the
    // same table row and ItemKind, or the item's row lies off the grid.
    int Insert(KtItem* item);
    void UpdateAll();
    void DeleteAll();
    void DrawAll() const;
    KtItem* FindAt(int x, int y) const;
    KtItem* FindLitAt(int x, int y, const LightGrid& light) const;
    int IsFree(int x, int y) const;
    int HasItem(int x, int y, int category, int row) const;
    KtItem* Take(int x, int y);
    int Count() const;
    // One 8-byte record per item, rows in order, appended to out.
    void WriteRecords(std::vector<uint8_t>& out) const;
    KtItem* RowHead(int y) const { return m_apRows[y]; }
    // Every row's head, null for an empty row.
    std::span<KtItem* const, kRows> Rows() const { return m_apRows; }

private:
    KtItem* m_apRows[kRows];
    TileNumberCounts m_Cells;  // items per cell, under number 0
};

// Head only, pushed at the head: chests, passages and gates, link points,
// event objects. The event objects on it are also counted by tile and number,
// in step with every push, unlink and delete (their tile and number are fixed
// once they are made).
class KtObjStack {
public:
    KtObjStack() = default;
    KtObjStack(const KtObjStack&) = delete;
    KtObjStack& operator=(const KtObjStack&) = delete;
    ~KtObjStack() { DeleteAll(); }

    void Push(KtMapObject* object);
    // 0 (not linked, still the caller's) when an event object with the same
    // number stands on the same tile.
    int PushUnique(KtEventObject* object);
    void DeleteAll();
    void UpdateAll();
    void StepAll();
    KtMapObject* Head() const { return m_pHead; }
    int Count() const;

    KtMapObject* FindVisibleAt(int x, int y, const LightGrid& light) const;
    KtChest* FindClosedChestAt(int x, int y, const LightGrid& light) const;
    int OpenChestAt(int x, int y);
    void DrawOpenedChests() const;
    KtPowerGate* FindVisibleGateAt(int x, int y, const LightGrid& light) const;
    int HasActiveGateAt(int x, int y, const LightGrid& light) const;
    int SealPassageAt(int x, int y);
    void UnsealPassages();
    int HasLinkTo(int x, int y, int code) const;
    KtEventObject* FindByNumber(int number) const;
    int HasNumberAt(int x, int y, int number) const;
    void WriteRecords(std::vector<uint8_t>& out) const;
    void Command(int number, int change, int value);

    void WriteChestBits(uint8_t out[16]) const;
    void ReadChestBits(const uint8_t bits[16]);
    void WriteGateBits(uint8_t out[8]) const;
    void ReadGateBits(const uint8_t bits[8]);

private:
    // The first object from the head that the test accepts, or null.
    template <class Test>
    KtMapObject* FindFirst(Test test) const {
        for (KtMapObject* o = m_pHead; o; o = o->ListNext())
            if (test(o)) return o;
        return nullptr;
    }

    // Counts an event object into m_Numbers, or out of it; other kinds are not counted.
    void NoteNumber(const KtMapObject* object);
    void ForgetNumber(const KtMapObject* object);

    KtMapObject* m_pHead = nullptr;
    TileNumberCounts m_Numbers;
};
