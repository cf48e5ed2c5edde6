// The hero's portrait in the party panel: its clicks, the hot keys Z, X and C,
// and what it draws (warning column, face, gauges, hit flash), on icon sets
// of one-colour pictures read from sprite-file bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/ControlPanel.h"
#include "engine/Display.h"
#include "engine/KeyLatch.h"
#include "platform/Platform.h"
#include "tests/support/FakeSeams.h"
#include "tests/world/enemies/EnemyFixtures.h"
#include "tests/world/heroes/HeroFixture.h"
#include "world/heroes/HeroControlSeams.h"
#include "world/items/ItemTables.h"

namespace {

// Each kind of picture has its own base colour, so a pixel tells which picture is drawn there. In
// the sets whose traits end in 1, frame n has the base colour plus n: face 4 is 0x0104.
constexpr uint16_t kBack = 0x0841, kFrameColour = 0x4000, kBackdrop = 0x0200, kFace = 0x0100, kGauge = 0x2000,
                   kNoise = 0x7E0F, kBadge = 0x6000, kArms = 0x1000;
// Slots of local heroes lie 84 pixels apart, so the portrait of slot 1 starts at kTop + 84.
constexpr int kLeft = 503, kTop = 209;  // the portrait of slot 0

// What the fake screen was asked to do. Tests clear it with g_Calls = {} before a step they
// measure; -1 in switchedTo means that no map was asked for.
struct HookCalls {
    int opened = 0, shown = 0, switchedTo = -1;
    KtHeroBase* hero = nullptr;
};
HookCalls g_Calls;
// Tests change the mode by writing this, since g_TestMode is built on it. The click cases use 1
// for the map, 2 for the inventory view and 3 for the world map.
int g_nMode = 1;
FakePlayMode g_TestMode(g_nMode);
int g_nEventRunning = 0;
// The item on the cursor, owned by the test that sets it. SetUp clears it so that no test starts
// with the item of an earlier one.
KtItem* g_pHeld = nullptr;

// RGB565 pixel arithmetic of the blend and the grey effects.
uint16_t Blend50(uint16_t s, uint16_t d) { return uint16_t(((d & 0xF7DE) >> 1) + ((s & 0xF7DE) >> 1)); }
// Adds the top three bits of red, of green and, twice, of blue, then writes the sum to all three
// channels. The sum is at most 7 + 7 + 14 = 28, so it fits five bits. For 0x0200 it is 2, which
// gives 2 + 128 + 4096 = 0x1082.
uint16_t Grey(uint16_t s) {
    const int g = (s >> 13) + ((s >> 8) & 7) + 2 * ((s >> 2) & 7);
    return uint16_t(g + (g << 6) + (g << 11));
}

// Gives each test a living hero of kind 1 in slot 0 and a 640 x 480 back buffer that can be read
// pixel by pixel. The icon tables, the pixel format flag and the seams are global, so SetUp saves
// or replaces them and TearDown puts them back.
class HeroPortraitTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // The tables must be saved before InstallIcons and Parse write over them.
        std::copy(std::begin(g_aGosIcon1), std::end(g_aGosIcon1), savedIcons_);
        std::copy(std::begin(g_aGosArms), std::end(g_aGosArms), savedArms_);
        savedRgb555_ = g_bRgb555;
        // The expected colours and the arithmetic of Grey and Blend50 are RGB565, so the 555
        // format is switched off for the test.
        g_bRgb555 = 0;
        InstallIcons(72);
        std::vector<AnimTraits> arms;
        // Twenty sets of eight pictures, 8 wide and 6 high. A step of 16 between sets leaves room
        // for their eight frame colours: set 3, frame 2 is 0x1000 + 48 + 2 = 0x1032.
        for (int set = 0; set < 20; ++set) arms.push_back({8, 8, 6, 0, 0, 1, uint16_t(kArms + 16 * set), 1});
        Parse(GosBytes(arms), g_aGosArms, 20);

        platform::StartHeadless();
        g_Display.Create();
        g_Display.SetDisplayMode(640, 480, DDSCL_NORMAL, 16);
        g_Display.m_lpBackBuffer->Fill(kBack);

