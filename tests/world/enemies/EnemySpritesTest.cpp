// The enemy sprite-set reader: the 50-entry limit, shadow entries and the
// check that a shadow set fits the sprite sets drawn over it.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/world/enemies/EnemyFixtures.h"

namespace {

// Keeps the file's bytes and the frame store alive as long as the table, whose frame pointers are
// read after Parse has returned. The tests use a new Set for each file.
struct Set {
    GosAnimation table[kEnemySetCapacity] = {};
    GosFrameStore store;
    std::vector<uint8_t> bytes;
    int Parse(std::vector<uint8_t> file, bool shadow) {
        bytes = std::move(file);
        return ParseEnemySet(bytes, table, shadow, store);
    }
};

// Names come in pairs, as at 0 and 1 or 32 and 33, the second with a 0 added. From 2 * 29 = 58 on
// they go singly and end in d: n is at 58 + 12, one place earlier than the alphabet would put it,
// so a letter before it is skipped.
TEST(EnemySprites, FileNamesByLayout) {
    EXPECT_STREQ(g_aszEnemyGosNames[0], "enemy-a.gos");
    EXPECT_STREQ(g_aszEnemyGosNames[1], "enemy-a0.gos");
    EXPECT_STREQ(g_aszEnemyGosNames[2 * 16], "enemy-a1.gos");
    EXPECT_STREQ(g_aszEnemyGosNames[2 * 16 + 1], "enemy-a10.gos");
    EXPECT_STREQ(g_aszEnemyGosNames[2 * 28 + 1], "enemy-n30.gos");
    EXPECT_STREQ(g_aszEnemyGosNames[2 * 29], "enemy-ad.gos");
    EXPECT_STREQ(g_aszEnemyGosNames[2 * 29 + 12], "enemy-nd.gos");
    EXPECT_STREQ(g_aszEnemyGosNames[2 * 29 + 14], "enemy-pd.gos");
}

TEST(EnemySprites, FortyNineAnimationsAndTheEndMarkFitFiftyDoNot) {
    const AnimTraits one{1, 2, 1, 1, 0, 3};
    Set ok;
    // The end mark needs a table entry of its own, with 0xFF as its frame count, so 49 animations
    // fill the 50 entries and a fiftieth leaves no room for it.
    ASSERT_EQ(ok.Parse(GosBytes(std::vector<AnimTraits>(49, one)), false), 1);
    EXPECT_EQ(ok.table[48].m_nFrames, 1);
    EXPECT_EQ(ok.table[49].m_nFrames, 0xFF);
    EXPECT_EQ(ok.table[0].m_nHotX, 1);
    Set full;
    EXPECT_EQ(full.Parse(GosBytes(std::vector<AnimTraits>(50, one)), false), 0);
    Set unended;
    EXPECT_EQ(unended.Parse(GosBytes(std::vector<AnimTraits>(3, one), false), false), 0);
    // Spelled out: one 2x1 frame, then the end mark; cut short anywhere, refused.
    std::vector<uint8_t> file = {0, 0, 1, 2, 0, 1, 0, 1, 0, 0, 0};
    file.resize(2 + 28, 0);
    // The leading 7 counts the bytes after its own four, up to the end of the two 16-bit pixels;
    // the frame's time, 4, comes first among them. The closing 0xFF pair is the end mark.
    file.insert(file.end(), {7, 0, 0, 0, 4, 0, 2, 0x11, 0x11, 0x22, 0x22, 0xFF, 0xFF});
    Set exact;
    ASSERT_EQ(exact.Parse(file, false), 1);
    EXPECT_EQ(exact.table[0].m_pFrames[0].m_nTime, 4);
    // The file is 2 + 28 + 13 = 43 bytes long, so lengths 1 to 42 are tried.
    for (size_t cut = 1; cut < file.size(); ++cut) {
        Set shortFile;
        EXPECT_EQ(shortFile.Parse(std::vector<uint8_t>(file.begin(), file.begin() + long(cut)), false), 0) << cut;
    }
}

TEST(EnemySprites, ShadowsKeepFramesOnlyAndMustFit) {
    Set sprite;
    ASSERT_EQ(sprite.Parse(GosBytes({{2, 4, 4, 2, 3, 1}, {0, 4, 4, 0, 0, 0}, {3, 4, 4, 2, 3, 1}}), false), 1);
    Set shadow;
    ASSERT_EQ(shadow.Parse(GosBytes({{2, 4, 4, 1, 1, 1}, {0, 4, 4, 0, 0, 0}, {3, 4, 6, 1, 1, 1}}), true), 1);
    // Width and hot spot stay 0 although the file gives 4 and 1, so code that needs a shadow's
    // size cannot take it from this table.
    EXPECT_EQ(shadow.table[0].m_nFrames, 2);
    EXPECT_EQ(shadow.table[0].m_nWidth, 0);
    EXPECT_EQ(shadow.table[0].m_nHotX, 0);
    // An animation without frames asks nothing of the shadow, and extra rows do no harm: the third
    // has 6 against the sprite's 4.
    EXPECT_TRUE(ShadowFits(sprite.table, shadow.table));
    // Lacking a frame, an animation, or rows for the sprite's height: refused.
    Set fewFrames;
    fewFrames.Parse(GosBytes({{2, 4, 4, 0, 0, 1}, {0, 4, 4, 0, 0, 0}, {2, 4, 4, 0, 0, 1}}), true);
    EXPECT_FALSE(ShadowFits(sprite.table, fewFrames.table));
    Set fewAnimations;
    fewAnimations.Parse(GosBytes({{2, 4, 4, 0, 0, 1}, {0, 4, 4, 0, 0, 0}}), true);
    EXPECT_FALSE(ShadowFits(sprite.table, fewAnimations.table));
    Set shortRows;
    shortRows.Parse(GosBytes({{2, 4, 3, 0, 0, 1}, {0, 4, 4, 0, 0, 0}, {3, 4, 4, 0, 0, 1}}), true);
    EXPECT_FALSE(ShadowFits(sprite.table, shortRows.table));
    // Rows wider than the sprite's are refused too, 5 against 4, unlike extra height.
    Set wideRows;
    wideRows.Parse(GosBytes({{2, 5, 4, 0, 0, 1}, {0, 4, 4, 0, 0, 0}, {3, 4, 4, 0, 0, 1}}), true);
    EXPECT_FALSE(ShadowFits(sprite.table, wideRows.table));
}

}  // namespace
