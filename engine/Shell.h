#pragma once
// The application shell: its globals, the init.txt reader, the window procedure
// and the services of start-up (loading line, video player, system cursor).
#include <cstdint>
#include <string_view>

#include "platform/DeviceContext.h"
#include "platform/Platform.h"

// The message window's input line, as the window procedure sees it. While
// the line is open it has the keyboard: every key and all typed text go to it.
class KtChatInput {
public:
    virtual ~KtChatInput() = default;
    virtual void ToggleInput() = 0;
    virtual int IsInputOpen() const = 0;
    // A key press or release, or typed text (CP949), while the line is open.
    virtual void OnInput(const platform::Message& msg) = 0;
    // A line shown in the window (the network game's notices and chat).
    virtual void AddLine(std::string_view text) = 0;
};

// A modal dialog owns the input while it runs, as the owner window of a modal
// dialog gets none: the window procedure hands it every mouse, key and text
// message instead of the window stack and the key latch.
class KtModalInput {
public:
    virtual ~KtModalInput() = default;
    virtual void OnInput(const platform::Message& msg) = 0;
};

// The game font for all game text; the default face until start-up makes it.
extern platform::FontFace g_hFont;
extern int32_t g_bFullScreen;
extern int32_t g_bActive;
extern int32_t g_bRestored;
extern int32_t g_bDialogMode;
extern int32_t g_bMultiPlay;
extern int32_t g_bInputCaptured;
extern int32_t g_bModalBusy;
extern int32_t g_bShiftDown;
extern uint16_t g_nMouseX, g_nMouseY;
// The pointer is over the window: g_nMouseX, g_nMouseY is where it is, not
// only where it left.
extern int32_t g_bMouseInWindow;
extern int32_t g_bPlayEndingVideo;
extern char g_szStartupError[100];
extern int32_t g_nLoadingStep;
extern int32_t g_bHotBarOn;
extern int32_t g_bAltPortrait;
// The network and message-window globals that the shell reset clears.
extern int32_t g_nLocalPlayerId;
extern int32_t g_bHost;
// The one query of the network role: a single game, or a network game's host
// or client. The single game and the host decide what happens in the world; a
// client follows the host's messages.
enum class NetRole { kSingle, kHost, kClient };
inline NetRole CurrentNetRole() { return !g_bMultiPlay ? NetRole::kSingle : g_bHost ? NetRole::kHost : NetRole::kClient; }
inline bool DecidesWorld() { return CurrentNetRole() != NetRole::kClient; }
inline bool IsNetworkHost() { return CurrentNetRole() == NetRole::kHost; }
inline bool IsNetworkClient() { return CurrentNetRole() == NetRole::kClient; }
extern int32_t g_bSnapshotReceived;
extern KtChatInput* g_pChatWnd;
// The dialog that runs now, or null.
extern KtModalInput* g_pModalDialog;

// Reads init.txt line by line up to the first line containing "END"; comment
// lines ("//" first) and empty lines are skipped. Lines longer than 119
// characters keep their first 119; the rest of such a line is dropped.
class TextLineReader {
public:
    explicit TextLineReader(std::string_view text) : m_text(text) {}
    int ReadLine();
    int Contains(std::string_view text) const;
    int IsComment() const;
    const char* Line() const { return m_szLine; }

private:
    std::string_view m_text;
    size_t m_nPos = 0;
    char m_szLine[120] = {};
    int32_t m_nLength = 0;
};

void ResetShellState();
// Applies init.txt's text to g_bFullScreen.
void ReadInitText(std::string_view text);
int OpenMainWindow();
int OpenDisplay();
// Opens the sound output and enables the sound manager when that worked; always 1.
int OpenSound();
void DrawLoadingProgress();
void ShowMouseCursor(int show);
int RunVideoPlayer(std::string_view commandLine);
intptr_t MainWndProc(const platform::Message& msg);
void SetStartupError(std::string_view text);
