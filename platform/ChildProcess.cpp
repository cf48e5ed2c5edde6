/*
 * Runs a program from this executable's own folder and blocks until it ends, then reactivates the
 * window if there is a backend. The result tells only whether the program could be started.
 */
#include <spawn.h>
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Platform.h"

extern char** environ;

namespace platform {

bool RunSiblingProgram(std::string_view program, std::string_view argument) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return false;
    const std::string path = (self.parent_path() / std::string(program)).string();
    const std::string arg(argument);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    if (IsHeadless()) {
        // The player must not open a window or a sound device in tests.
        std::erase_if(env, [](const std::string& v) {
            return v.starts_with("SDL_VIDEODRIVER=") || v.starts_with("SDL_AUDIODRIVER=");
        });
        env.emplace_back("SDL_VIDEODRIVER=dummy");
        env.emplace_back("SDL_AUDIODRIVER=dummy");
    }
    // These pointers borrow the strings of env, so env must not change after this loop.
    // posix_spawn needs a null at the end of both arrays.
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string programName(program);
    std::vector<char*> argv{programName.data(), const_cast<char*>(arg.c_str()), nullptr};

    pid_t pid;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return false;
    int status = 0;
    // A signal can break off the wait with EINTR, so it is repeated; any other error ends it.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The player's exit code is not used.
    if (Backend* backend = CurrentBackend()) backend->Activate();
    return true;
}

}  // namespace platform
