// The play window's order table and hover priority on a small map, the
// rubber band, and the info line of each hover kind.
#include <cstring>
#include <string>
#include <vector>

#include "engine/Cursor.h"
#include "engine/Display.h"
#include "engine/Shell.h"
#include "platform/Cp949.h"
#include "platform/DeviceContext.h"
#include "platform/Platform.h"
#include "script/EventManager.h"
#include "tests/world/heroes/HeroFixture.h"
#include "ui/play/PlayWnd.h"
#include "world/characters/MonsterTable.h"
#include "world/items/Item.h"
#include "world/items/ItemTables.h"
#include "world/level/Map.h"
#include "world/map/MapInfo.h"
#include "world/objects/FarSightEye.h"
#include "world/objects/LinkPoint.h"
#include "world/objects/MapObjectKinds.h"

namespace {

// Fixture for the play window: a 20x20 map, one hero on cell (10, 10) and a window whose view
// starts at screen point (16, 16). The tests feed it raw mouse events and then call Update(),
// because the handlers leave the work to that step. Results are read from the window's hover and
// mode fields and from the hero's order and selection.
class PlayWndTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        map_ = &OpenTextMap(14, 20, 20);
        map_->m_aCellAttr[3][3] = kCellWall;
        window_ = std::make_unique<KtPlayWnd>(16, 16, 464, 464, 14);
        window_->Reset();
        hero_ = &PlaceHero(*map_, 1, 10, 10);
    }
    void TearDown() override {
        // The window goes before the base fixture's tear-down, the reverse of the order in
        // SetUp().
        window_.reset();
        HeroTest::TearDown();
    }
    // A right press on a view tile, then the step that takes it.
    void RightClickTile(int tx, int ty) {
        // 16 is the window's corner, 32 the tile size, and 5 puts the point inside the tile rather
        // than on its edge: tile 5 gives 16 + 160 + 5 = 181.
        window_->OnRButtonDown(16 + 32 * tx + 5, 16 + 32 * ty + 5);
        window_->Update();
    }

    // The map and the hero come from the base fixture by reference and are not deleted here; only
    // the window is owned.
    KtMap* map_ = nullptr;
    KtHero* hero_ = nullptr;
    std::unique_ptr<KtPlayWnd> window_;
};

TEST_F(PlayWndTest, OrdersFollowWhatLiesUnderTheMouse) {
    struct Case {
        const char* what;
        int tx, ty;
        int hover;
        uint8_t order;
    } cases[] = {
        {"empty cell: move", 5, 5, kHoverNothing, kOrderMove},
        {"a hero in single play: move", 10, 10, kHoverHero, kOrderMove},
        {"goods on a lit cell: go and pick up", 7, 7, kHoverItem, kOrderAct},
        {"an enemy: attack it", 12, 12, kHoverEnemy, kOrderAttack},
    };
    // Goods are placed by pixel, the fake enemy by cell: 7 * 32 + 16 = 240 is the middle of cell
    // 7, the tile that the third case clicks.
    map_->AddObject(new KtStackItem(10, 7 * 32 + 16, 7 * 32 + 16, 1), kListItems);
    map_->AddObject(new FakeEnemy(12, 12), kListEnemies);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two cases in a row expect a move, so without this reset the second could pass on the
        // order left by the first.
        hero_->m_nOrder = kOrderNone;
        hero_->m_bSelected = 1;
        RightClickTile(c.tx, c.ty);
        EXPECT_EQ(window_->m_nHoverKind, c.hover);
        EXPECT_EQ(hero_->m_nOrder, c.order);
    }
}

