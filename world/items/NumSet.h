#pragma once
// A hero's set of script numbers: the event scripts remember what a hero has
// done in it, and the hero's own number (1, 2 or 3) is in it from the start.
// 0 marks an empty entry.
#include <cstdint>
#include <vector>

#include "platform/ByteReader.h"

class KtNumSet {
public:
    static constexpr int kEntries = 100;
    static constexpr int kSaveSize = kEntries * 4;

    virtual ~KtNumSet() = default;

    // 1 when n is (or now is) a member; 0 when the set is full.
    int Add(int32_t n);
    // 1 when the first entry equal to n was cleared.
    int Remove(int32_t n);
    int Contains(int32_t n) const;
    void Clear();

    void Save(std::vector<uint8_t>& out) const;
    // Replaces every entry; false (and nothing changed) when 400 bytes are not there.
    bool Load(platform::ByteReader& reader);

    int32_t m_aEntries[kEntries] = {};
};
