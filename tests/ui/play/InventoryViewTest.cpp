// The inventory view: every path of the held item (grid, equipment list,
// doll, portrait, drop area, put-back), the list's columns and scrolling, the
// held item's picture, the doll's fade and the sheet with its "+" buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/GameSeams.h"
#include "engine/Display.h"
#include "engine/KeyLatch.h"
#include "engine/Shell.h"
#include "platform/Cp949.h"
#include "platform/DeviceContext.h"
#include "platform/Platform.h"
#include "tests/world/heroes/HeroFixture.h"
#include "ui/play/InventoryViews.h"
#include "ui/play/PlayWnd.h"
#include "world/characters/Characters.h"
#include "world/heroes/HeroControlSeams.h"
#include "world/items/Item.h"
#include "world/level/Map.h"

namespace {

// Whether a context wrote the text at the place in the colour since recording began.
bool Drew(int x, int y, const std::string& text, uint32_t colour) {
    // The text is compared as CP949 bytes, so a caller converts Korean with Utf8ToCp949 first.
    // RecordTextCalls(true) starts the list afresh, so a hit comes from a draw after the latest
    // such call.
    const auto& calls = platform::RecordedTextCalls();
    return std::any_of(calls.begin(), calls.end(), [&](const platform::TextCall& t) {
        return t.x == x && t.y == y && t.cp949 == text && t.colour == colour;
    });
}

// Only the low five bits are set, which tells an icon's pixels apart from the white (0xFFFF) and
// black (0) that the drawing tests fill the buffer with.
constexpr uint16_t kIconColour = 0x001F;
constexpr int kSwordRow = 0, kBowRow = 33, kShieldRow = 49, kArmourRow = 65, kRingRow = 86;
constexpr int kPotionRow = 10, kPillRow = 18, kMagicRow = 35;

// Encoded frames of one colour: every pixel opaque, or only the right half.
struct SolidFrames {
    // Each pixel row is a skip count, a run length, the run's pixels with the low byte first, and
    // an 0xFF end mark. With w 48 and rightHalfOnly a row is 24, 24, then 48 bytes of pixels, then
    // 0xFF. The counts are single bytes, so w has to fit in one.
    SolidFrames(int w, int h, bool rightHalfOnly = false) : width(w), height(h) {
        const int skip = rightHalfOnly ? w / 2 : 0;
        for (int y = 0; y < h; ++y) {
            rows.push_back(uint8_t(skip));
            rows.push_back(uint8_t(w - skip));
            for (int x = skip; x < w; ++x) {
                rows.push_back(uint8_t(kIconColour & 0xFF));
                rows.push_back(uint8_t(kIconColour >> 8));
            }
            rows.push_back(0xFF);
        }
        // All 40 frames share the one picture. The pointer is taken after the last push_back,
        // because a growing vector moves its bytes.
        for (GosFrame& f : frames) f.m_pRows = rows.data();
    }
    // The result borrows frames and rows from this object, so the object must stay in place for as
    // long as a picture table holds the animation.
    GosAnimation Animation() { return GosAnimation{uint8_t(frames.size()), uint16_t(width), uint16_t(height), 0, 0, frames.data()}; }
    int width, height;
    std::vector<uint8_t> rows;
    std::array<GosFrame, 40> frames{};
};

// Fixture with two heroes on an open map and a play window in inventory mode. The item pictures
// are solid blocks of known size, so every place and hit point in the tests can be worked out from
// widths and heights. Presses mostly go through the play window, which adds the put-back of an
// item nobody took; a test that wants a single window's answer calls that window directly.
class InventoryViewTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        GivePlayScreenSeams();  // the portrait reaches the held item as in the game
        // The picture tables are global and outlive the fixture, so their entries are kept here
        // before the solid blocks replace them.
        std::copy(std::begin(g_aGosArms), std::end(g_aGosArms), savedArms_.begin());
        std::copy(std::begin(g_aGosItem), std::end(g_aGosItem), savedItem_.begin());
        std::copy(std::begin(g_aGosIcon1), std::end(g_aGosIcon1), savedIcon1_.begin());
        g_aGosArms[1] = sword_.Animation();
        g_aGosArms[6] = bow_.Animation();
        for (int set : {2, 3, 4, 5, 7, 8, 9, 10, 11}) g_aGosArms[set] = square_.Animation();
        // Set 4 gets a square in the loop above and is then replaced by the half-transparent
        // armour, so this line must come after the loop.
        g_aGosArms[4] = halfArmour_.Animation();
        for (int set = 1; set < 23; ++set) g_aGosItem[set] = goods_.Animation();
        map_ = &OpenTextMap(14, 64, 64);
        hero_ = &PlaceHero(*map_, 1, 10, 10);
        other_ = &PlaceHero(*map_, 2, 20, 20);
        play_ = std::make_unique<KtPlayWnd>(16, 16, 464, 464, 14);
        // views_ is a plain pointer to the registered views. It must not be used after TearDown
        // registers null.
        SetPlayViews(new KtInventoryViews);
        views_ = static_cast<KtInventoryViews*>(GetPlayViews());
        play_->Reset();
        play_->m_nMode = KtPlayWnd::kModeInventory;
        // The hero is emptied before he is shown, so the view starts from a bare doll, an empty
        // list and an empty bag.
        Strip(*hero_);
        play_->ShowCharacter(hero_);
        g_bShiftDown = 0;
        ClearKeys();
    }
    void TearDown() override {
        // Undoes SetUp from the outside in: the seams first, then the views, the play window, the
        // key state and the pictures, and the hero fixture last.
        g_HeroScreen.Give(nullptr);
        g_PortraitScreen.Give(nullptr);
        g_PlayModeSource.Give(nullptr);
        SetPlayViews(nullptr);
        play_.reset();
        g_bShiftDown = 0;
        ClearKeys();
        platform::RecordTextCalls(false);
        // The current entries point into sword_, bow_ and the other members, which die with this
        // object, so the old entries must be back before that.
        std::copy(savedArms_.begin(), savedArms_.end(), std::begin(g_aGosArms));
        std::copy(savedItem_.begin(), savedItem_.end(), std::begin(g_aGosItem));
        std::copy(savedIcon1_.begin(), savedIcon1_.end(), std::begin(g_aGosIcon1));
        HeroTest::TearDown();
    }

    // No worn, carried or bag items: each test lays out its own.
    static void Strip(KtHeroBase& hero) {
        // Unequip hands the removed piece to the caller, or null for a bare place, which delete
        // accepts.
        for (int place : {kWornHelmet, kWornArmour, kWornBoots, kWornWeapon, kWornShield, kWornNecklace, kWornRing1, kWornRing2})
            delete hero.Unequip(place);
        // A piece is unlinked before it is deleted. That moves CarriedHead on to the next one and
        // ends the loop at null.
        while (KtEquipItem* piece = hero.CarriedHead()) {
            hero.TakeCarried(piece);
            delete piece;
        }
        // Putting null into a slot empties it and returns the former stack, which the caller then
        // owns.
        for (int slot = 0; slot < KtInventory::kBagSlots; ++slot) delete hero.PutInBag(nullptr, slot);
        hero.RecalcStats();
    }
    KtStackItem* Stack(int row, int count) { return new KtStackItem(row, 0, 0, count); }
    KtEquipItem* Piece(int row) { return new KtEquipItem(row, 0, 0, 0); }
    // Hold changes just the pointer and deletes nothing. A test that calls Hold(nullptr) must
    // therefore delete the item itself or have passed it on.
    void Hold(KtItem* item) { views_->Hold(item); }
    KtItem* Held() const { return g_pHeldItem; }
    // A press of the play window in the inventory view, the mouse moved there first.
    void Press(int x, int y) {
        play_->OnMouseMove(x, y);
        play_->OnLButtonDown(x, y);
    }
    void ShowGrid() { views_->m_ItemList.m_nTab = KtItemListWnd::kTabGrid; }
    // The screen point of a grid cell.
    static int CellX(int cell) { return 51 + (cell % 10) * 38 + 5; }
    static int CellY(int cell) { return 274 + (cell / 10) * 36 + 5; }
    void FillBag() {
        for (int slot = 0; slot < KtInventory::kBagSlots; ++slot) {
            // Each slot gets a row of its own, and the magic rows from 35 are jumped: slot 34
            // holds row 34, slot 35 holds row 55. A magic stack held later thus finds neither a
            // free slot nor a stack of its row.
            delete hero_->PutInBag(Stack(slot < kMagicRow ? slot : slot + 20, 1), slot);
        }
    }
    int Count(int slot) const {
        const KtStackItem* s = hero_->GetBagItem(slot);
        return s ? s->GetCount() : 0;
    }
    int CountCarried() const {
        int n = 0;
        for (KtItem* p = hero_->CarriedHead(); p; p = p->m_pNext) ++n;
        return n;
    }

    // The sizes decide the list's layout: three swords of height 60 or two bows of height 70 fill
    // a column, and a column is as wide as its picture, 30 or 26.
    SolidFrames sword_{30, 60}, bow_{26, 70}, square_{32, 32}, halfArmour_{48, 64, true}, goods_{30, 30};
    std::array<GosAnimation, 20> savedArms_;
    std::array<GosAnimation, 23> savedItem_;
    std::array<GosAnimation, 32> savedIcon1_;
    KtMap* map_ = nullptr;
    KtHero* hero_ = nullptr;
    KtHero* other_ = nullptr;
    std::unique_ptr<KtPlayWnd> play_;
    KtInventoryViews* views_ = nullptr;
};

