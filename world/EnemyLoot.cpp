// Laying a dying enemy's loot down on its map.
#include "world/Enemy.h"
#include "world/Map.h"

namespace {
LootItemMaker g_pfnLootItemMaker = nullptr;
}  // namespace

void SetLootItemMaker(LootItemMaker maker) { g_pfnLootItemMaker = maker; }

void PlaceLoot(KtMap& map, int tileX, int tileY, const LootDrop& drop) {
    if (drop.kind == LootDrop::kNothing || drop.kind == LootDrop::kEvent || !g_pfnLootItemMaker) return;
    KtItem* item = g_pfnLootItemMaker(drop);
    if (!item) return;
    // With no cell left anywhere near, the item is still ours.
    if (!map.DropItemNear(tileX, tileY, item)) delete item;
}
