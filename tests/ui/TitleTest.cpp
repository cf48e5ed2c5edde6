/*
 * Moves and presses the mouse at points on and just outside the title's buttons, checking which
 * one lights up and which next state the press requests.
 */
#include <gtest/gtest.h>

#include "ui/Title.h"

TEST(Title, HoverRectanglesAndPresses) {
    KtTitle title;
    KtTitleWnd window(&title);
    const struct {
        int x, y;
        int code;  // next-state code of a press there; 0: none
    } cases[] = {
        {217, 161, KtTitle::kSinglePlayer}, {216, 161, 0}, {415, 219, KtTitle::kSinglePlayer}, {300, 160, 0},
        {217, 241, KtTitle::kMultiPlayer},  {216, 241, 0}, {300, 294, 0},
        {217, 385, KtTitle::kExit},         {415, 443, KtTitle::kExit}, {416, 400, 0},
        {547, 451, KtTitle::kCredits},      {639, 479, KtTitle::kCredits}, {546, 460, 0}, {600, 450, 0},
        {10, 10, 0},
    };
    for (const auto& c : cases) {
        // Clears the code left by the previous case, so a press that hits nothing must read 0.
        title.SetNext(0);
        EXPECT_EQ(window.OnMouseMove(c.x, c.y), 1);
        // The sum shows that one flag at most is set, not which; the code after the press tells
        // the buttons apart.
        EXPECT_EQ(window.m_bSingleHover + window.m_bMultiHover + window.m_bExitHover + window.m_bCreditHover,
                  c.code ? 1 : 0);
        EXPECT_EQ(window.OnLButtonDown(c.x, c.y), 1);
        EXPECT_EQ(title.GetNext(), c.code) << c.x << "," << c.y;
    }
}
