#pragma once
// A chest with money or an item inside. It stands on its cell (occupied)
// until it is opened, then plays its opening and lies open and walkable.
#include <cstdint>

#include "world/map/Object.h"

class KtItem;

class KtChest : public KtMapObject {
public:
    enum LootKind : int { kLootMoney = 98, kLootItem = 99 };
    enum State : uint8_t { kClosed = 0, kOpening = 1, kOpen = 2 };

    // picture: animation of g_aGosSprite; lootValue: money / 10 or an item number.
    KtChest(int tileX, int tileY, int lootKind, int picture, int lootValue);

    int Update() override;
    void Draw() override;

    int IsOpened() const { return m_bOpened; }
    // Opens with sound and loot (only the host of a network game makes loot).
    virtual void Open();
    // Opens as a restored state: no sound, no loot, the cell freed, the last
    // frame shown at once.
    virtual void OpenQuietly();
    void ShowOutline() { m_bOutline = 1; }
    // 1 when its half tile is darker than seen or off the light grid.
    int IsInDark() const;
    // The item inside (money of value * 10, equipment at full durability or
    // one piece of goods) at the chest's position; null for no loot. The
    // caller owns it.
    KtItem* MakeLoot() const;

    int32_t m_nLootKind = 0;
    int32_t m_nPicture = 0;
    int32_t m_nLootValue = 0;
    int32_t m_bOpened = 0;
    uint8_t m_nState = kClosed;
    int32_t m_bOutline = 0;
    int32_t m_nCounter = 0;

private:
    int Frames() const;
    void FreeCell();
};
