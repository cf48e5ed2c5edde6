/*
 * Runs the player from its file name to its exit code, mostly inside the test process and at the
 * end as a separate program. The fixture builds one CD folder for the whole suite and writes a new
 * settings file for each test; Play then calls RunPlayer with a hook that records how far the
 * pictures got. SDL's dummy drivers stand in for screen and sound. Since settings, drivers and
 * working directory are shared by the process, a test that changes one must leave it fit for the
 * next.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>

#include "Player.h"
#include "TestVideos.h"

namespace movrel {
namespace {

namespace fs = std::filesystem;

// Under AddressSanitizer the player runs several times slower than it does
// for a player: there its times say nothing and are not checked.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MOVREL_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(MOVREL_SANITIZED)
constexpr bool kTimed = false;
#else
constexpr bool kTimed = true;
#endif

constexpr int kFrames = 12;  // 1.2 s

// A CD folder with one video, "Ombrel/IMG/Clip.AVI", and a settings file that
// points at it.
class PlayerTest : public testing::Test {
protected:
    // Runs once, before the first test, and clears what an earlier run left. The folder is spelled
    // IMG on disk while the player's messages say Img, so finding the clip also depends on folder
    // names matching in any case.
    static void SetUpTestSuite() {
        cd_ = fs::path(testing::TempDir()) / "movrel_player_cd";
        fs::remove_all(cd_);
        fs::create_directories(cd_ / "Ombrel" / "IMG");
        ASSERT_TRUE(test::WriteTestVideo(cd_ / "Ombrel" / "IMG" / "Clip.AVI", test::TestFormat(kFrames)));
        std::ofstream(cd_ / "Ombrel" / "IMG" / "junk.avi") << "RIFF not a video";
        fs::copy_file(cd_ / "Ombrel" / "IMG" / "Clip.AVI", cd_ / "Ombrel" / "IMG" / "Two Words.avi");
    }

    // Tests below rewrite or remove the settings file and one unsets the video driver, so all of
    // it is set again here each time. The path must be known before WriteSettings uses it.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        settings_ = cd_.parent_path() / "movrel_player.reg";
        setenv("OMBREL_REGISTRY", settings_.c_str(), 1);
        WriteSettings("\"Ombrel CD\"=\"" + cd_.string() + "/\"\n");
    }
    void TearDown() override { unsetenv("OMBREL_REGISTRY"); }

    // Replaces the whole file. The values go in as they stand, so the caller escapes backslashes
    // and ends each line.
    void WriteSettings(const std::string& values) {
        std::ofstream(settings_, std::ios::binary) << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quennet Dorvil\\Ombrel]\n"
                                                   << values;
    }

    // Plays and counts the pictures shown.
    int Play(std::string_view name, int& shown, std::function<void(int)> afterPicture = {}) {
        // Stays 0 when the player fails before its first picture. Otherwise it ends as the last
        // number the hook was given, and it is already up to date when afterPicture runs.
        shown = 0;
        PlayerHooks hooks;
        hooks.pictureShown = [&](int n) {
            shown = n;
            if (afterPicture) afterPicture(n);
        };
        return RunPlayer(name, hooks);
    }

    static inline fs::path cd_;
    fs::path settings_;
};

TEST_F(PlayerTest, PlaysToTheEndWithoutWaitingHeadless) {
    int shown = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Play("clip.avi", shown), kExitEnded);  // names match ignoring case
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(shown, kFrames);
    if (kTimed) {
        // Twelve pictures at 10 a second last 1.2 s, so a player that kept to their times could
        // not finish sooner.
        EXPECT_LT(seconds, 1.2);
    }
}

// Each failure says on standard error what was missing or wrong.
TEST_F(PlayerTest, FailsWithoutPlaying) {
    struct Case {
        const char* what;
        const char* name;
        std::string settings;  // the values under the game's key; "-" for no file
        std::string said;
    };
    const std::string good = "\"Ombrel CD\"=\"" + cd_.string() + "/\"\n";
    // A missing video is reported by the path asked for, with Img, an unplayable one by the path
    // found, with IMG. The backslash row stores two, which read as one and come out as a slash. In
    // the last row 251 slashes and the 19 characters of Ombrel/Img/Clip.AVI make 270 before the CD
    // folder is even counted; repeated slashes would still lead to the clip, so only the length
    // stops it.
    const Case cases[] = {
        {"empty command line", "", good, "movrel: no video file name given\n"},
        {"a path on the command line", "../movrel_player_cd/Ombrel/IMG/Clip.AVI", good,
         "movrel: not a bare file name: ../movrel_player_cd/Ombrel/IMG/Clip.AVI\n"},
        {"no settings file", "Clip.AVI", "-", "movrel: no \"Ombrel CD\" folder in " + settings_.string() + "\n"},
        {"missing file", "nothing.avi", good, "movrel: no video " + cd_.string() + "/Ombrel/Img/nothing.avi\n"},
        {"missing file, the folder with backslashes", "nothing.avi", "\"Ombrel CD\"=\".\\\\\"\n",
         "movrel: no video ./Ombrel/Img/nothing.avi\n"},
        {"not a video", "junk.avi", good, "movrel: cannot play " + (cd_ / "Ombrel/IMG/junk.avi").string() + "\n"},
        {"path longer than 255", "Clip.AVI", "\"Ombrel CD\"=\"" + cd_.string() + "/" + std::string(250, '/') + "\"\n",
         "movrel: the path of Clip.AVI is longer than 255 characters\n"},
    };
    for (const auto& c : cases) {
        if (c.settings == "-")
            fs::remove(settings_);
        else
            WriteSettings(c.settings);
        int shown = 0;
        testing::internal::CaptureStderr();
        EXPECT_EQ(Play(c.name, shown), kExitFailed) << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said) << c.what;
        EXPECT_EQ(shown, 0) << c.what;
    }
}

// FFmpeg's notes on every broken packet stay out of the terminal unless
// OMBREL_FFMPEG_LOG asks for them; the pictures that decode still play.
TEST_F(PlayerTest, DamagedFileKeepsFfmpegQuietUnlessAsked) {
    std::ifstream in(cd_ / "Ombrel" / "IMG" / "Clip.AVI", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Changes one byte in 97 but leaves the first 4000 and the last 2000 alone, so that the file
    // still opens. The values depend only on the position, which makes the damage the same on each
    // run: 51 at 4000, 134 at 4097.
    for (size_t i = 4000; i + 2000 < bytes.size(); i += 97) bytes[i] = char(i * 7919 % 251);
    std::ofstream(cd_ / "Ombrel" / "IMG" / "damaged.avi", std::ios::binary) << bytes;
    // A variable that is set but empty counts as not asked.
    for (const char* asked : {"", "1"}) {
        setenv("OMBREL_FFMPEG_LOG", asked, 1);
        int shown = 0;
        testing::internal::CaptureStderr();
        EXPECT_EQ(Play("damaged.avi", shown), kExitEnded) << asked;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_GT(shown, 0) << asked;
        if (*asked) {
            // FFmpeg puts the codec's name and an address before its notes; the address changes
            // from run to run, so the search stops at the @.
            EXPECT_NE(said.find("[msvideo1 @"), std::string::npos) << said;
        } else {
            EXPECT_EQ(said, "");
        }
    }
    unsetenv("OMBREL_FFMPEG_LOG");
}

// Without a display SDL falls back to a driver that shows nothing: the player
// says so and fails rather than play unseen. Named, such a driver is taken.
TEST_F(PlayerTest, WithoutADisplayFailsWithOneLine) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    } saved[] = {{"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}, {"XDG_RUNTIME_DIR", {}}};
    for (auto& s : saved) {
        // The value is copied before unsetenv, which may invalidate the pointer. An unset variable
        // stays nullopt, so that it is unset again afterwards and not set to empty text.
        if (const char* v = std::getenv(s.name)) s.value = v;
        unsetenv(s.name);
    }
    // An empty runtime folder: no Wayland display there either.
    const fs::path runtime = cd_.parent_path() / "movrel_no_display";
    fs::create_directories(runtime);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // SetUp named the dummy driver, which would be accepted; SDL has to choose by itself here.
    unsetenv("SDL_VIDEODRIVER");
    int shown = 0;
    testing::internal::CaptureStderr();
    const int code = Play("Clip.AVI", shown);
    const std::string said = testing::internal::GetCapturedStderr();
    for (const auto& s : saved) {
        if (s.value)
            setenv(s.name, s.value->c_str(), 1);
        else
            unsetenv(s.name);
    }
    EXPECT_EQ(code, kExitFailed);
    EXPECT_EQ(said, "movrel: no screen: no display found\n");
    EXPECT_EQ(shown, 0);
}

TEST_F(PlayerTest, KeyWithoutTheGameKeyFails) {
    // The value is there but under another key, which is a failure. With the right key and no
    // usable value, as in the next test, the folder is empty and the path becomes relative.
    std::ofstream(settings_, std::ios::binary) << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n\"Ombrel CD\"=\"/\"\n";
    int shown = 0;
    EXPECT_EQ(Play("Clip.AVI", shown), kExitFailed);
}

TEST_F(PlayerTest, ValueMissingLooksInTheWorkingDirectory) {
    WriteSettings("\"Ombrel CD\"=dword:00000001\n");
    const fs::path old = fs::current_path();
    fs::current_path(cd_);
    int shown = 0;
    const int code = Play("CLIP.avi", shown);
    // Put back before the checks, as the working directory belongs to the whole process.
    fs::current_path(old);
    EXPECT_EQ(code, kExitEnded);
    EXPECT_EQ(shown, kFrames);
}

TEST_F(PlayerTest, EscOrClosingTheWindowEndsPlayback) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool ends;
    };
    SDL_Event esc{}, space{}, quit{};
    esc.type = space.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    space.key.keysym.sym = SDLK_SPACE;
    quit.type = SDL_QUIT;
    const Case cases[] = {{"Esc", esc, true}, {"window closed", quit, true}, {"another key", space, false}};
    for (const auto& c : cases) {
        int shown = 0;
        // SDL_PushEvent takes a pointer to a non-const event, and the case is const.
        SDL_Event event = c.event;
        const int code = Play("Clip.AVI", shown, [&](int n) {
            // Pushed from the hook of the third picture, so the player must take it before showing
            // a fourth. Ending early gives the same exit code as playing to the end; only the
            // count, 3 or 12, tells them apart.
            if (n == 3) SDL_PushEvent(&event);
        });
        EXPECT_EQ(code, kExitEnded) << c.what;
        EXPECT_EQ(shown, c.ends ? 3 : kFrames) << c.what;
    }
}

// The program's arguments make one command line, blanks and all; the settings
// file comes from OMBREL_REGISTRY.
TEST_F(PlayerTest, ProgramTakesItsArgumentsAsOneName) {
    const auto run = [](const std::string& arguments) {
        // The program inherits the drivers and the settings path from SetUp. The quotes keep a
        // blank in the binary's own path from splitting it.
        const int status = std::system(("'" MOVREL_BINARY "' " + arguments).c_str());
        // A program killed by a signal gives -1, which no exit code equals.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // The shell makes two arguments of this, and the player joins them with one blank.
    EXPECT_EQ(run("two words.avi"), kExitEnded);
    EXPECT_EQ(run("'two words.avi'"), kExitEnded);
    EXPECT_EQ(run("'two  words.avi'"), kExitFailed);  // one argument, two blanks
    EXPECT_EQ(run(""), kExitFailed);
}

// The program as the game runs it: in the data folder, with the bare name.
TEST(MovrelProgram, PlaysTheDataSetsVideos) {
    for (const char* name : {"dorvil.avi", "quennet.avi", "visual1.avi", "visual2.avi", "missing.avi", ""}) {
        // This test has no fixture, so the command names the drivers itself. Without
        // OMBREL_REGISTRY the settings come from ombrel.reg in the working directory, hence the
        // cd.
        const std::string command = "cd '" MOVREL_DATA_DIR "' && env -u OMBREL_REGISTRY SDL_VIDEODRIVER=dummy "
                                    "SDL_AUDIODRIVER=dummy '" MOVREL_BINARY "' " + std::string(name);
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The exit status below means something only if the program ended by itself.
        ASSERT_TRUE(WIFEXITED(status)) << name;
        const bool exists = std::string_view(name).size() > 0 && std::string_view(name) != "missing.avi";
        EXPECT_EQ(WEXITSTATUS(status), exists ? kExitEnded : kExitFailed) << name;
        if (kTimed) {
            EXPECT_LT(seconds, 2.0) << name;  // each video lasts 2 s
        }
    }
}

}  // namespace
}  // namespace movrel
