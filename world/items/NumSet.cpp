/*
 * Keeps up to 100 numbers in a fixed array where 0 means free, so removing leaves a hole that the
 * next Add fills. Order carries no meaning, and saving writes all entries, holes included.
 */
#include "world/items/NumSet.h"

#include <algorithm>

int KtNumSet::Add(int32_t n) {
    // Looking first avoids duplicates, which matters because Remove clears one entry only.
    if (Contains(n)) return 1;
    for (int32_t& entry : m_aEntries)
        if (entry == 0) {
            entry = n;
            return 1;
        }
    return 0;
}

int KtNumSet::Remove(int32_t n) {
    for (int32_t& entry : m_aEntries)
        if (entry == n) {
            entry = 0;
            return 1;
        }
    return 0;
}

int KtNumSet::Contains(int32_t n) const { return std::find(std::begin(m_aEntries), std::end(m_aEntries), n) != std::end(m_aEntries); }

void KtNumSet::Clear() { std::fill(std::begin(m_aEntries), std::end(m_aEntries), 0); }

void KtNumSet::Save(std::vector<uint8_t>& out) const {
    for (int32_t entry : m_aEntries)
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(entry) >> (8 * i)));
}

bool KtNumSet::Load(platform::ByteReader& reader) {
    // Reads into a local array so that short input leaves the set untouched.
    int32_t entries[kEntries];
    for (int32_t& entry : entries) entry = reader.I32();
    if (!reader.ok()) return false;
    std::copy(std::begin(entries), std::end(entries), m_aEntries);
    return true;
}
