#pragma once
// The held item: what the mouse carries in the inventory view between taking
// it from the doll or the inventory bar and putting it down. The item belongs
// to nobody while held; every path that lets go of it either places it (an
// inventory, a hero, the map) or deletes it.
#include <cstdint>

#include "engine/Window.h"

class KtCharInfoWnd;
class KtItem;
class KtItemListWnd;

// The item on the mouse cursor, null when none.
extern KtItem* g_pHeldItem;

class KtHoldItemWnd : public KtWindow {
public:
    static constexpr uint8_t kLayer = 13;

    KtHoldItemWnd(KtCharInfoWnd* charInfo, KtItemListWnd* itemList);
    // A held item at the end of play is deleted: nothing else owns it.
    ~KtHoldItemWnd() override;

    void Reset() override;
    void Draw() override;
    // Draws into a locked 640-pixel-row buffer.
    void DrawInto(uint16_t* buffer);

    // Takes an item onto the cursor; the one held before must have been
    // placed already (the doll hands back what it replaced). Null lets go
    // without deleting: the caller placed the item.
    void Hold(KtItem* item);
    // A press nothing took returns the held item to the shown hero; when the
    // hero has no room it is laid at the hero's feet. Magic and what the map
    // refuses stay held. Returns 0.
    int PutBack(int x, int y);
    int Track();
    void SetMousePoint(int x, int y) {
        m_nMouseX = x;
        m_nMouseY = y;
    }

    KtCharInfoWnd* m_pCharInfoWnd = nullptr;
    KtItemListWnd* m_pItemListWnd = nullptr;
    KtItem* m_pDrawItem = nullptr;
    int32_t m_nMouseX = 0, m_nMouseY = 0;
};
