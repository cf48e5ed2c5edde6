#pragma once
// The SDL backend: one window, one streaming texture that shows the screen
// surface scaled by a whole factor, and SDL's events turned into messages.
#include <vector>

#include "platform/Backend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

class SdlBackend : public Backend {
public:
    ~SdlBackend() override;
    bool Init();

    bool Headless() const override { return false; }
    bool OpenWindow(std::string_view title, bool fullScreen) override;
    void ShowWindow(bool visible) override;
    void Minimize() override;
    void Restore() override;
    void Pump() override;
    void FrameDone() override;
    void Idle() override;
    uint32_t Ticks() override;
    int DesktopBits() override { return 16; }  // the picture is converted for any desktop
    void Show(const Surface& screen) override;
    void ShowCursor(bool show) override;
    void MessageBox(std::string_view caption, std::string_view text) override;
    void SetTextInput(bool on) override;
    void GrabPointer(bool on) override;

private:
    void Translate(const SDL_Event& event);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool minimized_ = false;
    bool repaint_ = true;  // the window lost its picture (exposed, resized)
    uint32_t lastShow_ = 0;
    uint32_t lastFrame_ = 0;
    std::vector<uint16_t> shown_;  // the picture on the window
};

}  // namespace platform
