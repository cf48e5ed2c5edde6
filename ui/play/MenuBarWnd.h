#pragma once
// The menu bar along the bottom edge (layer 12): five buttons that open the
// character view, switch the hot-bar, toggle the quest list, open the world
// map and open the in-game menu, each with its hot key and tooltip.
#include <cstdint>

#include "engine/Window.h"

class KtControlPanel;

class KtMenuBarWnd : public KtWindow {
public:
    static constexpr uint8_t kLayer = 12;
    enum Button : int { kCharacter = 0, kHotBar = 1, kQuestList = 2, kWorldMap = 3, kGameMenu = 4, kButtons = 5 };

    KtMenuBarWnd(int left, int top, int right, int bottom, KtControlPanel* panel);

    // Clears the five button flags and the five on-states.
    void Reset() override;
    int OnLButtonDown(int x, int y) override;
    int OnMouseMove(int x, int y) override;
    // The hot keys, once per step.
    int Update() override;
    void Draw() override;

    // The party panel's portrait opened the character view itself.
    void SetCharInfoOpen();
    // Carries out the first chosen button; 1 when one was chosen.
    int Activate();

    KtControlPanel* m_pPanel = nullptr;
    int32_t m_abButton[kButtons] = {};
    int32_t m_bCharacterOn = 0;
    int32_t m_bHotBarOn = 0;
    int32_t m_bQuestListOn = 0;
    int32_t m_bWorldMapOn = 0;
    int32_t m_bGameMenuOn = 0;

private:
    void ClearButtons();
    // The button under a point of the bar, or -1.
    static int ButtonAt(int x, int y);
    int OnState(int button) const;
    void ActivateWorldMap();
    void ActivateCharacter();
    void ActivateQuestList();
};

extern KtMenuBarWnd* g_pMenuBarWnd;
