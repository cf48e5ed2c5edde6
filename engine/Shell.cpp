/*
 * Holds the state the program's shell shares, opens the window, display and sound, and handles the
 * window's messages. ResetShellState has to run before OpenMainWindow and OpenDisplay, because it
 * settles the full-screen flag that both read. MainWndProc offers input to an open modal dialog
 * first; otherwise keys go to the chat line or the key latches, and the mouse goes to the window
 * stack. Minimising takes two steps: a posted command asks for it, and the Minimized message then
 * clears g_bActive and g_bRestored, which Restore sets again.
 */
#include "engine/Shell.h"

#include <cstring>
#include <string>

#include "engine/CdAudio.h"
#include "engine/Display.h"
#include "engine/KeyLatch.h"
#include "engine/Proc.h"
#include "engine/Sound.h"
#include "engine/Window.h"
#include "platform/DataFiles.h"
#include "platform/DeviceContext.h"

platform::FontFace g_hFont = platform::FontFace::Default;
int32_t g_bFullScreen;
int32_t g_bActive;
int32_t g_bRestored;
int32_t g_bDialogMode;
int32_t g_bMultiPlay;
int32_t g_bInputCaptured;
int32_t g_bModalBusy;
int32_t g_bShiftDown;
uint16_t g_nMouseX, g_nMouseY;
int32_t g_bMouseInWindow;
int32_t g_bPlayEndingVideo;
// Shown in a message box when the window is destroyed; an empty text means there is nothing to
// show.
char g_szStartupError[100];
int32_t g_nLoadingStep;
int32_t g_bHotBarOn;
int32_t g_bAltPortrait;
int32_t g_nLocalPlayerId;
int32_t g_bHost;
int32_t g_bSnapshotReceived;
KtChatInput* g_pChatWnd;
KtModalInput* g_pModalDialog;

// Leaves the next line that is neither empty nor a comment in m_szLine and returns 1, or returns 0
// when the reading is over.
int TextLineReader::ReadLine() {
    for (;;) {
        if (m_nPos >= m_text.size()) return 0;  // the end of the file ends the reading
        const size_t end = m_text.find('\n', m_nPos);
        const size_t stop = end == std::string_view::npos ? m_text.size() : end;
        const std::string_view line = m_text.substr(m_nPos, stop - m_nPos);
        m_nPos = end == std::string_view::npos ? m_text.size() : end + 1;
        // A line longer than the buffer is cut. Its rest is dropped, not read as another line,
        // because m_nPos has already moved past the newline.
        m_nLength = int32_t(std::min(line.size(), sizeof m_szLine - 1));
        std::memcpy(m_szLine, line.data(), size_t(m_nLength));
        m_szLine[m_nLength] = '\0';
        // Tested before the comment check and anywhere in the line, so a comment that contains END
        // ends the reading too.
        if (Contains("END")) return 0;
        if (IsComment() || m_nLength == 0) continue;
        return 1;
    }
}

int TextLineReader::Contains(std::string_view text) const {
    return std::string_view(m_szLine, size_t(m_nLength)).find(text) != std::string_view::npos;
}

int TextLineReader::IsComment() const { return m_nLength >= 2 && m_szLine[0] == '/' && m_szLine[1] == '/'; }

void ReadInitText(std::string_view text) {
    TextLineReader reader(text);
    while (reader.ReadLine()) {
        // These are substring tests. The name FULL_SCREEN contains neither ON nor OFF, so the
        // second test depends on the rest of the line. When several lines set the flag, the last
        // one counts.
        if (reader.Contains("FULL_SCREEN") && reader.Contains("ON"))
            g_bFullScreen = 1;
        else if (reader.Contains("FULL_SCREEN") && reader.Contains("OFF"))
            g_bFullScreen = 0;
    }
}

