#pragma once
// The six shops of the scripts: the goods shop, the goods buyer, the
// equipment shop, the equipment buyer, the repair shop and the magic teacher.
// They fill the runner's shop state, refresh its rows every step and trade on
// a click; the runners call them directly.
#include <cstdint>

class KtEquipItem;
class KtHeroBase;
class KtScript;

// The prices, in integers; each division truncates in the order written.
int GoodsSellPrice(int price);
// Computed in 64 bits and capped at the largest money amount.
int EquipSellValue(int price, int durability, int maximum);
// 0 for a piece without durability, which is never repaired.
int RepairCost(int price, int durability, int maximum);
int LessonPrice(int level, int priceBase);
// The learning time in steps of 40 ticks; 0 when MAGIC + BRAIN is not positive.
int LessonTime(int level, int magic, int brain);

int SellValueOf(const KtEquipItem& piece);
int RepairCostOf(const KtEquipItem& piece);
// The lesson price of a magic row for the hero.
int LessonPriceOf(const KtHeroBase& hero, int row);

// Opens the shop of a mode (4..9) with the runner's cursor after its keyword:
// 0 ends the event, 1 goes on.
int OpenShop(KtScript& runner, int mode);
// The per-step refresh of an open shop.
void RefreshShop(KtScript& runner);
// A press on the box of an open shop: the exit row, the arrows, or a trade.
void ClickShop(KtScript& runner, int x, int y);