// A hero that came through a passage stands on the cell below it, drawn up
// into the passage's cell: a click there is still the passage, which the hero
// goes through. A hero below a cell with no passage keeps the click.
TEST_F(PlayWndTest, APassageAboveAHeroTakesTheClickOnItsCell) {
    struct Case {
        const char* what;
        int x;
        int hover;
        uint8_t order;
        int actKind, actValue;
    } cases[] = {
        {"a link point", 10, kHoverLinkPoint, kOrderAct, kKindLinkPoint, 132},
        {"a power gate", 8, kHoverPowerGate, kOrderAct, kKindPowerGate, 133},
        {"no passage: the hero's head", 12, kHoverHero, kOrderMove, 0, 0},
    };
    // Both passages stand on row 9, one cell above a hero on row 10. Their expected act kinds and
    // values differ, so taking one passage for the other would show.
    map_->AddObject(new KtLinkPoint(10 * 32 + 16, 9 * 32 + 16, 2, 0, 13, 2), kListLinkPoints);
    map_->AddObject(new KtPowerGate(8 * 32 + 16, 9 * 32 + 16, 3, 0, 13, 3, 1), kListGates);
    // The attribute table is indexed row first. The cells of both passages are walls here, while
    // column 12 stays open for the case with no passage.
    for (int x : {8, 9, 10, 11}) map_->m_aCellAttr[9][x] = kCellWall;
    // Matched to the cases by index: hero 1 is below column 10, hero 2 below column 8 and hero 3
    // below column 12.
    KtHero* below[] = {hero_, &PlaceHero(*map_, 2, 8, 10), &PlaceHero(*map_, 3, 12, 10)};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        KtHero& hero = *below[i];
        // Cleared before each click, so that an order or act value from an earlier case cannot
        // satisfy the checks.
        hero.m_nOrder = kOrderNone;
        hero.m_nActA = hero.m_nActB = 0;
        RightClickTile(c.x, 9);
        EXPECT_EQ(window_->m_nHoverKind, c.hover);
        EXPECT_EQ(hero.m_nOrder, c.order);
        // A plain move carries no act target, so the checks below apply to the two passages only.
        if (c.order != kOrderAct) continue;
        // The target is the passage's own cell on row 9, not the hero's cell on row 10, although
        // the hero is drawn over it.
        EXPECT_EQ(hero.m_nOrderX, c.x);
        EXPECT_EQ(hero.m_nOrderY, 9);
        EXPECT_EQ(hero.m_nActA, c.actKind);
        EXPECT_EQ(hero.m_nActB, c.actValue);
    }
}

TEST_F(PlayWndTest, NoSelectedHeroGivesNoOrder) {
    hero_->m_bSelected = 0;
    // Set by hand, so the check proves that the click itself gave no order.
    hero_->m_nOrder = kOrderNone;
    RightClickTile(5, 5);
    EXPECT_EQ(hero_->m_nOrder, kOrderNone);
}

TEST_F(PlayWndTest, HoverOutsideTheMapFindsNothing) {
    // View tiles past the 20x20 map's edge, and the rows below them.
    map_->m_nViewLeft = 6;
    // With the view starting at cell 6, view tile 13 falls on cell 6 + 13 = 19, the last row and
    // column; one cell further is off the map.
    map_->m_nViewTop = 6;
    window_->OnMouseMove(16 + 32 * 13 + 5, 16 + 32 * 13 + 5);
    window_->Update();
    EXPECT_EQ(window_->m_nHoverKind, kHoverNothing);
}

TEST_F(PlayWndTest, MinimapOrderKeepsTheMousePoint) {
    // This point lies on view tile (100 - 16) / 32 = 2, (120 - 16) / 32 = 3, not on the ordered
    // tile (4, 5). A request that worked by moving the mouse point would therefore change it.
    window_->OnMouseMove(100, 120);
    hero_->m_nOrder = kOrderNone;
    window_->RequestTileOrder(4, 5);
    window_->Update();
    EXPECT_EQ(hero_->m_nOrder, kOrderMove);
    EXPECT_EQ(window_->m_nMouseX, 100);
    EXPECT_EQ(window_->m_nMouseY, 120);
}

TEST_F(PlayWndTest, RubberBandSelectsAndAClickOnGroundKeepsTheSelection) {
    hero_->m_bSelected = 0;
    // The band runs from the corner of tile 9 to the corner of tile 11, pixels 304 to 368 on both
    // axes, which encloses the hero's tile 10.
    window_->OnLButtonDown(16 + 32 * 9, 16 + 32 * 9);
    window_->OnLButtonUp(16 + 32 * 11, 16 + 32 * 11);
    window_->Update();
    EXPECT_EQ(hero_->IsSelected(), 1);
    // A drag of four pixels on empty ground counts as a click, not as a band that caught nobody,
    // so the hero stays selected.
    window_->OnLButtonDown(16 + 32 * 2, 16 + 32 * 2);
    window_->OnLButtonUp(16 + 32 * 2 + 4, 16 + 32 * 2 + 4);
    window_->Update();
    EXPECT_EQ(hero_->IsSelected(), 1);
}

