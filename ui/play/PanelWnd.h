#pragma once
// The frame picture of the play screen (layer 8): it lies behind every other
// window, kept in the screen buffer and copied to the back buffer when needed.
#include <cstdint>
#include <string_view>

#include "engine/Window.h"

class KtPanelWnd : public KtWindow {
public:
    static constexpr uint8_t kLayer = 8;
    static constexpr const char* kFramePicture = "img\\pan01-4.pcx";

    KtPanelWnd(int left, int top, int right, int bottom);

    void Reset() override { m_bDirty = 1; }
    void Draw() override;

    // Paints the 256-colour picture at (0,0) of the screen buffer; 0 when the
    // buffer is missing or the picture does not load.
    static int LoadPicture(std::string_view path);
};
