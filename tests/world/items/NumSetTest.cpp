/*
 * Exercises a fixed array of numbers in which 0 marks a free entry. Adding fills the first free
 * entry and removing writes 0 back, without moving the others. Saving writes the entries in array
 * order, so holes and positions survive a reload.
 */
#include <gtest/gtest.h>

#include <vector>

#include "world/items/NumSet.h"

TEST(NumSet, MembersHolesAndAFullSet) {
    KtNumSet set;
    EXPECT_EQ(set.Contains(0), 1);  // empty entries read as 0
    EXPECT_EQ(set.Add(0), 1);
    EXPECT_EQ(set.Add(7), 1);
    EXPECT_EQ(set.Add(7), 1);
    EXPECT_EQ(set.m_aEntries[0], 7);
    EXPECT_EQ(set.m_aEntries[1], 0);
    EXPECT_EQ(set.Remove(7), 1);
    EXPECT_EQ(set.Contains(7), 0);
    EXPECT_EQ(set.Remove(7), 0);
    // Neither 0 nor the removed 7 holds an entry, so these numbers fill the set exactly.
    for (int n = 1; n <= KtNumSet::kEntries; ++n) ASSERT_EQ(set.Add(n), 1);
    EXPECT_EQ(set.Contains(0), 0);
    EXPECT_EQ(set.Add(0), 0);
    EXPECT_EQ(set.Add(500), 0);
    EXPECT_EQ(set.Contains(500), 0);
    EXPECT_EQ(set.Add(42), 1);  // already a member
    // The numbers went in from 1 upwards, so 30 sits at index 29.
    set.Remove(30);
    EXPECT_EQ(set.Add(-9), 1);
    EXPECT_EQ(set.m_aEntries[29], -9);  // the hole is filled first
    set.Clear();
    EXPECT_EQ(set.Contains(42), 0);
}

TEST(NumSet, SaveBlockKeepsEveryEntryInPlace) {
    KtNumSet set;
    set.Add(1);
    set.Add(0x01020304);
    set.Add(-2);
    set.Remove(1);
    std::vector<uint8_t> bytes;
    set.Save(bytes);
    ASSERT_EQ(bytes.size(), 400u);
    // The removed 1 leaves four zero bytes; the others stay behind it, little-endian.
    const std::vector<uint8_t> head = {0, 0, 0, 0, 4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 16), head);
    KtNumSet loaded;
    platform::ByteReader reader(bytes);
    ASSERT_TRUE(loaded.Load(reader));
    EXPECT_EQ(std::vector<int32_t>(loaded.m_aEntries, loaded.m_aEntries + 100),
              std::vector<int32_t>(set.m_aEntries, set.m_aEntries + 100));
    loaded.Add(77);
    platform::ByteReader shortBlock(std::span<const uint8_t>(bytes.data(), 399));
    EXPECT_FALSE(loaded.Load(shortBlock));
    EXPECT_EQ(loaded.Contains(77), 1);  // a refused block changes nothing
}
