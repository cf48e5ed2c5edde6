/*
 * Appends lines to the file named by OMBREL_DIGEST. It is opened on first use and stays open; an
 * unset or empty variable or a failed open turns logging off for the run.
 */
#include "platform/DigestLog.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

std::FILE* DigestFile() {
    static std::FILE* file = [] {
        const char* path = std::getenv("OMBREL_DIGEST");
        return path && *path ? std::fopen(path, "a") : nullptr;
    }();
    return file;
}

}  // namespace

bool DigestLogWanted() { return DigestFile() != nullptr; }

void AppendDigestLine(std::string_view line) {
    std::FILE* file = DigestFile();
    if (!file) return;
    std::fprintf(file, "%.*s\n", int(line.size()), line.data());
    std::fflush(file);
}

}  // namespace platform