TEST_F(PlayWndTest, HoveringAnEyeShowsItsLifetimeBar) {
    // The eye's y is 4 * 32 + 36 = 164, which by division lies in row 5, yet the mouse finds it on
    // row 4: the hit follows where the eye is seen, above its foot point.
    auto* eye = new KtFarSightEye(4 * 32 + 16, 4 * 32 + 16 + 20);
    ASSERT_EQ(map_->AddObject(eye, kListEyes), 1);
    window_->OnMouseMove(16 + 32 * 4 + 5, 16 + 32 * 4 + 5);
    window_->Update();
    EXPECT_EQ(window_->m_nHoverKind, kHoverEye);
    EXPECT_EQ(eye->m_bShowBar, 1);
}

// A press in the world map arms the band; closing the map, by the button or
// the key, ends it: no band follows the mouse and the release selects nothing.
TEST_F(PlayWndTest, AModeChangeEndsTheRubberBand) {
    // Two ways out of the world map: with the button still held from the press, and after a
    // release that the world map did not take.
    for (bool released : {false, true}) {
        SCOPED_TRACE(released);
        hero_->m_bSelected = 0;
        window_->m_nRequestMode = KtPlayWnd::kModeWorld;
        window_->Update();
        ASSERT_EQ(window_->m_nMode, KtPlayWnd::kModeWorld);
        EXPECT_EQ(window_->OnLButtonDown(16 + 32 * 9, 16 + 32 * 9), 1);
        if (released) {
            EXPECT_EQ(window_->OnLButtonUp(16 + 32 * 9, 16 + 32 * 9), 0);
        }
        // Requesting the mode that is already on leads back to the map, so the same value both
        // opens and closes the world map.
        window_->m_nRequestMode = KtPlayWnd::kModeWorld;
        window_->Update();
        ASSERT_EQ(window_->m_nMode, KtPlayWnd::kModeMap);
        EXPECT_EQ(window_->m_bDragging, 0);
        // Had the start at tile 9 survived, this release at tile 11 would enclose the hero on tile
        // 10 and select him.
        window_->OnLButtonUp(16 + 32 * 11, 16 + 32 * 11);
        window_->Update();
        EXPECT_EQ(hero_->IsSelected(), 0);
    }
}

// --- the info line ---------------------------------------------------------------------

struct Line {
    // One recorded text call: its screen position, colour and CP949 bytes.
    int x, y;
    uint32_t colour;
    std::string text;
    // Compares all four members, which lets whole lists of lines be checked at once, drawing order
    // included.
    bool operator==(const Line&) const = default;
};
// GoogleTest finds this by its name and argument type and uses it in failure messages instead of a
// byte dump. The text is printed as raw CP949, so Korean may look garbled on a UTF-8 terminal.
void PrintTo(const Line& l, std::ostream* os) { *os << "(" << l.x << ", " << l.y << ", " << l.colour << ", " << l.text << ")"; }

// The literals here are UTF-8 but the window draws CP949, so expected Korean text has to be
// converted before comparing.
std::string Cp(const char* utf8) { return platform::Utf8ToCp949(utf8); }
std::string Num(int n) { return std::to_string(n); }
constexpr uint32_t kName = platform::Rgb(200, 200, 40), kText = platform::Rgb(190, 190, 190),
                   kPlace = platform::Rgb(208, 212, 0), kLabel = platform::Rgb(170, 170, 170),
                   kValue = platform::Rgb(200, 200, 200);

// Tests the info line apart from the mouse: Draw() writes the hover fields straight into the
// window, draws once and returns the recorded text calls. Positions, colours and order are then
// compared exactly, so a change in layout shows up here.
class InfoLineTest : public PlayWndTest {
protected:
    // A chat line that always reports open input and ignores everything else.
    class OpenChat : public KtChatInput {
    public:
        void ToggleInput() override {}
        int IsInputOpen() const override { return 1; }
        void OnInput(const platform::Message&) override {}
        void AddLine(std::string_view) override {}
    };

