/*
 * Shows one hero's goods in a grid of fixed cells, or the carried equipment in packed columns that
 * glide sideways, and moves items between them and the cursor. LayoutColumns turns the hero's
 * linked list into m_anColumnX and m_aPlaced, which drawing, hit testing and scrolling read. It
 * must run again after the list changes, since m_aPlaced keeps bare item pointers. Arrow presses
 * leave a request that the next Update turns into movement. PickItem returns the taken item
 * without setting g_pHeldItem, while OnLButtonDown changes it itself.
 */
#include "ui/play/ItemListWnd.h"

#include <string>

#include "engine/Display.h"
#include "engine/KeyLatch.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "platform/Geometry.h"
#include "platform/Cp949.h"
#include "platform/DeviceContext.h"
#include "ui/play/HoldItemWnd.h"
#include "ui/play/ItemIcons.h"
#include "world/characters/Characters.h"
#include "world/items/Item.h"

namespace {

constexpr int kTabAnimation = 5, kArrowAnimation = 6;
// Frames of animation 0 in the item set, drawn behind the belt slots.
constexpr int kBeltFrameFilled = 2, kBeltFrameEmpty = 3;
// The grid and list area and its 38x36 cells.
constexpr int kAreaLeft = 51, kAreaTop = 274, kAreaRight = 431, kAreaBottom = 454;
// The area is 380 by 180 pixels, which makes ten columns and five rows. GridCell and DrawGrid have
// the 10 written into their arithmetic, so a new cell width means changing them too.
constexpr int kCellWidth = 38, kCellHeight = 36;

// The buttons and the area for dropping an item.
constexpr platform::Rect kBackArrow{20, 344, 41, 387};
constexpr platform::Rect kForwardArrow{438, 344, 459, 387};
constexpr platform::Rect kGridTabButton{438, 398, 459, 461};
constexpr platform::Rect kListTabButton{438, 270, 459, 333};
// Lies to the right of the bar's own rectangle; in this window it serves the tooltip alone.
constexpr platform::Rect kDropArea{488, 34, 615, 161};
constexpr platform::Rect kArea{kAreaLeft, kAreaTop, kAreaRight, kAreaBottom};

void Play(int sound) { g_Sound.Play(sound, 0, kVolumeFull); }

int PutSoundOfGoods(const KtItem& item) {
    switch (item.GetKind()) {
    case kItemSpecial: return 26;
    case kItemMoney: return 27;
    default: return 67;
    }
}

bool IsEquipment(const KtItem* item) { return item && item->GetCategory() == kKindEquipItem; }

void DrawIconFrame(SpriteCall call, int animation, int frame, int x, int y, uint16_t* buffer) {
    const GosAnimation& a = g_aGosIcon1[animation];
    if (const uint8_t* rows = AnimationFrame(a, frame)) call(x, y, rows, buffer, a.m_nWidth, a.m_nHeight, 0);
}


}  // namespace

KtItemListWnd::KtItemListWnd(int left, int top, int right, int bottom) {
    m_nLeft = left;
    m_nTop = top;
    m_nRight = right;
    m_nBottom = bottom;
    m_nLayer = 0;
    Reset();
}

// Drops the hero together with the columns and places, so that no pointer to that hero's items
// stays behind.
void KtItemListWnd::Reset() {
    m_nTab = kTabEquipment;
    m_nMouseX = m_nMouseY = 0;
    m_pHero = nullptr;
    m_nScroll = m_nColumn = 0;
    m_anColumnX.clear();
    m_aPlaced.clear();
    m_nScrollState = kScrollStill;
    m_nScrollRequest = 0;
    m_nCounter = 0;
}

void KtItemListWnd::SetCharacter(KtHeroBase* hero) {
    m_pHero = hero;
    // Set back before the layout, because LayoutColumns keeps the current column where it can and
    // would open the new hero's list partly scrolled.
    m_nColumn = 0;
    m_nScroll = 0;
    LayoutColumns();
}

bool KtItemListWnd::ShowsThirdHero() const { return m_pHero && m_pHero->m_nKind == 3; }

