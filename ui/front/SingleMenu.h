#pragma once
// Screen 2, the single-player menu over the title's picture and music: a new
// game, the load page with the nine save slots, or back to the title.
#include <cstdint>

#include "engine/BoxFrames.h"
#include "engine/Window.h"
#include "ui/saves/SaveSlots.h"

class KtSingleMenuProc;

class KtSingleMenuWnd : public KtWindow {
public:
    enum Page : uint8_t { kMainPage = 0, kLoadPage = 1 };

    explicit KtSingleMenuWnd(KtSingleMenuProc* owner);

    void Reset() override;
    int OnLButtonDown(int x, int y) override;
    int OnMouseMove(int x, int y) override;
    int Update() override { return 1; }
    void Draw() override;

    KtSingleMenuProc* m_pOwner;
    int32_t m_bNewGameHover = 0;
    int32_t m_bLoadHover = 0;
    int32_t m_bExitHover = 0;
    uint8_t m_nPage = kMainPage;
    int32_t m_bLoadButtonHover = 0;  // the load page's buttons
    int32_t m_bExitButtonHover = 0;
    int32_t m_nSelectedSlot = 0;
    SlotLine m_aszSlotLines[kSaveSlotCount] = {};
    int32_t m_bLoadRefused = 0;  // the last Load met a damaged file: its message shows until the next press

private:
    void BuildSlotList();
    void DrawLoadPage(uint16_t* buffer);
    void DrawLoadPageTexts();
};

class KtSingleMenuProc : public KtMenuBoxProc {
public:
    // Next-state codes the window sets.
    enum : int { kNewGame = 3, kBack = 5, kLoadGame = 8 };
    // The screens they lead to: the prologue, the title, the load screen.
    enum : int { kPrologueScreen = 3, kTitleScreen = 1, kLoadScreen = 8 };

    KtSingleMenuProc();
    int Init() override;

protected:
    int Move(int code) override;
};
