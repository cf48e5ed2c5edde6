#pragma once
// The game's CD folder, kept in a small settings file that stands in for the
// machine's registry (see README.md for its place and form).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace movrel {

inline constexpr std::string_view kGameKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quennet Dorvil\\Ombrel";
inline constexpr std::string_view kCdFolderValue = "Ombrel CD";

// The settings file: the one named by OMBREL_REGISTRY when that is set, else
// "ombrel.reg" in the working directory.
std::filesystem::path SettingsFilePath();

// A key's string value as a settings file holds it. A value that is missing,
// not text, or whose text is not terminated has no text.
struct RegistryLookup {
    bool keyFound = false;
    std::optional<std::string> text;
};
RegistryLookup FindStringValue(std::string_view fileText, std::string_view key, std::string_view valueName);

// Reads the "Ombrel CD" value into folder (left empty when the value has no
// text); false when the file or the game's key cannot be found.
bool ReadCdFolder(const std::filesystem::path& settingsFile, std::string& folder);

}  // namespace movrel
