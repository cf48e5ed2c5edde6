// The message window: the input line, the cheat console's phrases and bounds,
// the chat message, the message lines and their drawing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Proc.h"
#include "engine/Shell.h"
#include "platform/Cp949.h"
#include "platform/DeviceContext.h"
#include "platform/Platform.h"
#include "script/EventManager.h"
#include "tests/world/heroes/HeroFixture.h"
#include "ui/play/ChatWnd.h"
#include "ui/play/PlayWnd.h"
#include "world/items/Item.h"
#include "world/items/ItemTables.h"
#include "world/level/Map.h"
#include "world/map/GameState.h"

namespace {

using platform::Msg;

// Stands in for the chat window and keeps the bytes handed to SendToAll, so a test can count and
// compare outgoing messages without a network.
class RecordingChat : public KtChatWnd {
public:
    RecordingChat() : KtChatWnd(0, 0, 0, 0) {}
    std::vector<std::vector<uint8_t>> sent;

protected:
    void SendToAll(const std::vector<uint8_t>& message) override { sent.push_back(message); }
};

// Lets a test say whether a script is running by setting a field. SetUp installs it as
// g_pEventManager.
class RunningEvents : public KtEventManager {
public:
    int IsRunning() const override { return running; }
    int running = 0;
};

// The literals here are UTF-8, while the chat line works in CP949, where a Hangul syllable takes
// two bytes. Byte limits in these tests count the converted text: "a가" is 3 bytes.
std::string Cp(const char* utf8) { return platform::Utf8ToCp949(utf8); }

// One item lying on the map, as Gifts() reports it. Equipment has no stack, so its count is 1. The
// defaulted comparison lets whole lists be checked with EXPECT_EQ.
struct Gift {
    bool equipment;
    int row, count;
    bool operator==(const Gift&) const = default;
};

class ChatWndTest : public HeroTest {
public:  // the case table's checks reach in
    // The base fixture comes first because the map and the hero are made with its helpers. The
    // chat window goes into g_pChatWnd since keys and text reach it through the window procedure,
    // not by a direct call.
    void SetUp() override {
        HeroTest::SetUp();
        platform::StartHeadless();
        map_ = &OpenTextMap(14, 64, 64);
        play_ = std::make_unique<KtPlayWnd>(16, 16, 464, 464, 14);
        play_->Reset();
        hero_ = &PlaceHero(*map_, 1, 10, 10);
        chat_ = std::make_unique<RecordingChat>();
        g_pChatWnd = chat_.get();
        // events_ is a member and dies with the fixture, so the previous manager is remembered
        // here and put back in TearDown.
        savedEvents_ = g_pEventManager;
        g_pEventManager = &events_;
        // These are globals that outlive a test. They are cleared here and again in TearDown, so
        // an input line left open or a network flag cannot leak into the next test.
        g_bModalBusy = g_bInputCaptured = g_bMultiPlay = g_bAltPortrait = 0;
        g_nGameClock = 0;
    }
    // Takes things down in reverse: the chat window goes while the play window and the platform
    // still exist, and the base fixture goes last.
    void TearDown() override {
        chat_.reset();
        g_pEventManager = savedEvents_;
        g_bModalBusy = g_bInputCaptured = g_bMultiPlay = g_bAltPortrait = 0;
        g_nGameClock = 0;
        play_.reset();
        platform::RecordTextCalls(false);
        platform::Shutdown();
        HeroTest::TearDown();
    }

    // A key press and typed text are separate messages, so Key('W') alone carries no text.
    void Key(uint32_t key) { MainWndProc({Msg::KeyDown, key, 0, {}}); }
    void Text(const std::string& cp949) { MainWndProc({Msg::Text, 0, 0, cp949}); }
    // Enter, the text, Enter, one step: the way a player finishes a line.
    void Enter(const std::string& cp949) {
        // A failed ASSERT in this helper returns from the helper only. The calling test goes on
        // and reports its own failures as well.
        chat_->ToggleInput();
        ASSERT_EQ(chat_->IsInputOpen(), 1);
        Text(cp949);
        Key(platform::vk::kReturn);
        chat_->Update();
        EXPECT_EQ(chat_->IsInputOpen(), 0);
    }
    // Lines scroll towards index 0, so the newest one sits at the last index.
    std::string Newest() const { return chat_->Line(KtChatWnd::kLines - 1); }
    // Lists the items on the ground row by row, in list order within a row. The console cases
    // expect one item at most, so they do not depend on that order.
    std::vector<Gift> Gifts() const {
        std::vector<Gift> out;
        for (int y = 0; y < KtItemRows::kRows; ++y)
            for (KtMapObject* o = map_->m_Items.RowHead(y); o; o = o->ListNext()) {
                // Relies on the map's item rows holding nothing but KtItem objects, as the cast is
                // unchecked.
                auto* item = static_cast<KtItem*>(o);
                // A null result means the item is not a stack, which is how equipment is told
                // apart.
                auto* stack = dynamic_cast<KtStackItem*>(item);
                out.push_back({stack == nullptr, item->GetRow(), stack ? stack->GetCount() : 1});
            }
        return out;
    }

