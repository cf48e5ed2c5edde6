#pragma once
// What a backend provides behind the functions of Platform.h.
#include <deque>
#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "platform/Reports.h"

namespace platform {

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Headless() const = 0;
    virtual bool OpenWindow(std::string_view title, bool fullScreen) = 0;
    virtual void ShowWindow(bool visible) {}
    // Asks for the window to be minimised; Msg::Minimized follows once it is.
    virtual void Minimize() {}
    virtual void Restore() {}
    // Raises the window and gives it the keyboard focus.
    virtual void Activate() {}
    // Moves whatever input has arrived into the queue.
    virtual void Pump() = 0;
    // A Frame ran; even: it asked for an even pace (PaceFrameEvenly).
    virtual void FrameDone(bool even) {}
    // Waits a little for input when a caller blocks on the queue.
    virtual void Idle() {}
    virtual uint32_t Ticks() = 0;
    virtual int DesktopBits() = 0;
    virtual void Show(const Surface& screen) {}
    virtual void ShowCursor(bool show) {}
    virtual void MessageBox(std::string_view caption, std::string_view text) = 0;
    virtual void SetTextInput(bool on) {}
    virtual void SetTextInputArea(const Rect& area) {}
    virtual std::string Composing() const { return {}; }
    // Keeps the system pointer inside the window (a confined drag) or lets it go.
    virtual void GrabPointer(bool on) {}
    // What the game reports of itself (Reports.h).
    virtual void Report(Fact fact, int value) {}
    virtual void Report(ReportedLine kind, std::string_view text) {}

    std::deque<Message> queue;
};

Backend* CurrentBackend();

}  // namespace platform
