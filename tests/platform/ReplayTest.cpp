#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/Headless.h"

namespace {

TEST(Replay, CommandsBecomeMessages) {
    std::string error;
    const auto commands = platform::ParseReplay(
        "# start\n\nmove 10 20\nldown 30 40\nkey ESC down\nkey A up\nalttab\ntext 가a\nwait 40\nshot a.png\nminimize\nrealtime\nquit\n",
        error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(commands.size(), 12u);
    EXPECT_EQ(commands[0].message.id, platform::Msg::MouseMove);
    EXPECT_EQ(commands[0].message.lParam, 10u | (20u << 16));
    EXPECT_EQ(commands[1].message.id, platform::Msg::MouseMove);  // a press first moves the mouse
    EXPECT_EQ(commands[2].message.id, platform::Msg::LButtonDown);
    EXPECT_EQ(commands[2].line, 4);
    EXPECT_EQ(commands[3].message.wParam, 0x1Bu);
    EXPECT_EQ(commands[5].message.id, platform::Msg::SysKeyUp);
    EXPECT_EQ(commands[6].message.text, "\xB0\xA1" "a");
    EXPECT_EQ(commands[7].millis, 40u);
    EXPECT_EQ(commands[8].file, "a.png");
    EXPECT_EQ(commands[9].message.wParam, platform::kScMinimize);
    EXPECT_EQ(commands[10].kind, platform::ReplayCommand::Kind::Realtime);
    EXPECT_EQ(commands[11].kind, platform::ReplayCommand::Kind::Quit);
}

// What the desktop does to the window: focus, minimising, the pointer leaving.
TEST(Replay, WindowLinesBecomeTheirMessages) {
    using platform::Msg;
    const struct { const char* line; Msg id; uint32_t wParam; } cases[] = {
        {"alttab", Msg::SysKeyUp, platform::vk::kTab},
        {"minimize", Msg::SysCommand, platform::kScMinimize},
        {"restore", Msg::SysCommand, platform::kScRestore},
        {"unfocus", Msg::KillFocus, 0},
        {"focus", Msg::SetFocus, 0},
        {"leave", Msg::MouseLeave, 0},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto commands = platform::ParseReplay(std::string(c.line) + "\n", error);
        ASSERT_EQ(commands.size(), 1u) << c.line << ": " << error;
        EXPECT_EQ(commands[0].message.id, c.id) << c.line;
        EXPECT_EQ(commands[0].message.wParam, c.wParam) << c.line;
    }
}

TEST(Replay, MalformedLinesNameTheirLine) {
    const struct { const char* text; const char* error; } cases[] = {
        {"move 1\n", "replay line 1:"},
        {"wait 10\njump 1 2\n", "replay line 2:"},
        {"\n\nkey F1 down\n", "replay line 3:"},
        {"ldown -1 5\n", "replay line 1:"},
        {"shot\n", "replay line 1:"},
        {"await\n", "replay line 1:"},
        {"realtime 10\n", "replay line 1:"},
        {"focus now\n", "replay line 1:"},
        {"until players 2\n", "replay line 1:"},       // no time-out
        {"until 100 players\n", "replay line 1:"},     // no value
        {"until 100 players two\n", "replay line 1:"},
        {"until 100 screen 3 4\n", "replay line 1:"},
        {"until 100 weather rain\n", "replay line 1:"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(platform::ParseReplay(c.text, error).empty());
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    }
}

// Virtual time runs free until the script's "realtime" line; from there each
// 10 ms step waits for its real 10 ms, and the tick count is unchanged by it.
TEST(Replay, RealtimeMakesEachStepTakeItsTime) {
    const auto path = std::filesystem::temp_directory_path() / ("realtime-" + std::to_string(getpid()) + ".txt");
    std::ofstream(path) << "wait 500\nrealtime\nwait 200\n";
    platform::HeadlessBackend backend;
    ASSERT_TRUE(backend.LoadReplay(path.c_str()));
    using Clock = std::chrono::steady_clock;
    auto run = [&](int frames) {
        const auto start = Clock::now();
        for (int i = 0; i < frames; ++i) {
            backend.Pump();
            backend.FrameDone(false);
        }
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    };
    EXPECT_LT(run(50), 250);  // the first wait: 500 virtual ms
    EXPECT_EQ(backend.Ticks(), 1500u);
    EXPECT_GE(run(20), 190);  // the realtime line, then 200 ms that take their time
    EXPECT_EQ(backend.Ticks(), 1700u);
    std::filesystem::remove(path);
}

// An await line holds the script, frame after frame, until its file exists;
// input after it waits too.
TEST(Replay, AwaitHoldsTheScriptUntilTheFileExists) {
    const auto dir = std::filesystem::temp_directory_path() / ("await-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "script.txt", file = dir / "ready";
    std::ofstream(script) << "await " << file.string() << "\nmove 5 6\n";
    platform::HeadlessBackend backend;
    ASSERT_TRUE(backend.LoadReplay(script.c_str()));
    for (int i = 0; i < 30; ++i) {
        backend.Pump();
        backend.FrameDone(false);
    }
    EXPECT_TRUE(backend.queue.empty());
    EXPECT_EQ(backend.Ticks(), 1300u);  // the game ran on meanwhile
    std::ofstream(file) << "x";
    backend.Pump();
    ASSERT_EQ(backend.queue.size(), 1u);
    EXPECT_EQ(backend.queue.front().id, platform::Msg::MouseMove);
    std::filesystem::remove_all(dir);
}

// An until line holds the script until the game reports what it waits for:
// a fact's value as it is now, or a line of its kind reported at any time
// before, which only one until finds. Input after it waits too.
TEST(Replay, UntilHoldsTheScriptUntilTheGameReportsIt) {
    const auto path = std::filesystem::temp_directory_path() / ("until-" + std::to_string(getpid()) + ".txt");
    std::ofstream(path) << "until 5000 players 2\nmove 1 1\nuntil 5000 message 들어왔\nmove 2 2\n"
                           "until 5000 message 들어왔\nmove 3 3\n";
    platform::HeadlessBackend backend;
    ASSERT_TRUE(backend.LoadReplay(path.c_str()));
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            backend.Pump();
            backend.FrameDone(false);
        }
        const size_t taken = backend.queue.size();
        backend.queue.clear();
        return taken;
    };
    backend.Report(platform::Fact::Players, 1);
    EXPECT_EQ(run(10), 0u);
    backend.Report(platform::Fact::Players, 2);
    EXPECT_EQ(run(1), 1u);
    // One line that matches, reported before the script reaches it: the first
    // message wait finds it, the second waits for another.
    backend.Report(platform::ReportedLine::Message, "< \xB0\xA1\xB6\xF7 >\xC0\xCC \xB5\xE9\xBE\xEE\xBF\xD4\xBD\xC0\xB4\xCF\xB4\xD9");
    backend.Report(platform::ReportedLine::Debug, "\xB5\xE9\xBE\xEE\xBF\xD4");  // the debug output's
    EXPECT_EQ(run(3), 1u);
    EXPECT_EQ(run(10), 0u);
    backend.Report(platform::ReportedLine::Message, "\xB5\xE9\xBE\xEE\xBF\xD4");
    EXPECT_EQ(run(3), 2u);  // the move, and the close at the script's end
    std::filesystem::remove(path);
}

// When the time-out passes first, the game says what it waited for and ends
// with a failure.
TEST(Replay, UntilFailsTheRunAfterItsTimeOut) {
    const auto path = std::filesystem::temp_directory_path() / ("until-late-" + std::to_string(getpid()) + ".txt");
    std::ofstream(path) << "wait 100\nuntil 300 screen 6\nmove 1 1\n";
    platform::HeadlessBackend backend;
    ASSERT_TRUE(backend.LoadReplay(path.c_str()));
    backend.Report(platform::Fact::Screen, 5);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 40; ++i) {
        backend.Pump();
        backend.FrameDone(false);
    }
    EXPECT_TRUE(backend.queue.empty());  // 290 ms into the wait: still waiting
    backend.Pump();                      // 300 ms
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "replay line 2: waited 300 ms for screen 6\n");
    ASSERT_EQ(backend.queue.size(), 1u);
    EXPECT_EQ(backend.queue.front().id, platform::Msg::Quit);
    EXPECT_EQ(backend.queue.front().wParam, 1u);
    std::filesystem::remove(path);
}

}  // namespace