        g_Calls = {};
        g_nMode = 1;
        g_nEventRunning = 0;
        g_pHeld = nullptr;
        g_PortraitScreen.Give(&screen_);
        g_HeroScreen.Give(&screen_);
        g_PlayModeSource.Give(&g_TestMode);
        // A key left down by an earlier test must not act as a hot key here.
        ClearKeys();

        map_ = &OpenTextMap(14, 20, 20);
        g_pCurMap = map_;
        hero_ = &PlaceHero(*map_, 1, 5, 5);
        // Lays the portrait out at kLeft, kTop, the corner from which the pixel checks count.
        hero_->SetSlot(0);
    }
    void TearDown() override {
        ClearKeys();
        // The screen is a member of this fixture, so the seams must let go of it before the
        // fixture is destroyed.
        g_PlayModeSource.Give(nullptr);
        g_PortraitScreen.Give(nullptr);
        g_HeroScreen.Give(nullptr);
        std::copy(std::begin(savedIcons_), std::end(savedIcons_), g_aGosIcon1);
        std::copy(std::begin(savedArms_), std::end(savedArms_), g_aGosArms);
        g_bRgb555 = savedRgb555_;
        // The hot key test raises this flag and leaves it to be lowered here.
        g_bMultiPlay = 0;
        HeroTest::TearDown();
    }

    // The assertion leaves only this function when it fails: the failure is recorded, but the
    // caller runs on.
    void Parse(const std::vector<uint8_t>& bytes, GosAnimation* table, int capacity) {
        files_.push_back(bytes);
        ASSERT_EQ(ParseGosFile(files_.back(), table, capacity, store_), 1);
    }
    // The portrait's pictures: frame, backdrops by map kind, faces 0-8, the two
    // gauges of a height, a wide picture after them, the points badge.
    void InstallIcons(int gaugeHeight) {
        // Sets 3 to 7 stay empty and only keep the later ones at their indices, since the portrait
        // finds its gauges and badge by set number.
        std::vector<AnimTraits> icons(11, AnimTraits{0, 0, 0, 0, 0, 1});
        // One picture of 104 x 75, exactly the size of a local hero's portrait.
        icons[0] = {1, 104, 75, 0, 0, 1, kFrameColour};
        icons[1] = {8, 67, 53, 0, 0, 1, kBackdrop, 1};
        icons[2] = {9, 60, 53, 0, 0, 1, kFace, 1};  // the backdrop shows on its right
        // Frame 0 is for life and frame 1 for mana. The usual height of 72 is the most a gauge
        // ever covers, 58 + 14 rows.
        icons[8] = {2, 14, gaugeHeight, 0, 0, 1, kGauge, 1};
        // It comes right after the gauges, so reading past the end of a short gauge would bring up
        // this colour, which no check expects.
        icons[9] = {1, 200, 80, 0, 0, 1, kNoise};
        icons[10] = {1, 34, 20, 0, 0, 1, kBadge};
        Parse(GosBytes(icons), g_aGosIcon1, 32);
    }

    // There is no range check here; x and y must lie inside the 640 x 480 screen.
    static uint16_t Pixel(int x, int y) { return g_Display.m_lpBackBuffer->Row(y)[x]; }
    static void Clear() { g_Display.m_lpBackBuffer->Fill(kBack); }
    // A left press on the portrait at (dx, dy) from its corner.
    int ClickAt(KtHeroBase& hero, int dx, int dy) {
        return hero.OnLButtonDown(hero.Portrait().m_nLeft + dx, hero.Portrait().m_nTop + dy);
    }
    // The face's pixel (inside the face, away from the badge).
    static uint16_t FacePixel() { return Pixel(kLeft + 28, kTop + 24); }

    KtMap* map_ = nullptr;
    KtHero* hero_ = nullptr;

