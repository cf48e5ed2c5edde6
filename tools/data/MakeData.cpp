// make_data DIR: writes the project's own data set into DIR.
#include <cstdio>
#include <filesystem>

#include "tools/data/Writers.h"

// Needs exactly one argument, else it exits with 2. The writers take no path, so the working
// directory must be changed before they run; a directory that can't be made throws and ends the
// program.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_data DIR\n");
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    std::filesystem::current_path(argv[1]);
    data::WriteInitText();
    data::WritePictures();
    data::WriteSprites();
    data::WriteEnemySprites();
    data::WriteSounds();
    data::WriteTileSets();
    data::WriteMaps();
    data::WriteEvents();
    data::WriteStoryPictures();
    data::WriteWorldPictures();
    return 0;
}
