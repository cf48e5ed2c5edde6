/*
 * Joins the character window, the inventory bar and the held item into one view: mouse moves,
 * steps and drawing are passed on to the panels, and both are given the same hero. The held item
 * is shared through g_pHeldItem, which the bar reads and writes as well. Drawing keeps a fixed
 * order: background, pixels under the buffer lock, then texts.
 */
#include "ui/play/InventoryViews.h"

#include <string>

#include "engine/Display.h"
#include "engine/Shell.h"
#include "platform/DeviceContext.h"
#include "world/characters/Characters.h"
#include "world/items/Item.h"

KtInventoryViews::KtInventoryViews() = default;

void KtInventoryViews::Reset() {
    m_ItemList.Reset();
    m_CharInfo.Reset();
    m_HoldItem.Reset();
}

void KtInventoryViews::ShowCharacter(KtHeroBase* hero) {
    m_CharInfo.SetCharacter(hero);
    m_ItemList.SetCharacter(hero);
}

int KtInventoryViews::DropHeldItem(KtHeroBase* hero) {
    KtItem* held = g_pHeldItem;
    // The hero is asked last, and a refusal or a magic item leaves the held item on the cursor.
    if (!held || !hero || held->GetKind() == kItemMagic || !hero->DropItem(held)) return 0;
    g_pHeldItem = nullptr;
    return 1;
}

void KtInventoryViews::MouseMoved(int x, int y) {
    m_HoldItem.SetMousePoint(x, y);
    m_ItemList.OnMouseMove(x, y);
    m_CharInfo.OnMouseMove(x, y);
}

void KtInventoryViews::UpdateInventory() {
    m_CharInfo.Update();
    m_ItemList.Update();
    m_HoldItem.Track();
}

void KtInventoryViews::DrawInventoryView() {
    if (g_lpViewBuffer && g_Display.m_lpBackBuffer)
        g_Display.m_lpBackBuffer->CopyFrom(16, 16, *g_lpViewBuffer, {0, 0, 448, 448});
    // IsEmpty is also true without a hero, so the words show then too. Text goes through a device
    // context and stays outside the lock taken below.
    if (m_ItemList.IsEmpty() && m_ItemList.m_nTab == KtItemListWnd::kTabEquipment && g_Display.m_lpBackBuffer) {
        platform::DeviceContext dc(*g_Display.m_lpBackBuffer);
        dc.SelectFont(g_hFont);
        dc.SetTextColour(platform::Rgb(210, 210, 210));
        dc.TextOut(65, 275, "No Weapons");
    }
    if (g_Display.LockBackBuffer()) {
        m_ItemList.Draw();
        m_CharInfo.Draw();
        g_Display.UnlockBackBuffer();
    }
    m_ItemList.DrawTooltip();
    m_CharInfo.DrawTexts();
}

KtItem* KtInventoryViews::ItemUnderMouse() const {
    // The bar answers with the held item first, so that item wins over what lies in either panel.
    if (KtItem* item = m_ItemList.ItemUnderMouse()) return item;
    return m_CharInfo.ItemUnderMouse();
}