private:
    // Records what the hero code asks of the screen and answers from the globals above, so a test
    // changes an answer by writing g_pHeld or g_nEventRunning.
    struct Screen : FakeHeroScreen {
        void OpenCharacter(KtHeroBase* hero) override { ++g_Calls.opened, g_Calls.hero = hero; }
        void ShowCharacter(KtHeroBase* hero) override { ++g_Calls.shown, g_Calls.hero = hero; }
        KtItem* HeldItem() override { return g_pHeld; }
        int EventRunning() override { return g_nEventRunning; }
        void SwitchMap(int map) override { g_Calls.switchedTo = map; }
    } screen_;
    // The lengths must match those of the global tables, which SetUp copies from end to end.
    GosAnimation savedIcons_[32] = {}, savedArms_[20] = {};
    int32_t savedRgb555_ = 0;
    // Keeps the bytes of every parsed file until the fixture goes. When the outer vector grows it
    // moves the inner ones, whose buffers stay in place, so pointers into the bytes remain valid.
    std::vector<std::vector<uint8_t>> files_;
    GosFrameStore store_;
};

// --- clicks and keys ----------------------------------------------------------------

TEST_F(HeroPortraitTest, LayoutBySlotAndKind) {
    // Slot 2 lies 2 * 84 = 168 pixels below slot 0.
    hero_->SetSlot(2);
    EXPECT_EQ(hero_->Portrait().m_nLeft, 503);
    EXPECT_EQ(hero_->Portrait().m_nTop, 209 + 168);
    EXPECT_EQ(hero_->Portrait().m_nBottom, 284 + 168);
    EXPECT_EQ(hero_->Portrait().m_nRight, 607);
    hero_->m_bLocal = 0;
    // SetSlot works out the rectangle, so it is called again once m_bLocal has changed. The strip
    // of a remote hero is 20 pixels high and the slots are 24 apart, hence 2 * 24 = 48.
    hero_->SetSlot(2);
    EXPECT_EQ(hero_->Portrait().m_nTop, 269 + 48);
    EXPECT_EQ(hero_->Portrait().m_nBottom, 289 + 48);
    // A remote hero's strip takes no click.
    EXPECT_EQ(ClickAt(*hero_, 5, 5), 0);
}

