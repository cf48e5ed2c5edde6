#pragma once
// The own hero of a network game: screen 4 lists the nine multiplayer hero
// files, loads or deletes one or sends an empty slot to screen 9, the
// new-hero dialog. Either way the hero becomes g_pHero1 and the lobby's
// connection dialog (screen 10) follows.
#include <cstdint>

#include "engine/BoxFrames.h"
#include "engine/Window.h"
#include "ui/lobby/Dialog.h"
#include "ui/saves/MultiSave.h"

class KtHeroSelectProc;

class KtHeroSelectWnd : public KtWindow {
public:
    enum Mode : int32_t { kListMode = 0, kConfirmMode = 1 };
    static constexpr int kLabelSize = 50;

    explicit KtHeroSelectWnd(KtHeroSelectProc* owner);

    void Reset() override;
    int OnLButtonDown(int x, int y) override;
    int OnMouseMove(int x, int y) override;
    int Update() override { return 1; }
    void Draw() override;

    // Reads each slot's header; a missing or refused file is an empty slot.
    void ReloadSlots();
    bool IsEmptySlot(int slot) const { return m_aHeaders[slot].nKind == 0; }

    KtHeroSelectProc* m_pOwner;
    int32_t m_bSelectHover = 0, m_bExitHover = 0, m_bDeleteHover = 0;
    int32_t m_bYesHover = 0, m_bNoHover = 0;
    int32_t m_nMode = kListMode;
    int32_t m_nSelectedSlot = 0;
    char m_aszLabels[kMultiSlotCount][kLabelSize] = {};
    MultiSaveHeaderRecord m_aHeaders[kMultiSlotCount];

private:
    void ClearHovers();
    void OnListClick(int x, int y);
    // Makes the slot's hero g_pHero1; false when its file no longer loads.
    bool LoadSelectedHero();
    void DrawList(uint16_t* buffer);
    void DrawListTexts();
    void DrawConfirm(uint16_t* buffer);
    void DrawConfirmTexts();
};

class KtHeroSelectProc : public KtMenuBoxProc {
public:
    static constexpr int kId = 4;
    // Next-state codes; each is the screen it leads to.
    enum : int { kTitle = 1, kNewHero = 9, kConnect = 10 };

    KtHeroSelectProc();
    int Init() override;

protected:
    int Move(int code) override;
};

// Screen 9: dialog 107, a name and one of the three kinds for a new hero.
class KtNewHeroDlgProc : public KtDialogProc {
public:
    static constexpr int kId = 9;
    int Init() override;

protected:
    std::unique_ptr<KtDialog> MakeDialog() override;
    int OnDialogEnd(int result) override;
};

// A new hero of kind 1..3 at the dialog's pixel (432,272) with its starting
// level, attributes, equipment, goods and money, full life and mana, selected
// and named (at most 15 bytes, never splitting a character); null for another kind.
KtHeroBase* MakeStartingMultiHero(int kind, const std::string& name);