    void SetUp() override {
        PlayWndTest::SetUp();
        // Drawing needs a display, so the headless platform is started first and the display is
        // then created on it.
        platform::StartHeadless();
        g_Display.Create();
        g_Display.SetDisplayMode(640, 480, DDSCL_NORMAL, 16);
        // The exact lists of lines below are for a window with its hot bar hidden.
        window_->m_bHotBarShown = 0;
    }
    void TearDown() override {
        // The recorder and the cursor are global and outlive the fixture; a hover draw turns the
        // glow on, so both are put back for the next test.
        platform::RecordTextCalls(false);
        g_Cursor.m_bGlow = 0;
        PlayWndTest::TearDown();
    }
    // What a map-mode draw writes with this hover.
    std::vector<Line> Draw(int kind, int form, std::vector<int> values, KtObject* object = nullptr) {
        // Update() is not called in between, since it would work the hover out again from the
        // mouse and replace these values.
        window_->m_nHoverKind = kind;
        window_->m_nHoverForm = form;
        // Clearing first keeps a short list from inheriting numbers of an earlier draw. The copy
        // is not bounds-checked, so a list must fit the array; the longest used here has eight
        // values.
        std::fill(std::begin(window_->m_aHoverValue), std::end(window_->m_aHoverValue), 0);
        std::copy(values.begin(), values.end(), window_->m_aHoverValue);
        window_->m_pHoverObject = object;
        platform::RecordTextCalls(true);
        window_->Draw();
        std::vector<Line> lines;
        // Copied out before recording is switched off, so the result does not depend on the
        // recorder's own list.
        for (const platform::TextCall& c : platform::RecordedTextCalls())
            lines.push_back({c.x, c.y, c.colour, c.cp949});
        platform::RecordTextCalls(false);
        return lines;
    }
    // The first row from..to - 1 whose description is longer than one
    // character, or not.
    static int EquipRowWith(int from, int to, bool longDescription) {
        // Looks the row up by its data, so the tests need no fixed row for this. A one-character
        // description counts as short, and -1 means that no row in the range fits.
        for (int row = from; row < to; ++row)
            if ((std::strlen(EquipRow(row).szDescription) > 1) == longDescription) return row;
        return -1;
    }
};

