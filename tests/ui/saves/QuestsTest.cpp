/*
 * Checks the quest log through g_aQuests, the global table of ten slots that adding, removing and
 * line writing all change. AddQuest takes the first free slot and returns its index, which
 * SetQuestLine then needs. SaveQuests and LoadQuests turn a table into a fixed block of bytes and
 * back, and KtQuestPanel opens quests of the same global table and discards from it. As the table
 * outlives a test, the fixture clears it before and after each one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ui/play/QuestPanel.h"
#include "ui/saves/Quests.h"

namespace {

class QuestTest : public ::testing::Test {
protected:
    void SetUp() override { ClearQuests(); }
    void TearDown() override { ClearQuests(); }
};

TEST_F(QuestTest, AddRemoveAndSlotReuse) {
    EXPECT_EQ(AddQuest(101, "a"), 0);
    EXPECT_EQ(AddQuest(102, "b"), 1);
    EXPECT_EQ(AddQuest(103, "c"), 2);
    EXPECT_EQ(RemoveQuest(103), 1);
    EXPECT_EQ(g_aQuests[2].nKey, 0);
    EXPECT_EQ(QuestText(g_aQuests[2].szTitle), "");
    EXPECT_EQ(AddQuest(104, "d"), 2);  // the freed slot, listed in row 3 again
    EXPECT_EQ(RemoveQuest(999), 0);

    // A key held twice: the first slot goes first.
    EXPECT_EQ(AddQuest(102, "again"), 3);
    EXPECT_EQ(RemoveQuest(102), 1);
    // Removal leaves a hole and moves nothing: the later copy stays in slot 3.
    EXPECT_EQ(g_aQuests[1].nKey, 0);
    EXPECT_EQ(g_aQuests[3].nKey, 102);
    EXPECT_EQ(HasQuest(102), 1);
    EXPECT_EQ(HasQuest(0), 1);  // a free slot holds key 0
}

TEST_F(QuestTest, AnEleventhQuestIsRefused) {
    for (int i = 0; i < kQuestSlots; ++i) EXPECT_EQ(AddQuest(1 + i, "q"), i);
    EXPECT_EQ(HasFreeQuestSlot(), 0);
    EXPECT_EQ(AddQuest(50, "eleventh"), -1);
    EXPECT_EQ(HasQuest(50), 0);
    // No slot holds key 0 any more, the reverse of the check on a table with free slots; this is
    // why the keys above start at 1.
    EXPECT_EQ(HasQuest(0), 0);
}

TEST_F(QuestTest, LinesAreBoundedAndCounted) {
    ASSERT_EQ(AddQuest(7, "t"), 0);
    EXPECT_EQ(SetQuestLine(0, 3, "four"), 1);
    EXPECT_EQ(g_aQuests[0].nLineCount, 4);
    EXPECT_EQ(SetQuestLine(0, 1, "two"), 1);
    EXPECT_EQ(g_aQuests[0].nLineCount, 4);
    EXPECT_EQ(SetQuestLine(0, 7, "x"), 0);
    EXPECT_EQ(SetQuestLine(0, -1, "x"), 0);
    EXPECT_EQ(SetQuestLine(10, 0, "x"), 0);
    EXPECT_EQ(SetQuestLine(-1, 0, "x"), 0);
    EXPECT_EQ(g_aQuests[0].nLineCount, 4);

    // Texts of 70 bytes or more keep 69 and their terminator.
    const std::string longText(100, 'x');
    EXPECT_EQ(SetQuestLine(0, 6, longText), 1);
    EXPECT_EQ(QuestText(g_aQuests[0].aszLines[6]), std::string(69, 'x'));
    ASSERT_EQ(AddQuest(8, longText), 1);
    EXPECT_EQ(QuestText(g_aQuests[1].szTitle).size(), 69u);
}

// A record is a title of 70 bytes, seven lines of 70, then the key and the line count as 32-bit
// integers, low byte first: 70 + 490 + 8 = 568.
TEST_F(QuestTest, BlockIsTenRecordsOf568Bytes) {
    AddQuest(0x01020304, "AB");
    SetQuestLine(0, 1, "L1");
    std::vector<uint8_t> block;
    SaveQuests(g_aQuests, block);
    ASSERT_EQ(block.size(), 5680u);
    EXPECT_EQ(block[0], 'A');
    EXPECT_EQ(block[1], 'B');
    EXPECT_EQ(block[2], 0);
    EXPECT_EQ(block[70 + 70], 'L');  // line 1
    EXPECT_EQ(block[70 + 71], '1');
    EXPECT_EQ((std::vector<uint8_t>(block.begin() + 560, block.begin() + 568)),
              (std::vector<uint8_t>{0x04, 0x03, 0x02, 0x01, 2, 0, 0, 0}));
    for (size_t i = 568; i < block.size(); ++i) ASSERT_EQ(block[i], 0) << i;

    QuestTable read{};
    platform::ByteReader in(block);
    ASSERT_TRUE(LoadQuests(in, read));
    EXPECT_EQ(in.Position(), 5680u);
    EXPECT_EQ(std::memcmp(&read, &g_aQuests, sizeof read), 0);
}

TEST_F(QuestTest, BlockFromAFileIsBoundedAndTerminated) {
    std::vector<uint8_t> block(kQuestBlockSize, 0);
    std::memset(block.data(), 'T', 70);             // a title with no terminator
    std::memset(block.data() + 70 + 6 * 70, 'L', 70);  // so is line 6
    block[560] = 9;                                  // key 9
    block[564] = 99;                                 // 99 lines
    block[568 + 564] = 0xFF;                         // -1 lines in slot 1
    block[568 + 565] = 0xFF;
    block[568 + 566] = 0xFF;
    block[568 + 567] = 0xFF;
    QuestTable read{};
    platform::ByteReader in(block);
    ASSERT_TRUE(LoadQuests(in, read));
    EXPECT_EQ(read[0].nKey, 9);
    // Counts are forced into 0 to 7: 99 becomes 7 and, in the next slot, -1 becomes 0.
    EXPECT_EQ(read[0].nLineCount, 7);
    EXPECT_EQ(read[1].nLineCount, 0);
    EXPECT_EQ(QuestText(read[0].szTitle), std::string(69, 'T'));
    EXPECT_EQ(QuestText(read[0].aszLines[6]), std::string(69, 'L'));

    // One byte short: refused, the table stays as it was.
    block.pop_back();
    platform::ByteReader shortIn(block);
    read[0].nKey = 77;
    EXPECT_FALSE(LoadQuests(shortIn, read));
    EXPECT_EQ(read[0].nKey, 77);
}

// Row n covers y from 69 + 32n to 91 + 32n and x from 57 to 423, with gaps between the rows. In
// row 10, x from 337 to 383 gives 11 instead, the discard button.
TEST_F(QuestTest, PanelHoverRows) {
    KtQuestPanel panel;
    const struct {
        int x, y, hover;
    } cases[] = {
        {57, 69, 0},   {56, 80, -1},  {424, 80, -1}, {423, 91, 0},  {100, 68, -1}, {100, 92, -1},
        {100, 101, 1}, {100, 390, 10}, {337, 390, 11}, {383, 390, 11}, {336, 390, 10}, {100, 420, -1},
    };
    for (const auto& c : cases) {
        panel.OnMouseMove(c.x, c.y);
        EXPECT_EQ(panel.m_nHoverRow, c.hover) << c.x << "," << c.y;
    }
}

TEST_F(QuestTest, PanelOpensBacksAndDiscards) {
    AddQuest(5, "one line");
    SetQuestLine(0, 0, "text");
    AddQuest(6, "seven lines");
    SetQuestLine(1, 6, "last");
    KtQuestPanel panel;

    auto clickRow = [&](int row, int x = 100) {
        panel.OnMouseMove(x, 80 + 32 * row);
        // The click acts on the row the last mouse move left in m_nHoverRow, not on its own
        // coordinates, so the move must come first.
        panel.OnClick(0, 0);
    };
    clickRow(0);  // the caption
    EXPECT_EQ(panel.m_bOpen, 0);
    clickRow(3);  // an empty row
    EXPECT_EQ(panel.m_bOpen, 0);

    clickRow(1);
    EXPECT_EQ(panel.m_bOpen, 1);
    EXPECT_EQ(panel.m_nOpenSlot, 0);
    // The text is centred in seven lines: (7 - 1) / 2 = 3 for one line, 0 for seven.
    EXPECT_EQ(panel.m_nLineOffset, 3);
    clickRow(5);  // nothing but the buttons acts in the detail view
    EXPECT_EQ(panel.m_bOpen, 1);
    clickRow(10);  // back
    EXPECT_EQ(panel.m_bOpen, 0);
    EXPECT_EQ(HasQuest(5), 1);

    clickRow(2);
    EXPECT_EQ(panel.m_nLineOffset, 0);
    clickRow(10, 350);  // discard
    EXPECT_EQ(panel.m_bOpen, 0);
    EXPECT_EQ(HasQuest(6), 0);
    EXPECT_EQ(HasQuest(5), 1);

    panel.Reset();
    EXPECT_EQ(panel.m_nHoverRow, -1);
    EXPECT_EQ(panel.m_nOpenSlot, -1);
}

}  // namespace
