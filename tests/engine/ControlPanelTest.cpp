#include <gtest/gtest.h>

#include "engine/ControlPanel.h"
#include "engine/Display.h"
#include "tests/support/FakeSeams.h"

namespace {

// A portrait 10 pixels high per slot, selected until deselected.
class Portrait : public KtControl {
public:
    // The rectangle follows the slot: slot 1 covers y 210 to 219 and slot 2 covers 220 to 229, so
    // a press at y 215 means slot 1 and one at 225 slot 2.
    int SetSlot(int index) override {
        ++slotCalls;
        m_nLeft = 500;
        m_nRight = 600;
        m_nTop = 200 + 10 * index;
        m_nBottom = m_nTop + 10;
        return KtControl::SetSlot(index);
    }
    int OnLButtonDown(int x, int y) override { return Hit(x, y); }
    int OnRButtonDown(int x, int y) override { return Hit(x, y); }
    int IsSelected() override { return selected; }
    void Deselect() override { selected = 0; }
    void UpdateControl() override { ++updates; }

    // Right and bottom edges are excluded, so a point on the border of two slots hits only the
    // lower one.
    int Hit(int x, int y) const { return x >= m_nLeft && x < m_nRight && y >= m_nTop && y < m_nBottom; }

    int selected = 1;
    int slotCalls = 0;
    int updates = 0;
};

int g_nMode = 1;
FakePlayMode g_TestMode(g_nMode);

class ControlPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_PlayModeSource.Give(&g_TestMode);
        g_nMode = 1;
    }
    // Both globals outlive the fixture, while g_pPartyPanel may point at its panel member, which
    // is about to be destroyed.
    void TearDown() override {
        g_PlayModeSource.Give(nullptr);
        g_pPartyPanel = nullptr;
    }
    void Fill(int count) {
        for (int i = 0; i < count; ++i) EXPECT_EQ(panel.Add(&portraits[i]), i);
    }

    KtControlPanel panel{480, 180, 620, 470};
    // One more than the panel's 20 slots, for the refusal test.
    Portrait portraits[21];
};

TEST_F(ControlPanelTest, TheTwentyFirstControlIsRefused) {
    Fill(20);
    // A refused control gets 20 back, one past the last slot index, and its SetSlot is not called.
    EXPECT_EQ(panel.Add(&portraits[20]), 20);
    EXPECT_EQ(portraits[20].slotCalls, 0);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(panel.m_apControl[i], &portraits[i]);
}

TEST_F(ControlPanelTest, RemovingMovesLaterControlsDown) {
    Fill(20);
    panel.RemoveAt(5);
    for (int i = 0; i < 19; ++i) {
        // Slots 0 to 4 keep their portraits; from slot 5 on each holds the next one, so slot 5 has
        // portrait 6 and slot 18 has portrait 19.
        Portrait* expected = &portraits[i < 5 ? i : i + 1];
        EXPECT_EQ(panel.m_apControl[i], expected) << i;
        EXPECT_EQ(expected->GetSlot(), i);
    }
    EXPECT_EQ(panel.m_apControl[19], nullptr);
    EXPECT_EQ(portraits[4].slotCalls, 1);  // earlier ones are not told again

    panel.RemoveAt(18);  // the last occupied slot only empties
    EXPECT_EQ(panel.m_apControl[18], nullptr);
    EXPECT_EQ(panel.m_apControl[17], &portraits[18]);
}

TEST_F(ControlPanelTest, RightPressSelectsAloneOnlyInMapMode) {
    Fill(3);
    g_nMode = 2;
    EXPECT_EQ(panel.OnRButtonDown(550, 215), 1);
    EXPECT_EQ(portraits[0].selected + portraits[2].selected, 2);  // inventory mode: nobody deselected

    g_nMode = 1;
    g_pPartyPanel = &panel;
    // ClickPanel reaches the panel through g_pPartyPanel, so that has to be set first.
    portraits[1].ClickPanel();  // as its hot key does
    EXPECT_EQ(portraits[0].selected, 0);
    EXPECT_EQ(portraits[1].selected, 1);
    EXPECT_EQ(portraits[2].selected, 0);
    EXPECT_EQ(panel.HasOneSelected(), 1);
    EXPECT_EQ(panel.GetSelected(), &portraits[1]);

    EXPECT_EQ(panel.OnRButtonDown(550, 400), 1);  // inside, on no portrait
    EXPECT_EQ(panel.OnRButtonDown(470, 215), 0);  // outside
}

TEST_F(ControlPanelTest, LeftPressOnNoPortraitFallsThroughAndInventoryModeHighlights) {
    Fill(3);
    // A left press inside the panel but on no portrait returns 0, where a right press there
    // returns 1.
    EXPECT_EQ(panel.OnLButtonDown(550, 400), 0);
    EXPECT_EQ(panel.OnLButtonDown(470, 205), 0);
    g_nMode = 2;
    portraits[0].SetHighlight(1);
    EXPECT_EQ(panel.OnLButtonDown(550, 225), 1);
    EXPECT_EQ(portraits[0].m_bHighlight, 0);
    EXPECT_EQ(portraits[2].m_bHighlight, 1);
    panel.ClearHighlights();
    EXPECT_EQ(portraits[2].m_bHighlight, 0);
}

TEST_F(ControlPanelTest, SelectionQueries) {
    EXPECT_EQ(panel.GetSelected(), nullptr);
    Fill(3);
    for (auto& p : portraits) p.selected = 0;
    EXPECT_EQ(panel.GetSelected(), &portraits[0]);  // none selected: slot 0
    EXPECT_EQ(panel.HasOneSelected(), 0);
    portraits[1].selected = portraits[2].selected = 1;
    // With two selected, the one in the lowest slot is returned.
    EXPECT_EQ(panel.GetSelected(), &portraits[1]);
    EXPECT_EQ(panel.HasOneSelected(), 0);
    panel.Update();
    EXPECT_EQ(portraits[2].updates, 1);
    EXPECT_EQ(portraits[3].updates, 0);
    panel.Reset();
    EXPECT_EQ(panel.m_apControl[0], nullptr);
}

}  // namespace