TEST_F(InfoLineTest, CharactersAndPlaces) {
    const MonsterRecord& monster = g_aMonsterTable[3];
    // The first value picks the monster's table row, the second is the number in brackets, and the
    // next four follow as label and value pairs.
    EXPECT_EQ(Draw(kHoverEnemy, 0, {3, 7, 11, 12, 13, 14}),
              (std::vector<Line>{{30, 425, platform::Rgb(208, 0, 0), std::string(monster.szName) + "(7)"},
                                 {128, 425, kLabel, Cp("공격력")},
                                 {170, 425, kValue, "11"},
                                 {196, 425, kLabel, Cp("방어력")},
                                 {238, 425, kValue, "12"},
                                 {264, 425, kLabel, Cp("기술")},
                                 {294, 425, kValue, "13"},
                                 {320, 425, kLabel, Cp("마법저항")},
                                 {374, 425, kValue, "14"}}));
    // The hero line has greys of its own, 210 and 160, where the other lines use 200 and 170.
    const uint32_t heroValue = platform::Rgb(210, 210, 210), heroLabel = platform::Rgb(160, 160, 160);
    const std::string heroName = std::string(hero_->GetName()) + "(5)";
    // The name comes from the hovered hero rather than from the values. The sixth and seventh
    // values share one field, "4/6", and the last is padded to six characters, so 120 is drawn
    // with three leading spaces.
    EXPECT_EQ(Draw(kHoverHero, 0, {0, 5, 21, 22, 23, 4, 6, 120}, hero_),
              (std::vector<Line>{{26, 425, platform::Rgb(0, 212, 0), heroName},
                                 {154, 425, heroLabel, Cp("공격력")},
                                 {196, 425, heroValue, "21"},
                                 {222, 425, heroLabel, Cp("방어력")},
                                 {264, 425, heroValue, "22"},
                                 {290, 425, heroLabel, Cp("기술")},
                                 {320, 425, heroValue, "23"},
                                 {346, 425, heroLabel, Cp("속도")},
                                 {376, 425, heroValue, "4/6"},
                                 {420, 425, heroValue, "   120"}}));
    // No learning countdown; another player's hero shows only its name.
    EXPECT_EQ(Draw(kHoverHero, 0, {0, 5, 21, 22, 23, 4, 6, 0}, hero_).size(), 9u);
    // Another player's hero means both flags together: not local, and a multiplayer game. Both are
    // put back before the next hover kinds are drawn.
    hero_->m_bLocal = 0;
    g_bMultiPlay = 1;
    EXPECT_EQ(Draw(kHoverHero, 0, {0, 5, 21, 22, 23, 4, 6, 0}, hero_),
              (std::vector<Line>{{26, 425, platform::Rgb(0, 212, 0), heroName}}));
    g_bMultiPlay = 0;
    hero_->m_bLocal = 1;

    const std::string place = GetMapPlaceName(2);
    EXPECT_EQ(Draw(kHoverLinkPoint, 0, {2}), (std::vector<Line>{{30, 425, kPlace, place + Cp(" 가는 길")}}));
    EXPECT_EQ(Draw(kHoverPowerGate, 1, {2}), (std::vector<Line>{{30, 425, kPlace, place + Cp(" 공력의 문과 연결")}}));
    EXPECT_EQ(Draw(kHoverEye, 0, {}), (std::vector<Line>{{30, 425, kPlace, Cp("천리안")}}));
    EXPECT_EQ(Draw(kHoverChest, 0, {}), std::vector<Line>{});
    // The window is given only the character pointer, so this string must stay alive until the
    // draw is over.
    const std::string person = Cp("촌장");
    window_->m_pszHoverName = person.c_str();
    EXPECT_EQ(Draw(kHoverEventObject, 0, {1, 2, 3}), (std::vector<Line>{{30, 425, platform::Rgb(255, 255, 255), person}}));
}

TEST_F(InfoLineTest, EquipmentLines) {
    // Each range is half-open and holds one kind of equipment. Its first row, 0, 33 or 49, is also
    // passed as the second hover value in the draws below, next to the item's row and its
    // durability.
    const int longSword = EquipRowWith(0, 33, true), plainSword = EquipRowWith(0, 33, false);
    const int bow = EquipRowWith(33, 49, false), shield = EquipRowWith(49, 58, false), ring = 86;
    ASSERT_TRUE(longSword >= 0 && plainSword >= 0 && bow >= 0 && shield >= 0);
    auto stat = [](int row, int i) { return Num(EquipRow(row).aStats[i]); };
    auto named = [](int row, int durability) {
        const EquipRecord& r = EquipRow(row);
        // The current durability is shown as it is, but the maximum is the table's value divided
        // by 10 with the remainder dropped: a record of 255 would read 25.
        return std::string(r.szName) + " (" + Num(durability) + "/" + Num(r.nDurability / 10) + ")";
    };
    const EquipRecord& s = EquipRow(longSword);
    // A long description takes the bottom line at y 425 and is drawn first; the name and the stats
    // move up 20 pixels to y 405.
    EXPECT_EQ(Draw(kHoverItem, 0, {longSword, 0, 7}),
              (std::vector<Line>{{176, 425, platform::Rgb(255, 160, 0), s.szDescription},
                                 {30, 405, kName, named(longSword, 7)},
                                 {176, 405, kLabel, Cp(" 공격력    속도    무게")},
                                 {224, 405, kValue, stat(longSword, 0)},
                                 {283, 405, kValue, stat(longSword, 1)},
                                 {336, 405, kValue, Num(s.nWeight)}}));
    EXPECT_EQ(Draw(kHoverItem, 0, {plainSword, 0, 3})[0], (Line{30, 425, kName, named(plainSword, 3)}));
    // The bow's columns do not follow the table's order: stats 1 and 2 come first, and stat 0
    // stands third, under the range heading.
    EXPECT_EQ(Draw(kHoverItem, 0, {bow, 33, 2}),
              (std::vector<Line>{{30, 425, kName, named(bow, 2)},
                                 {176, 425, kLabel, Cp(" 공격력    속도    거리   무게")},
                                 {224, 425, kValue, stat(bow, 1)},
                                 {283, 425, kValue, stat(bow, 2)},
                                 {336, 425, kValue, stat(bow, 0)},
                                 {392, 425, kValue, Num(EquipRow(bow).nWeight)}}));
    // A shield shows only its defence, stat 0, and its weight.
    EXPECT_EQ(Draw(kHoverItem, 0, {shield, 49, 9}),
              (std::vector<Line>{{30, 425, kName, named(shield, 9)},
                                 {176, 425, kLabel, Cp(" 방어력    무게")},
                                 {224, 425, kValue, stat(shield, 0)},
                                 {281, 425, kValue, Num(EquipRow(shield).nWeight)}}));
    // Rings: the name and the description on the line, no durability.
    const std::vector<Line> ringLine = Draw(kHoverItem, 0, {ring, 86, 0});
    // Fatal on purpose: the size is unsigned, so size() - 2 on a shorter list would wrap to a huge
    // index.
    ASSERT_GE(ringLine.size(), 2u);
    // Counted from the end, so the check does not depend on what is drawn before the name.
    EXPECT_EQ(ringLine[ringLine.size() - 2], (Line{30, 425, kName, std::string(EquipRow(ring).szName) + " "}));
    EXPECT_EQ(ringLine.back(), (Line{158, 425, kText, EquipRow(ring).szDescription}));
}