int KtItemListWnd::GridCell(int x, int y) const {
    // The point (130, 320) gives 79 / 38 = 2 and 46 / 36 = 1, so cell 12. Callers must check kArea
    // first: division rounds toward zero, and a point slightly left of the area would still land
    // in column 0.
    return (x - kAreaLeft) / kCellWidth + 10 * ((y - kAreaTop) / kCellHeight);
}

KtItem* KtItemListWnd::GridItemAt(int x, int y) const {
    if (!m_pHero || !kArea.Contains(x, y)) return nullptr;
    return m_pHero->GetBagItem(GridCell(x, y));
}

KtEquipItem* KtItemListWnd::ListItemAt(int x, int y, bool inclusiveLeft) const {
    // The area test also hides pieces scrolled out of view, which keep their place in m_aPlaced
    // but must not be hit.
    if (!m_pHero || !kArea.Contains(x, y)) return nullptr;
    const bool third = ShowsThirdHero();
    for (const Placed& p : m_aPlaced) {
        const ItemIcon icon = IconOf(*p.item, third);
        const int ix = p.x - m_nScroll + kAreaLeft, iy = p.y + kAreaTop;
        // Without inclusiveLeft the left edge is excluded, as the top edge is in either case: a
        // piece drawn at x = 51 is hit from 52 on.
        const bool inX = (inclusiveLeft ? ix <= x : ix < x) && x < ix + icon.Width();
        if (inX && iy < y && y < iy + icon.Height()) return p.item;
    }
    return nullptr;
}

// --- putting down -------------------------------------------------------------------

int KtItemListWnd::OnLButtonDown(int x, int y) {
    // A dead hero refuses before the held item, the point or the tab is looked at.
    if (m_pHero && !m_pHero->IsAlive()) {
        Play(kSoundRefused);
        return 0;
    }
    KtItem* held = g_pHeldItem;
    if (!m_pHero || !held || !kArea.Contains(x, y)) return 0;
    const int cell = GridCell(x, y);
    if (m_nTab == kTabGrid) {
        // The grid takes goods only. The cast to KtStackItem below rests on this test.
        if (IsEquipment(held)) return 0;
        auto* stack = static_cast<KtStackItem*>(held);
        KtStackItem* there = m_pHero->GetBagItem(cell);
        // With shift, half of the held stack moves onto one of the same row and the rest stays on
        // the cursor: of 5 held, 2 go down and 3 remain. With 1 held the half is 0, so nothing
        // moves, yet the click counts as handled.
        if (g_bShiftDown && there && there->GetRow() == stack->GetRow() && stack->GetKind() != kItemMagic) {
            const int half = stack->GetCount() / 2;
            stack->AddCount(-half);
            there->AddCount(half);
            Play(kSoundClick);
            return 1;
        }
        Play(PutSoundOfGoods(*stack));
        // What PutInBag hands back becomes the held item, so one click can put a stack down and
        // take up another.
        g_pHeldItem = m_pHero->PutInBag(stack, cell);
        m_pHero->RedrawStats();
        return 1;
    }
    if (!IsEquipment(held)) return 0;
    Play(EquipSound(*held));
    m_pHero->AddItem(held);  // equipment always joins the carried list
    g_pHeldItem = nullptr;
    Play(kSoundClick);
    // The new piece is in the hero's list but not yet in m_aPlaced; until this runs it could be
    // neither drawn nor picked.
    LayoutColumns();
    return 1;
}

// --- taking out ---------------------------------------------------------------------

int KtItemListWnd::PressButton(int x, int y) {
    // An arrow merely records a request for Update, while the tabs switch at once. The arrows are
    // tested on the equipment tab alone, so they do nothing over the grid.
    if (m_nTab == kTabEquipment) {
        if (kBackArrow.Contains(x, y)) m_nScrollRequest = kScrollBack;
        else if (kForwardArrow.Contains(x, y)) m_nScrollRequest = kScrollForward;
        else if (kGridTabButton.Contains(x, y)) m_nTab = kTabGrid;
        else return 0;
    } else {
        if (!kListTabButton.Contains(x, y)) return 0;
        m_nTab = kTabEquipment;
        // Builds the columns from the list as it is now and ends a glide that was cut short by
        // leaving the tab.
        LayoutColumns();
    }
    Play(kSoundClick);
    return 1;
}

