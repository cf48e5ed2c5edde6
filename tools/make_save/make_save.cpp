// Writes the save of a new single-player game, started and saved at once by
// the game's own code, into a slot of a data set: the end-to-end tests load
// it from the single-player menu, and the save loader's fuzz target is seeded
// with it. Usage: make_save DATA_DIR SLOT (0..8).
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/GameSeams.h"
#include "engine/Display.h"
#include "engine/Random.h"
#include "engine/Shell.h"
#include "platform/Platform.h"
#include "ui/GameStart.h"
#include "ui/SaveGame.h"
#include "world/Hero.h"
#include "world/Map.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_save DATA_DIR SLOT\n");
        return 2;
    }
    const int slot = std::atoi(argv[2]);
    std::filesystem::current_path(argv[1]);
    platform::StartHeadless();
    ResetShellState();
    if (!OpenDisplay()) return 1;
    RegisterGameSeams();
    for (int n = 0; n < kMapCount; ++n) g_apMaps[n] = new KtMap(n);
    Srand(1);
    KtSurfaceStartProc start;
    if (!start.Init()) {
        std::fprintf(stderr, "make_save: the new game did not start\n");
        return 1;
    }
    const int saved = SaveSingleGame(slot);
    for (KtMap*& map : g_apMaps) {
        map->DeleteObjects();
        delete map;
        map = nullptr;
    }
    platform::Shutdown();
    return saved ? 0 : 1;
}