    KtMap* map_ = nullptr;
    KtHero* hero_ = nullptr;
    std::unique_ptr<KtPlayWnd> play_;
    std::unique_ptr<RecordingChat> chat_;
    RunningEvents events_;
    KtEventManager* savedEvents_ = nullptr;
};

// Runs each phrase from the same fresh hero and empty ground, then checks two things: whether the
// line was swallowed as a command or shown as chat, and what it changed.
TEST_F(ChatWndTest, ConsolePhrasesAtAndPastTheirBounds) {
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* line;
        bool carried;  // else shown as a chat line
        std::function<void(ChatWndTest&)> before;
        std::function<void(ChatWndTest&)> check;
    };
    // The helpers below build a check for one expected value. They capture it by value because the
    // check runs long after the helper has returned.
    auto health = [](int v) {
        return [v](ChatWndTest& t) { EXPECT_EQ(t.hero_->m_aBase[kHealth], v); };
    };
    auto gifts = [](std::vector<Gift> g) {
        return [g](ChatWndTest& t) { EXPECT_EQ(t.Gifts(), g); };
    };
    // Gives a start and an expected end for the clock. The loop does not reset g_nGameClock, so
    // each clock case has to set its own start.
    auto clock = [](uint32_t from, uint32_t to) {
        return std::pair<std::function<void(ChatWndTest&)>, std::function<void(ChatWndTest&)>>{
            [from](ChatWndTest&) { g_nGameClock = from; }, [to](ChatWndTest&) { EXPECT_EQ(g_nGameClock, to); }};
    };
    auto level = [](int v) {
        return [v](ChatWndTest& t) { EXPECT_EQ(t.hero_->m_nLevel, v); };
    };
    auto noop = [](ChatWndTest&) {};
    // The last pair starts 255 below the top of the 32-bit clock and must stop at 0xFFFFFFFF, not
    // wrap round to a small value. The same pair is for the refused arguments 0 and 101, just
    // outside the accepted 1 to 100.
    const auto day1 = clock(0, 25550), day2 = clock(30000, 76750), last = clock(0xFFFFFF00u, 0xFFFFFFFFu),
               same = clock(30000, 30000);
    // Number parsing shows in the health cases: "word" counts as 0 and is still carried out,
    // "12abc" counts as 12, but a number beyond 32 bits turns the line into plain chat. Extra
    // tokens are ignored, while a missing argument or a longer first word is no match. For gifts,
    // 500 of item 151 is held to 100, money given by number 199 is not capped, and the money
    // phrase stops at 10000.
    const Case cases[] = {
        {"고요한강물의빛 5", true, noop, health(55)},
        {"고요한강물의빛 2147483647", true, noop, health(200)},
        {"고요한강물의빛 -2147483648", true, noop, health(10)},
        {"고요한강물의빛 4294967296", false, noop, health(50)},
        {"고요한강물의빛 99999999999999999999", false, noop, health(50)},
        {"고요한강물의빛 word", true, noop, health(50)},
        {"고요한강물의빛 12abc", true, noop, health(62)},
        {"고요한강물의빛", false, noop, health(50)},
        {"고요한강물의빛    7   extra tokens", true, noop, health(57)},
        {"고요한강물의빛x 5", false, noop, health(50)},
        {"붉은노을의숨 -500", true, noop, [](ChatWndTest& t) { EXPECT_EQ(t.hero_->m_aBase[kMagic], 5); }},
        {"부르면곧나타나리 33", true, noop, gifts({{true, ItemRowOf(33), 1}})},
        {"부르면곧나타나리 255", true, noop, gifts({})},
        {"부르면곧나타나리 -1", true, noop, gifts({})},
        {"찾으면꼭만나리라 151 500", true, noop, gifts({{false, ItemRowOf(151), 100}})},
        {"찾으면꼭만나리라 199 2147483647", true, noop, gifts({{false, kMoneyRow, kMax}})},
        {"찾으면꼭만나리라 151", false, noop, gifts({})},
        {"찾으면꼭만나리라 151 0", true, noop, gifts({})},
        {"찾으면꼭만나리라 33 0", true, noop, gifts({{true, ItemRowOf(33), 1}})},
        {"찾으면꼭만나리라 33 500", true, noop, gifts({{true, ItemRowOf(33), 1}})},
        {"찾으면꼭만나리라 33 -1", true, noop, gifts({})},
        {"별빛아래서지혜를모은다 1 3", true, noop,
         [](ChatWndTest& t) { EXPECT_EQ(t.hero_->m_aMagicLevels[0], 3); }},
        {"별빛아래서지혜를모은다 1 0", false, noop,
         [](ChatWndTest& t) { EXPECT_EQ(t.hero_->m_aMagicLevels[0], 0); }},
        {"별빛아래서지혜를모은다 2147483647 1", true, noop, noop},
        {"짙은안개여물러가거라", true, noop, [](ChatWndTest& t) { EXPECT_EQ(t.map_->m_aExplored[5][5], kLightSeen); }},
        {"달님의손길로비추어라", true, [](ChatWndTest& t) { t.map_->m_bDark = 1; },
         [](ChatWndTest& t) { EXPECT_EQ(t.map_->m_bDark, 0); }},
        {"옛이야기하늘의뜻 2", true, noop, level(3)},
        {"옛이야기하늘의뜻 2147483647", true, noop, level(99)},
        {"옛이야기하늘의뜻 -2147483648", true, noop, level(1)},
        {"나그네는짐을내려놓네 20000", true, noop, gifts({{false, kMoneyRow, 10000}})},
        {"나그네는짐을내려놓네 1", true, noop, gifts({{false, kMoneyRow, 1}})},
        {"나그네는짐을내려놓네 0", false, noop, gifts({})},
        {"나그네는짐을내려놓네 money", false, noop, gifts({})},
        {"하얀달의공전법칙 1", true, day1.first, day1.second},
        {"하얀달의공전법칙 2", true, day2.first, day2.second},
        {"하얀달의공전법칙 100", true, last.first, last.second},
        {"하얀달의공전법칙 0", false, same.first, same.second},
        {"하얀달의공전법칙 101", false, same.first, same.second},
        {"WHEREDOESTHEOLDROADLEAD?", true, noop, [](ChatWndTest&) { EXPECT_EQ(g_bAltPortrait, 1); }},
        {"wheredoestheoldroadlead?", false, noop, [](ChatWndTest&) { EXPECT_EQ(g_bAltPortrait, 0); }},
        {"오래된노래하늘검이잠에서깨어나다", true, noop, gifts({{true, ItemRowOf(33), 1}})},
        {"오래된노래황금활이잠에서깨어나다", true, noop, gifts({{true, ItemRowOf(56), 1}})},
        {"오래된노래강철갑옷이잠에서깨어나다", true, noop, gifts({{true, ItemRowOf(91), 1}})},
        {"오래된노래검은방패가잠에서깨어나다", true, noop, gifts({{true, ItemRowOf(69), 1}})},
        {"오래된노래가벼운신이잠에서깨어나다", true, noop, gifts({{true, ItemRowOf(110), 1}})},
        {"   ", false, noop, noop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Every stat starts at 50, which the expected values build on: 5 gives 55, a huge gain
        // stops at 200, a huge loss stops at 10, and magic less 500 stops at 5. The level starts
        // at 1, so adding 2 gives 3, within 1 to 99.
        hero_->SetNewHeroStats(1, 50, 50, 50, 50, 50);
        std::fill(std::begin(hero_->m_aMagicLevels), std::end(hero_->m_aMagicLevels), uint8_t(0));
        // The ground is emptied so that Gifts() shows only what this line dropped.
        map_->m_Items.DeleteAll();
        map_->m_Items.Clear();
        g_bAltPortrait = 0;
        // Runs after the resets, so that a dark map or a clock value set for the case is not
        // undone.
        c.before(*this);
        // A marker line. A phrase that is carried out adds no message and leaves "-" as the
        // newest; a line shown as chat pushes it up.
        chat_->AddLine("-");
        Enter(Cp(c.line));
        EXPECT_EQ(Newest(), c.carried ? std::string("-") : Cp(c.line));
        c.check(*this);
    }
    // Even the lines shown as chat stay local in single play.
    EXPECT_TRUE(chat_->sent.empty());
}

// In network play a cheat phrase is shown and sent like any other line, and has no effect.
TEST_F(ChatWndTest, NetworkPlaySendsEveryLineAsChat) {
    g_bMultiPlay = 1;
    Enter("hi");
    EXPECT_EQ(Newest(), "hi");
    Enter(Cp("하얀달의공전법칙 1"));
    EXPECT_EQ(g_nGameClock, 0u) << "no cheats in a network game";
    ASSERT_EQ(chat_->sent.size(), 2u);
    // A message is one leading 0x20 byte, the text and a closing zero, so its size is the text
    // plus 2: "hi" makes 4 bytes.
    EXPECT_EQ(chat_->sent[0], (std::vector<uint8_t>{0x20, 0x68, 0x69, 0x00}));
    const std::string cheat = Cp("하얀달의공전법칙 1");
    EXPECT_EQ(chat_->sent[1].size(), cheat.size() + 2);

    g_bMultiPlay = 0;
    Enter("hi");
    EXPECT_EQ(chat_->sent.size(), 2u) << "single play sends nothing";
}

TEST_F(ChatWndTest, InputLineTakesWholeCharactersUpTo49Bytes) {
    chat_->ToggleInput();
    // An open line marks the game as modal, captures the input and keeps its strip of the screen
    // out of the present. All three must be undone on closing, as checked below.
    EXPECT_EQ(g_bModalBusy, 1);
    EXPECT_EQ(g_bInputCaptured, 1);
    EXPECT_EQ(int(g_Display.m_SkipEditArea), 1);
    Text(Cp("a가"));
    Key(platform::vk::kBack);  // the whole Hangul character
    // Backspace left only "a", so this makes 1 + 47 = 48 bytes, one short of the limit.
    Text(std::string(47, 'x'));
    Text(Cp("나"));       // 48 + 2 does not fit: refused whole
    Text("y");            // 49
    Text("z");            // past the limit
    Text("\x81");         // half a character is no text
    Key('W');             // a letter typed is no hot key: no text without Msg::Text
    Key(platform::vk::kReturn);
    Text("late");         // after Enter nothing more joins
    chat_->Update();
    EXPECT_EQ(Newest(), "a" + std::string(47, 'x') + "y");
    EXPECT_EQ(chat_->IsInputOpen(), 0);
    EXPECT_EQ(g_bModalBusy, 0);
    EXPECT_EQ(g_bInputCaptured, 0);
    EXPECT_EQ(int(g_Display.m_SkipEditArea), 0);

    Enter("");
    // The newest line was the 49-byte one, so an empty string here shows that a new line really
    // scrolled in.
    EXPECT_EQ(Newest(), "") << "an empty line is an empty message line";
}

TEST_F(ChatWndTest, OpensOnlyOnTheMapWithNothingRunning) {
    struct Case {
        const char* what;
        uint8_t mode;
        int script, modal;
    } refused[] = {{"inventory", KtPlayWnd::kModeInventory, 0, 0},
                   {"world map", KtPlayWnd::kModeWorld, 0, 0},
                   {"script", KtPlayWnd::kModeMap, 1, 0},
                   {"modal busy (quest list, menu)", KtPlayWnd::kModeMap, 0, 1}};
    // Each row breaks just one condition and leaves the others fine, so a failure names the check
    // that is missing.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        play_->m_nMode = c.mode;
        events_.running = c.script;
        g_bModalBusy = c.modal;
        chat_->ToggleInput();
        EXPECT_EQ(chat_->IsInputOpen(), 0);
        // A refused opening must not capture the input either, or the game would lose its keys
        // with no line on screen.
        EXPECT_EQ(g_bInputCaptured, 0);
    }
    play_->m_nMode = KtPlayWnd::kModeMap;
    events_.running = 0;
    g_bModalBusy = 0;