void ResetShellState() {
    // Full screen is the default and has to be set before init.txt is read below; it stands when
    // the file is missing or does not mention it.
    g_bFullScreen = 1;
    g_bActive = 0;
    g_bRestored = 1;
    g_bDialogMode = 0;
    g_nMouseX = g_nMouseY = 0;
    g_bMouseInWindow = 0;
    g_nLoadingStep = 0;
    if (auto text = platform::ReadDataFile("init.txt"))
        ReadInitText(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
    g_bMultiPlay = 0;
    g_bHotBarOn = 0;
    g_bPlayEndingVideo = 0;
    ClearKeys();
    g_bShiftDown = 0;
    g_bInputCaptured = 0;
    g_bAltPortrait = 0;
    g_bModalBusy = 0;
    std::memset(g_szStartupError, 0, sizeof g_szStartupError);
    g_nLocalPlayerId = 0;
    g_bHost = 0;
    g_bSnapshotReceived = 0;
    g_pChatWnd = nullptr;
}

void SetStartupError(std::string_view text) {
    // Keeps at most 99 characters, which leaves room for the terminating zero.
    const size_t n = std::min(text.size(), sizeof g_szStartupError - 1);
    std::memcpy(g_szStartupError, text.data(), n);
    g_szStartupError[n] = '\0';
}

int OpenMainWindow() { return platform::OpenWindow("Ombrel of Nira", g_bFullScreen != 0, MainWndProc) ? 1 : 0; }

int OpenDisplay() {
    if (!g_Display.Create()) return 0;
    // Restore makes the same choice of flags and mode, so the two must be changed together.
    const uint32_t flags = g_bFullScreen ? (DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN) : DDSCL_NORMAL;
    return g_Display.SetDisplayMode(640, 480, flags, 16);
}

int OpenSound() {
    // Without a sound device the game runs silently.
    g_Sound.SetEnabled(g_Sound.Create());
    return 1;
}

void DrawLoadingProgress() {
    // The cap keeps the resize below within the text: 11 letters plus 48 pairs make 107
    // characters, which is 11 + 2 * 48.
    if (g_nLoadingStep > 48) g_nLoadingStep = 48;
    if (g_Display.m_lpBackBuffer) {
        std::string text = "NOW LOADING";
        for (int i = 0; i < 48; ++i) text += " .";
        // Cuts the full text to the progress so far: step 3 leaves 17 characters, the words and
        // three dots.
        text.resize(size_t(11 + 2 * g_nLoadingStep));
        platform::DeviceContext dc(*g_Display.m_lpBackBuffer);
        dc.SetTextColour(platform::Rgb(220, 220, 220));
        dc.TextOut(100, 430, text);
        // The second copy, one pixel to the right, thickens the letters.
        dc.TextOut(101, 430, text);
        // The qualified name calls KtDirectDraw's own Present, not an override of it.
        g_Display.KtDirectDraw::Present();
    }
    ++g_nLoadingStep;
}

void ShowMouseCursor(int show) { platform::ShowSystemCursor(show != 0); }

int RunVideoPlayer(std::string_view commandLine) {
    // "movrel.exe visual1.avi": the program sits next to the game, without ".exe".
    const size_t blank = commandLine.find(' ');
    std::string_view program = commandLine.substr(0, blank);
    // Everything after the first blank is handed on as one string. The example above gives
    // "movrel" and "visual1.avi"; a line without a blank gives an empty argument.
    const std::string_view argument = blank == std::string_view::npos ? "" : commandLine.substr(blank + 1);
    if (program.ends_with(".exe")) program.remove_suffix(4);
    return platform::RunSiblingProgram(program, argument) ? 1 : 0;
}

namespace {

// The command is queued, so the message now being handled is finished before the minimising
// starts.
void PostSysCommand(uint32_t command) { platform::PostMessage({platform::Msg::SysCommand, command, 0, {}}); }

// The position is packed with x in the low 16 bits and y above them: 0x00640032 is x = 50, y =
// 100.
int MouseX(const platform::Message& m) { return int(m.lParam & 0xFFFF); }
bool ChatLineOpen() { return g_pChatWnd && g_pChatWnd->IsInputOpen(); }
int MouseY(const platform::Message& m) { return int(m.lParam >> 16); }

}  // namespace

namespace {

// Sets the display mode up again after minimising and plays on; a failure ends the program.
void Restore() {
    // The default handler is called directly; sending the command through MainWndProc would lead
    // back into this function.
    platform::DefWindowProc({platform::Msg::SysCommand, platform::kScRestore, 0, {}});
    const uint32_t flags = g_bFullScreen ? (DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN) : DDSCL_NORMAL;
    if (g_Display.SetDisplayMode(640, 480, flags, 16)) {
        g_Display.RequestFullRefresh();
        // The flags change only once the display mode is set, so after a failure the game stays
        // inactive until the posted Close is handled.
        g_bActive = 1;
        g_bRestored = 1;
        g_WindowStack.MarkAllDirty();
        // Mirrors the Minimized case, which does not pause the music in dialog mode either.
        if (!g_bDialogMode) g_CdAudio.Resume();
    } else {
        platform::MessageBox("", "Failed in Restore");
        platform::PostMessage({platform::Msg::Close, 0, 0, {}});
    }
}

// Names the messages a modal dialog takes over. The others, such as focus changes, Minimized and
// Destroy, still reach the main switch while a dialog is open.
bool IsDialogInput(platform::Msg id) {
    using platform::Msg;
    switch (id) {
    case Msg::KeyDown:
    case Msg::KeyUp:
    case Msg::Text:
    case Msg::MouseMove:
    case Msg::LButtonDown:
    case Msg::LButtonDblClk:
    case Msg::LButtonUp:
    case Msg::RButtonDown:
    case Msg::RButtonDblClk:
    case Msg::RButtonUp: return true;
    default: return false;
    }
}

}  // namespace

intptr_t MainWndProc(const platform::Message& msg) {
    using platform::Msg;
    if (g_pModalDialog && IsDialogInput(msg.id)) {
        // The shared mouse position is updated here as well, because this branch returns before
        // the switch that normally does it.
        if (msg.id == Msg::MouseMove) {
            g_nMouseX = uint16_t(MouseX(msg));
            g_nMouseY = uint16_t(MouseY(msg));
            g_bMouseInWindow = 1;
        }
        g_pModalDialog->OnInput(msg);
        return platform::DefWindowProc(msg);
    }
    switch (msg.id) {
    case Msg::Destroy:
        ShowMouseCursor(1);
        if (g_szStartupError[0]) platform::MessageBox("Error", g_szStartupError);
        platform::PostQuitMessage(0);
        return 0;
    case Msg::Move:
        // The client rectangle stays at the origin with a fixed size, wherever the window is
        // moved.
        g_Display.m_rcClient = {0, 0, 640, 480};
        break;
    case Msg::KillFocus:
        // A multiplayer game is not minimised when it loses the focus.
        if (g_bMultiPlay) return 0;
        // Loss of focus minimises only in full screen, and only when a chat window exists with its
        // input line closed.
        if (g_bFullScreen && g_pChatWnd && !g_pChatWnd->IsInputOpen()) PostSysCommand(platform::kScMinimize);
        break;
    case Msg::SetFocus:
        // A game minimised (by a loss of focus, F12, Alt+Tab) whose window has
        // the focus again plays on, as when the desktop restores it.
        if (!g_bRestored) Restore();
        break;
    case Msg::KeyDown: {
        if (ChatLineOpen()) {
            g_pChatWnd->OnInput(msg);
            // While the line is open a key press is neither latched nor treated as a hot key, so
            // typing does not steer the game.
            break;
        }
        platform::SetHangulInput(false);
        const uint32_t key = msg.wParam;
        // Return opens or closes the chat line only on this screen and while neither flag is set.
        // The key is still latched below, unlike F12, which returns first.
        if (key == platform::vk::kReturn && g_nCurProcId == 13 && !g_bInputCaptured && !g_bModalBusy) {
            if (g_pChatWnd) g_pChatWnd->ToggleInput();
        } else if (key == platform::vk::kShift) {
            g_bShiftDown = 1;
        } else if (key == platform::vk::kF12) {
            if (g_bRestored) PostSysCommand(platform::kScMinimize);
            return 0;
        }
        const int slot = KeySlotOfVirtualKey(key);
        // A negative slot marks a key that has no latch.
        if (slot >= 0) SetKeyRaw(slot, 1);
        break;
    }
    case Msg::KeyUp: {
        // A key held down when the line opened is still let go, so that it
        // does not stay latched; a release is no hot key.
        if (ChatLineOpen()) g_pChatWnd->OnInput(msg);
        if (msg.wParam == platform::vk::kShift) g_bShiftDown = 0;
        const int slot = KeySlotOfVirtualKey(msg.wParam);
        if (slot >= 0) SetKeyRaw(slot, 0);
        break;
    }
    case Msg::Text:
        // Typed text is for the chat line only.
        if (ChatLineOpen()) g_pChatWnd->OnInput(msg);
        break;
    case Msg::SysKeyUp:
        // Tab arrives as a system key when Alt is held, so this is the Alt+Tab case.
        if (msg.wParam == platform::vk::kTab) {
            if (g_bRestored) PostSysCommand(platform::kScMinimize);
            return 0;
        }
        break;
    case Msg::Minimized:
        // Only once the window is minimised: a request that the desktop leaves
        // undone must not stop a game that is still on the screen.
        g_bActive = 0;
        g_bRestored = 0;
        if (!g_bDialogMode) g_CdAudio.Pause();
        break;
    case Msg::SysCommand:
        if (msg.wParam == platform::kScRestore) {
            Restore();
            // Restore has already passed the command to the default handler, so it must not fall
            // through to the call at the end.
            return 0;
        }
        break;
    case Msg::MouseLeave:
        g_bMouseInWindow = 0;
        break;
    case Msg::MouseMove:
        g_nMouseX = uint16_t(MouseX(msg));
        g_nMouseY = uint16_t(MouseY(msg));
        g_bMouseInWindow = 1;
        // The position is tracked even while input is captured; only the window stack is left out.
        if (!g_bInputCaptured) g_WindowStack.OnMouseMove(g_nMouseX, g_nMouseY);
        break;
    case Msg::LButtonDown:
    // The second press of a double click arrives as its own message, so it is treated as a press
    // to keep quick clicks from being lost.
    case Msg::LButtonDblClk:
        if (!g_bInputCaptured) g_WindowStack.OnLButtonDown(MouseX(msg), MouseY(msg));
        break;
    case Msg::LButtonUp:
        if (!g_bInputCaptured) g_WindowStack.OnLButtonUp(MouseX(msg), MouseY(msg));
        break;
    case Msg::RButtonDown:
    case Msg::RButtonDblClk:
        if (!g_bInputCaptured) g_WindowStack.OnRButtonDown(MouseX(msg), MouseY(msg));
        break;
    case Msg::CdNotify:
        // A track ended by itself: the mode of the last request decides what follows.
        if (msg.wParam != platform::kCdNotifySuccessful) break;
        // Reached only after a successful end. Once stops, repeat starts the same track again, and
        // any other mode asks for a random track, passing 0 as the track number.
        if (g_nCdMode == kCdOnce)
            g_CdAudio.Stop();
        else if (g_nCdMode == kCdRepeat)
            g_CdAudio.Play(g_nCdTrack, kCdRepeat);
        else
            g_CdAudio.Play(0, kCdRandom);
        break;
    default:
        break;
    }
    // Cases that break still get the default handling; those that return 0 above have dealt with
    // the message completely.
    return platform::DefWindowProc(msg);
}
