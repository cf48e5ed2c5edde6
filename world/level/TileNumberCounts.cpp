/*
 * Keeps a count per (x, y, number) key, with a zero count as the sole mark of an empty slot, so
 * the key fields left in an emptied slot mean nothing. Find needs a table with slots: Add grows an
 * empty one first, and Remove and Contains return early while no key is used.
 */
#include "world/level/TileNumberCounts.h"

namespace {
// Must be a power of two, since Mask() is size - 1. Once 8 keys are held, the next Add doubles the
// table to 32.
constexpr size_t kFirstSize = 16;
}  // namespace

size_t TileNumberCounts::Home(int x, int y, int number) const {
    uint32_t h = uint32_t(x) * 0x9E3779B1u ^ uint32_t(y) * 0x85EBCA77u ^ uint32_t(number) * 0xC2B2AE3Du;
    // Only the low bits survive the mask, so the high bits are folded into them.
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    return h & Mask();
}

size_t TileNumberCounts::Find(int x, int y, int number) const {
    size_t i = Home(x, y, number);
    for (;; i = (i + 1) & Mask()) {
        const Slot& s = m_aSlots[i];
        if (s.count == 0 || (s.x == x && s.y == y && s.number == number)) return i;
    }
}

void TileNumberCounts::Add(int x, int y, int number) {
    // At most half full: probes stay short and an empty slot always ends them.
    if ((m_nUsed + 1) * 2 > m_aSlots.size()) Grow();
    Slot& s = m_aSlots[Find(x, y, number)];
    if (s.count++ > 0) return;
    s.x = x;
    s.y = y;
    s.number = number;
    ++m_nUsed;
}

void TileNumberCounts::Remove(int x, int y, int number) {
    if (m_nUsed == 0) return;
    size_t hole = Find(x, y, number);
    if (m_aSlots[hole].count == 0 || --m_aSlots[hole].count > 0) return;
    --m_nUsed;
    // Shifts back the keys after the hole whose probe passed over it, so that
    // no probe stops early at the emptied slot.
    for (size_t j = (hole + 1) & Mask(); m_aSlots[j].count != 0; j = (j + 1) & Mask()) {
        const Slot& s = m_aSlots[j];
        const size_t home = Home(s.x, s.y, s.number);
        // The key stays if its home lies after the hole. In 16 slots with hole 5 and j 6, home 6
        // gives 0 < 1 and stays, while home 3 gives 3 and moves. Masking keeps the distances right
        // across the table's end.
        if (((j - home) & Mask()) < ((j - hole) & Mask())) continue;
        m_aSlots[hole] = s;
        m_aSlots[j].count = 0;
        hole = j;
    }
}

bool TileNumberCounts::Contains(int x, int y, int number) const {
    return m_nUsed != 0 && m_aSlots[Find(x, y, number)].count != 0;
}

void TileNumberCounts::Clear() {
    if (m_nUsed == 0) return;
    for (Slot& s : m_aSlots) s.count = 0;
    m_nUsed = 0;
}

void TileNumberCounts::Grow() {
    std::vector<Slot> previous(m_aSlots.empty() ? kFirstSize : m_aSlots.size() * 2);
    previous.swap(m_aSlots);
    // Homes depend on the table size, so each key is probed for again; m_nUsed does not change.
    for (const Slot& s : previous)
        if (s.count != 0) m_aSlots[Find(s.x, s.y, s.number)] = s;
}
