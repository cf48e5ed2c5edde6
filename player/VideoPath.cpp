/*
 * Joins a CD folder and a file name into a Windows-style path and finds the file it names on a
 * disk that may tell upper from lower case. FormatVideoPath works on text alone; ResolveVideoPath
 * then walks that text from the root or the working directory, and FindEntry turns one name at a
 * time into a real entry.
 */
#include "VideoPath.h"
#include "Names.h"

#include <vector>

namespace movrel {
namespace fs = std::filesystem;
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::optional<fs::path> FindEntry(const fs::path& dir, std::string_view name) {
    std::error_code ec;
    fs::path exact = dir / name;
    // The link itself is looked at, not its target, so a dangling link still counts as the exact
    // entry; the regular-file test at the end of the walk then turns it down.
    if (fs::exists(fs::symlink_status(exact, ec))) return exact;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (SameIgnoringCase(entry.path().filename().string(), name)) return entry.path();
    }
    return std::nullopt;
}

}  // namespace

bool IsBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (IsSeparator(c) || c == '\0') return false;
    return true;
}

std::optional<std::string> FormatVideoPath(std::string_view cdFolder, std::string_view fileName) {
    static constexpr std::string_view kImgFolder = "Ombrel\\Img\\";
    // The middle part takes 11 characters, so folder and name may have 244 together. The folder is
    // joined as it stands and must bring its own last separator.
    if (cdFolder.size() + kImgFolder.size() + fileName.size() > kMaxVideoPath) return std::nullopt;
    std::string path;
    path.reserve(cdFolder.size() + kImgFolder.size() + fileName.size());
    path.append(cdFolder).append(kImgFolder).append(fileName);
    return path;
}

std::string ShownPath(std::string_view path) {
    std::string shown(path);
    for (char& c : shown)
        if (c == '\\') c = '/';
    return shown;
}

std::optional<fs::path> ResolveVideoPath(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) return std::nullopt;
    fs::path found = !path.empty() && IsSeparator(path.front()) ? fs::path("/") : fs::path(".");
    while (!path.empty()) {
        size_t end = 0;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        const std::string_view name = path.substr(0, end);
        // This moves only the view's start, so name stays valid. "a\\b" gives "a", an empty name
        // and "b".
        path.remove_prefix(end < path.size() ? end + 1 : end);
        if (name.empty() || name == ".") continue;
        if (name == "..") return std::nullopt;
        auto entry = FindEntry(found, name);
        if (!entry) return std::nullopt;
        found = std::move(*entry);
    }
    std::error_code ec;
    if (!fs::is_regular_file(found, ec)) return std::nullopt;
    return found;
}

}  // namespace movrel
