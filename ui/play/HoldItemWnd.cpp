/*
 * Keeps the item carried by the mouse in g_pHeldItem until it is stored, dropped or deleted, and
 * draws it centred on the pointer. Track copies that pointer into m_pDrawItem and drawing uses the
 * copy up, so Track must run before each Draw for the item to appear.
 */
#include "ui/play/HoldItemWnd.h"

#include "engine/Display.h"
#include "ui/play/CharInfoWnd.h"
#include "ui/play/ItemIcons.h"
#include "ui/play/ItemListWnd.h"
#include "world/characters/Characters.h"
#include "world/items/Item.h"

KtItem* g_pHeldItem = nullptr;

KtHoldItemWnd::KtHoldItemWnd(KtCharInfoWnd* charInfo, KtItemListWnd* itemList)
    : m_pCharInfoWnd(charInfo), m_pItemListWnd(itemList) {
    m_nLayer = kLayer;
}

KtHoldItemWnd::~KtHoldItemWnd() {
    delete g_pHeldItem;
    g_pHeldItem = nullptr;
}

void KtHoldItemWnd::Reset() {
    // A new or loaded game: whatever the last one left on the cursor has no owner.
    delete g_pHeldItem;
    g_pHeldItem = nullptr;
    m_pDrawItem = nullptr;
}

void KtHoldItemWnd::Hold(KtItem* item) {
    g_pHeldItem = item;
    // Cuts the links to former list neighbours, so that nothing follows them from an item no
    // longer in that list.
    if (item && item->GetCategory() == kKindEquipItem) item->m_pPrev = item->m_pNext = nullptr;
}

int KtHoldItemWnd::PutBack(int x, int y) {
    KtItem* item = g_pHeldItem;
    KtHeroBase* hero = m_pItemListWnd ? m_pItemListWnd->m_pHero : nullptr;
    if (!item || !hero) return 0;
    // Once stored, the item belongs to the bag, so the pointer is cleared without a delete.
    if (m_pItemListWnd->Store(x, y, item)) {
        g_pHeldItem = nullptr;
        return 0;
    }
    // No room in the bag: the drop area's rule, never for magic.
    if (item->GetKind() != kItemMagic && hero->DropItem(item)) g_pHeldItem = nullptr;
    return 0;
}

int KtHoldItemWnd::Track() {
    ++m_nCounter;
    m_pDrawItem = g_pHeldItem;
    return 1;
}

void KtHoldItemWnd::Draw() {
    if (!m_pDrawItem) return;
    if (uint16_t* buffer = g_Display.LockBackBuffer()) {
        DrawInto(buffer);
        g_Display.UnlockBackBuffer();
    }
    // Cleared even when the lock fails, so a later Draw cannot use an item deleted meanwhile.
    m_pDrawItem = nullptr;
}

void KtHoldItemWnd::DrawInto(uint16_t* buffer) {
    KtItem* item = m_pDrawItem;
    m_pDrawItem = nullptr;
    if (!item) return;
    const bool thirdHero = m_pCharInfoWnd && m_pCharInfoWnd->ShowsThirdHero();
    const ItemIcon icon = IconOf(*item, thirdHero);
    if (!icon.rows) return;
    const int mx = m_nMouseX, my = m_nMouseY, w = icon.Width(), h = icon.Height();
    const int x = mx - w / 2, y = my - h / 2;
    // The shadow of equipment shifts with the pointer: at (400, 240) it lies 5 + 8 = 13 pixels
    // right and 4 + 8 = 12 down.
    if (item->GetCategory() == kKindEquipItem)
        ScreenDrawRleShadow(mx + mx / 80 - w / 2 + 8, my + my / 60 - h / 2 + 8, icon.rows, buffer, w, h, 0);
    else
        ScreenDrawRleShadow(x + 8, y + 8, icon.rows, buffer, w, h, 0);
    // Outline and icon go over the shadow, and the count comes last so that it stays readable.
    DrawOutline(ScreenDrawRleSolid, *icon.animation, icon.rows, x, y, buffer, kItemOutlineColour);
    DrawIcon(ScreenDrawRle, icon, x, y, buffer);
    const int kind = item->GetKind();
    // The category test is what makes the cast to KtStackItem valid.
    if (item->GetCategory() == kKindStackItem && kind != kItemMagic && kind != kItemMoney)
        DrawCount(ScreenDrawRle, static_cast<KtStackItem*>(item)->GetCount(), x + 2, y + 20, buffer);
}
