#pragma once
// The player program: one video from the game's CD folder, full screen, then exit.
#include <functional>
#include <string_view>

namespace movrel {

// Exit codes. 0: the video played to its end, or Esc or closing the window
// ended it. 1: no file name, a name with folders in it, no settings key, a
// path too long, or a file that cannot be opened or decoded, or no screen;
// standard error then says which.
inline constexpr int kExitEnded = 0;
inline constexpr int kExitFailed = 1;

struct PlayerHooks {
    // After each picture shown, with the number shown so far.
    std::function<void(int shown)> pictureShown;
};

// Plays the video named by the command line (a bare file name, blanks and
// all) and returns the exit code.
int RunPlayer(std::string_view commandLine, const PlayerHooks& hooks = {});

}  // namespace movrel
