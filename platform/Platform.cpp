/*
 * Holds the one backend together with the window procedure, the screen surface and the input
 * state, and forwards calls to the backend. Messages enter the backend's queue from its own
 * pumping, from PostMessage, and from other threads by way of a locked side list. GetMessage takes
 * them off in order and updates the held keys and the cursor's confinement as it does. Start or
 * StartHeadless comes first; without a backend the forwarding calls do nothing or return a
 * default.
 */
#include "platform/Platform.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/Backend.h"
#include "platform/Headless.h"
#include "platform/SdlBackend.h"

namespace platform {
namespace {

std::unique_ptr<Backend> g_backend;
WindowProc g_windowProc = nullptr;
std::optional<Surface> g_screen;

// Guards g_posted alone. The backend's queue has no lock, so other threads must go through
// PostMessageFromAnyThread.
std::mutex g_postedLock;
std::vector<Message> g_posted;  // from other threads, not yet in the queue

std::array<bool, 256> g_keysDown{};
bool g_paceEvenly = false;  // asked for by the Frame that runs now
std::optional<Rect> g_confinement;

void ClearInputState() {
    g_keysDown.fill(false);
    g_confinement.reset();
}

bool IsMouseMessage(Msg id) {
    return id == Msg::MouseMove || id == Msg::LButtonDown || id == Msg::LButtonDblClk || id == Msg::LButtonUp ||
           id == Msg::RButtonDown || id == Msg::RButtonDblClk || id == Msg::RButtonUp;
}

// What taking a message from the queue does to the polled input state.
void Observe(Message& msg) {
    // A virtual key of 256 or more has no slot in the table and is ignored.
    if ((msg.id == Msg::KeyDown || msg.id == Msg::KeyUp) && msg.wParam < g_keysDown.size())
        g_keysDown[msg.wParam] = msg.id == Msg::KeyDown;
    if (msg.id == Msg::KillFocus) {
        // The releases of keys held now may go to another window, which would leave them down here
        // for good.
        g_keysDown.fill(false);
        ConfineCursor(nullptr);
    }
    if (g_confinement && IsMouseMessage(msg.id)) {
        // The right and bottom edges lie outside the rectangle: with left 100 and right 200, x
        // ends up in 100 to 199. ConfineCursor stores no empty rectangle, so the bounds stay in
        // order.
        const int x = std::clamp(int(msg.lParam & 0xFFFF), g_confinement->left, g_confinement->right - 1);
        const int y = std::clamp(int(msg.lParam >> 16), g_confinement->top, g_confinement->bottom - 1);
        msg.lParam = MouseParam(x, y);
    }
}

void MakeScreen() { g_screen.emplace(640, 480, DisplayLayout()); }

// Moves the messages of other threads into the queue. A music notification of
// a play that has since been stopped or replaced is dropped.
void TakePosted() {
    std::vector<Message> posted;
    {
        std::lock_guard lock(g_postedLock);
        // Swapping the list out keeps the lock short, and the music check below runs without it.
        posted.swap(g_posted);
    }
    for (Message& msg : posted) {
        // Checked when the message is moved rather than when it is posted, since the play can be
        // replaced in between.
        if (msg.id == Msg::CdNotify && !IsCurrentMusicNotice(msg.lParam)) continue;
        g_backend->queue.push_back(std::move(msg));
    }
}

}  // namespace

Backend* CurrentBackend() { return g_backend.get(); }

bool Start() {
    const char* replay = std::getenv("OMBREL_REPLAY");
    // An empty variable counts as unset. A replay that cannot be loaded ends the process with
    // status 2 instead of returning false.
    if (replay && *replay) {
        auto headless = std::make_unique<HeadlessBackend>();
        if (!headless->LoadReplay(replay)) std::exit(2);
        g_backend = std::move(headless);
    } else {
        auto sdl = std::make_unique<SdlBackend>();
        if (!sdl->Init()) return false;
        g_backend = std::move(sdl);
    }
    ClearInputState();
    MakeScreen();
    return true;
}

void StartHeadless() {
    // Audio stops before the posted messages are cleared, so a notice sent while it shuts down is
    // discarded too.
    ShutdownAudio();
    {
        std::lock_guard lock(g_postedLock);
        g_posted.clear();
    }
    g_backend = std::make_unique<HeadlessBackend>();
    g_windowProc = nullptr;
    ClearInputState();
    MakeScreen();
}

void Shutdown() {
    ShutdownAudio();
    g_backend.reset();
    g_screen.reset();
    g_windowProc = nullptr;
}

// Having no backend counts as headless.
bool IsHeadless() { return !g_backend || g_backend->Headless(); }

bool OpenWindow(std::string_view title, bool fullScreen, WindowProc proc) {
    g_windowProc = proc;
    return g_backend && g_backend->OpenWindow(title, fullScreen);
}

void ShowWindow(bool visible) {
    if (g_backend) g_backend->ShowWindow(visible);
}
void MinimizeWindow() {
    if (g_backend) g_backend->Minimize();
}
void RestoreWindow() {
    if (g_backend) g_backend->Restore();
}

bool PeekMessage() {
    if (!g_backend) return false;
    TakePosted();
    // New input is read only when nothing is waiting, so queued messages are handled first.
    if (g_backend->queue.empty()) g_backend->Pump();
    return !g_backend->queue.empty();
}

bool GetMessage(Message& out) {
    // Blocks until a message arrives. Another thread's post does not wake Idle, so the side list
    // is looked at again on each turn; the SDL backend idles for at most 10 ms at a time.
    while (g_backend && g_backend->queue.empty()) {
        TakePosted();
        if (!g_backend->queue.empty()) break;
        g_backend->Pump();
        if (g_backend->queue.empty()) g_backend->Idle();
    }
    if (!g_backend) {
        // A default Message is a Quit with exit code 0, so a message loop ends here as well.
        out = Message{};
        return false;
    }
    out = std::move(g_backend->queue.front());
    g_backend->queue.pop_front();
    // Runs as the message is taken, so IsKeyDown matches what the game has seen and not what still
    // waits. It may also move a mouse message's point.
    Observe(out);
    return out.id != Msg::Quit;
}

intptr_t DispatchMessage(const Message& msg) { return g_windowProc ? g_windowProc(msg) : DefWindowProc(msg); }

void PostMessage(Message msg) {
    if (g_backend) g_backend->queue.push_back(std::move(msg));
}

void PostMessageFromAnyThread(Message msg) {
    std::lock_guard lock(g_postedLock);
    g_posted.push_back(std::move(msg));
}

// Quit joins the end of the queue, so messages already there are delivered before it.
void PostQuitMessage(int exitCode) { PostMessage({Msg::Quit, uint32_t(exitCode), 0, {}}); }

intptr_t DefWindowProc(const Message& msg) {
    switch (msg.id) {
    case Msg::Close:
        // The window is destroyed at once, as DestroyWindow sends its message.
        ShowWindow(false);
        // A direct call, not a post: the procedure is entered again if it passed Close on to here,
        // and has handled Destroy before this returns.
        if (g_windowProc) g_windowProc(Message{Msg::Destroy, 0, 0, {}});
        break;
    case Msg::SysCommand:
        if (msg.wParam == kScMinimize) MinimizeWindow();
        if (msg.wParam == kScRestore) RestoreWindow();
        break;
    default:
        break;
    }
    return 0;
}

void FrameDone() {
    // Reading the request also clears it, so it holds for one frame and must be made again in the
    // next.
    if (g_backend) g_backend->FrameDone(std::exchange(g_paceEvenly, false));
}

void PaceFrameEvenly() { g_paceEvenly = true; }

uint32_t GetTickCount() { return g_backend ? g_backend->Ticks() : 0; }

// Any value other than exactly "555" gives RGB565. The screen keeps the layout it was made with,
// so a later change of the variable does not reach it.
PixelLayout DisplayLayout() {
    const char* pixels = std::getenv("OMBREL_PIXELS");
    return pixels && std::strcmp(pixels, "555") == 0 ? PixelLayout::Rgb555 : PixelLayout::Rgb565;
}

int DesktopBitsPerPixel() { return g_backend ? g_backend->DesktopBits() : 16; }

Surface& ScreenSurface() {
    // Makes the surface on demand when it is asked for before a start or after Shutdown.
    if (!g_screen) MakeScreen();
    return *g_screen;
}

void ShowScreen() {
    if (g_backend) g_backend->Show(ScreenSurface());
}

void ShowSystemCursor(bool show) {
    if (g_backend) g_backend->ShowCursor(show);
}

void MessageBox(std::string_view caption, std::string_view text) {
    if (g_backend) g_backend->MessageBox(caption, text);
}

void ReportFact(Fact fact, int value) {
    if (g_backend) g_backend->Report(fact, value);
}

void ReportLine(ReportedLine kind, std::string_view text) {
    if (g_backend) g_backend->Report(kind, text);
}

void OutputDebugString(std::string_view text) {
    ReportLine(ReportedLine::Debug, text);
    std::fwrite(text.data(), 1, text.size(), stderr);
    // Ends the line only when the text does not already, so each call leaves stderr at the start
    // of a line.
    if (text.empty() || text.back() != '\n') std::fputc('\n', stderr);
    std::fflush(stderr);
}

bool IsKeyDown(uint32_t virtualKey) { return virtualKey < g_keysDown.size() && g_keysDown[virtualKey]; }

void ConfineCursor(const Rect* rect) {
    // An empty rectangle lifts the confinement just as null does.
    if (rect && !rect->Empty())
        g_confinement = *rect;
    else
        g_confinement.reset();
    // The backend is only told whether to grab the pointer; the rectangle itself is enforced by
    // Observe, on the messages.
    if (g_backend) g_backend->GrabPointer(g_confinement.has_value());
}

void SetHangulInput(bool on) {
    if (g_backend) g_backend->SetTextInput(on);
}

void SetTextInputArea(const Rect& area) {
    if (g_backend) g_backend->SetTextInputArea(area);
}

std::string ComposingText() { return g_backend ? g_backend->Composing() : std::string(); }

}  // namespace platform
