#pragma once
// Screen 1, the title menu: single player, multiplayer, exit and credits over
// the menu picture; the buttons light up under the mouse.
#include <cstdint>

#include "engine/BoxFrames.h"
#include "engine/Window.h"

class KtTitle;

class KtTitleWnd : public KtWindow {
public:
    explicit KtTitleWnd(KtTitle* owner);

    void Reset() override;
    int OnLButtonDown(int x, int y) override;
    int OnMouseMove(int x, int y) override;
    int Update() override { return 1; }
    void Draw() override;

    KtTitle* m_pOwner;
    int32_t m_bSingleHover = 0;
    int32_t m_bMultiHover = 0;
    int32_t m_bExitHover = 0;
    int32_t m_bCreditHover = 0;
};

class KtTitle : public KtMenuBoxProc {
public:
    // Next-state codes the window sets; each but kExit is the screen it leads to.
    enum : int { kSinglePlayer = 2, kMultiPlayer = 4, kExit = 5, kCredits = 17 };

    KtTitle();
    int Init() override;

protected:
    int Move(int code) override;
};