// --- the grid ---------------------------------------------------------------------------------

TEST_F(InventoryViewTest, GridPaths) {
    // One press per case, with both the cell and the hand checked afterwards. With Shift, half the
    // stack moves, rounded down: 5 gives 2 and leaves 3, 7 gives 3 and keeps 4, and 1 gives 0, so
    // nothing happens. Magic ignores the split, and so does a swap between different rows.
    struct Case {
        const char* what;
        int cellRow, cellCount;  // the cell's stack, row -1 for none
        int heldRow, heldCount;  // the held stack, row -1 for none
        int shift;
        int cell;
        int wantCellRow, wantCellCount, wantHeldRow, wantHeldCount;
    } cases[] = {
        {"put into an empty belt cell", -1, 0, kPotionRow, 3, 0, 4, kPotionRow, 3, -1, 0},
        {"put into an empty bag cell", -1, 0, kPotionRow, 3, 0, 27, kPotionRow, 3, -1, 0},
        {"merge into the same row", kPotionRow, 2, kPotionRow, 3, 0, 12, kPotionRow, 5, -1, 0},
        {"swap with another row", kPillRow, 2, kPotionRow, 3, 0, 12, kPotionRow, 3, kPillRow, 2},
        {"take out", kPillRow, 2, -1, 0, 0, 40, -1, 0, kPillRow, 2},
        {"Shift on 5 holds 2 leaves 3", kPotionRow, 5, -1, 0, 1, 7, kPotionRow, 3, kPotionRow, 2},
        {"Shift on 1 takes nothing", kPotionRow, 1, -1, 0, 1, 7, kPotionRow, 1, -1, 0},
        {"Shift on magic takes it whole", kMagicRow, 3, -1, 0, 1, 7, -1, 0, kMagicRow, 3},
        {"Shift-put of 7 moves 3 keeps 4", kPotionRow, 1, kPotionRow, 7, 1, 9, kPotionRow, 4, kPotionRow, 4},
        {"Shift-put on another row swaps", kPillRow, 1, kPotionRow, 7, 1, 9, kPotionRow, 7, kPillRow, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Strip(*hero_);
        ShowGrid();
        if (c.cellRow >= 0) hero_->PutInBag(Stack(c.cellRow, c.cellCount), c.cell);
        KtStackItem* held = c.heldRow >= 0 ? Stack(c.heldRow, c.heldCount) : nullptr;
        // A case without a held stack passes null here, so the hand is empty at the start of each
        // case.
        Hold(held);
        g_bShiftDown = c.shift;
        Press(CellX(c.cell), CellY(c.cell));
        const KtStackItem* cell = hero_->GetBagItem(c.cell);
        EXPECT_EQ(cell ? cell->GetRow() : -1, c.wantCellRow);
        EXPECT_EQ(cell ? cell->GetCount() : 0, c.wantCellCount);
        // The cast holds because this test creates nothing but stacks.
        auto* nowHeld = static_cast<KtStackItem*>(Held());
        EXPECT_EQ(nowHeld ? nowHeld->GetRow() : -1, c.wantHeldRow);
        EXPECT_EQ(nowHeld ? nowHeld->GetCount() : 0, c.wantHeldCount);
        // The hand lets go before the delete, so g_pHeldItem never points at a freed stack when
        // the next case starts.
        Hold(nullptr);
        delete nowHeld;
    }
    g_bShiftDown = 0;
}

TEST_F(InventoryViewTest, GridRefusesEquipmentAndTheDeadAndTheRightPressUsesAnItem) {
    ShowGrid();
    KtEquipItem* sword = Piece(kSwordRow);
    Hold(sword);
    // Called on the views directly: the play window would follow the refusal with a put-back, and
    // the 0 and the still held sword could not be seen.
    EXPECT_EQ(views_->ItemListLButtonDown(CellX(3), CellY(3)), 0);
    EXPECT_EQ(Held(), sword);
    EXPECT_EQ(views_->ItemListPickItem(CellX(3), CellY(3)), nullptr);
    // The press that nothing took puts the sword back into the carried list.
    Press(CellX(3), CellY(3));
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(hero_->CarriedHead(), sword);

    hero_->PutInBag(Stack(kPotionRow, 2), 3);
    // Life starts at a known 100, so any healing shows as a larger value. The right press uses up
    // one potion of the two.
    hero_->m_nLife = 100;
    play_->OnRButtonDown(CellX(3), CellY(3));
    EXPECT_GT(hero_->m_nLife, 100);
    EXPECT_EQ(Count(3), 1);

    // A dead hero can neither put down nor pick up: the held potion stays in the hand and the one
    // left in cell 3 stays there.
    hero_->m_bAlive = 0;
    KtStackItem* potion = Stack(kPotionRow, 1);
    Hold(potion);
    EXPECT_EQ(views_->ItemListLButtonDown(CellX(5), CellY(5)), 0);
    EXPECT_EQ(Held(), potion);
    Hold(nullptr);
    delete potion;
    EXPECT_EQ(views_->ItemListPickItem(CellX(3), CellY(3)), nullptr);
    EXPECT_EQ(Count(3), 1);
    hero_->m_bAlive = 1;
}

// Money adds up without wrapping: a merge on the grid and the bag's sum.
TEST_F(InventoryViewTest, MoneySaturatesWhereItAddsUp) {
    // The largest signed 32-bit value. One more would wrap to a negative amount.
    constexpr int kMax = 2147483647;
    ShowGrid();
    // The two stacks would add up to almost twice kMax, so GetMoney has to stop at the limit.
    hero_->PutInBag(Stack(kMoneyRow, kMax - 5), 2);
    hero_->PutInBag(Stack(kMoneyRow, kMax), 3);
    EXPECT_EQ(hero_->GetMoney(), kMax);
    // Cell 2 has room for 5 of these 100. The merge fills it to kMax and the held stack is used up
    // all the same; the other 95 do not come back to the hand.
    Hold(Stack(kMoneyRow, 100));
    Press(CellX(2), CellY(2));
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(Count(2), kMax);
}

// --- the equipment list ---------------------------------------------------------------------------

TEST_F(InventoryViewTest, ListColumnsAndScrolling) {
    for (int i = 0; i < 4; ++i) hero_->AddItem(Piece(kSwordRow + i));
    hero_->AddItem(Piece(kBowRow));
    // The pieces went straight to the hero, past the view, so he is shown again before the layout
    // is read.
    views_->ShowCharacter(hero_);
    KtItemListWnd& list = views_->m_ItemList;
    std::vector<std::pair<int, int>> places;
    for (const auto& p : list.Layout()) places.emplace_back(p.x, p.y);
    // Three swords fill the first column at y 0, 60 and 120 and the fourth opens one at x 30. The
    // bow starts its own column at 60, although 60 + 70 would still fit below the fourth sword.
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{0, 0}, {0, 60}, {0, 120}, {30, 0}, {60, 0}}));
    EXPECT_EQ(list.m_anColumnX, (std::vector<int32_t>{0, 30, 60}));

    list.SetScrollRequest(KtItemListWnd::kScrollForward);
    std::vector<int> scrolls;
    for (int step = 0; step < 4; ++step) {
        list.Update();
        scrolls.push_back(list.m_nScroll);
    }
    // The stride grows by 4 each step: 4, then 8, then 12. The next stride of 16 would reach 40,
    // so the scroll stops at the column's own x, 30.
    EXPECT_EQ(scrolls, (std::vector<int>{4, 12, 24, 30}));
    EXPECT_EQ(list.m_nColumn, 1);
    EXPECT_EQ(list.m_nScrollState, KtItemListWnd::kScrollStill);

    // A held forward key jumps column by column; back from the last snaps.
    list.SetScrollRequest(1);
    list.Update();
    list.SetScrollRequest(1);
    list.Update();
    // The second request arrives while the list is still moving from 30 to 60. It ends the move at
    // once, so the scroll is 60 after two updates instead of a few pixels on.
    EXPECT_EQ(list.m_nColumn, 2);
    EXPECT_EQ(list.m_nScroll, 60);
    // A move back from the last column is started and then met by a forward request. One update
    // settles it, and the pick below relies on the list standing at column 2 again.
    list.SetScrollRequest(2);
    list.Update();
    list.SetScrollRequest(1);
    list.Update();
    EXPECT_EQ(list.m_nScrollState, KtItemListWnd::kScrollStill);

    // The bow at column x 60 scrolled to 60: a press at the list's left edge takes it.
    KtItem* bow = list.PickItem(51 + 5, 274 + 5);
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->GetRow(), kBowRow);
    EXPECT_EQ(list.m_anColumnX.size(), 2u);
    EXPECT_EQ(list.m_nColumn, 1);  // the shown column is gone: the last one
    // PickItem took the bow out of the hero's list, so it belongs to the test now.
    delete bow;
}

