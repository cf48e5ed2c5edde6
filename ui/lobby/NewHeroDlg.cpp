/*
 * Runs the new-hero dialog and builds the hero it yields. OnInitDialog discards an earlier
 * g_pHero1, the name field's Change notices enable the choose button, and a click on that button
 * stores what MakeStartingMultiHero built in g_pHero1 before the dialog ends. OnDialogEnd then
 * moves on to the connection dialog, or back to the hero list for a result other than kOk. After a
 * cancel g_pHero1 stays null, so the hero list starts without a chosen hero.
 */
#include <string>

#include "engine/Shell.h"
#include "ui/lobby/Cp949Text.h"
#include "ui/lobby/LobbyDialogs.h"
#include "ui/lobby/MultiHeroes.h"
#include "world/heroes/HeroKinds.h"
#include "world/items/Item.h"
#include "world/map/GameState.h"

namespace {

enum : int {
    kIdKind1 = 1027,
    kIdKind2 = 1028,
    kIdKind3 = 1029,
    kIdName = 1008,
    kIdChoose = 1014,
    kIdCancel = 1013,
};

constexpr char kPicture[] = "img\\menu2.bmp";
constexpr size_t kNameLimit = 15;  // bytes: the hero's name field holds 15 and a NUL
constexpr int kStartLevel = 10;
constexpr int kStartX = 432, kStartY = 272;
constexpr int kStartMoney = 5000;  // goods row kMoneyRow

struct Goods {
    int row, count;
};

// The three kinds' starting attributes (HEALTH, STRENGTH, MAGIC, DEXTERITY,
// BRAIN), worn equipment rows and goods, in the order they are given.
struct StartingKind {
    int base[5];
    // A row of -1 is an unused place and is skipped; 0 would count as a real row.
    int equipment[5];
    // Places left out of the table are zero-filled, and a count of 0 is skipped: the first kind
    // fills seven of the nine.
    Goods goods[9];
};

constexpr StartingKind kStartingKinds[3] = {
    {{43, 52, 28, 34, 36}, {1, 65, 76, 89, -1}, {{48, 1}, {44, 1}, {43, 1}, {40, 1}, {10, 2}, {12, 3}, {23, 1}}},
    {{35, 34, 50, 28, 40},
     {1, 65, 76, 89, -1},
     {{35, 1}, {48, 1}, {44, 1}, {36, 1}, {37, 1}, {39, 1}, {10, 2}, {12, 3}, {23, 1}}},
    {{34, 35, 38, 40, 43},
     {34, 65, 76, 58, 100},
     {{35, 1}, {48, 1}, {44, 1}, {46, 1}, {38, 1}, {10, 3}, {12, 2}, {70, 1}}},
};

// When AddItem answers false the stack still belongs to this function, which deletes it.
void GiveGoods(KtHeroBase& hero, int row, int count) {
    auto* stack = new KtStackItem(row, 0, 0, count);
    if (!hero.AddItem(stack)) delete stack;
}

// Dialog 107: the hero's kind by the pictures over the radios, and a name.
class KtNewHeroDlg : public KtDialog {
public:
    KtNewHeroDlg() : KtDialog(kPicture) {
        AddStatic(-1, "주인공 고르기", 105, 45, 175, 15);
        AddStatic(-1, "휘로 연담", 40, 45, 60, 15);
        AddRadio(kIdKind1, "", 45, 130, 16, 8, true);
        AddRadio(kIdKind2, "", 85, 130, 16, 8, false);
        AddRadio(kIdKind3, "", 125, 130, 16, 8, false);
        AddStatic(-1, "주인공 이름을 정하세요", 170, 100, 85, 8);
        AddEdit(kIdName, 172, 115, 68, 10);
        AddButton(kIdChoose, "선택", 95, 165, 50, 14);
        AddButton(kIdCancel, "취소", 170, 165, 50, 14);
    }

private:
    void OnInitDialog() override {
        EnableItem(kIdChoose, false);
        ItemAs<KtRadioButton>(kIdKind1).SetChecked(true);
        ItemAs<KtEdit>(kIdName).SetLimit(kNameLimit);
        // The pointer must be nulled as well, because a cancel leaves it as set here and a choice
        // deletes it again.
        delete g_pHero1;  // a hero chosen before and given up
        g_pHero1 = nullptr;
    }

    void OnCommand(int id, KtNotify code) override {
        if (id == kIdName && code == KtNotify::Change) return EnableItem(kIdChoose, !Item(kIdName)->Text().empty());
        if (code != KtNotify::Clicked) return;
        if (id == kIdCancel) return EndDialog(KtDialog::kCancel);
        if (id != kIdChoose || Item(kIdName)->Text().empty()) return;
        delete g_pHero1;
        g_pHero1 = MakeStartingMultiHero(CheckedKind(), Item(kIdName)->Text());
        EndDialog(g_pHero1 ? KtDialog::kOk : KtDialog::kCancel);
    }

    // Kind 1 is also the answer when no radio is checked, so the result stays within 1..3.
    int CheckedKind() {
        if (ItemAs<KtRadioButton>(kIdKind2).IsChecked()) return 2;
        if (ItemAs<KtRadioButton>(kIdKind3).IsChecked()) return 3;
        return 1;
    }
};

}  // namespace

KtHeroBase* MakeStartingMultiHero(int kind, const std::string& name) {
    KtHero* hero = MakeHero(kind, kStartX, kStartY, 1);
    if (!hero) return nullptr;
    // Kinds count from 1 and the table from 0; the null test above has already turned away a kind
    // without an entry.
    const StartingKind& start = kStartingKinds[kind - 1];
    hero->SetNewHeroStats(kStartLevel, start.base[0], start.base[1], start.base[2], start.base[3], start.base[4]);
    // Equip's return value is an item the hero does not keep, or null, and delete accepts both.
    for (int row : start.equipment)
        if (row >= 0) delete hero->Equip(new KtEquipItem(row, 0, 0, 0));
    for (const Goods& goods : start.goods)
        if (goods.count > 0) GiveGoods(*hero, goods.row, goods.count);
    GiveGoods(*hero, kMoneyRow, kStartMoney);
    hero->RestoreFull();
    hero->Select();
    // The view points into name, so it must be used while name lives. A two-byte character that
    // would end at byte 16 is dropped whole.
    const std::string_view fits = Cp949Fit(name, kNameLimit);
    hero->SetName(fits.data(), int(fits.size()));
    return hero;
}

int KtNewHeroDlgProc::Init() {
    g_bDialogMode = 1;
    return 1;
}

std::unique_ptr<KtDialog> KtNewHeroDlgProc::MakeDialog() { return std::make_unique<KtNewHeroDlg>(); }

int KtNewHeroDlgProc::OnDialogEnd(int result) {
    if (result == KtDialog::kOk) return SwitchProc(KtConnectDlgProc::kId);
    g_bActive = 1;
    return SwitchProc(kHeroSelectProc);
}
