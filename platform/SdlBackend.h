#pragma once
// The SDL backend: one window whose own pixels show the screen surface scaled
// by a whole factor (no renderer: a software display copies only what changed),
// and SDL's events turned into messages.
#include <vector>

#include "platform/Backend.h"
#include "platform/WindowPicture.h"

struct SDL_Window;
struct SDL_Surface;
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
    void Activate() override;
    void Pump() override;
    void FrameDone(bool even) override;
    void Idle() override;
    uint32_t Ticks() override;
    int DesktopBits() override { return 16; }  // the picture is converted for any desktop
    void Show(const Surface& screen) override;
    void ShowCursor(bool show) override;
    void MessageBox(std::string_view caption, std::string_view text) override;
    void SetTextInput(bool on) override;
    void SetTextInputArea(const Rect& area) override;
    std::string Composing() const override { return composing_; }
    void GrabPointer(bool on) override;

private:
    void Translate(const SDL_Event& event);
    // Takes the window's pixels afresh (after a resize or an expose), black
    // around the place of the picture; false when the window has none.
    bool TakeWindowPixels();
    // Writes rect of screen into the window's pixels.
    void Write(const Surface& screen, const Rect& rect);
    // A position in the window to one in the picture.
    uint32_t ClientMouse(int x, int y) const;
    // The pointer at a position of the window: a move there, and a leave when
    // it lies outside (a drag goes on past the window's border; coming back in
    // is a move like any other).
    void PointerAt(int x, int y);
    // Tells the game about a change of the keyboard focus once the events at
    // hand are taken, so that it acts on the focus the window has now and not
    // on a loss that has long been made good.
    void ReportFocus();

    SDL_Window* window_ = nullptr;
    SDL_Surface* pixels_ = nullptr;  // the window's, valid until the next resize
    uint32_t pixelFormat_ = 0;       // the format colours_ was made for
    std::vector<uint32_t> colours_;  // every 16-bit pixel in the window's format
    int scale_ = 1, left_ = 0, top_ = 0;
    Rect visible_;  // the part of the picture that fits the window
    WindowPicture picture_;
    bool minimized_ = false;  // as the game was last told
    bool focused_ = true;     // as the game was last told
    bool repaint_ = true;  // the window lost its picture (exposed, resized)
    uint64_t lastFrame_ = 0;  // SDL's performance counter when the last frame ended
    std::string composing_;  // CP949
};

}  // namespace platform
