/*
 * Opens the shops of a script, keeps their rows current and settles their trades, all on the
 * ScriptShopState inside the runner. OpenShop reads a shop statement into that state, writes the
 * exit row and clears the ready flag, which Close sets again. While the shop is open, RefreshShop
 * rebuilds the lists that mirror the hero's belongings and rewrites the visible rows with their
 * colour and enabled flag. ClickShop turns the hovered line into an exit, a scroll or a Trade.
 * Trade tests the hero afresh, because the rows hold what was true at the last refresh.
 */
#include "script/Shops.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "platform/Cp949.h"
#include "script/Script.h"
#include "world/characters/Characters.h"
#include "world/heroes/Hero.h"
#include "world/items/Item.h"
#include "world/items/ItemTables.h"
#include "world/magic/MagicTable.h"

namespace {

// Numbers up to kLastEquipNumber are equipment and the later ones goods, so ReadListed skips
// equipment named in a goods shop and goods named in an equipment shop.
constexpr int kFirstGoodsNumber = kLastEquipNumber + 1;
constexpr int kLearnTicksPerStep = 40;

bool Is(const char* token, const char* word) { return std::strcmp(token, word) == 0; }

// The static string is converted once and lives on, so the returned pointer stays valid after the
// call.
const char* ExitText() {
    static const std::string text = platform::Utf8ToCp949("나가기");
    return text.c_str();
}

void Play(int sound) { g_Sound.Play(sound, 0, kVolumeFull); }

// An empty bag slot counts as not sellable, which lets RebuildList and Trade pass in the result of
// GetBagItem directly.
bool Sellable(const KtStackItem* stack) {
    if (!stack) return false;
    const int kind = stack->GetKind();
    return kind != kItemMagic && kind != kItemMoney && kind != kItemQuest;
}

int FreeWeight(const KtHeroBase& hero) { return hero.m_nCarryLimit - hero.GetCarriedWeight(); }

// The shop's pieces in repair order: the five worn places, then the carried list.
template <typename Visit>
void ForEachRepairable(const KtHeroBase& hero, Visit visit) {
    // Worn pieces are visited even when they need no repair; the carried ones below must pass
    // NeedsRepair as well.
    for (KtEquipItem* worn : {hero.m_pHelmet, hero.m_pArmour, hero.m_pBoots, hero.m_pWeapon, hero.m_pShield})
        if (worn && worn->GetMaxDurability() > 0) visit(*worn, true);
    for (KtItem* p = hero.CarriedHead(); p; p = p->m_pNext) {
        // The cast is unchecked, so the carried list must hold nothing but KtEquipItem.
        auto* piece = static_cast<KtEquipItem*>(p);
        if (piece->GetMaxDurability() > 0 && piece->NeedsRepair()) visit(*piece, false);
    }
}

// The lists that follow the hero's belongings, built anew at every refresh.
void RebuildList(KtScript& r) {
    ScriptShopState& s = r.m_Shop;
    const KtHeroBase* hero = r.m_pHero;
    // What anList holds depends on the mode: a table row in the buying shops and the magic
    // teacher, a bag slot in kModeSellItem, the money amount itself in kModeSellWeapon and
    // kModeRepair. An entry of -1 is empty; the amounts are clamped at 0, so none is mistaken for
    // it.
    switch (r.m_nMode) {
    case kModeSellItem:
        s.Empty();
        for (int slot = 0; hero && slot < KtInventory::kBagSlots; ++slot)
            if (Sellable(hero->GetBagItem(slot))) s.anList[s.nListCount++] = slot;
        break;
    case kModeSellWeapon:
        s.Empty();
        if (!hero) break;
        s.nFreeWeight = FreeWeight(*hero);
        // No piece is skipped, so entry e is also the carried piece at index e; Trade relies on
        // that for GetCarried(e) and DeleteCarried(e).
        for (KtItem* p = hero->CarriedHead(); p && s.nListCount < kShopEntries; p = p->m_pNext) {
            auto* piece = static_cast<KtEquipItem*>(p);
            s.anList[s.nListCount] = SellValueOf(*piece);
            s.apItems[s.nListCount++] = piece;
        }
        break;
    case kModeRepair:
        s.Empty();
        if (!hero) break;
        ForEachRepairable(*hero, [&s](KtEquipItem& piece, bool worn) {
            if (s.nListCount >= kShopEntries) return;
            s.anList[s.nListCount] = RepairCostOf(piece);
            s.apItems[s.nListCount] = &piece;
            s.abWorn[s.nListCount] = worn;
            ++s.nListCount;
        });
        break;
    // These goods came from the script when the shop opened, so the list stays and just the free
    // weight is renewed.
    case kModeBuyWeapon:
        if (hero) s.nFreeWeight = FreeWeight(*hero);
        break;
    default: break;
    }
}

// The hero's money and bag room, read once per refresh: each scans the bag,
// and no row changes them.
struct Purse {
    int money;
    bool bagRoom;
};
Purse PurseOf(const KtHeroBase* hero) { return {hero ? hero->GetMoney() : 0, hero && hero->HasFreeBagSlot()}; }

// The colour and availability of a row of the shops that sell or teach.
struct RowState {
    ScriptColour colour;
    int enabled;
};
// Room is tested before money, so a hero lacking both gets colourA. In the repair shop colourA
// means too dear, colourB worn and colourC carried. The two buyers take the default: their
// statements give a single colour, and their rows keep the enabled flag that ClearEntries set.
RowState RowOf(const KtScript& r, const Purse& purse, int entry, int e) {
    const ScriptShopState& s = r.m_Shop;
    const KtHeroBase* hero = r.m_pHero;
    const int money = purse.money;
    switch (r.m_nMode) {
    case kModeBuyItem:
        if (!purse.bagRoom) return {s.colourA, 0};
        if (money < StackRow(entry).nPrice) return {s.colourB, 0};
        return {s.colourC, 1};
    case kModeBuyWeapon:
        if (s.nFreeWeight < EquipRow(entry).nWeight) return {s.colourA, 0};
        if (money < EquipRow(entry).nPrice) return {s.colourB, 0};
        return {s.colourC, 1};
    case kModeLearnMagic:
        if (!purse.bagRoom) return {s.colourA, 0};
        if (!hero || money < LessonPriceOf(*hero, entry)) return {s.colourB, 0};
        return {s.colourC, 1};
    case kModeRepair:
        if (money < entry) return {s.colourA, 0};
        return {s.abWorn[e] ? s.colourB : s.colourC, 1};
    default: return {s.colourA, s.abEnabled[e]};
    }
}

const char* EntryName(const KtScript& r, int entry, int e) {
    switch (r.m_nMode) {
    case kModeBuyItem:
    case kModeLearnMagic: return StackRow(entry).szName;
    case kModeBuyWeapon: return EquipRow(entry).szName;
    case kModeSellItem: {
        const KtStackItem* stack = r.m_pHero ? r.m_pHero->GetBagItem(entry) : nullptr;
        return stack ? stack->GetName() : "";
    }
    default: return r.m_Shop.apItems[e] ? r.m_Shop.apItems[e]->GetName() : "";
    }
}

// The ready flag ends the wait that OpenShop began, and the mode change turns later RefreshShop
// calls into no-ops.
void Close(KtScript& r) {
    r.m_bReady = 1;
    r.m_nMode = kModeNotWaiting;
    r.m_nHovered = -1;
    r.ClearBuffer();
}

// Builds the list of a shop that names its goods: 0 when the statement is
// malformed or names more than the list holds.
int ReadListed(KtScript& r, const char* endWord, int first, int last, int rowBase) {
    ScriptShopState& s = r.m_Shop;
    s.Empty();
    for (;;) {
        if (!r.ReadToken()) return 0;
        if (Is(r.m_szToken, endWord)) return 1;
        if (!Is(r.m_szToken, "LIST")) continue;
        int32_t n;
        if (!r.ReadNumber(n)) return 0;
        if (n < first || n > last) continue;  // names nothing this shop keeps
        // Tested after the range check, so skipped numbers use up no room; the 201st valid one
        // fails the statement.
        if (s.nListCount >= kShopEntries) return 0;
        // A negative rowBase asks for a lookup through ItemRowOf; otherwise the row is the number
        // plus the base, as the magic teacher uses it.
        s.anList[s.nListCount++] = rowBase < 0 ? ItemRowOf(n) : n + rowBase;
    }
}

// Compares addresses without reading through piece, so a pointer left from an older list can be
// tested even when its item is gone.
bool CarriesPiece(const KtHeroBase& hero, const KtEquipItem* piece) {
    bool found = false;
    ForEachRepairable(hero, [&](KtEquipItem& p, bool) { found = found || &p == piece; });
    return found;
}

// Pays a price that the last refresh found affordable, checking again now.
bool Pay(KtHeroBase& hero, int price) {
    if (price < 0 || hero.GetMoney() < price) return false;
    return price == 0 || hero.PayMoney(price);
}

// Money for a sale goes into the bag, or the sale does not happen. A sale for
// nothing takes nothing in and puts no empty money stack into the bag.
bool TakeMoney(KtHeroBase& hero, int amount) {
    if (amount < 1) return true;
    auto* money = new KtStackItem(kMoneyRow, 0, 0, amount);
    // On success the stack belongs to the hero; on failure it is still ours to delete.
    if (hero.AddItem(money)) return true;
    delete money;
    return false;
}

// One trade on entry e, tested afresh: 1 when it happened.
int Trade(KtScript& r, int e) {
    ScriptShopState& s = r.m_Shop;
    KtHeroBase* hero = r.m_pHero;
    if (!hero || e < 0 || e >= kShopEntries) return 0;
    const int entry = s.anList[e];
    // A row the last refresh found unusable stays so until the next one.
    const bool tested = r.m_nMode == kModeSellItem || r.m_nMode == kModeSellWeapon;
    if (!tested && !s.abEnabled[e]) return 0;
    switch (r.m_nMode) {
    case kModeBuyItem: {
        // Pay stands last in this chain, as in the other paying cases, so money is taken after the
        // other tests have passed.
        if (entry < 0 || !hero->HasFreeBagSlot() || !Pay(*hero, StackRow(entry).nPrice)) return 0;
        // A free slot was there before paying, and paying only frees slots.
        auto* stack = new KtStackItem(entry, 0, 0, 1);
        if (!hero->AddItem(stack)) delete stack;
        return 1;
    }
    case kModeSellItem: {
        const KtStackItem* stack = hero->GetBagItem(entry);
        // The money goes in first: when the bag cannot take it, the goods stay with the hero.
        if (entry < 0 || !Sellable(stack) || !TakeMoney(*hero, GoodsSellPrice(stack->GetPrice()))) return 0;
        hero->UseBagItem(entry);
        return 1;
    }
    case kModeBuyWeapon: {
        if (entry < 0 || FreeWeight(*hero) < EquipRow(entry).nWeight || !Pay(*hero, EquipRow(entry).nPrice)) return 0;
        hero->AddItem(new KtEquipItem(entry, 0, 0, 0));
        return 1;
    }
    case kModeSellWeapon: {
        KtEquipItem* piece = static_cast<KtEquipItem*>(s.apItems[e]);
        // The identity test must come before SellValueOf, which reads the piece: the carried list
        // may have changed since the refresh.
        if (!piece || hero->GetCarried(e) != piece || !TakeMoney(*hero, SellValueOf(*piece))) return 0;
        hero->DeleteCarried(e);
        return 1;
    }
    case kModeRepair: {
        KtEquipItem* piece = static_cast<KtEquipItem*>(s.apItems[e]);
        // CarriesPiece must run before RepairCostOf for the same reason. The cost is worked out
        // anew, not taken from anList.
        if (!piece || !CarriesPiece(*hero, piece) || !Pay(*hero, RepairCostOf(*piece))) return 0;
        piece->Repair();
        return 1;
    }
    case kModeLearnMagic: {
        auto* learner = dynamic_cast<KtHero*>(hero);
        // A hero that is learning or dead would not take the order: no fee.
        if (entry < 0 || !learner || !learner->IsAlive() || learner->m_nAction == kHeroLearning ||
            learner->m_nOrder == kOrderLearn || !hero->HasFreeBagSlot() || !Pay(*hero, LessonPriceOf(*hero, entry)))
            return 0;
        // Steps become ticks here: 33 steps give 33 * 40 = 1320. Close changes the mode, so the
        // RefreshShop that ClickShop calls next does nothing.
        learner->OrderLearnMagic(entry, s.anLearningTimes[e] * kLearnTicksPerStep);
        Close(r);
        return 1;
    }
    default: return 0;
    }
}

void ClickArrows(KtScript& r, int x) {
    ScriptShopState& s = r.m_Shop;
    const bool lit = r.LightsShopArrows();
    const int upLeft = lit ? 338 : 342, downLeft = lit ? 370 : 374;
    // Both styles share the right edges of the arrows; the lit ones start 4 pixels further left.
    const bool up = x > upLeft && x < 362, down = x > downLeft && x < 394;
    if (!up && !down) return;
    // Scrolling down needs an entry below the last visible row: with 9 entries and 6 rows, nScroll
    // stops at 3, where 9 - 3 > 6 fails.
    const bool moves = up ? s.nScroll > 0 : s.nListCount - s.nScroll > s.nVisibleRows;
    if (moves) {
        s.nScroll += up ? -1 : 1;
        RefreshShop(r);
    }
    if (!lit) return;
    if (!moves) {
        Play(kSoundRefused);
        return;
    }
    Play(kSoundClick);
    r.PressShopArrow(up);
}

}  // namespace

