#pragma once
// How many objects stand on each tile under each number (an event object's
// number; 0 where a list counts only the objects on a cell): lets a list tell
// whether a tile holds one in constant time instead of walking the list. One
// flat table probed linearly, so that counting an object allocates nothing
// once the table has grown to the list's size.
#include <cstddef>
#include <cstdint>
#include <vector>

class TileNumberCounts {
public:
    void Add(int x, int y, int number);
    // Takes one count away; a key that is not counted is left alone.
    void Remove(int x, int y, int number);
    bool Contains(int x, int y, int number) const;
    void Clear();

private:
    struct Slot {
        int32_t x = 0, y = 0, number = 0;
        int32_t count = 0;  // 0: the slot is empty
    };

    size_t Mask() const { return m_aSlots.size() - 1; }
    size_t Home(int x, int y, int number) const;
    // The key's slot, or the empty slot that ends its probe (the table is never full).
    size_t Find(int x, int y, int number) const;
    void Grow();

    std::vector<Slot> m_aSlots;  // a power of two in size, or empty
    size_t m_nUsed = 0;
};
