// Writes the save of a new single-player game, started and saved at once by
// the game's own code, into a slot of a data set: the end-to-end tests load
// it from the single-player menu, and the save loader's fuzz target is seeded
// with it. Usage: make_save DATA_DIR SLOT (0..8). With "multi" before the
// slot it writes a new multiplayer hero (a first-kind hero named 카쥬) into
// "MULTISAV.00n" instead, for the hero selection's replays.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "app/GameSeams.h"
#include "engine/Display.h"
#include "engine/Random.h"
#include "engine/Shell.h"
#include "platform/Cp949.h"
#include "platform/Platform.h"
#include "ui/front/GameStart.h"
#include "ui/lobby/MultiHeroes.h"
#include "ui/saves/MultiSave.h"
#include "ui/saves/SaveGame.h"
#include "world/heroes/Hero.h"
#include "world/level/Map.h"

int main(int argc, char** argv) {
    const bool multi = argc == 4 && std::string_view(argv[2]) == "multi";
    if (argc != 3 && !multi) {
        std::fprintf(stderr, "usage: make_save DATA_DIR [multi] SLOT\n");
        return 2;
    }
    const int slot = std::atoi(argv[argc - 1]);
    std::filesystem::current_path(argv[1]);
    if (multi) {
        std::unique_ptr<KtHeroBase> hero(MakeStartingMultiHero(1, platform::Utf8ToCp949("카쥬")));
        return hero && SaveMultiHero(slot, *hero) ? 0 : 1;
    }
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