// anLearningTimes is left alone, since OpenShop writes it for each entry a magic teacher lists.
void ScriptShopState::ClearEntries(int count) {
    std::fill_n(anList, count, -1);
    std::fill_n(abEnabled, count, 1);
    std::fill_n(abWorn, count, 0);
    std::fill_n(apItems, count, nullptr);
    nListCount = 0;
}

int GoodsSellPrice(int price) { return price / 2; }

// A piece at full durability brings 60% of its price, one without durability 70%. The 450 softens
// wear: price 1000 at 50 of 100 gives 500 * 1000 * 6 / 550 = 5454, then / 10 = 545.
int EquipSellValue(int price, int durability, int maximum) {
    int64_t value = maximum == 0 ? int64_t(price) * 7 / 10
                                 : (int64_t(durability) + 450) * price * 6 / (int64_t(maximum) + 450) / 10;
    return int(std::clamp<int64_t>(value, 0, INT_MAX));
}

// A fifth of the price, scaled by the share of durability lost, plus a flat 25: price 1000 at 50
// of 100 costs 100 + 25 = 125.
int RepairCost(int price, int durability, int maximum) {
    if (maximum <= 0) return 0;
    const int64_t cost = (int64_t(maximum) - durability) * price * 2 / maximum / 10 + 25;
    return int(std::clamp<int64_t>(cost, 0, INT_MAX));
}

