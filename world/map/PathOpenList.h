#pragma once
// The path finder's open list: the nodes waiting to be searched, by their
// pool indexes, in the order of a linked list walked from its front. A new
// node goes before the first node whose f is not smaller (among equal f the
// newest leads), a node whose f falls keeps its place, and the front is
// taken first.
//
// A node whose f fell may sit behind larger ones, so what places a new node
// is the largest f from the front up to each node, its rank, which never
// falls along the list. The list is cut by rank into buckets of 1 << shift
// values, kept in list order. A new node's rank is its f: it goes into the
// bucket of its f, before the first node there whose f is not smaller (the
// bucket's front when a bucket holds one value). A bucket's first node sets
// its rank; when that node leaves or its f falls below the bucket, the nodes
// at the bucket's front whose rank now lies lower move to the end of the
// bucket it lies in.
#include <algorithm>
#include <cstdint>

#include "world/map/BucketMarks.h"
#include "world/map/PathFinder.h"

class PathOpenList {
public:
    static constexpr uint16_t kNone = 0xFFFF;

    // Empties the list for a search whose f values all lie in [lowest, highest].
    void Reset(int lowest, int highest) {
        m_marks.Clear();
        m_lowest = BucketMarks::kCount;
        m_base = lowest;
        m_shift = 0;
        while ((int64_t(highest) - lowest) >> m_shift >= BucketMarks::kCount) ++m_shift;
    }

    void Insert(uint16_t node, int f) {
        m_f[node] = f;
        const int bucket = BucketOf(f);
        if (!m_marks.Has(bucket)) {
            Start(bucket, node);
            return;
        }
        uint16_t before = kNone, at = m_buckets[bucket].first;
        while (at != kNone && m_f[at] < f) before = at, at = m_next[at];
        m_next[node] = at;
        (before == kNone ? m_buckets[bucket].first : m_next[before]) = node;
        if (at == kNone) m_buckets[bucket].last = node;
    }

    // The f of a node in the list falls; the node keeps its place.
    void Lower(uint16_t node, int f) {
        const int bucket = BucketOf(m_f[node]);
        m_f[node] = f;
        if (BucketOf(f) < bucket && m_marks.Has(bucket) && m_buckets[bucket].first == node)
            Settle(bucket, m_marks.Below(bucket));
    }

    // kNone when the list is empty.
    uint16_t TakeFirst() {
        const int bucket = m_lowest;
        if (bucket == BucketMarks::kCount) return kNone;
        const uint16_t node = m_buckets[bucket].first;
        m_buckets[bucket].first = m_next[node];
        if (m_next[node] == kNone) {
            m_marks.Remove(bucket);
            const int lowest = m_marks.Lowest();
            m_lowest = lowest < 0 ? BucketMarks::kCount : lowest;
        } else {
            Settle(bucket, -1);
        }
        return node;
    }

private:
    int BucketOf(int f) const { return (f - m_base) >> m_shift; }

    void Start(int bucket, uint16_t node) {
        m_buckets[bucket] = {node, node};
        m_next[node] = kNone;
        m_marks.Add(bucket);
        m_lowest = std::min(m_lowest, bucket);
    }

    void Append(int bucket, uint16_t node) {
        if (!m_marks.Has(bucket)) {
            Start(bucket, node);
            return;
        }
        m_next[m_buckets[bucket].last] = node;
        m_buckets[bucket].last = node;
        m_next[node] = kNone;
    }

    // Moves the nodes at the front of `bucket` whose rank lies below it to
    // the end of the bucket their rank lies in; `rankBucket` holds the rank
    // of the node just before them, -1 at the front of the list.
    void Settle(int bucket, int rankBucket) {
        for (;;) {
            const uint16_t node = m_buckets[bucket].first;
            rankBucket = std::max(rankBucket, BucketOf(m_f[node]));
            if (rankBucket >= bucket) return;
            m_buckets[bucket].first = m_next[node];
            Append(rankBucket, node);
            if (m_buckets[bucket].first == kNone) {
                m_marks.Remove(bucket);
                return;
            }
        }
    }

    struct Bucket {
        uint16_t first, last;
    };
    Bucket m_buckets[BucketMarks::kCount];  // valid where marked
    BucketMarks m_marks;
    uint16_t m_next[kPathNodePool];
    int m_f[kPathNodePool];  // g + h, the order key
    int m_lowest = BucketMarks::kCount;  // kCount when the list is empty
    int m_base = 0;
    int m_shift = 0;
};