TEST_F(InfoLineTest, GoodsOnTheGroundAndInTheHotBar) {
    const StackRecord& potion = StackRow(10);
    const std::string name = potion.szName, text = potion.szDescription;
    // A single piece shows the bare name. From the next draws, form 1 puts the count directly
    // after the name and form 3 puts a space before it.
    EXPECT_EQ(Draw(kHoverItem, 1, {10, 1}), (std::vector<Line>{{30, 425, kName, name}, {158, 425, kText, text}}));
    EXPECT_EQ(Draw(kHoverItem, 1, {10, 3}),
              (std::vector<Line>{{30, 425, kName, name + "(3)"}, {158, 425, kText, text}}));
    EXPECT_EQ(Draw(kHoverItem, 3, {10, 3}),
              (std::vector<Line>{{30, 425, kName, name + " (3)"}, {158, 425, kText, text}}));
    // Form 2 takes the second value as a level, not a count. Row 40 shows "레벨 4" at x 320, while
    // rows 35 and 48 stop after the description.
    for (int row : {40, 35, 48}) {
        SCOPED_TRACE(row);
        const StackRecord& magic = StackRow(row);
        std::vector<Line> expected{{30, 425, kName, magic.szName}, {120, 425, kText, magic.szDescription}};
        if (row != 35 && row != 48) expected.push_back({320, 425, kText, Cp("레벨 ") + "4"});
        EXPECT_EQ(Draw(kHoverItem, 2, {row, 4}), expected);
    }
}

TEST_F(InfoLineTest, NoLineNorGlowWhileAScriptRunsOrTheChatLineIsOpen) {
    // Proves that this hover normally draws a line and lights the cursor; otherwise the empty
    // results below would mean nothing.
    ASSERT_FALSE(Draw(kHoverEye, 0, {}).empty());
    EXPECT_EQ(g_Cursor.m_bGlow, 1);
    // Turned off by hand, so the check near the end shows that neither blocked draw lit it again.
    g_Cursor.m_bGlow = 0;
    struct RunningEvents : KtEventManager {
        int IsRunning() const override { return 1; }
    } running;
    KtEventManager* saved = g_pEventManager;
    g_pEventManager = &running;
    EXPECT_TRUE(Draw(kHoverEye, 0, {}).empty());
    // Restored before the chat line opens, so each blocked draw has one cause. It must also not
    // outlive the local object it pointed to.
    g_pEventManager = saved;
    OpenChat chat;
    g_pChatWnd = &chat;
    EXPECT_TRUE(Draw(kHoverEye, 0, {}).empty());
    g_pChatWnd = nullptr;
    EXPECT_EQ(g_Cursor.m_bGlow, 0);
    EXPECT_TRUE(Draw(kHoverNothing, 0, {}).empty());
}

}  // namespace