TEST_F(InventoryViewTest, ListPutsEquipmentTakesItOutAndSwitchesTabsByKey) {
    KtItemListWnd& list = views_->m_ItemList;
    KtEquipItem* bow = Piece(kBowRow);
    Hold(bow);
    Press(100, 300);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(hero_->CarriedHead(), bow);
    ASSERT_EQ(list.Layout().size(), 1u);

    KtStackItem* potion = Stack(kPotionRow, 2);
    Hold(potion);
    // Asked directly, because a press through the play window would go on to put the refused
    // potion back into the bag.
    EXPECT_EQ(list.OnLButtonDown(100, 300), 0);  // goods stay off the list
    Hold(nullptr);
    delete potion;

    Press(51 + 10, 274 + 10);
    EXPECT_EQ(Held(), bow);
    EXPECT_EQ(hero_->CarriedHead(), nullptr);
    // A piece taken out must not keep its link, or it would drag the rest of the old list along
    // when it is inserted elsewhere.
    EXPECT_EQ(bow->m_pNext, nullptr);
    // The bow goes back to the hero, who owns it again, so nothing is held when the test ends.
    Press(100, 300);

    g_aKeyLatch[KEY_S] = KEY_PRESSED;
    list.Update();
    EXPECT_EQ(list.m_nTab, KtItemListWnd::kTabGrid);
    // S is released before A goes down, so each Update sees one tab key and the result does not
    // depend on which is checked first.
    g_aKeyLatch[KEY_S] = KEY_UP;
    g_aKeyLatch[KEY_A] = KEY_PRESSED;
    list.Update();
    EXPECT_EQ(list.m_nTab, KtItemListWnd::kTabEquipment);
}

