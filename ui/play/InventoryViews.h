#pragma once
// The inventory and character view's panels as the play window sees them:
// the character window, the inventory bar and the held item, owned here and
// handed the play window's input, steps and drawing in mode 2.
#include "ui/play/CharInfoWnd.h"
#include "ui/play/HoldItemWnd.h"
#include "ui/play/ItemListWnd.h"
#include "ui/play/PlayWnd.h"

class KtInventoryViews : public KtPlayViews {
public:
    KtInventoryViews();

    void Reset() override;
    void ShowCharacter(KtHeroBase* hero) override;
    int CharInfoLButtonDown(int x, int y) override { return m_CharInfo.OnLButtonDown(x, y); }
    KtItem* CharInfoPickItem(int x, int y) override { return m_CharInfo.PickItem(x, y); }
    int ItemListLButtonDown(int x, int y) override { return m_ItemList.OnLButtonDown(x, y); }
    KtItem* ItemListPickItem(int x, int y) override { return m_ItemList.PickItem(x, y); }
    void Hold(KtItem* item) override { m_HoldItem.Hold(item); }
    KtItem* HeldItem() const override { return g_pHeldItem; }
    int DropHeldItem(KtHeroBase* hero) override;
    void PutBack() override { m_HoldItem.PutBack(m_HoldItem.m_nMouseX, m_HoldItem.m_nMouseY); }
    void CharInfoLButtonUp(int x, int y) override { m_CharInfo.OnLButtonUp(x, y); }
    void ItemListRButtonDown(int x, int y) override { m_ItemList.OnRButtonDown(x, y); }
    void MouseMoved(int x, int y) override;
    void SetScrollRequest(int request) override { m_ItemList.SetScrollRequest(request); }
    void UpdateInventory() override;
    void DrawInventoryView() override;
    KtItem* ItemUnderMouse() const override;
    KtWindow* HeldItemWindow() override { return &m_HoldItem; }

    KtItemListWnd m_ItemList{16, 266, 464, 464};
    KtCharInfoWnd m_CharInfo{16, 16, 164, 244, &m_ItemList};
    KtHoldItemWnd m_HoldItem{&m_CharInfo, &m_ItemList};
};
