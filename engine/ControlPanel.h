#pragma once
// Controls and the control panel. A control is a selectable element (a hero's
// portrait) living in a slot of a panel; the panel is a window that forwards
// the mouse to its controls, steps and draws them, and knows which of them are
// selected. The game's one panel is the play screen's party panel.
#include <cstdint>

#include "engine/Window.h"

class KtControl {
public:
    KtControl() = default;
    KtControl(const KtControl&) = delete;
    KtControl& operator=(const KtControl&) = delete;
    virtual ~KtControl() = default;

    // Mouse handlers answer 1 when the control was hit.
    virtual int OnLButtonDown(int x, int y) { return 0; }
    virtual int OnLButtonUp(int x, int y) { return 0; }
    virtual int OnRButtonDown(int x, int y) { return 0; }
    virtual int OnRButtonUp(int x, int y) { return 0; }  // never called by the panel
    virtual int OnMouseMove(int x, int y) { return 0; }
    // Whether the control's owner is selected for orders.
    virtual int IsSelected() { return 1; }
    // Tells the control its panel slot (also after removals); an override lays
    // the control out and calls this. Answers the slot.
    virtual int SetSlot(int index) { return m_nSlot = index; }
    virtual void UpdateControl() = 0;
    virtual void DrawControl() {}
    // Takes the owner out of the selection (a right click chose another control).
    virtual void Deselect() {}

    void SetHighlight(int flag) { m_bHighlight = flag; }
    int GetSlot() const { return m_nSlot; }
    platform::Rect Bounds() const { return {m_nLeft, m_nTop, m_nRight, m_nBottom}; }
    // Makes the party panel handle a right press at this control's corner, as if
    // the player had right-clicked it.
    void ClickPanel();

    int32_t m_bHighlight = 0;
    int32_t m_bHover = 0;
    int32_t m_nFlash = 0;
    int32_t m_nLeft = -1, m_nTop = -1, m_nRight = -1, m_nBottom = -1;
    int32_t m_bDirty = 1;
    int32_t m_nCounter = 2;

protected:
    int32_t m_nSlot = 0;
};

class KtControlPanel : public KtWindow {
public:
    static constexpr int kSlots = 20;
    static constexpr uint8_t kLayer = 11;

    KtControlPanel(int left, int top, int right, int bottom);

    void Reset() override;
    int OnLButtonDown(int x, int y) override;
    int OnLButtonUp(int x, int y) override;
    int OnRButtonDown(int x, int y) override;
    int OnMouseMove(int x, int y) override;
    int Update() override;
    void Draw() override;

    // The control's slot, or kSlots when the panel is full.
    int Add(KtControl* control);
    // Empties a slot; later controls move down one. The control is not deleted.
    void RemoveAt(int slot);
    // The first selected control, else the one in slot 0 (null when empty).
    KtControl* GetSelected() const;
    int HasOneSelected() const;
    void ClearHighlights();

    KtControl* m_apControl[kSlots] = {};

private:
    int Count() const;
};

// The play screen's party panel; it publishes it when it creates it.
extern KtControlPanel* g_pPartyPanel;