// A list from a save may hold more columns than play allows: all are laid out.
TEST_F(InventoryViewTest, ListFromASaveGetsAllItsColumns) {
    // Bows and swords are added in turn, yet the layout groups them by kind: 150 of each.
    for (int i = 0; i < 300; ++i) hero_->AddItem(Piece(i % 2 ? kSwordRow : kBowRow));
    views_->ShowCharacter(hero_);
    const KtItemListWnd& list = views_->m_ItemList;
    EXPECT_EQ(list.Layout().size(), 300u);
    EXPECT_EQ(list.m_anColumnX.size(), 50u + 75u);  // swords 3 a column, bows 2
    // The 50 sword columns take 50 * 30 = 1500 pixels and 74 bow columns stand before the last
    // one, 74 * 26 = 1924, so the last column starts at 3424.
    EXPECT_EQ(list.m_anColumnX.back(), 50 * 30 + 74 * 26);
}

// --- the doll -----------------------------------------------------------------------------------

TEST_F(InventoryViewTest, DollPaths) {
    KtCharInfoWnd& doll = views_->m_CharInfo;
    // Armour onto the doll: worn, fading in from counter 0.
    KtEquipItem* armour = Piece(kArmourRow);
    Hold(armour);
    Press(60, 80);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(hero_->GetWorn(kWornArmour), armour);
    EXPECT_EQ(doll.m_nFlashPos, kWornArmour);
    EXPECT_EQ(doll.m_nCounter, 0);

    // Its left half is transparent: a press there misses, the right half takes it off.
    Press(29 + 10, 44 + 30);
    EXPECT_EQ(Held(), nullptr);
    Press(29 + 40, 44 + 30);
    EXPECT_EQ(Held(), armour);
    EXPECT_EQ(hero_->GetWorn(kWornArmour), nullptr);
    // The armour goes back on, which empties the hand for the ring presses.
    Press(60, 80);

    // Rings by x: left of 95 ring 1, else ring 2; the replaced ring is held.
    KtEquipItem* left = Piece(kRingRow);
    KtEquipItem* right = Piece(kRingRow + 1);
    KtEquipItem* third = Piece(kRingRow + 2);
    Hold(left);
    Press(60, 100);
    Hold(right);
    Press(120, 100);
    EXPECT_EQ(hero_->GetWorn(kWornRing1), left);
    EXPECT_EQ(hero_->GetWorn(kWornRing2), right);
    Hold(third);
    // 94 is the last x that counts as ring 1. The place is taken, so the new ring goes on and the
    // old one comes to the hand.
    Press(94, 100);
    EXPECT_EQ(hero_->GetWorn(kWornRing1), third);
    EXPECT_EQ(Held(), left);
    Press(100, 300);  // back to the list

    // A bow beside a sword is refused, and a sword or shield beside a bow.
    struct Case {
        const char* what;
        int worn, held;
    } refused[] = {{"bow beside a sword", kSwordRow, kBowRow},
                   {"bow beside a shield", kShieldRow, kBowRow},
                   {"sword beside a bow", kBowRow, kSwordRow},
                   {"shield beside a bow", kBowRow, kShieldRow}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // Both hands are cleared for every case, since one case's sword or shield would otherwise
        // decide the next one's result.
        delete hero_->Unequip(kWornWeapon);
        delete hero_->Unequip(kWornShield);
        delete hero_->Equip(Piece(c.worn));
        KtEquipItem* held = Piece(c.held);
        Hold(held);
        // The doll is asked directly so that its 0 and the unchanged hand can be seen before any
        // put-back.
        EXPECT_EQ(doll.OnLButtonDown(60, 100), 0);
        EXPECT_EQ(Held(), held);
        Hold(nullptr);
        delete held;
    }

    // A dead hero's pieces stay on, an empty spot gives nothing.
    hero_->m_bAlive = 0;
    // The point lies on the ring worn at place 1, so it is the hero's death that makes the doll
    // refuse the press.
    EXPECT_EQ(doll.OnLButtonDown(30, 215), 0);
    hero_->m_bAlive = 1;
    // A living hero's doll takes the press even where nothing is worn, but no item comes of it.
    EXPECT_EQ(doll.OnLButtonDown(150, 30), 1);
    EXPECT_EQ(doll.PickItem(150, 30), nullptr);
}