int LessonPrice(int level, int priceBase) { return (level + 2) * (priceBase + 50); }

// Level 0 with a sum of 20 takes 3 * 220 / 20 = 33 steps; a larger sum shortens it.
int LessonTime(int level, int magic, int brain) {
    const int sum = magic + brain;
    return sum > 0 ? (level + 3) * 220 / sum : 0;
}

int SellValueOf(const KtEquipItem& piece) {
    return EquipSellValue(piece.GetPrice(), piece.GetDurability(), piece.GetMaxDurability());
}

int RepairCostOf(const KtEquipItem& piece) {
    return RepairCost(piece.GetPrice(), piece.GetDurability(), piece.GetMaxDurability());
}

int LessonPriceOf(const KtHeroBase& hero, int row) {
    // The mask keeps the low byte of the level, as OpenShop does for the learning time. A row that
    // is no magic costs 0.
    return IsMagicRow(row) ? LessonPrice(hero.GetMagicLevel(row) & 0xFF, MagicOfRow(row).nPriceBase) : 0;
}

int OpenShop(KtScript& r, int mode) {
    const int boxLines = r.m_nBoxLines;
    if (r.m_nLineCount + 3 >= boxLines) return 0;
    ScriptShopState& s = r.m_Shop;
    const int title = r.m_nLineCount;
    if (!r.Text().ReadQuoted(r.m_nCursor, r.m_aszLines[title])) return 0;
    r.m_aLineColours[title] = r.m_TextColour;
    s.nTitleLine = title;
    r.m_nLineCount = title + 1;
    const bool buyer = mode == kModeSellItem || mode == kModeSellWeapon;
    // The buyers' statements carry one row colour, the other shops three; the highlight comes last
    // in both.
    if (!r.ReadColour(s.colourA)) return 0;
    if (!buyer && (!r.ReadColour(s.colourB) || !r.ReadColour(s.colourC))) return 0;
    if (!r.ReadColour(r.m_Highlight)) return 0;
    for (int i = 0; i < kBoxMaxLines; ++i) r.m_abSelectable[i] = i > title && i < boxLines;
    r.m_nHovered = -1;
    s.nScroll = 0;
    switch (mode) {
    case kModeBuyItem:
        if (!ReadListed(r, "BUY_ITEM_END", kFirstGoodsNumber, kItemNumberCount - 1, -1)) return 0;
        break;
    case kModeBuyWeapon:
        if (!ReadListed(r, "BUY_WEAPON_END", 0, kLastEquipNumber, -1)) return 0;
        break;
    case kModeLearnMagic: {
        if (!ReadListed(r, "LEARN_MAGIC_END", 1, kMagicCount, kMagicRowOffset)) return 0;
        const KtHeroBase* hero = r.m_pHero;
        for (int e = 0; e < s.nListCount; ++e)
            s.anLearningTimes[e] = hero ? LessonTime(hero->GetMagicLevel(s.anList[e]) & 0xFF,
                                                     hero->m_aEffective[kMagic], hero->m_aEffective[kBrain])
                                        : 0;
        break;
    }
    default: break;
    }
    // RebuildList switches on the mode, so it must be set first. It is set after the list was
    // read, so a malformed statement leaves the old mode.
    r.m_nMode = uint8_t(mode);
    RebuildList(r);
    std::memset(r.m_aszLines[boxLines - 1], 0, kScriptTextSize);
    std::strncpy(r.m_aszLines[boxLines - 1], ExitText(), kScriptTextSize - 1);
    r.m_aLineColours[boxLines - 1] = r.m_TextColour;
    r.m_bTextShown = 1;
    r.m_nTypedCount = 0;
    r.m_bReady = 0;
    s.nVisibleRows = boxLines - title - 2;
    r.m_nLineCount = boxLines;
    RefreshShop(r);
    return 1;
}

