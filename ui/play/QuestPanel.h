#pragma once
// The quest journal as the play window shows it: the list of quest titles, or
// the text of one opened quest with its back and discard buttons. Not a window
// of its own: the play window hands it the mouse and draws it last.
#include <cstdint>

class KtQuestPanel {
public:
    static constexpr int kDiscardButton = 11;  // hovered value of the discard button

    KtQuestPanel() { Reset(); }
    virtual ~KtQuestPanel() = default;

    // Back to the list with nothing hovered or opened; each time the journal opens.
    void Reset();
    void OnMouseMove(int x, int y);
    // Acts on what the last move hovered, not on the point.
    void OnClick(int x, int y);
    // Over the play window's own drawing, into the back buffer. Over the map
    // the panel is dimmed so that the map shows through; over a window's
    // texts (overWindow) it is made dark enough that they do not.
    void Draw(bool overWindow = false);

    uint8_t m_bOpen = 0;          // 0 the list, 1 a quest opened
    int32_t m_nRows = 11;
    int32_t m_nFrameBase = 12;    // first border frame of the window-frame animation
    int32_t m_nHoverRow = -1;     // row 0..10 under the mouse, 11 the discard button, -1 none
    int32_t m_nOpenSlot = -1;
    int32_t m_nLineOffset = 0;    // rows the opened text moves down: (7 - lines) / 2

private:
    void DrawBorder(bool overWindow);
    void DrawTexts();
};
