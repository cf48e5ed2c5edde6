#pragma once
// The path of a video: "<CD folder>Ombrel\Img\<file name>", found on this
// machine name by name, ignoring case, as the CD's files were named on Windows.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace movrel {

// The longest path the player accepts (its path buffer holds 256 bytes).
inline constexpr size_t kMaxVideoPath = 255;

// A name without folders: not empty, no separator, not "." or "..".
bool IsBareFileName(std::string_view name);

// "<folder>Ombrel\Img\<name>"; nothing when it would be longer than kMaxVideoPath.
std::optional<std::string> FormatVideoPath(std::string_view cdFolder, std::string_view fileName);

// A path as the player's messages name it: with slashes, as this system spells
// paths, whichever separators the CD folder and the joined names used.
std::string ShownPath(std::string_view path);

// The existing file a path names. Backslashes and slashes both separate names;
// each name matches the exact entry, else the first one that differs only in
// ASCII case; "." and empty names are skipped and ".." is refused. A path that
// starts with a separator starts at the root, any other at the working directory.
std::optional<std::filesystem::path> ResolveVideoPath(std::string_view path);

}  // namespace movrel
