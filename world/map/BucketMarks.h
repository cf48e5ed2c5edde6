#pragma once
// Marks for 65536 buckets, kept in three levels of 64-bit words (a bit per
// nonzero word of the level below), so that the lowest marked bucket and the
// nearest marked one below a given bucket take three word scans, and clearing
// touches only the words in use.
#include <bit>
#include <cstdint>

class BucketMarks {
public:
    static constexpr int kCount = 1 << 16;

    bool Has(int bucket) const { return m_low[bucket >> 6] >> (bucket & 63) & 1; }

    void Add(int bucket) {
        m_low[bucket >> 6] |= Bit(bucket);
        m_middle[bucket >> 12] |= Bit(bucket >> 6);
        m_top |= Bit(bucket >> 12);
    }

    void Remove(int bucket) {
        if (m_low[bucket >> 6] &= ~Bit(bucket)) return;
        if (m_middle[bucket >> 12] &= ~Bit(bucket >> 6)) return;
        m_top &= ~Bit(bucket >> 12);
    }

    // -1 when no bucket is marked.
    int Lowest() const {
        if (!m_top) return -1;
        const int middle = std::countr_zero(m_top);
        const int low = middle << 6 | std::countr_zero(m_middle[middle]);
        return low << 6 | std::countr_zero(m_low[low]);
    }

    // The highest marked bucket below `bucket`; -1 when there is none.
    int Below(int bucket) const {
        const int low = bucket >> 6;
        if (const uint64_t bits = m_low[low] & (Bit(bucket) - 1)) return low << 6 | Highest(bits);
        const int middle = bucket >> 12;
        int lowBelow;
        if (const uint64_t bits = m_middle[middle] & (Bit(low) - 1)) {
            lowBelow = middle << 6 | Highest(bits);
        } else {
            const uint64_t tops = m_top & (Bit(middle) - 1);
            if (!tops) return -1;
            const int middleBelow = Highest(tops);
            lowBelow = middleBelow << 6 | Highest(m_middle[middleBelow]);
        }
        return lowBelow << 6 | Highest(m_low[lowBelow]);
    }

    void Clear() {
        for (uint64_t tops = m_top; tops; tops &= tops - 1) {
            const int middle = std::countr_zero(tops);
            for (uint64_t bits = m_middle[middle]; bits; bits &= bits - 1)
                m_low[middle << 6 | std::countr_zero(bits)] = 0;
            m_middle[middle] = 0;
        }
        m_top = 0;
    }

private:
    static uint64_t Bit(int index) { return uint64_t(1) << (index & 63); }
    static int Highest(uint64_t bits) { return 63 - std::countl_zero(bits); }

    uint64_t m_top = 0;                  // 16 bits in use
    uint64_t m_middle[kCount >> 12] = {};
    uint64_t m_low[kCount >> 6] = {};
};