KtItem* KtItemListWnd::PickItem(int x, int y) {
    if (!m_pHero || !Bounds().Contains(x, y)) return nullptr;
    KtItem* held = g_pHeldItem;
    // Buttons come before the life check, so tabs and arrows still work for a dead hero. Null is
    // returned for a press too, so the caller cannot tell it from an empty spot.
    if (!held && PressButton(x, y)) return nullptr;
    // What is taken goes onto the cursor: with an item held already nothing is.
    if (held || !kArea.Contains(x, y) || !m_pHero->IsAlive()) return nullptr;
    if (m_nTab == kTabGrid) {
        const int cell = GridCell(x, y);
        KtStackItem* stack = m_pHero->GetBagItem(cell);
        if (stack && g_bShiftDown && stack->GetKind() != kItemMagic) {
            // Split may give nothing; then the result is null and the stats need no redraw.
            KtStackItem* half = stack->Split();
            if (half) m_pHero->RedrawStats();
            return half;
        }
        // Putting null into the cell empties it. The stack was read beforehand and is now the
        // caller's to hold.
        m_pHero->PutInBag(nullptr, cell);
        if (stack) m_pHero->RedrawStats();
        return stack;
    }
    KtEquipItem* piece = ListItemAt(x, y, false);
    // The piece is handed out only if the hero really gives it up. The layout must follow at once,
    // as m_aPlaced still points to it.
    if (!piece || !m_pHero->TakeCarried(piece)) return nullptr;
    LayoutColumns();
    return piece;
}

int KtItemListWnd::OnRButtonDown(int x, int y) {
    // Use is limited to the grid and a free cursor, so a right click never uses an item while
    // another is held.
    if (m_pHero && m_pHero->IsAlive() && !g_pHeldItem && kArea.Contains(x, y) && m_nTab == kTabGrid)
        m_pHero->UseItem(GridCell(x, y), 0);
    return 0;
}

int KtItemListWnd::OnMouseMove(int x, int y) {
    m_nMouseX = x;
    m_nMouseY = y;
    return 0;
}

int KtItemListWnd::Store(int x, int y, KtItem* item) {
    if (!m_pHero || !item) return 0;
    const int taken = m_pHero->AddItem(item);
    if (taken) m_pHero->RedrawStats();
    // Laid out whether or not the item was taken, which also stops a running glide.
    LayoutColumns();
    return taken;
}

KtItem* KtItemListWnd::ItemUnderMouse() const {
    // The held item hides whatever lies beneath the pointer.
    if (g_pHeldItem) return g_pHeldItem;
    if (m_nTab == kTabGrid) return GridItemAt(m_nMouseX, m_nMouseY);
    return ListItemAt(m_nMouseX, m_nMouseY, false);
}

int KtItemListWnd::IsEmpty() const {
    if (!m_pHero) return 1;
    // Judges the shown tab alone: the list may be empty while the bag is full.
    if (m_nTab == kTabEquipment) return m_pHero->CarriedHead() == nullptr;
    for (int slot = 0; slot < KtInventory::kBagSlots; ++slot)
        if (m_pHero->GetBagItem(slot)) return 0;
    return 1;
}

// --- the equipment list's columns and scrolling -------------------------------------------

void KtItemListWnd::LayoutColumns() {
    // Places the pieces in list order, top to bottom. A new column starts when the width changes
    // or the height would pass kColumnHeight. With three pieces 38 wide and 72 high, the first two
    // stand at y = 0 and 72; the third would reach 216, over 182, and goes to x = 38, y = 0.
    m_anColumnX.clear();
    m_aPlaced.clear();
    m_nScrollState = kScrollStill;
    m_nScrollRequest = 0;
    m_nCounter = 0;
    if (!m_pHero || !m_pHero->CarriedHead()) {
        m_nColumn = 0;
        m_nScroll = 0;
        return;
    }
    const bool third = ShowsThirdHero();
    int x = 0, used = 0, width = -1;
    for (KtItem* p = m_pHero->CarriedHead(); p; p = p->m_pNext) {
        const ItemIcon icon = IconOf(*p, third);
        const int w = icon.Width(), h = icon.Height();
        // A width of -1 marks the first piece, which opens column 0 without a step to the right.
        // The used > 0 test below lets a piece taller than a whole column stand alone in one
        // instead of leaving an empty column before it.
        if (width < 0) {
            width = w;
            m_anColumnX.push_back(0);
        } else if (w != width || (used > 0 && used + h > kColumnHeight)) {
            x += width;
            m_anColumnX.push_back(x);
            used = 0;
            width = w;
        }
        m_aPlaced.push_back({static_cast<KtEquipItem*>(p), x, used});
        used += h;
    }
    const int columns = int(m_anColumnX.size());
    // The column in view is kept across a new layout if it still exists: with 3 columns left,
    // column 3 becomes 2.
    if (m_nColumn >= columns) m_nColumn = columns - 1;
    if (m_nColumn < 0) m_nColumn = 0;
    m_nScroll = m_anColumnX[size_t(m_nColumn)];
}