// The cases share one hero, so the loop writes every input anew. The portrait is 104 wide, so dx
// 104 is the first column outside, and the points button begins just right of dx 18.
TEST_F(HeroPortraitTest, LeftClicksByModeState) {
    KtMap& other = OpenTextMap(5, 20, 20);
    struct Case {
        const char* what;
        int mode, points, alive, selected, onOtherMap, dx, dy;
        int answer, selectedAfter, opened, shown;
    } cases[] = {
        {"map mode selects", 1, 0, 1, 0, 0, 40, 5, 1, 1, 0, 0},
        {"map mode deselects", 1, 0, 1, 1, 0, 40, 5, 1, 0, 0, 0},
        {"a dead hero stays as it is", 1, 0, 0, 0, 0, 40, 5, 1, 0, 0, 0},
        {"a hero on another map is not selected", 1, 0, 1, 0, 1, 40, 5, 1, 0, 0, 0},
        {"the right edge lies outside", 1, 0, 1, 0, 0, 104, 5, 0, 0, 0, 0},
        {"the points button opens the character", 1, 3, 1, 0, 0, 19, 50, 1, 0, 1, 0},
        {"the button's edge is a plain click", 1, 3, 1, 0, 0, 18, 50, 1, 1, 0, 0},
        {"no button without points", 1, 0, 1, 0, 0, 19, 50, 1, 1, 0, 0},
        {"no button for the dead", 1, 3, 0, 0, 0, 19, 50, 1, 0, 0, 0},
        {"no button in the inventory view", 2, 3, 1, 0, 0, 19, 50, 1, 0, 0, 1},
        {"the inventory view shows the hero", 2, 0, 1, 1, 0, 40, 5, 1, 1, 0, 1},
        {"the world map takes no click", 3, 0, 1, 0, 0, 40, 5, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_Calls = {};
        g_nMode = c.mode;
        hero_->m_nPoints = c.points;
        hero_->m_bAlive = c.alive;
        hero_->m_bSelected = c.selected;
        hero_->m_pMap = c.onOtherMap ? &other : map_;
        // A highlight left by an earlier case would make the check of m_bHighlight below
        // meaningless.
        hero_->Portrait().SetHighlight(0);
        EXPECT_EQ(ClickAt(*hero_, c.dx, c.dy), c.answer);
        EXPECT_EQ(hero_->m_bSelected, c.selectedAfter);
        EXPECT_EQ(g_Calls.opened, c.opened);
        // Only the points button sets the highlight, so the expected count of openings, 0 or 1,
        // serves as its expected value too.
        EXPECT_EQ(hero_->Portrait().m_bHighlight, c.opened);
        EXPECT_EQ(g_Calls.shown, c.shown);
        // Without a call the recorded hero stays null, so it is compared only when one is due.
        if (c.opened || c.shown) {
            EXPECT_EQ(g_Calls.hero, hero_);
        }
    }
    hero_->m_pMap = map_;
    // An item on the cursor goes to the hero instead of showing it.
    KtStackItem held(50, 0, 0, 1);
    g_pHeld = &held;
    g_nMode = 2;
    g_Calls = {};
    EXPECT_EQ(ClickAt(*hero_, 40, 5), 0);
    EXPECT_EQ(g_Calls.shown, 0);
}

TEST_F(HeroPortraitTest, RightClickBringsTheViewToAHeroOnAnotherMapAndSelectsItAlone) {
    KtMap& far = OpenTextMap(5, 40, 40);
    KtHero& away = PlaceHero(far, 2, 30, 3);
    KtHero& companion = PlaceHero(far, 3, 2, 2);
    // Slot 1 puts this portrait at kTop + 84, which is where the clicks below aim.
    away.SetSlot(1);
    away.m_bSelected = 0;
    EXPECT_EQ(away.OnRButtonDown(kLeft + 5, kTop + 84 + 5), 1);
    EXPECT_EQ(g_Calls.switchedTo, 5);
    // The view starts 7 columns left of the hero, 30 - 7 = 23. Row 3 is too close to the upper
    // edge for the same, so the top stops at 0.
    EXPECT_EQ(far.m_nViewLeft, 23);
    EXPECT_EQ(far.m_nViewTop, 0);
    EXPECT_EQ(away.m_bSelected, 1);
    EXPECT_EQ(companion.m_bSelected, 0);
    // Only a living hero, in map mode, inside its portrait.
    away.m_bSelected = 0;
    // This point lies in the portrait of slot 0, not in that of the clicked hero.
    EXPECT_EQ(away.OnRButtonDown(kLeft + 5, kTop + 5), 0);
    g_nMode = 2;
    EXPECT_EQ(away.OnRButtonDown(kLeft + 5, kTop + 84 + 5), 0);
    g_nMode = 1;
    away.m_bAlive = 0;
    EXPECT_EQ(away.OnRButtonDown(kLeft + 5, kTop + 84 + 5), 0);
    EXPECT_EQ(away.m_bSelected, 0);
}

TEST_F(HeroPortraitTest, HotKeysPickTheirKindOnlyInSinglePlayOutsideScripts) {
    KtHero& second = PlaceHero(*map_, 2, 6, 5);
    KtHero& third = PlaceHero(*map_, 3, 7, 5);
    KtControlPanel panel(480, 180, 620, 470);
    // The panel is local to this test, so the global pointer is put back at the end. The checks
    // are EXPECTs, which do not leave early.
    KtControlPanel* savedPanel = g_pPartyPanel;
    g_pPartyPanel = &panel;
    for (KtHero* h : {hero_, &second, &third}) panel.Add(&h->Portrait());
    auto press = [&](int key) {
        // All three start selected, so a key that works leaves one selected and a key that is
        // ignored leaves three.
        for (KtHero* h : {hero_, &second, &third}) h->m_bSelected = 1;
        SetKeyRaw(key, 1);
        // The panel sees keys as latched, not raw. Latching again after the release makes the next
        // press a new one.
        LatchKeys();
        panel.Update();
        SetKeyRaw(key, 0);
        LatchKeys();
    };
    press(KEY_X);
    EXPECT_EQ(second.m_bSelected, 1);
    EXPECT_EQ(hero_->m_bSelected + third.m_bSelected, 0);
    press(KEY_C);
    EXPECT_EQ(third.m_bSelected, 1);
    EXPECT_EQ(hero_->m_bSelected + second.m_bSelected, 0);
    g_nEventRunning = 1;
    press(KEY_Z);
    EXPECT_EQ(hero_->m_bSelected + second.m_bSelected + third.m_bSelected, 3);
    g_nEventRunning = 0;
    g_bMultiPlay = 1;
    press(KEY_Z);
    EXPECT_EQ(hero_->m_bSelected + second.m_bSelected + third.m_bSelected, 3);
    g_pPartyPanel = savedPanel;
}

// --- drawing ---------------------------------------------------------------------------

TEST_F(HeroPortraitTest, WarningColumnShowsWornPiecesAboutToBreak) {
    // Weapon (row 1), shield (49), armour (65), helmet (58), boots (76).
    const int rows[] = {1, 49, 65, 58, 76};
    // The mask drops the lowest bit of red and of green, which the adding draw loses. Set 2, frame
    // 3 has the colour 0x1023 and shows as 0x1003.
    auto icon = [](int row) {
        const EquipRecord& r = EquipRow(row);
        return uint16_t((kArms + 16 * r.nIconSet + r.nIconFrame) & 0xF7DF);  // added to black
    };
    struct Case {
        const char* what;
        // The value rounds up to whole points for the warning: 40 tenths are 4 and warn, while 41
        // already count as 5 and do not.
        int durability[5];  // tenths, by the order above
        // In the last case the sound weapon is not drawn but still takes one of the three places,
        // so with shield and armour the column is full and helmet and boots stay out.
        std::vector<int> shown;  // rows, top to bottom
    } cases[] = {
        {"a weapon at 4 shows", {40, 500, 500, 500, 500}, {1}},
        {"a weapon at 5 does not", {41, 500, 500, 500, 500}, {}},
        {"the helmet and the boots follow", {40, 500, 500, 10, 10}, {1, 58, 76}},
        {"three warnings leave out the helmet and the boots", {40, 40, 40, 10, 10}, {1, 49, 65}},
        {"the weapon counts once when not shown", {500, 40, 40, 10, 10}, {49, 65}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Equip hands back the piece worn before, which the test then owns. The first time it is
        // null, and deleting null does nothing.
        for (int i = 0; i < 5; ++i) delete hero_->Equip(new KtEquipItem(rows[i], 0, 0, c.durability[i]));
        // The icons are added to what lies beneath, so only on black do they show their own
        // colour.
        g_Display.m_lpBackBuffer->Fill(0);
        hero_->Portrait().m_bDirty = 1;
        hero_->DrawControl();
        for (size_t i = 0; i < c.shown.size(); ++i) {
            // The first and last pixels of each icon are checked: the column covers x 456 to 463,
            // and the icons stack every 6 rows without a gap.
            EXPECT_EQ(Pixel(464 - 8, kTop + 6 * int(i)), icon(c.shown[i])) << i;
            EXPECT_EQ(Pixel(463, kTop + 6 * int(i) + 5), icon(c.shown[i])) << i;
        }
        // The place below the last icon must stay black; with no warnings that is the first place
        // itself.
        EXPECT_EQ(Pixel(464 - 8, kTop + 6 * int(c.shown.size())), 0);
        EXPECT_EQ(Pixel(464 - 9, kTop), 0);
        EXPECT_EQ(Pixel(464, kTop), 0);
    }
}

// With a maximum of 100, life above 70 gives the first face of a kind, 31 to 70 the second, and 30
// or less the third. The kinds do not follow their numbers: kind 1 has faces 0-2, kind 3 has 3-5
// and kind 2 has 6-8.
TEST_F(HeroPortraitTest, FaceByKindAndLife) {
    struct Case {
        int kind, life, face;
    } cases[] = {{1, 100, 0}, {1, 71, 0}, {1, 70, 1}, {1, 31, 1}, {1, 30, 2}, {1, 0, 2},
                 {3, 71, 3}, {3, 70, 4}, {3, 30, 5}, {2, 71, 6},  {2, 70, 7},  {2, 30, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " life " << c.life);
        hero_->m_nKind = uint8_t(c.kind);
        hero_->m_nMaxLife = 100;
        hero_->m_nLife = c.life;
        hero_->Portrait().m_bDirty = 1;
        hero_->DrawControl();
        EXPECT_EQ(FacePixel(), kFace + c.face);
        // The face is 60 wide and the backdrop 67, so column 62 shows the backdrop alone, whose
        // frame is the map's kind.
        EXPECT_EQ(Pixel(kLeft + 18 + 62, kTop + 20), kBackdrop + map_->GetMapKind());
    }
    // Unselected: the backdrop and the face in grey.
    hero_->m_nKind = 1;
    hero_->m_nLife = 100;
    hero_->m_bSelected = 0;
    hero_->Portrait().m_bDirty = 1;
    hero_->DrawControl();
    EXPECT_EQ(FacePixel(), Grey(kFace));
    EXPECT_EQ(Pixel(kLeft + 18 + 62, kTop + 20), Grey(kBackdrop));
}

TEST_F(HeroPortraitTest, GaugesCoverTheirEmptyPartFromTheTop) {
    // Life on the right, mana on the left: the empty part covers
    // (58 - filled) + 14 rows, 57 when a value above 0 fills nothing.
    struct Case {
        // For 71 of 100, 58 * 71 / 100 gives 41 filled rows, so 58 - 41 + 14 = 31 are covered. For
        // 1 of 100 nothing is filled, so 57 + 14 = 71. A maximum of 0 must not divide and also
        // ends at 71.
        int value, maximum, rows;
    } cases[] = {{71, 100, 31}, {100, 100, 14}, {0, 100, 72}, {1, 100, 71}, {-5, 100, 72}, {50, 0, 71}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " of " << c.maximum);
        Clear();
        hero_->m_nMaxLife = hero_->m_nMaxMana = c.maximum;
        hero_->m_nLife = hero_->m_nMana = c.value;
        hero_->Portrait().m_bDirty = 1;
        hero_->DrawControl();
        // Frame 0 of the gauges is the life's, frame 1 the mana's.
        for (auto [x, colour] : {std::pair{kLeft + 88, kGauge}, std::pair{kLeft + 2, uint16_t(kGauge + 1)}}) {
            // The last covered row and the first one below it fix the height exactly; x + 13 is
            // the last column of the 14-wide gauge.
            EXPECT_EQ(Pixel(x, kTop + c.rows - 1), colour) << x;
            EXPECT_EQ(Pixel(x + 13, kTop), colour) << x;
            EXPECT_EQ(Pixel(x, kTop + c.rows), kFrameColour) << x;
        }
        // Drawing also lifts a negative life to 0, as the case of -5 shows.
        EXPECT_GE(hero_->m_nLife, 0);
    }
}

TEST_F(HeroPortraitTest, AShortGaugePictureDrawsNothingOutsideThePortrait) {
    // Replaces the icons from SetUp with gauges of 10 rows. Even full life asks for 14 rows, so
    // each case wants more than the picture has.
    InstallIcons(10);
    std::vector<uint16_t> before(640 * 480);
    for (int life : {0, 30, 100}) {
        SCOPED_TRACE(life);
        Clear();
        hero_->m_nMaxLife = hero_->m_nMaxMana = 100;
        hero_->m_nLife = hero_->m_nMana = life;
        hero_->Portrait().m_bDirty = 1;
        hero_->DrawControl();
        // Counts changed pixels over the whole screen, so a stray row or column is found wherever
        // it lands.
        int outside = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (Pixel(x, y) != kBack && (x < kLeft || x >= kLeft + 104 || y < kTop || y >= kTop + 75)) ++outside;
        EXPECT_EQ(outside, 0);
        // The gauge shows as much of its picture as there is.
        EXPECT_EQ(Pixel(kLeft + 88, kTop + 9), kGauge);
        EXPECT_EQ(Pixel(kLeft + 88, kTop + 10), kFrameColour);
    }
}

// The flash counter falls by one with each draw: at 2 the face is mixed with red, and at 1 it goes
// back to its usual look. Mixing 0x0100 with 0xF800 gives 0x0080 + 0x7800 = 0x7880.
TEST_F(HeroPortraitTest, HitFlashRedThenFadingAndOnlyTouchedUpWhenClean) {
    hero_->m_nMaxLife = 100;
    hero_->m_nLife = 100;
    KtControl& c = hero_->Portrait();
    const uint16_t face = kFace;
    struct Case {
        const char* what;
        int dirty, flash, alive, selected;
        uint16_t expected;
    } cases[] = {
        {"a new hit: red under the face", 1, 2, 1, 1, Blend50(face, 0xF800)},
        {"a new hit, touched up", 0, 2, 1, 0, Blend50(face, 0xF800)},
        {"then the selected face plain", 0, 1, 1, 1, face},
        {"then an unselected face grey and blended", 0, 1, 1, 0, Blend50(face, Grey(face))},
        {"redrawn whole meanwhile: the unselected face grey only", 1, 1, 1, 0, Grey(face)},
        {"redrawn whole meanwhile: the selected face plain", 1, 1, 1, 1, face},
        {"a dead hero grey", 0, 2, 0, 1, Grey(kFace + 2)},
        {"no flash and clean: nothing drawn", 0, 0, 1, 1, kBack},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The buffer is wiped so that a case without the dirty flag shows only what its own draw
        // put there.
        Clear();
        hero_->m_bAlive = k.alive;
        // A dead hero has life 0 and so the third face, which is why its case expects the grey of
        // kFace + 2 and no red.
        hero_->m_nLife = k.alive ? 100 : 0;
        hero_->m_bSelected = k.selected;
        c.m_bDirty = k.dirty;
        c.m_nFlash = k.flash;
        hero_->DrawControl();
        EXPECT_EQ(FacePixel(), k.expected);
        // The counter goes down even for a dead hero, who shows no flash, and it stops at 0.
        EXPECT_EQ(c.m_nFlash, std::max(k.flash - 1, 0));
        EXPECT_EQ(c.m_bDirty, 0);
        // Touching up leaves the frame and the gauges alone.
        EXPECT_EQ(Pixel(kLeft + 1, kTop + 1), k.dirty ? kFrameColour : kBack);
    }
    // The points badge comes back with a touched-up face.
    Clear();
    hero_->m_nPoints = 2;
    c.m_nFlash = 1;
    hero_->DrawControl();
    // The badge is 34 x 20 with its corner at (18, 49) in the portrait, so this is its last pixel.
    EXPECT_EQ(Pixel(kLeft + 18 + 33, kTop + 49 + 19), kBadge);
}

TEST_F(HeroPortraitTest, AHeldItemOverThePortraitOutlinesItAndTheShownHeroIsFramedYellow) {
    KtStackItem held(50, 0, 0, 1);
    hero_->OnMouseMove(kLeft + 5, kTop + 5);
    // Without an item on the cursor, moving over the portrait does not count as hovering.
    EXPECT_EQ(hero_->Portrait().m_bHover, 0);
    g_pHeld = &held;
    // Cleared first, to show that the start of hovering itself asks for a redraw.
    hero_->Portrait().m_bDirty = 0;
    hero_->OnMouseMove(kLeft + 5, kTop + 5);
    EXPECT_EQ(hero_->Portrait().m_bHover, 1);
    EXPECT_EQ(hero_->Portrait().m_bDirty, 1);
    hero_->Portrait().SetHighlight(1);
    hero_->DrawControl();
    // The white outline runs one pixel outside the portrait, at -1 on the left, 104 on the right
    // and 75 below. The yellow frame lies inside it.
    EXPECT_EQ(Pixel(kLeft - 1, kTop + 5), 0xFFFF);
    EXPECT_EQ(Pixel(kLeft + 104, kTop + 5), 0xFFFF);
    EXPECT_EQ(Pixel(kLeft + 5, kTop + 75), 0xFFFF);
    EXPECT_EQ(Pixel(kLeft + 18, kTop + 30), 0xFFE0);
    EXPECT_EQ(Pixel(kLeft + 85, kTop + 67), 0xFFE0);
    // The column at 104 is already outside, so the hover ends although the item is still held.
    hero_->OnMouseMove(kLeft + 104, kTop + 5);
    EXPECT_EQ(hero_->Portrait().m_bHover, 0);
}

}  // namespace