TEST_F(InventoryViewTest, ThirdHeroPiecesStandElsewhereAndUseTheirOwnPictures) {
    KtHero& third = PlaceHero(*map_, 3, 30, 30);
    Strip(third);
    views_->ShowCharacter(&third);
    delete third.Equip(Piece(58));  // a helmet: set 3, the third hero's 7
    KtCharInfoWnd& doll = views_->m_CharInfo;
    // Set 7 is emptied while set 3 keeps its picture. The miss that follows shows that the third
    // hero's helmet is looked up in set 7, and that a piece without a picture cannot be hit.
    g_aGosArms[7] = GosAnimation{};
    EXPECT_EQ(doll.PickItem(65 + 2, 39 + 2), nullptr);
    g_aGosArms[7] = square_.Animation();
    EXPECT_EQ(doll.PickItem(79 + 2, 13 + 2), nullptr);  // the first two heroes' corner
    KtItem* helmet = doll.PickItem(65 + 2, 39 + 2);
    EXPECT_NE(helmet, nullptr);
    delete helmet;
}

// --- the portrait, the drop area and put-back ----------------------------------------------------------

TEST_F(InventoryViewTest, PortraitTakesTheHeldItemWithoutItBeingDeleted) {
    KtStackItem* potion = Stack(kPotionRow, 4);
    Hold(potion);
    // The same object passes from the hand to the other hero's bag, so the test no longer owns it
    // and must not delete it.
    EXPECT_EQ(other_->GiveHeldItem(), 1);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(other_->FindStack(kPotionRow), potion);
    EXPECT_EQ(potion->GetCount(), 4);
}

