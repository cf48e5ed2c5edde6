#pragma once
// What the three lobby dialogs share: the menu picture behind them and the
// two statics at their top.
#include "ui/lobby/Dialog.h"

inline constexpr char kLobbyPicture[] = "img\\menu1.bmp";

inline void AddLobbyTitle(KtDialog& dialog) {
    dialog.AddStatic(-1, "휘로 연담", 40, 45, 60, 15);
    dialog.AddStatic(-1, "멀티 플레이 설정", 105, 45, 175, 15);
}
