#pragma once
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

// The project's data set: the folder OMBREL_DATA names, else the one the
// build wrote (OMBREL_DATA_DIR, given by the build), so that the test and
// benchmark programs also find it when run by hand.
inline const char* DataSetDir() {
    const char* dir = std::getenv("OMBREL_DATA");
    return dir && *dir ? dir : OMBREL_DATA_DIR;
}

// A fresh temporary folder of links to every entry of the data set, for a test
// to play in: the saves and hero files it writes land here, never in the data
// set, and nothing a test or a player left elsewhere is seen. Removing it
// removes the links, not what they point at.
class LinkedDataFolder {
public:
    LinkedDataFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "ombrel-data-XXXXXX").string();
        if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a folder for the data set");
        path_ = name;
        for (const auto& entry : std::filesystem::directory_iterator(DataSetDir()))
            std::filesystem::create_symlink(entry.path(), path_ / entry.path().filename());
    }
    ~LinkedDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    LinkedDataFolder(const LinkedDataFolder&) = delete;
    LinkedDataFolder& operator=(const LinkedDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};
