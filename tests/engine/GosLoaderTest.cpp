#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/Gos.h"

namespace {

// An animation record: frame count, width, height, hot x, hot y (u16 LE), 19 unread bytes.
std::vector<uint8_t> Record(uint8_t frames, uint8_t w, uint8_t h, uint16_t hotX, uint16_t hotY) {
    const uint8_t fields[] = {frames, w, 0, h, 0, uint8_t(hotX), uint8_t(hotX >> 8), uint8_t(hotY), uint8_t(hotY >> 8)};
    std::vector<uint8_t> r(28, 0xEE);
    std::copy(std::begin(fields), std::end(fields), r.begin());
    return r;
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::vector<uint8_t> kHeader = {0x12, 0x34};  // two unread bytes

// One frame of a 2x1 animation: length 7, two unread bytes, display time 3, then
// the row: skip 0, count 2, pixels 0x1111 and 0x2222, row end.
const std::vector<uint8_t> kFrame2x1 = {7, 0, 0xAA, 0xBB, 3, 0x00, 0x02, 0x11, 0x11, 0x22, 0x22, 0xFF};

struct Loaded {
    GosAnimation table[4] = {};
    GosFrameStore store;
    int Parse(const std::vector<uint8_t>& file, int capacity = 4) {
        return ParseGosFile(file, table, capacity, store);
    }
};

}  // namespace

TEST(GosLoader, ReadsRecordsAndPointsFramesIntoTheFile) {
    const auto file = Join({kHeader, Record(1, 2, 1, 0x8001, 5), kFrame2x1, {0xFF}});
    Loaded l;
    ASSERT_EQ(l.Parse(file), 1);
    const GosAnimation& a = l.table[0];
    EXPECT_EQ(a.m_nFrames, 1);
    EXPECT_EQ(a.m_nWidth, 2);
    EXPECT_EQ(a.m_nHeight, 1);
    EXPECT_EQ(a.m_nHotX, 0x8001);  // above 32767: a large positive number
    EXPECT_EQ(a.m_nHotY, 5);
    EXPECT_EQ(a.m_pFrames[0].m_nTime, 3);
    EXPECT_EQ(a.m_pFrames[0].m_pRows, file.data() + 2 + 28 + 5);
    EXPECT_EQ(l.table[1].m_nFrames, 0xFF);  // the end of the short list
    EXPECT_EQ(l.table[2].m_nFrames, 0);
    EXPECT_EQ(l.table[2].m_pFrames, nullptr);
}

TEST(GosLoader, ListLengthCases) {
    const auto empty = Record(0, 4, 4, 0, 0);
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        int capacity;
        int loaded;  // animations read
    } cases[] = {
        {"0xFF at offset 2", Join({kHeader, {0xFF}}), 4, 0},
        {"frame count 0 is valid", Join({kHeader, empty, {0xFF}}), 4, 1},
        {"more animations than the capacity", Join({kHeader, empty, empty, empty, {0x01, 0x02}}), 2, 2},
        {"exactly the capacity without 0xFF", Join({kHeader, empty, empty}), 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded l;
        ASSERT_EQ(l.Parse(c.file, c.capacity), 1);
        for (int i = 0; i < c.loaded; ++i) {
            EXPECT_EQ(l.table[i].m_nFrames, 0);
            EXPECT_EQ(l.table[i].m_nWidth, 4);
            EXPECT_EQ(GosFrameAt(l.table[i], 7), nullptr);  // no frame, no division by zero
        }
        if (c.loaded < c.capacity) {
            EXPECT_EQ(l.table[c.loaded].m_nFrames, 0xFF);
            EXPECT_EQ(GosFrameAt(l.table[c.loaded], 3), nullptr);
        }
    }
}

TEST(GosLoader, RefusesFilesThatAnnounceMoreThanTheyHold) {
    const auto good = Join({kHeader, Record(1, 2, 1, 0, 0), kFrame2x1, {0xFF}});
    // Every cut before the end-of-list byte leaves a record, frame or row short.
    for (size_t size = 0; size + 1 < good.size(); ++size) {
        SCOPED_TRACE(size);
        Loaded l;
        l.table[0].m_nWidth = 77;
        EXPECT_EQ(l.Parse({good.begin(), good.begin() + long(size)}), 0);
        EXPECT_EQ(l.table[0].m_nWidth, 77);  // a failed file changes nothing
    }
    const struct {
        const char* name;
        std::vector<uint8_t> frame;
    } bad[] = {
        // The length covers the row but the row has no end byte.
        {"row without 0xFF", {6, 0, 0, 0, 1, 0x00, 0x02, 0x11, 0x11, 0x22, 0x22}},
        // Skip 1 then two pixels: column 2 lies outside a 2-wide frame.
        {"pixel beyond the width", {7, 0, 0, 0, 1, 0x01, 0x02, 0x11, 0x11, 0x22, 0x22, 0xFF}},
        // The count asks for three pixels where the length holds two.
        {"count beyond the length", {7, 0, 0, 0, 1, 0x00, 0x03, 0x11, 0x11, 0x22, 0x22, 0xFF}},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        Loaded l;
        EXPECT_EQ(l.Parse(Join({kHeader, Record(1, 2, 1, 0, 0), c.frame, {0xFF}})), 0);
    }
}

TEST(GosLoader, FrameAtTakesTheCounterModuloTheFrameCount) {
    GosFrame frames[3] = {{1, nullptr}, {2, nullptr}, {3, nullptr}};
    GosAnimation a{3, 1, 1, 0, 0, frames};
    EXPECT_EQ(GosFrameAt(a, 0), &frames[0]);
    EXPECT_EQ(GosFrameAt(a, 7), &frames[1]);
    EXPECT_EQ(GosFrameAt(a, 0xFFFFFFFFu), &frames[0]);
}

TEST(GosLoader, MissingFileFails) {
    GosAnimation table[2] = {};
    EXPECT_EQ(LoadGosFile("img\\no-such-set.gos", table, 2), 0);
}