void RefreshShop(KtScript& r) {
    // Relies on the shop modes being consecutive in ScriptMode.
    if (r.m_nMode < kModeBuyItem || r.m_nMode > kModeLearnMagic) return;
    RebuildList(r);
    ScriptShopState& s = r.m_Shop;
    const Purse purse = PurseOf(r.m_pHero);
    for (int row = 0; row < s.nVisibleRows; ++row) {
        const int e = s.nScroll + row, line = s.nTitleLine + 1 + row;
        if (line >= kBoxMaxLines) break;
        char* text = r.m_aszLines[line];
        const int entry = e >= 0 && e < kShopEntries ? s.anList[e] : -1;
        if (entry == -1) {
            std::memset(text, 0, kScriptTextSize);
            continue;
        }
        const RowState state = RowOf(r, purse, entry, e);
        r.m_aLineColours[line] = state.colour;
        s.abEnabled[e] = state.enabled;
        // strncpy fills the rest of the line with zeros.
        std::strncpy(text, EntryName(r, entry, e), kScriptTextSize - 1);
        text[kScriptTextSize - 1] = '\0';
    }
}

void ClickShop(KtScript& r, int x, int y) {
    const int hovered = r.m_nHovered, title = r.m_Shop.nTitleLine;
    if (hovered < 0) return;
    if (hovered == r.m_nBoxLines - 1) {
        Close(r);
        Play(kSoundClick);
        return;
    }
    if (hovered == title) {
        ClickArrows(r, x);
        return;
    }
    if (hovered < title) return;
    // A refused trade leaves the rows as they are and makes no sound.
    if (!Trade(r, r.m_Shop.nScroll + hovered - title - 1)) return;
    Play(kSoundClick);
    // The rows at once follow the trade: no row names a sold piece.
    RefreshShop(r);
}

