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

TEST_F(DataPathTest, AStaleTemporaryFileIsNeitherFollowedNorLeft) {
    // A save killed while writing left its temporary file; another is a link
    // to a file that is no save.
    std::ofstream("OMBRESAV.001.tmp") << "half a save";
    std::ofstream("victim") << "keep";
    fs::create_symlink("victim", "OMBRESAV.002.tmp");
    const std::vector<uint8_t> bytes{1, 2, 3};
    ASSERT_TRUE(platform::WriteDataFile("OMBRESAV.002", bytes));
    EXPECT_EQ(platform::ReadDataFile("OMBRESAV.002"), bytes);
    EXPECT_EQ(platform::ReadDataFile("victim"), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
    EXPECT_FALSE(fs::exists(fs::symlink_status("OMBRESAV.002.tmp")));
    // Removed alone, as the game does at its start; the file itself stays.
    std::ofstream("OMBRESAV.001") << "save";
    platform::RemoveStaleTemporary("ombresav.001");
    EXPECT_FALSE(fs::exists("OMBRESAV.001.tmp"));
    EXPECT_TRUE(fs::exists("OMBRESAV.001"));
    std::ofstream("OMBRESAV.003.tmp") << "no save beside it";
    platform::RemoveStaleTemporary("OMBRESAV.003");
    EXPECT_FALSE(fs::exists("OMBRESAV.003.tmp"));
}

TEST_F(DataPathTest, TheHeadOfAFileIsReadAlone) {
    // A sparse file far larger than memory: only its head is read.
    {
        std::ofstream("OMBRESAV.004") << "VESKA_SINGLE";
    }
    fs::resize_file("OMBRESAV.004", uintmax_t(1) << 40);
    const auto head = platform::ReadDataFileHead("OMBRESAV.004", 36);
    ASSERT_TRUE(head.has_value());
    ASSERT_EQ(head->size(), 36u);
    EXPECT_EQ(std::string(head->begin(), head->begin() + 12), "VESKA_SINGLE");
    EXPECT_EQ(platform::ReadDataFileHead("init.txt", 36), (std::vector<uint8_t>{'x'}));
    EXPECT_FALSE(platform::ReadDataFileHead("missing", 36).has_value());
    EXPECT_FALSE(platform::ReadDataFileHead("Img", 36).has_value());
}

}  // namespace