void KtItemListWnd::StepScroll() {
    const int last = int(m_anColumnX.size()) - 1;
    // Ends a glide exactly on the column's offset, so that overshoot does not add up.
    auto settle = [&](int column) {
        m_nColumn = column;
        m_nScroll = m_anColumnX[size_t(column)];
        m_nScrollState = kScrollStill;
    };
    if (m_nScrollState == kScrollForward) {
        if (m_nColumn >= last) return settle(last < 0 ? 0 : last);
        ++m_nCounter;
        // Each step is 4 pixels longer than the last. Past a column 38 wide the offset runs 4, 12,
        // 24, 40, and on reaching 40 it is set to 38. m_nColumn keeps the starting column until
        // then.
        m_nScroll += 4 * m_nCounter;
        if (m_nScroll >= m_anColumnX[size_t(m_nColumn + 1)]) settle(m_nColumn + 1);
    } else if (m_nScrollState == kScrollBack) {
        if (m_nColumn <= 0) return settle(0);
        ++m_nCounter;
        m_nScroll -= 4 * m_nCounter;
        if (m_nScroll <= m_anColumnX[size_t(m_nColumn - 1)]) settle(m_nColumn - 1);
    }
}

int KtItemListWnd::Update() {
    // The keys press the corner of the matching tab button through PickItem, so they obey the same
    // rules as the mouse: no hero or a held item means no switch.
    if (IsKeyState(KEY_A, KEY_PRESSED)) PickItem(438, 270);
    if (IsKeyState(KEY_S, KEY_PRESSED)) PickItem(438, 398);
    const int last = int(m_anColumnX.size()) - 1;
    if (m_nScrollRequest == kScrollForward) {
        if (m_nScrollState == kScrollStill) {
            // A glide starts only with a column ahead, which keeps the m_nColumn + 1 index in
            // StepScroll within range.
            if (m_nColumn < last) {
                m_nScrollState = kScrollForward;
                m_nCounter = 0;
            }
        } else if (m_nScrollState == kScrollBack) {
            // The opposite arrow cancels a glide: m_nColumn is still the column it started from,
            // so the list snaps back there.
            m_nScroll = m_anColumnX[size_t(m_nColumn)];
            m_nScrollState = kScrollStill;
        } else {
            // A second press the same way jumps to the column being approached. If more follow,
            // the state stays on and StepScroll carries on toward the next one with the counter
            // still running.
            ++m_nColumn;
            m_nScroll = m_anColumnX[size_t(m_nColumn)];
            if (m_nColumn >= last) m_nScrollState = kScrollStill;
        }
    } else if (m_nScrollRequest == kScrollBack) {
        if (m_nScrollState == kScrollStill) {
            if (m_nColumn > 0) {
                m_nScrollState = kScrollBack;
                m_nCounter = 0;
            }
        } else if (m_nScrollState == kScrollForward) {
            m_nScroll = m_anColumnX[size_t(m_nColumn)];
            m_nScrollState = kScrollStill;
        } else {
            --m_nColumn;
            m_nScroll = m_anColumnX[size_t(m_nColumn)];
            if (m_nColumn <= 0) m_nScrollState = kScrollStill;
        }
    }
    // Cleared even if it had no effect, so a press at the last column is not carried over to a
    // later step.
    m_nScrollRequest = 0;
    StepScroll();
    return 1;
}

