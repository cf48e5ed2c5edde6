#pragma once
#include <cstdlib>

// The project's data set: the folder OMBREL_DATA names, else the one the
// build wrote (OMBREL_DATA_DIR, given by the build), so that the test and
// benchmark programs also find it when run by hand.
inline const char* DataSetDir() {
    const char* dir = std::getenv("OMBREL_DATA");
    return dir && *dir ? dir : OMBREL_DATA_DIR;
}
