#pragma once
// The platform the game runs on: the main window and its messages, the tick
// count, the screen behind the presents, message boxes, debugger output, the
// input method and child processes. Two backends stand behind it: SDL for play,
// and a headless one for tests and OMBREL_REPLAY. Game code cannot tell which.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Geometry.h"
#include "platform/Surface.h"

namespace platform {

enum class Msg : uint8_t {
    Destroy,
    Move,
    KillFocus,
    SetFocus,       // the window has the keyboard focus again
    Close,
    KeyDown,        // wParam: virtual key
    KeyUp,          // wParam: virtual key
    SysKeyUp,       // wParam: virtual key (Alt held)
    SysCommand,     // wParam: SysCommand; a request, which the desktop may leave undone
    Minimized,      // the window reports that it is minimised
    MouseMove,      // lParam: x in the low 16 bits, y in the high 16 bits (client pixels)
    MouseLeave,     // the pointer left the window
    LButtonDown,
    LButtonDblClk,
    LButtonUp,
    RButtonDown,
    RButtonDblClk,
    RButtonUp,
    CdNotify,       // wParam: CdNotifyCode; the music device reports the end of a play
    Text,           // text: typed text in CP949
    Quit,           // wParam: exit code
};

enum SysCommand : uint32_t { kScMinimize = 1, kScRestore = 2 };
enum CdNotifyCode : uint32_t { kCdNotifySuccessful = 1, kCdNotifyAborted = 2 };

// Virtual keys: digits and letters are their ASCII capitals.
namespace vk {
constexpr uint32_t kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kShift = 0x10, kEscape = 0x1B,
                   kSpace = 0x20, kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28, kF12 = 0x7B;
}

struct Message {
    Msg id = Msg::Quit;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
    std::string text;
};

inline uint32_t MouseParam(int x, int y) { return (uint32_t(uint16_t(x))) | (uint32_t(uint16_t(y)) << 16); }

using WindowProc = intptr_t (*)(const Message&);

// Chooses the backend: headless when OMBREL_REPLAY names a file, else SDL.
// Returns false when the chosen backend cannot start.
bool Start();
// Starts the headless backend without a replay script (unit tests).
void StartHeadless();
void Shutdown();
bool IsHeadless();

// The main window. Full screen covers the desktop, scaled by a whole factor.
bool OpenWindow(std::string_view title, bool fullScreen, WindowProc proc);
void ShowWindow(bool visible);
void MinimizeWindow();
void RestoreWindow();

// The message queue of the main window.
bool PeekMessage();                 // a message is waiting (pumps the backend first)
bool GetMessage(Message& out);      // false on Quit, with out.wParam the exit code
intptr_t DispatchMessage(const Message& msg);
void PostMessage(Message msg);
// Posts from any thread (the audio thread's notifications); the message joins
// the queue the next time the main thread looks at it.
void PostMessageFromAnyThread(Message msg);
void PostQuitMessage(int exitCode);
intptr_t DefWindowProc(const Message& msg);
// Tells the backend that one pass of the idle loop ran a screen's Frame.
void FrameDone();
// Asks, for the Frame that runs now, that the next one follow it a whole idle
// period later whatever input arrives meanwhile: a screen that steps once a
// Frame then moves at one speed, the mouse moving or not.
void PaceFrameEvenly();

uint32_t GetTickCount();

// The display: its pixel layout (OMBREL_PIXELS=555 makes it RGB555), the depth
// of the desktop for the windowed check, and the screen behind the presents,
// which keeps whatever was last copied to it.
PixelLayout DisplayLayout();
int DesktopBitsPerPixel();
Surface& ScreenSurface();
// Shows the screen surface to the player; only what changed since the last
// show costs anything.
void ShowScreen();
void ShowSystemCursor(bool show);

// Whether a key is down now (in place of GetAsyncKeyState): the state the key
// messages taken from the queue so far leave, in every backend alike.
bool IsKeyDown(uint32_t virtualKey);
// Confines the mouse to a rectangle of client pixels while a drag runs (in
// place of ClipCursor); null lifts it, and so does the loss of focus. Mouse
// messages taken meanwhile carry points inside the rectangle.
void ConfineCursor(const Rect* rect);

void MessageBox(std::string_view caption, std::string_view text);
void OutputDebugString(std::string_view text);

// The input method: Hangul composition on (true) or alphanumeric input (false).
void SetHangulInput(bool on);
// Where the text being typed lies (client pixels), so that the input method
// shows its composition and candidates there.
void SetTextInputArea(const Rect& area);
// The character being composed (CP949), empty when none; finished text
// arrives as Msg::Text.
std::string ComposingText();

// Runs a program that sits next to this one with one argument, waits for it to
// end, and reports whether it could be started. The main window then has the
// focus again, as the desktop gives it back when the program's window closes.
bool RunSiblingProgram(std::string_view program, std::string_view argument);

}  // namespace platform
