// The play window's order table and hover priority on a small map.
#include "tests/world/HeroFixture.h"
#include "ui/PlayWnd.h"
#include "world/FarSightEye.h"
#include "world/Item.h"
#include "world/Map.h"

namespace {

// The tests hand mouse events to a real window and read the result from the hero and the window.
// Events are followed by Update, since that is the step in which the window acts on them.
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
        // The window goes first, before the base fixture takes down what it was built on.
        window_.reset();
        HeroTest::TearDown();
    }
    // A right press on a view tile, then the step that takes it.
    void RightClickTile(int tx, int ty) {
        // The view starts at pixel 16 and a tile is 32 wide; the 5 puts the point inside the tile.
        // Tile 7 gives 16 + 224 + 5 = 245.
        window_->OnRButtonDown(16 + 32 * tx + 5, 16 + 32 * ty + 5);
        window_->Update();
    }

    // The map and the hero are borrowed from the base fixture's helpers; only the window is owned
    // here.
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
    // The item's place is given in map pixels, 7 * 32 + 16 = 240 being the middle of cell 7, while
    // the enemy's is given in cells.
    map_->AddObject(new KtStackItem(10, 7 * 32 + 16, 7 * 32 + 16, 1), kListItems);
    map_->AddObject(new FakeEnemy(12, 12), kListEnemies);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case: the first two both expect a move, so a leftover order from the
        // first would let the second pass unearned.
        hero_->m_nOrder = kOrderNone;
        hero_->m_bSelected = 1;
        RightClickTile(c.tx, c.ty);
        EXPECT_EQ(window_->m_nHoverKind, c.hover);
        EXPECT_EQ(hero_->m_nOrder, c.order);
    }
}

TEST_F(PlayWndTest, NoSelectedHeroGivesNoOrder) {
    // The click is the same as in the empty-cell case above, which gives a move, so only the
    // missing selection can account for the difference.
    hero_->m_bSelected = 0;
    hero_->m_nOrder = kOrderNone;
    RightClickTile(5, 5);
    EXPECT_EQ(hero_->m_nOrder, kOrderNone);
}

TEST_F(PlayWndTest, HoverOutsideTheMapFindsNothing) {
    // View tiles past the 20x20 map's edge, and the rows below them.
    map_->m_nViewLeft = 6;
    map_->m_nViewTop = 6;
    window_->OnMouseMove(16 + 32 * 13 + 5, 16 + 32 * 13 + 5);
    window_->Update();
    EXPECT_EQ(window_->m_nHoverKind, kHoverNothing);
}

TEST_F(PlayWndTest, MinimapOrderKeepsTheMousePoint) {
    window_->OnMouseMove(100, 120);
    hero_->m_nOrder = kOrderNone;
    // The order is aimed at a tile without any mouse event, and it must not leave that tile's
    // position behind as the mouse point.
    window_->RequestTileOrder(4, 5);
    window_->Update();
    EXPECT_EQ(hero_->m_nOrder, kOrderMove);
    EXPECT_EQ(window_->m_nMouseX, 100);
    EXPECT_EQ(window_->m_nMouseY, 120);
}

TEST_F(PlayWndTest, RubberBandSelectsAndAClickOnGroundKeepsTheSelection) {
    hero_->m_bSelected = 0;
    // The band runs from pixel 304 to 368 both ways, which covers view tiles 9 and 10 and so the
    // hero on cell (10, 10).
    window_->OnLButtonDown(16 + 32 * 9, 16 + 32 * 9);
    window_->OnLButtonUp(16 + 32 * 11, 16 + 32 * 11);
    window_->Update();
    EXPECT_EQ(hero_->IsSelected(), 1);
    window_->OnLButtonDown(16 + 32 * 2, 16 + 32 * 2);
    // Press and release lie only 4 pixels apart, at 80 and 84, so this counts as a click on bare
    // ground and not as a new band.
    window_->OnLButtonUp(16 + 32 * 2 + 4, 16 + 32 * 2 + 4);
    window_->Update();
    EXPECT_EQ(hero_->IsSelected(), 1);
}

TEST_F(PlayWndTest, HoveringAnEyeShowsItsLifetimeBar) {
    // The y of 164 lies in pixel row 5 (160 to 191), yet the eye must be found with the mouse over
    // tile (4, 4).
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
    // The first round closes the world map with the button still down, the second after it was
    // released there.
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
        // The same request that opened the world map closes it when it is already showing, so each
        // round ends in map mode, ready for the next.
        window_->m_nRequestMode = KtPlayWnd::kModeWorld;
        window_->Update();
        ASSERT_EQ(window_->m_nMode, KtPlayWnd::kModeMap);
        EXPECT_EQ(window_->m_bDragging, 0);
        // With the press at 304, a band still alive would reach 368 and select the hero, as in the
        // rubber band test above.
        window_->OnLButtonUp(16 + 32 * 11, 16 + 32 * 11);
        window_->Update();
        EXPECT_EQ(hero_->IsSelected(), 0);
    }
}

}  // namespace