// --- drawing --------------------------------------------------------------------------------

void KtItemListWnd::Draw() {
    uint16_t* buffer = g_Display.m_pPixels;
    if (!buffer) return;
    const KtItem* hover = ItemUnderMouse();
    if (m_nTab == kTabGrid) DrawGrid(buffer, hover);
    else DrawList(buffer, hover);
}

void KtItemListWnd::DrawGrid(uint16_t* buffer, const KtItem* hover) {
    DrawIconFrame(MapViewDrawRle, kTabAnimation, 1, 439, 383, buffer);
    if (!m_pHero) return;
    const GosAnimation& belt = g_aGosItem[0];
    for (int i = 0; i < KtInventory::kBagSlots; ++i) {
        const int cx = (i % 10) * kCellWidth, cy = (i / 10) * kCellHeight;
        KtStackItem* stack = m_pHero->GetBagItem(i);
        // Belt slots get their frame even when empty, so this comes before the skip of empty
        // slots.
        if (i < KtInventory::kBeltSlots)
            if (const uint8_t* rows = AnimationFrame(belt, stack ? kBeltFrameFilled : kBeltFrameEmpty))
                ItemBarDrawRle(cx + 48, cy + 272, rows, buffer, belt.m_nWidth, belt.m_nHeight, 0);
        if (!stack) continue;
        // The third hero matters for equipment alone, which the grid does not take, hence false.
        const ItemIcon icon = IconOf(*stack, false);
        if (!icon.rows) continue;
        // The outline goes first: the icon then covers its middle and leaves a rim one pixel wide.
        if (stack == hover)
            DrawOutline(ItemBarDrawRleSolid, *icon.animation, icon.rows, cx + 51, cy + 274, buffer, kItemOutlineColour);
        DrawIcon(ItemBarDrawRle, icon, cx + 51, cy + 274, buffer);
        if (stack->GetKind() != kItemMoney) DrawCount(ItemBarDrawRle, stack->GetCount(), cx + 53, cy + 294, buffer);
    }
}

void KtItemListWnd::DrawList(uint16_t* buffer, const KtItem* hover) {
    DrawIconFrame(MapViewDrawRle, kTabAnimation, 0, 439, 271, buffer);
    const bool third = ShowsThirdHero();
    for (const Placed& p : m_aPlaced) {
        const ItemIcon icon = IconOf(*p.item, third);
        if (!icon.rows) continue;
        // The same sum as in ListItemAt. The two must change together, or the pointer would hit
        // beside the picture.
        const int ix = p.x - m_nScroll + kAreaLeft, iy = p.y + kAreaTop;
        if (p.item == hover)
            DrawOutline(ItemBarDrawRleSolid, *icon.animation, icon.rows, ix, iy, buffer, kItemOutlineColour);
        DrawIcon(ItemBarDrawRle, icon, ix, iy, buffer);
    }
    // An arrow is lit only while the list glides its way.
    if (m_nScrollState == kScrollBack) DrawIconFrame(MapViewDrawRle, kArrowAnimation, 0, 19, 343, buffer);
    if (m_nScrollState == kScrollForward) DrawIconFrame(MapViewDrawRle, kArrowAnimation, 1, 438, 343, buffer);
}

void KtItemListWnd::DrawTooltip() {
    // Draws through a device context, so it belongs after the buffer is unlocked, where
    // DrawInventoryView calls it.
    if (g_pHeldItem || !g_Display.m_lpBackBuffer) return;
    const std::string* text = nullptr;
    if (kDropArea.Contains(m_nMouseX, m_nMouseY)) text = &platform::Cp949Text("아이템 버리는 곳");
    else if (kListTabButton.Contains(m_nMouseX, m_nMouseY)) text = &platform::Cp949Text("장비 목록 (A)");
    else if (kGridTabButton.Contains(m_nMouseX, m_nMouseY)) text = &platform::Cp949Text("아이템 목록 (S)");
    if (!text) return;
    platform::DeviceContext dc(*g_Display.m_lpBackBuffer);
    dc.SelectFont(g_hFont);
    dc.SetTextColour(platform::Rgb(250, 250, 250));
    dc.TextOut(26, 425, *text);
}
