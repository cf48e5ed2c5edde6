/*
 * Sets up a new network session and enters its world as the host. Confirm hands the name, player
 * limit and world to g_NetSession and sets g_bSurfaceWorld, g_bHost and g_bMultiPlay before it
 * ends the dialog. OnDialogEnd depends on that order, since it picks the start screen from
 * g_bSurfaceWorld. A result other than kOk leads back to the session list.
 */
#include <cstring>

#include "engine/NetSession.h"
#include "engine/Shell.h"
#include "ui/lobby/Cp949Text.h"
#include "ui/lobby/LobbyDialogs.h"
#include "ui/lobby/LobbyTitle.h"
#include "world/characters/Characters.h"
#include "world/map/GameState.h"

namespace {

enum : int {
    kIdOk = 1031,
    kIdCancel = 1013,
    kIdName = 1033,
    kIdPlayerLimit = 1032,
    kIdSurface = 1034,
    kIdUnderworld = 1035,
};

constexpr size_t kNameLimit = 23;  // bytes, leaving the NUL of a 24-byte buffer
constexpr int kUnderworldLevel = 20;

// The chosen hero's level (0 without one), which opens the underworld.
int ChosenHeroLevel() { return g_pHero1 ? int(g_pHero1->m_nLevel) : 0; }

// Dialog 108: name, player limit and world of a new session.
class KtNewSessionDlg : public KtDialog {
public:
    KtNewSessionDlg() : KtDialog(kLobbyPicture) {
        AddLobbyTitle(*this);
        AddButton(kIdOk, "확인", 75, 185, 55, 14);
        AddButton(kIdCancel, "취소", 185, 185, 55, 14);
        AddEdit(kIdName, 142, 100, 108, 12);
        AddStatic(-1, "새로 만들 방의 이름", 152, 85, 75, 8);
        AddStatic(-1, "참여 가능한 최대 사람수", 147, 130, 90, 8);
        AddCombo(kIdPlayerLimit, 177, 145, 25, 65);
        AddRadio(kIdSurface, "지상세계", 60, 104, 48, 10, true);
        AddRadio(kIdUnderworld, "지하세계", 60, 126, 48, 10, false);
        AddStatic(-1, "- 레벨 20이상", 70, 140, 47, 8);
    }

private:
    KtComboBox& PlayerLimit() { return ItemAs<KtComboBox>(kIdPlayerLimit); }

    void OnInitDialog() override {
        ItemAs<KtEdit>(kIdName).SetLimit(kNameLimit);
        // Row r stands for r + 2 players, and Confirm computes the limit that way, so the rows
        // must stay consecutive from 2.
        for (const char* limit : {" 2", " 3", " 4", " 5", " 6", " 7", " 8"}) PlayerLimit().AddString(limit);
        PlayerLimit().SetCurSel(0);
        EnableItem(kIdOk, false);
        ItemAs<KtRadioButton>(kIdSurface).SetChecked(true);
        // Level 19 leaves the underworld radio disabled and level 20 opens it; without a hero the
        // level counts as 0.
        if (ChosenHeroLevel() < kUnderworldLevel) EnableItem(kIdUnderworld, false);
    }

    void OnCommand(int id, KtNotify code) override {
        if (id == kIdName && code == KtNotify::Change) return EnableItem(kIdOk, !Item(kIdName)->Text().empty());
        if (code != KtNotify::Clicked) return;
        if (id == kIdCancel) return EndDialog(KtDialog::kCancel);
        if (id == kIdOk) Confirm();
    }

    void Confirm() {
        // Zero-filled and one byte longer than the longest cut text, so the copy below always
        // leaves a closing NUL.
        char name[kNameLimit + 1] = {};
        const std::string_view text = Cp949Fit(Item(kIdName)->Text(), kNameLimit);
        std::memcpy(name, text.data(), text.size());
        const int limit = PlayerLimit().GetCurSel();
        // Leaves before the session info or a global has been touched.
        if (limit < 0) return EndDialog(KtDialog::kCancel);
        const bool surface = ItemAs<KtRadioButton>(kIdSurface).IsChecked();
        g_bSurfaceWorld = surface ? 1 : 0;
        // Row 0 gives a limit of 2 and row 6 a limit of 8. The world argument runs opposite to
        // g_bSurfaceWorld: 0 is the surface, 1 the underworld.
        g_NetSession.SetNewSessionInfo(name, int(sizeof name), limit + 2, surface ? 0 : 1);
        g_bHost = 1;
        g_bMultiPlay = 1;
        EndDialog(KtDialog::kOk);
    }
};

}  // namespace

int KtNewSessionDlgProc::Init() {
    g_bDialogMode = 1;
    return 1;
}

void KtNewSessionDlgProc::Leave() { g_bActive = 1; }

std::unique_ptr<KtDialog> KtNewSessionDlgProc::MakeDialog() { return std::make_unique<KtNewSessionDlg>(); }

int KtNewSessionDlgProc::OnDialogEnd(int result) {
    Leave();
    if (result != KtDialog::kOk) return SwitchProc(KtSessionDlgProc::kId);
    // A failed switch returns 0 and leaves the game clock as it was.
    if (!SwitchProc(g_bSurfaceWorld ? kSurfaceStartProc : kUnderStartProc)) return 0;
    g_nGameClock = 0;
    return 1;
}