TEST_F(InventoryViewTest, DropAreaLaysGoodsOnTheMapButNeverMagic) {
    Hold(Stack(kPotionRow, 2));
    Press(500, 50);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(map_->CountItems(), 1);

    // Magic in the drop area goes back to the bag as the same object, and the map's count stays at
    // the potion's 1.
    KtStackItem* magic = Stack(kMagicRow, 1);
    Hold(magic);
    Press(500, 50);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(map_->CountItems(), 1);
    EXPECT_EQ(hero_->FindStack(kMagicRow), magic);
}

TEST_F(InventoryViewTest, PutBackIntoAFullBagLaysTheItemAtTheHerosFeet) {
    FillBag();
    // Row 80 is not among the stacks FillBag laid out, so the item can neither merge nor find a
    // slot and has to go to the map.
    KtStackItem* quest = Stack(80, 1);
    Hold(quest);
    Press(600, 300);  // nothing takes this press
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(map_->CountItems(), 1);

    // Magic stays held, and so does what the map has no room for.
    KtStackItem* magic = Stack(kMagicRow + 1, 1);
    Hold(magic);
    Press(600, 300);
    EXPECT_EQ(Held(), magic);
    Hold(nullptr);
    delete magic;

    // Walls everywhere except the hero's own cell (10, 10) leave no place for a second item. The
    // array is indexed row first, [y][x].
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (x != 10 || y != 10) map_->m_aCellAttr[y][x] = kCellWall;
    KtStackItem* pill = Stack(81, 1);
    Hold(pill);
    Press(600, 300);
    EXPECT_EQ(Held(), pill);
    EXPECT_EQ(map_->CountItems(), 1);
    // A new game does not leave the item ownerless: Reset deletes it.
    views_->Reset();
    EXPECT_EQ(Held(), nullptr);
}

// --- drawing ------------------------------------------------------------------------------------