    // Enter through the window procedure opens it; an event that starts closes it.
    g_nCurProcId = 13;
    Key(platform::vk::kReturn);
    ASSERT_EQ(chat_->IsInputOpen(), 1);
    // Closes the line at once, without an Update, and needs no window passed to it.
    CloseChatLine();
    EXPECT_EQ(chat_->IsInputOpen(), 0);
    EXPECT_EQ(g_bInputCaptured, 0);
}

TEST_F(ChatWndTest, LinesScrollLiveThreeHundredStepsAndAreCutOnACharacter) {
    // Six lines go into five places: "1" drops out and Line(0) is "2".
    for (int i = 1; i <= 6; ++i) chat_->AddLine(std::to_string(i));
    for (int i = 0; i < KtChatWnd::kLines; ++i) EXPECT_EQ(chat_->Line(i), std::to_string(i + 2));

    // Each Update takes one step off the timer. After 299 the newest line has 1 left and still
    // shows; the 300th clears its text.
    for (int step = 0; step < 299; ++step) chat_->Update();
    EXPECT_EQ(chat_->LineTimer(4), 1);
    EXPECT_EQ(Newest(), "6");
    chat_->Update();
    EXPECT_EQ(chat_->LineTimer(4), 0);
    EXPECT_EQ(Newest(), "");

    const std::string hangul25 = [] {
        std::string s;
        for (int i = 0; i < 25; ++i) s += Cp("가");
        return s;
    }();
    chat_->AddLine("a" + hangul25);  // 51 bytes: 24 characters fit after the "a"
    // The limit is 49 bytes: 1 + 24 * 2 = 49 fits exactly.
    EXPECT_EQ(Newest(), 'a' + hangul25.substr(0, 48));
    chat_->AddLine("aa" + hangul25);  // 52: the 49th byte would split a character
    // 2 + 23 * 2 = 48. One byte is free, but half a character is not kept.
    EXPECT_EQ(Newest(), "aa" + hangul25.substr(0, 46));
    const char received[] = {'o', 'k', '\0', 'x', 'y'};
    // The view covers all five bytes, yet the text ends at the embedded zero.
    chat_->AddLine(std::string_view(received, sizeof received));
    EXPECT_EQ(Newest(), "ok");
    chat_->AddLine(std::string_view(received, 1));  // bounded by the message's length
    EXPECT_EQ(Newest(), "o");
}

