#include <gtest/gtest.h>

#include "platform/Headless.h"

namespace {

TEST(Replay, CommandsBecomeMessages) {
    std::string error;
    const auto commands = platform::ParseReplay(
        "# start\n\nmove 10 20\nldown 30 40\nkey ESC down\nkey A up\nalttab\ntext 가a\nwait 40\nshot a.png\nminimize\nquit\n",
        error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(commands.size(), 11u);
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
    EXPECT_EQ(commands[10].kind, platform::ReplayCommand::Kind::Quit);
}

TEST(Replay, MalformedLinesNameTheirLine) {
    const struct { const char* text; const char* error; } cases[] = {
        {"move 1\n", "replay line 1:"},
        {"wait 10\njump 1 2\n", "replay line 2:"},
        {"\n\nkey F1 down\n", "replay line 3:"},
        {"ldown -1 5\n", "replay line 1:"},
        {"shot\n", "replay line 1:"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(platform::ParseReplay(c.text, error).empty());
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    }
}

}  // namespace
