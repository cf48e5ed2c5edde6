#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/DataFiles.h"

namespace {
namespace fs = std::filesystem;

class DataPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        old = fs::current_path();
        dir = fs::temp_directory_path() / ("ombrel-paths-" + std::to_string(::getpid()));
        fs::create_directories(dir / "Img");
        std::ofstream(dir / "Img" / "Title-01.BMP") << "BM";
        std::ofstream(dir / "init.txt") << "x";
        fs::current_path(dir);
    }
    void TearDown() override {
        fs::current_path(old);
        fs::remove_all(dir);
    }
    fs::path old, dir;
};

TEST_F(DataPathTest, NamesMatchIgnoringCaseWithBackslashes) {
    EXPECT_EQ(platform::ResolveDataPath("img\\title-01.bmp"), fs::path("Img/Title-01.BMP"));
    EXPECT_EQ(platform::ResolveDataPath("IMG/TITLE-01.bmp"), fs::path("Img/Title-01.BMP"));
    EXPECT_EQ(platform::ResolveDataPath("INIT.TXT"), fs::path("init.txt"));
    // A file still to be written keeps its name in an existing folder.
    EXPECT_EQ(platform::ResolveDataPath("img\\new.bmp"), fs::path("Img/new.bmp"));
    EXPECT_TRUE(platform::DataFileExists("img\\TITLE-01.bmp"));
}

TEST_F(DataPathTest, PathsOutsideTheFolderAreRefused) {
    for (const char* path : {"/etc/passwd", "\\etc\\passwd", "..\\x", "img\\..\\init.txt", "C:\\x", "nofolder\\x",
                             "img\\", "", "./init.txt"})
        EXPECT_FALSE(platform::ResolveDataPath(path).has_value()) << path;
}

TEST_F(DataPathTest, WriteReadAndDelete) {
    const std::vector<uint8_t> bytes{1, 2, 3};
    ASSERT_TRUE(platform::WriteDataFile("OMBRESAV.001", bytes));
    EXPECT_EQ(platform::ReadDataFile("ombresav.001"), bytes);
    platform::MappedFile map;
    ASSERT_TRUE(map.Open("OmbreSav.001"));
    EXPECT_EQ(map.Bytes().size(), 3u);
    // A second write replaces the file whole (through a file beside it, gone after).
    const std::vector<uint8_t> longer{9, 8, 7, 6};
    ASSERT_TRUE(platform::WriteDataFile("ombresav.001", longer));
    EXPECT_EQ(platform::ReadDataFile("OMBRESAV.001"), longer);
    EXPECT_FALSE(platform::DataFileExists("OMBRESAV.001.tmp"));
    // A folder in the way of the file: the write fails and leaves no file beside it.
    fs::create_directory("MULTISAV.004");
    EXPECT_FALSE(platform::WriteDataFile("MULTISAV.004", bytes));
    EXPECT_FALSE(platform::DataFileExists("MULTISAV.004.tmp"));
    fs::remove("MULTISAV.004");
    EXPECT_TRUE(platform::DeleteDataFile("OMBRESAV.001"));
    EXPECT_FALSE(platform::ReadDataFile("OMBRESAV.001").has_value());
}

}  // namespace
