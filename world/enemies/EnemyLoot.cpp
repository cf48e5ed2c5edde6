// Laying a dying enemy's loot down on its map.
#include <new>

#include "world/enemies/Enemy.h"
#include "world/items/Item.h"
#include "world/map/MapBase.h"

void PlaceLoot(KtMapBase& map, int tileX, int tileY, const LootDrop& drop) {
    const int x = tileX * 32 + 16, y = tileY * 32 + 16;
    KtItem* item = nullptr;
    switch (drop.kind) {
    case LootDrop::kMoney: item = new (std::nothrow) KtStackItem(kMoneyRow, x, y, drop.count); break;
    case LootDrop::kEquipment: item = new (std::nothrow) KtEquipItem(ItemRowOf(drop.number), x, y, 0); break;
    case LootDrop::kGoods: item = new (std::nothrow) KtStackItem(ItemRowOf(drop.number), x, y, drop.count); break;
    default: return;
    }
    if (!item) return;
    // With no cell left anywhere near, the item is still ours.
    if (!map.DropItemNear(tileX, tileY, item)) delete item;
}
