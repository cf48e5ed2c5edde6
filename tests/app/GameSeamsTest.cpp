// The start-up wiring: the real loader on the project's data set fills every
// seam, and the check names one left empty. Start-up runs in a child process,
// so that the tests after it find the process as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/GameSeams.h"
#include "app/InitGame.h"
#include "engine/Shell.h"
#include "platform/Platform.h"
#include "tests/support/DataSet.h"
#include "world/enemies/EnemySeams.h"

namespace {

// Reports what start-up left empty, then whether emptying one seam shows.
void StartAndCheck(const char* data) {
    std::filesystem::current_path(data);
    platform::StartHeadless();
    ResetShellState();
    if (!InitGame()) {
        std::fprintf(stderr, "start-up failed: %s\n", g_szStartupError);
        std::_Exit(1);
    }
    for (const char* name : UnfilledSeams()) std::fprintf(stderr, "empty: %s\n", name);
    KtEventStarter* given = g_EventStarter.Get();
    g_EventStarter.Give(nullptr);
    const std::vector<const char*> missing = UnfilledSeams();
    const bool named = missing.size() == 1 && std::strcmp(missing[0], "enemy: numbered event") == 0;
    if (!named) std::fprintf(stderr, "an emptied seam is not named\n");
    g_EventStarter.Give(given);
    std::fprintf(stderr, "checked\n");
    // Ends at once: the started game is not torn down.
    std::_Exit(named && UnfilledSeams().empty() ? 0 : 1);
}

TEST(GameSeams, StartUpFillsEverySeam) {
    const char* data = DataSetDir();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartAndCheck(data), testing::ExitedWithCode(0), "^checked\n$");
}

}  // namespace
