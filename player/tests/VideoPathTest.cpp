/*
 * Checks the rules for video names and paths, from single names to files on disk. The first tests
 * work on strings alone: which names count as bare, and how folder and name are joined up to a
 * length limit. The later ones resolve paths against a small folder tree, which the fixture builds
 * anew for each test and makes the current directory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "VideoPath.h"

namespace movrel {
namespace {

namespace fs = std::filesystem;

TEST(VideoPath, OnlyBareFileNames) {
    for (const char* name : {"visual1.avi", "my video.avi", "a..b.avi", ".hidden"}) EXPECT_TRUE(IsBareFileName(name)) << name;
    for (const char* name : {"", ".", "..", "../x.avi", "a/b.avi", "a\\b.avi", "/etc/passwd", "Img\\"})
        EXPECT_FALSE(IsBareFileName(name)) << name;
}

TEST(VideoPath, JoinsFolderAndNameWithinTheBuffer) {
    // The folder goes in front exactly as given, with no separator added.
    EXPECT_EQ(FormatVideoPath("D:\\", "visual1.avi"), "D:\\Ombrel\\Img\\visual1.avi");
    EXPECT_EQ(FormatVideoPath("", "a b.avi"), "Ombrel\\Img\\a b.avi");

    // "Ombrel\Img\" is 11 characters: a folder of 240 and a name of 4 just fit.
    const std::string folder(240, 'f');
    EXPECT_EQ(FormatVideoPath(folder, "x.av")->size(), kMaxVideoPath);
    EXPECT_FALSE(FormatVideoPath(folder, "x.avi"));
    EXPECT_FALSE(FormatVideoPath(std::string(259, 'f'), "x.avi"));
}

class VideoPathFiles : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(testing::TempDir()) / "movrel_paths";
        fs::remove_all(root_);
        fs::create_directories(root_ / "CD" / "OMBREL" / "img");
        std::ofstream(root_ / "CD" / "OMBREL" / "img" / "Visual1.AVI") << "x";
        // This file exists, so the path that climbs to it with ".." is refused for its form and
        // not for a missing target.
        std::ofstream(root_ / "secret.avi") << "x";
        // The current directory belongs to the whole process, so the old one is kept for TearDown
        // to restore.
        oldDir_ = fs::current_path();
        fs::current_path(root_);
    }
    void TearDown() override { fs::current_path(oldDir_); }

    fs::path root_, oldDir_;
};

TEST_F(VideoPathFiles, MatchesEachNameIgnoringCase) {
    const auto want = fs::path("CD/OMBREL/img/Visual1.AVI");
    EXPECT_EQ(fs::relative(*ResolveVideoPath("cd\\Ombrel\\Img\\visual1.avi"), root_), want);
    EXPECT_EQ(fs::relative(*ResolveVideoPath(".\\CD\\Ombrel\\Img\\VISUAL1.avi"), root_), want);
    EXPECT_EQ(fs::relative(*ResolveVideoPath("CD/ombrel//img/visual1.avi"), root_), want);
    // An absolute folder is the CD's place on this machine.
    const std::string absolute = (root_ / "cd").string() + "\\Ombrel\\Img\\visual1.avi";
    EXPECT_EQ(fs::relative(*ResolveVideoPath(absolute), root_), want);
}

TEST_F(VideoPathFiles, RefusesWhatIsNotThere) {
    EXPECT_FALSE(ResolveVideoPath("CD\\Ombrel\\Img\\visual2.avi"));
    EXPECT_FALSE(ResolveVideoPath("CD\\Ombrel\\Img"));  // a folder, not a file
    EXPECT_FALSE(ResolveVideoPath("CD\\Ombrel\\Img\\..\\..\\..\\secret.avi"));
    // The length 26 is the 25 characters of a path that exists plus the NUL, which a plain literal
    // would lose.
    EXPECT_FALSE(ResolveVideoPath(std::string("CD\\Ombrel\\Img\\visual1.avi\0", 26)));
    EXPECT_FALSE(ResolveVideoPath(""));
}

}  // namespace
}  // namespace movrel
