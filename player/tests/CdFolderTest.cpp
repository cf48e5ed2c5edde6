/*
 * Checks how the CD folder is found in the settings file, from the inside out. FindStringValue
 * gets whole settings texts from memory, ReadCdFolder then reads files from a temporary folder,
 * and SettingsFilePath is asked with and without its environment variable. Throughout, a missing
 * key and a missing value are told apart: the first is a failure, the second an empty folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "CdFolder.h"

namespace movrel {
namespace {

constexpr std::string_view kKeyLine = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quennet Dorvil\\Ombrel]\n";

// A folder of nullopt means no usable value, while an empty string means the value is there and
// empty.
struct LookupCase {
    const char* what;
    std::string text;
    bool keyFound;
    std::optional<std::string> folder;
};

TEST(CdFolder, FindsTheValueAsTheSettingsFileSpellsIt) {
    const std::string key(kKeyLine);
    // The D: row holds two backslashes in the file and must give one. The NUL row passes its
    // length, since a plain literal would end at the NUL: 11 for the quoted name, 1 for the equals
    // sign, 5 for the quoted text and 1 for the newline make 18.
    const LookupCase cases[] = {
        {"plain", key + "\"Ombrel CD\"=\"/media/cdrom/\"\n", true, "/media/cdrom/"},
        {"escaped backslashes", key + "\"Ombrel CD\"=\"D:\\\\\"\n", true, "D:\\"},
        {"escaped quote", key + "\"Ombrel CD\"=\"a\\\"b\"\n", true, "a\"b"},
        {"CRLF, blanks, comments", "; comment\r\n# comment\r\n" + key + "  \"Ombrel CD\" = \"x/\"  \r\n", true, "x/"},
        {"names ignore case", "[hkey_local_machine\\software\\QUENNET DORVIL\\ombrel]\n\"ombrel cd\"=\"x/\"\n", true,
         "x/"},
        {"the last setting decides", key + "\"Ombrel CD\"=\"a/\"\n\"Ombrel CD\"=\"b/\"\n", true, "b/"},
        {"empty text", key + "\"Ombrel CD\"=\"\"\n", true, ""},
        {"no newline at the end", key + "\"Ombrel CD\"=\"x/\"", true, "x/"},
        {"value missing", key + "\"Other\"=\"x/\"\n", true, std::nullopt},
        {"value not text", key + "\"Ombrel CD\"=dword:00000001\n", true, std::nullopt},
        {"text not terminated", key + "\"Ombrel CD\"=\"x/\n", true, std::nullopt},
        {"escaped last quote", key + "\"Ombrel CD\"=\"x\\\"\n", true, std::nullopt},
        {"junk after the text", key + "\"Ombrel CD\"=\"x/\" y\n", true, std::nullopt},
        {"NUL in the text", key + std::string("\"Ombrel CD\"=\"x\0y\"\n", 18), true, std::nullopt},
        {"value under another key", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n\"Ombrel CD\"=\"x/\"\n", false,
         std::nullopt},
        {"value after the key's section", key + "[Other]\n\"Ombrel CD\"=\"x/\"\n", true, std::nullopt},
        {"section not closed", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quennet Dorvil\\Ombrel\n\"Ombrel CD\"=\"x/\"\n", false,
         std::nullopt},
        {"empty file", "", false, std::nullopt},
    };
    for (const auto& c : cases) {
        const RegistryLookup found = FindStringValue(c.text, kGameKey, kCdFolderValue);
        EXPECT_EQ(found.keyFound, c.keyFound) << c.what;
        EXPECT_EQ(found.text, c.folder) << c.what;
    }
}

TEST(CdFolder, ReadsTheFolderFromTheFile) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "movrel_cdfolder";
    std::filesystem::create_directories(dir);
    const auto file = dir / "ombrel.reg";
    // The stream is a temporary, so the file is replaced and closed before write returns, and the
    // next read sees all of it.
    const auto write = [&](const std::string& text) { std::ofstream(file, std::ios::binary) << text; };

    // Filled beforehand, so that a read that returns true without setting the folder is noticed.
    std::string folder = "stale";
    write(std::string(kKeyLine) + "\"Ombrel CD\"=\"/cd/\"\n");
    EXPECT_TRUE(ReadCdFolder(file, folder));
    EXPECT_EQ(folder, "/cd/");

    // A key without a usable value: the folder is empty and the key was found.
    write(std::string(kKeyLine) + "\"Ombrel CD\"=hex:41,00\n");
    EXPECT_TRUE(ReadCdFolder(file, folder));
    EXPECT_EQ(folder, "");

    write("\"Ombrel CD\"=\"/cd/\"\n");
    EXPECT_FALSE(ReadCdFolder(file, folder));

    // A file far larger than any settings file is not read.
    write(std::string(kKeyLine) + "\"Ombrel CD\"=\"/cd/\"\n" + std::string(70000, ';'));
    // The setting in front is valid, so only the size can make this fail.
    EXPECT_FALSE(ReadCdFolder(file, folder));

    EXPECT_FALSE(ReadCdFolder(dir / "missing.reg", folder));
}

TEST(CdFolder, SettingsFileIsNamedByTheEnvironment) {
    unsetenv("OMBREL_REGISTRY");
    EXPECT_EQ(SettingsFilePath(), std::filesystem::path("ombrel.reg"));
    setenv("OMBREL_REGISTRY", "/tmp/elsewhere.reg", 1);
    EXPECT_EQ(SettingsFilePath(), std::filesystem::path("/tmp/elsewhere.reg"));
    unsetenv("OMBREL_REGISTRY");
}

}  // namespace
}  // namespace movrel
