// The dialogs' widget set, driven through a dialog's input as the window
// procedure hands it on.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Cp949.h"
#include "platform/Platform.h"
#include "ui/lobby/Cp949Text.h"
#include "ui/lobby/Dialog.h"

namespace {

using platform::Msg;

struct Command {
    int id;
    KtNotify code;
    bool operator==(const Command&) const = default;
};

class TestDialog : public KtDialog {
public:
    TestDialog() : KtDialog("img\\none.bmp") {}
    std::vector<Command> commands;
    std::vector<int> timers;
    void Press(int x, int y) { OnInput({Msg::LButtonDown, 0, platform::MouseParam(x, y), {}}); }
    void Release(int x, int y) { OnInput({Msg::LButtonUp, 0, platform::MouseParam(x, y), {}}); }
    void Click(int x, int y) {
        Press(x, y);
        Release(x, y);
    }
    void Key(uint32_t key) { OnInput({Msg::KeyDown, key, 0, {}}); }
    void Type(const char* utf8) { OnInput({Msg::Text, 0, 0, platform::Utf8ToCp949(utf8)}); }

protected:
    void OnCommand(int id, KtNotify code) override { commands.push_back({id, code}); }
    void OnTimer(int id) override { timers.push_back(id); }
};

std::string Cp(const char* utf8) { return platform::Utf8ToCp949(utf8); }

// "갂" is 0x81 0x41 in CP949: its trail byte is the letter A.
const std::string kTrailA = "\x81\x41";

TEST(Cp949Text, LimitsCountBytesAndNeverSplitACharacter) {
    const struct {
        std::string text;
        size_t limit;
        std::string fits;
    } cases[] = {
        {"abc", 2, "ab"},
        {Cp("가나"), 3, Cp("가")},
        {Cp("가나"), 4, Cp("가나")},
        {Cp("a가"), 2, "a"},
        {kTrailA + "b", 1, ""},
        {"\x81", 5, "\x81"},  // a lone lead byte at the end is one byte
    };
    for (const auto& c : cases) EXPECT_EQ(Cp949Fit(c.text, c.limit), c.fits) << c.text << " " << c.limit;

    std::string text = "A" + kTrailA + "B";
    ASSERT_TRUE(Cp949PopChar(text));
    EXPECT_EQ(text, "A" + kTrailA);
    ASSERT_TRUE(Cp949PopChar(text));
    EXPECT_EQ(text, "A");  // both bytes of the character, not its trail A alone
    ASSERT_TRUE(Cp949PopChar(text));
    EXPECT_FALSE(Cp949PopChar(text));
}

// The three limits of the game's edits: 23 (session name), 15 (hero name),
// 99 (address texts), filled with two-byte characters.
TEST(Widgets, EditTakesTypedTextUpToItsLimitInWholeCharacters) {
    for (size_t limit : {23u, 15u, 99u}) {
        TestDialog dialog;
        auto& edit = dialog.AddEdit(7, 10, 10, 100, 12);
        edit.SetLimit(limit);
        dialog.Click(30, 30);  // the focus
        ASSERT_EQ(dialog.Focus(), &edit);
        for (int i = 0; i < 60; ++i) dialog.Type("한");
        EXPECT_EQ(edit.Text().size(), limit / 2 * 2) << limit;
        if (limit % 2) {
            dialog.Type("x");  // one byte still fits
            EXPECT_EQ(edit.Text().size(), limit);
        }
        const size_t changes = dialog.commands.size();
        dialog.Type("y");
        EXPECT_EQ(dialog.commands.size(), changes) << "a refused key changes nothing";
        dialog.Key(platform::vk::kBack);
        EXPECT_LT(edit.Text().size(), limit);
        EXPECT_EQ(dialog.commands.back(), (Command{7, KtNotify::Change}));
    }
}

TEST(Widgets, EditTakesWhatFitsOfALongerTextAndDropsControlBytes) {
    TestDialog dialog;
    auto& edit = dialog.AddEdit(7, 10, 10, 100, 12);
    edit.SetLimit(5);
    dialog.Click(30, 30);
    dialog.Type("a\tb");
    EXPECT_EQ(edit.Text(), "ab");
    dialog.Type("가나");  // only "가" fits in the three bytes left
    EXPECT_EQ(edit.Text(), "ab" + Cp("가"));
    edit.Enable(false);
    dialog.Key(platform::vk::kBack);
    EXPECT_EQ(edit.Text(), "ab" + Cp("가"));
}

TEST(Widgets, PushButtonClicksOnReleaseOverItselfOnlyWhenEnabled) {
    TestDialog dialog;
    auto& button = dialog.AddButton(5, "OK", 10, 10, 50, 14);  // pixels (20,20)-(120,48)
    dialog.Click(50, 30);
    dialog.Press(50, 30);
    EXPECT_TRUE(button.IsPressed());
    dialog.Release(200, 30);  // released elsewhere
    button.Enable(false);
    dialog.Click(50, 30);
    button.Enable(true);
    button.Show(false);
    dialog.Click(50, 30);
    EXPECT_EQ(dialog.commands, (std::vector<Command>{{5, KtNotify::Clicked}}));
}

TEST(Widgets, RadioChecksOneOfItsGroupAndADisabledOneIgnoresClicks) {
    TestDialog dialog;
    auto& a = dialog.AddRadio(1, "a", 10, 10, 40, 10, true);
    auto& b = dialog.AddRadio(2, "b", 10, 30, 40, 10, false);
    auto& c = dialog.AddRadio(3, "c", 10, 50, 40, 10, false);
    auto& other = dialog.AddRadio(4, "d", 10, 70, 40, 10, true);  // a group of its own
    a.SetChecked(true);
    other.SetChecked(true);
    dialog.Click(30, 65);  // b
    EXPECT_EQ(std::vector<bool>({a.IsChecked(), b.IsChecked(), c.IsChecked(), other.IsChecked()}),
              std::vector<bool>({false, true, false, true}));
    c.Enable(false);
    dialog.Click(30, 105);
    EXPECT_FALSE(c.IsChecked());
    EXPECT_TRUE(b.IsChecked());
    EXPECT_EQ(dialog.commands, (std::vector<Command>{{2, KtNotify::Clicked}}));
}

// The connection list's size: 145x76 units, 290x152 pixels, 7 rows of 20.
TEST(Widgets, ListSelectsByClickAndKeysAndScrollsTheSelectionIntoView) {
    TestDialog dialog;
    auto& list = dialog.AddList(9, 40, 75, 145, 76);  // pixels (80,150)-(370,302)
    ASSERT_EQ(list.VisibleRows(), 7);
    for (int i = 0; i < 3; ++i) list.AddString("row");
    dialog.Click(100, 151 + 20 * 2 + 5);
    EXPECT_EQ(list.GetCurSel(), 2);
    dialog.Click(100, 151 + 20 * 5);  // below the last row
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(dialog.commands, (std::vector<Command>{{9, KtNotify::SelChange}}));

    for (int i = 3; i < 12; ++i) list.AddString("row");
    list.SetCurSel(10);
    EXPECT_EQ(list.TopIndex(), 4);
    list.SetCurSel(1);
    EXPECT_EQ(list.TopIndex(), 1);
    // The bar: the lower arrow steps a row, the track below the middle a page,
    // never past the last page.
    const int barX = 370 - 1 - 8;
    dialog.Click(barX, 302 - 5);
    EXPECT_EQ(list.TopIndex(), 2);
    dialog.Click(barX, 280);
    EXPECT_EQ(list.TopIndex(), 5);
    dialog.Click(barX, 155);
    EXPECT_EQ(list.TopIndex(), 4);
    EXPECT_EQ(list.GetCurSel(), 1) << "scrolling leaves the selection";
    // The first visible row is now row 4.
    dialog.Click(100, 151 + 5);
    EXPECT_EQ(list.GetCurSel(), 4);
    dialog.Key(platform::vk::kUp);
    EXPECT_EQ(list.GetCurSel(), 3);
    EXPECT_EQ(list.TopIndex(), 3);
    list.ResetContent();
    EXPECT_EQ(list.GetCurSel(), -1);
    dialog.Key(platform::vk::kDown);
    EXPECT_EQ(list.GetCurSel(), -1);
}

// The player-limit combo: 25x65 units; closed, its box is one row high.
TEST(Widgets, ComboOpensChoosesAndClosesOverTheControlsBelow) {
    TestDialog dialog;
    auto& combo = dialog.AddCombo(3, 177, 145, 25, 65);  // pixels (354,290)-(404,420)
    auto& below = dialog.AddButton(8, "x", 177, 170, 25, 14);  // under the open list
    combo.SetItemHeight(20);
    for (const char* limit : {" 2", " 3", " 4", " 5", " 6", " 7", " 8"}) combo.AddString(limit);
    combo.SetCurSel(0);
    EXPECT_FALSE(combo.Hits(360, 340)) << "closed, the list's place belongs to what lies there";
    dialog.Click(360, 300);
    ASSERT_TRUE(combo.IsOpen());
    dialog.Click(360, 314 + 1 + 20 * 3 + 5);  // the fourth row, over the button
    EXPECT_FALSE(combo.IsOpen());
    EXPECT_EQ(combo.GetCurSel(), 3);
    EXPECT_EQ(combo.SelectedText(), " 5");
    EXPECT_EQ(dialog.commands, (std::vector<Command>{{3, KtNotify::SelChange}}));
    dialog.Click(360, 300);
    dialog.Click(20, 20);  // elsewhere: closes without a choice
    EXPECT_FALSE(combo.IsOpen());
    EXPECT_EQ(combo.GetCurSel(), 3);
    dialog.Click(360, 350);
    EXPECT_EQ(dialog.commands.back(), (Command{8, KtNotify::Clicked}));
    (void)below;
}

TEST(Widgets, TimersFireOnTheTickOnceEvenWhenLate) {
    TestDialog dialog;
    dialog.Pump(5000);
    dialog.SetTimer(1, 1000);
    dialog.Pump(5999);
    EXPECT_TRUE(dialog.timers.empty());
    dialog.Pump(6000);
    dialog.Pump(9500);  // three intervals late: once
    EXPECT_EQ(dialog.timers, (std::vector<int>{1, 1}));
    dialog.KillTimer(1);
    dialog.Pump(20000);
    EXPECT_EQ(dialog.timers.size(), 2u);
    EXPECT_FALSE(dialog.HasTimer(1));
}

}  // namespace
