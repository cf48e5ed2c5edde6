#include "CdFolder.h"
#include "Names.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace movrel {
namespace {

// A settings file is a few lines; anything larger is not one.
constexpr std::streamsize kMaxSettingsFile = 64 * 1024;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A quoted text at the start of s ("\\" and "\"" stand for \ and "). Returns
// the text and leaves s after the closing quote; nothing when the quote is not
// closed or the text holds a NUL.
std::optional<std::string> TakeQuoted(std::string_view& s) {
    if (s.empty() || s.front() != '"') return std::nullopt;
    std::string text;
    for (size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            s.remove_prefix(i + 1);
            return text;
        }
        if (c == '\0') return std::nullopt;
        if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '"')) ++i;
        text += s[i];
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path SettingsFilePath() {
    const char* named = std::getenv("OMBREL_REGISTRY");
    return named && *named ? std::filesystem::path(named) : std::filesystem::path("ombrel.reg");
}

RegistryLookup FindStringValue(std::string_view fileText, std::string_view key, std::string_view valueName) {
    RegistryLookup result;
    bool inKey = false;
    while (!fileText.empty()) {
        const size_t end = fileText.find('\n');
        std::string_view line = Trim(fileText.substr(0, end));
        fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);

        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            inKey = line.back() == ']' && SameIgnoringCase(line.substr(1, line.size() - 2), key);
            result.keyFound |= inKey;
            continue;
        }
        if (!inKey) continue;
        const auto name = TakeQuoted(line);
        if (!name || !SameIgnoringCase(*name, valueName)) continue;
        line = Trim(line);
        if (line.empty() || line.front() != '=') continue;
        line = Trim(line.substr(1));
        // The last line that sets the value decides, as in a registry import.
        auto text = TakeQuoted(line);
        result.text = text && Trim(line).empty() ? std::move(text) : std::nullopt;
    }
    return result;
}

bool ReadCdFolder(const std::filesystem::path& settingsFile, std::string& folder) {
    folder.clear();
    std::ifstream in(settingsFile, std::ios::binary);
    if (!in) return false;
    std::string bytes;
    bytes.resize(size_t(kMaxSettingsFile) + 1);
    in.read(bytes.data(), kMaxSettingsFile + 1);
    if (in.gcount() > kMaxSettingsFile) return false;
    bytes.resize(size_t(in.gcount()));
    const RegistryLookup lookup = FindStringValue(bytes, kGameKey, kCdFolderValue);
    if (!lookup.keyFound) return false;
    if (lookup.text) folder = *lookup.text;
    return true;
}

}  // namespace movrel