class InventoryDrawTest : public InventoryViewTest {
protected:
    // Adds a 640x480 back buffer of 16-bit pixels, filled white so that whatever is drawn stands
    // out. The 555 flag is cleared so that the expected colours hold; TearDown gives the old value
    // back.
    void SetUp() override {
        InventoryViewTest::SetUp();
        platform::StartHeadless();
        g_Display.Create();
        g_Display.SetDisplayMode(640, 480, DDSCL_NORMAL, 16);
        g_Display.m_lpBackBuffer->Fill(0xFFFF);
        savedLayout_ = g_bRgb555;
        g_bRgb555 = 0;
    }
    void TearDown() override {
        g_bRgb555 = savedLayout_;
        InventoryViewTest::TearDown();
    }
    uint16_t Pixel(int x, int y) const { return g_Display.m_lpBackBuffer->Row(y)[x]; }
    // The bounding box of the pixels that pass the test.
    std::array<int, 4> Box(const std::function<bool(uint16_t)>& test) const {
        // Starts inside out. If no pixel passes, the right and bottom edges stay -1, which is how
        // the tests ask whether nothing was drawn.
        std::array<int, 4> box{640, 480, -1, -1};
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (test(Pixel(x, y))) box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
        return box;
    }
    int32_t savedLayout_ = 0;
};

TEST_F(InventoryDrawTest, HeldEquipmentFollowsTheMouseWithItsShadowAndOutline) {
    Hold(Piece(kRingRow));  // a 32x32 icon
    views_->MouseMoved(240, 300);
    views_->UpdateInventory();
    views_->HeldItemWindow()->Draw();
    // The 32x32 icon is centred on the mouse: 240 - 16 = 224 to 255, and 300 - 16 = 284 to 315.
    // The outline lies one pixel further out on each side.
    EXPECT_EQ(Box([](uint16_t p) { return p == kIconColour; }), (std::array<int, 4>{224, 284, 255, 315}));
    EXPECT_EQ(Box([](uint16_t p) { return p == 0xC70F; }), (std::array<int, 4>{223, 283, 256, 316}));
    // The shadow's far corner: it starts at (235, 297).
    const auto all = Box([](uint16_t p) { return p != 0xFFFF; });
    EXPECT_EQ(all[2], 235 + 31);
    EXPECT_EQ(all[3], 297 + 31);
    // The shadow's bottom row, y 328, is below the outline's last row, 316, so the shadow's left
    // edge can be checked there without other pixels in the way.
    EXPECT_NE(Pixel(235, 297 + 31), 0xFFFF);
    EXPECT_EQ(Pixel(234, 297 + 31), 0xFFFF);
    // Drawn once per step: nothing without the next Track.
    g_Display.m_lpBackBuffer->Fill(0xFFFF);
    views_->HeldItemWindow()->Draw();
    EXPECT_EQ(Box([](uint16_t p) { return p != 0xFFFF; })[2], -1);
}

TEST_F(InventoryDrawTest, ExperienceBarAndFade) {
    // The full bar is 90 pixels. Experience beyond the level's range stops at 90, a negative
    // amount or one below the level's start gives 0, and two thousand million at level 60 must not
    // overflow.
    struct Bar {
        int level, experience, width;
    } bars[] = {{1, 325, 45}, {2, 1050, 45}, {3, 2010, 45}, {4, 650, 0}, {1, 2000, 90}, {1, -5, 0}, {60, 2000000000, 90}};
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.level);
        EXPECT_EQ(KtCharInfoWnd::ExperienceBarWidth(b.level, b.experience), b.width);
    }
    hero_->m_nLevel = 1;
    hero_->m_nExperience = 325;
    hero_->m_nPoints = 0;
    views_->m_CharInfo.Draw();  // not locked: nothing
    g_Display.LockBackBuffer();
    views_->m_CharInfo.Draw();
    g_Display.UnlockBackBuffer();
    // 45 pixels from x 352 end at 396, and the bar is two rows high.
    EXPECT_EQ(Box([](uint16_t p) { return p == 0xFFE0; }), (std::array<int, 4>{352, 80, 352 + 44, 81}));

    // The piece gains 25 percent a draw and is whole at counter 4. The outline stays white up to
    // 2, then darkens, and is gone at 9. Each outline value is one 16-bit pixel written twice, as
    // in E73C E73C.
    struct Fade {
        int counter;
        uint32_t outline;
        int percent;
    } fades[] = {{0, 0xFFFFFFFF, 0},  {1, 0xFFFFFFFF, 25}, {2, 0xFFFFFFFF, 50}, {3, 0xE73CE73C, 75},
                 {4, 0xCE99CE99, 100}, {8, 0x52AA52AA, 100}, {9, 0, 100},        {36, 0, 100}};
    for (const Fade& f : fades) {
        SCOPED_TRACE(f.counter);
        EXPECT_EQ(KtCharInfoWnd::FadeAt(f.counter).outline, f.outline);
        EXPECT_EQ(KtCharInfoWnd::FadeAt(f.counter).percent, f.percent);
    }

    // The first draw after a put-on: the white outline, not the piece; 37 draws later no fade.
    Hold(Piece(kRingRow));
    Press(60, 100);
    // The buffer is refilled with black, because the white outline could not be told from the
    // white fill of SetUp.
    g_Display.m_lpBackBuffer->Fill(0);
    g_Display.LockBackBuffer();
    views_->m_CharInfo.Draw();
    g_Display.UnlockBackBuffer();
    EXPECT_EQ(Box([](uint16_t p) { return p == kIconColour; })[2], -1);
    // The ring's corner is (26, 210), so its 32 pixels end at 57 and 241, and the outline runs one
    // pixel outside, from (25, 209) to (58, 242).
    EXPECT_EQ(Box([](uint16_t p) { return p == 0xFFFF; }), (std::array<int, 4>{25, 209, 26 + 32, 210 + 32}));
    // With the draw above this makes 37, counters 0 to 36, after which the flash is switched off.
    // The buffer is locked for each draw, since an unlocked one draws nothing.
    for (int i = 0; i < 36; ++i) {
        g_Display.LockBackBuffer();
        views_->m_CharInfo.Draw();
        g_Display.UnlockBackBuffer();
    }
    EXPECT_EQ(views_->m_CharInfo.m_nFlashPos, KtCharInfoWnd::kNoFlash);
}

