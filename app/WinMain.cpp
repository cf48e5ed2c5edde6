// The program's entry: start-up, the three start-up videos, the loader, and the
// idle-driven main loop that runs the current screen's Frame.
#include "engine/Display.h"
#include "engine/Proc.h"
#include "engine/Shell.h"
#include "app/InitGame.h"
#include "platform/Platform.h"

namespace {

void ReleaseDevices() {
    ShutdownDevices();
    g_Display.ReleaseSurfaces();
    g_Display.ReleaseAll();
}

int WinMain() {
    ResetShellState();
    // Without a window the game cannot be played: a failure, unlike the end of
    // a game (the platform said why).
    if (!OpenMainWindow()) return 1;
    ShowMouseCursor(0);
    for (const char* video : {"movrel.exe dorvil.avi", "movrel.exe quennet.avi", "movrel.exe visual1.avi"})
        if (!RunVideoPlayer(video)) return 0;
    if (!InitGame()) platform::PostMessage({platform::Msg::Close, 0, 0, {}});
    g_hFont = platform::FontFace::Game;
    g_bActive = 1;

    platform::Message msg;
    for (;;) {
        if (platform::PeekMessage()) {
            if (!platform::GetMessage(msg)) return int(msg.wParam);
            platform::DispatchMessage(msg);
            continue;
        }
        if (!g_pCurProc) {
            platform::PostMessage({platform::Msg::Close, 0, 0, {}});
            continue;
        }
        const int result = g_pCurProc->Frame();
        platform::FrameDone();
        if (result) continue;
        ReleaseDevices();
        platform::ShowWindow(false);
        if (g_bPlayEndingVideo) RunVideoPlayer("movrel.exe visual2.avi");
        platform::PostMessage({platform::Msg::Close, 0, 0, {}});
    }
}

}  // namespace

int main() {
    if (!platform::Start()) return 1;
    const int code = WinMain();
    ReleaseScreens();
    platform::Shutdown();
    return code;
}