TEST_F(ChatWndTest, DrawsShownLinesAndTheOpenInputLine) {
    ASSERT_EQ(g_Display.Create(), 1);
    ASSERT_EQ(g_Display.SetDisplayMode(640, 480, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN, 16), 1);
    chat_->AddLine("one");
    chat_->AddLine("two");
    platform::RecordTextCalls(true);
    // The message lines go to the back buffer, 20 pixels apart from y = 50, so "one" in row 3 is
    // at y = 110.
    chat_->Draw();
    {
        const auto& calls = platform::RecordedTextCalls();
        // The three empty lines of the start still carry their timers.
        ASSERT_EQ(calls.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(calls[size_t(i)].target, g_Display.m_lpBackBuffer);
            EXPECT_EQ(calls[size_t(i)].x, 30);
            EXPECT_EQ(calls[size_t(i)].y, 50 + 20 * i);
            EXPECT_EQ(calls[size_t(i)].colour, platform::Rgb(230, 230, 230));
            EXPECT_EQ(calls[size_t(i)].face, g_hFont);
        }
        EXPECT_EQ(calls[3].cp949, "one");
        EXPECT_EQ(calls[4].cp949, "two");
    }

    // Runs every line's timer out, so the only text left to draw is the input line's.
    for (int step = 0; step < 300; ++step) chat_->Update();
    chat_->ToggleInput();
    Text(Cp("안녕"));
    // Switching the recording on again starts an empty list; the five calls from above are not
    // counted in the size below.
    platform::RecordTextCalls(true);
    chat_->Draw();
    const auto& calls = platform::RecordedTextCalls();
    ASSERT_EQ(calls.size(), 1u) << "no line is shown after 300 steps";
    // Unlike the message lines, the input line is drawn straight onto the primary surface.
    EXPECT_EQ(calls[0].target, g_Display.m_lpPrimary);
    EXPECT_EQ(calls[0].cp949, Cp("안녕"));
    EXPECT_EQ(calls[0].x, 51);
    EXPECT_EQ(calls[0].y, 426);
    EXPECT_EQ(calls[0].colour, platform::Rgb(0, 0, 0));
    // The border of the line at (48,422)-(432,442) and its white inside.
    const Surface& screen = *g_Display.m_lpPrimary;
    EXPECT_EQ(screen.Row(422)[48], 0);
    // The right and bottom edges are exclusive: a box ending at (432,442) has its last border
    // pixel at column 431, row 441.
    EXPECT_EQ(screen.Row(441)[431], 0);
    EXPECT_EQ(screen.Row(424)[400], 0xFFFF);

    // The strip stays as the line drew it through a present.
    g_Display.m_bFullRefresh = 0;
    // A colour found nowhere else in the test. After the present it must appear outside the strip,
    // which proves the copy took place, while the strip itself stays white.
    g_Display.m_lpBackBuffer->Fill(0x1234);
    g_Display.Present();
    EXPECT_EQ(screen.Row(424)[400], 0xFFFF);
    EXPECT_EQ(screen.Row(100)[100], 0x1234);
    chat_->ToggleInput();
    g_Display.ReleaseAll();
}

}  // namespace