TEST_F(InventoryDrawTest, PlusButtonSpendsAPointAndTheSheetShowsEffectiveValues) {
    platform::RecordTextCalls(true);
    // A reference to the live list, so find also sees texts recorded later in the test.
    const auto& texts = platform::RecordedTextCalls();
    hero_->m_nPoints = 1;
    const int health = hero_->m_aBase[kHealth];
    auto find = [&](int x, int y) -> std::string {
        for (const auto& t : texts)
            if (t.x == x && t.y == y) return t.cp949;
        return "<none>";
    };
    views_->m_CharInfo.DrawTexts();
    EXPECT_EQ(find(340, 114), "1");  // right of the "+" plate
    // While a point is left, the "+" plate stands where the effective value would be written, so
    // no text appears there.
    EXPECT_EQ(find(312, 140), "<none>");
    const uint32_t yellow = platform::Rgb(254, 243, 143);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.x == 340 && t.colour == yellow; }));

    Press(320, 140);  // HEALTH's button
    EXPECT_EQ(hero_->m_aBase[kHealth], health + 1);
    EXPECT_EQ(hero_->m_nPoints, 0);
    // The button shows as pressed until the mouse button comes up. The point is spent on the
    // press, not on the release.
    EXPECT_EQ(views_->m_CharInfo.m_abPlus[0], 1);
    play_->OnLButtonUp(320, 140);
    EXPECT_EQ(views_->m_CharInfo.m_abPlus[0], 0);
    Press(320, 140);  // no point left: nothing
    EXPECT_EQ(hero_->m_aBase[kHealth], health + 1);

    // The list must start over here: find returns the first text at a place, which would still be
    // the old "1" at (340, 114).
    platform::RecordTextCalls(true);
    views_->m_CharInfo.DrawTexts();
    char base[16], effective[16];
    // The sheet pads numbers to three places, and the comparison includes those spaces.
    std::snprintf(base, sizeof base, "%3d", health + 1);
    std::snprintf(effective, sizeof effective, "%3d", hero_->m_aEffective[kHealth]);
    EXPECT_EQ(find(268, 140), base);
    EXPECT_EQ(find(312, 140), effective);
    EXPECT_EQ(find(340, 114), "<none>");
    EXPECT_EQ(find(194, 30), hero_->GetName());
}

TEST_F(InventoryDrawTest, TooltipsAndTheMode2InfoLine) {
    platform::RecordTextCalls(true);
    views_->MouseMoved(500, 50);
    views_->DrawInventoryView();
    EXPECT_TRUE(Drew(26, 425, platform::Utf8ToCp949("아이템 버리는 곳"), platform::Rgb(250, 250, 250)));
    // The hero was stripped, so the equipment tab has nothing to lay out and shows this text
    // instead.
    EXPECT_TRUE(Drew(65, 275, "No Weapons", platform::Rgb(210, 210, 210)));

    ShowGrid();
    hero_->PutInBag(Stack(kPotionRow, 3), 0);
    views_->MouseMoved(CellX(0), CellY(0));
    // Recording restarts so that the line at the bottom cannot be confused with the drop area's
    // tooltip from the first draw.
    platform::RecordTextCalls(true);
    play_->Draw();
    const StackRecord& r = StackRow(kPotionRow);
    char name[64];
    std::snprintf(name, sizeof name, platform::Utf8ToCp949("%s (%d)").c_str(), r.szName, 3);
    EXPECT_TRUE(Drew(30, 425, name, platform::Rgb(200, 200, 40)));
}

}  // namespace
