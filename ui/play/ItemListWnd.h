#pragma once
// The inventory bar of the inventory view: the equipment tab, a horizontally
// scrolling list of the shown hero's carried equipment in columns, and the
// grid tab, the 50 bag slots in five rows of ten whose first row is the belt.
// It takes the held item down and hands items out to be held.
#include <cstdint>
#include <vector>

#include "engine/Window.h"

class KtHeroBase;
class KtItem;
class KtEquipItem;

class KtItemListWnd : public KtWindow {
public:
    enum : uint8_t { kTabEquipment = 0, kTabGrid = 1 };
    enum : uint16_t { kScrollStill = 0, kScrollForward = 1, kScrollBack = 2 };
    static constexpr int kColumnHeight = 182;

    KtItemListWnd(int left, int top, int right, int bottom);

    void Reset() override;
    void SetCharacter(KtHeroBase* hero);
    // Puts the held item into the shown tab; 1 when it was put.
    int OnLButtonDown(int x, int y) override;
    // The tab and arrow buttons, or the item under the point taken out.
    KtItem* PickItem(int x, int y);
    // Uses the grid item under the point; 0.
    int OnRButtonDown(int x, int y) override;
    int OnMouseMove(int x, int y) override;
    int Update() override;
    // Into the locked back buffer.
    void Draw() override;
    void DrawTooltip();

    // The shown hero's AddItem; the list is laid out again. 1 when taken.
    int Store(int x, int y, KtItem* item);
    KtItem* ItemUnderMouse() const;
    int IsEmpty() const;
    void SetScrollRequest(int request) { m_nScrollRequest = uint16_t(request); }
    void LayoutColumns();

    // A carried piece's place in the list (pixels from the list's origin).
    struct Placed {
        KtEquipItem* item;
        int x, y;
    };
    const std::vector<Placed>& Layout() const { return m_aPlaced; }

    uint8_t m_nTab = kTabEquipment;
    int32_t m_nMouseX = 0, m_nMouseY = 0;
    KtHeroBase* m_pHero = nullptr;
    int32_t m_nScroll = 0;
    int32_t m_nColumn = 0;
    // Every column's left offset: a list from a save may need more than the
    // carried weight allows in play.
    std::vector<int32_t> m_anColumnX;
    uint16_t m_nScrollState = kScrollStill;
    uint16_t m_nScrollRequest = 0;

private:
    bool ShowsThirdHero() const;
    int GridCell(int x, int y) const;
    KtItem* GridItemAt(int x, int y) const;
    KtEquipItem* ListItemAt(int x, int y, bool inclusiveLeft) const;
    int PressButton(int x, int y);
    void StepScroll();
    void DrawGrid(uint16_t* buffer, const KtItem* hover);
    void DrawList(uint16_t* buffer, const KtItem* hover);

    std::vector<Placed> m_aPlaced;
};
