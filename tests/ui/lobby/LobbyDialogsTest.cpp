// The lobby's three dialog screens on the headless platform, driven through
// the window procedure as a player would, with the network on 127.0.0.1: the
// screens they lead to (hero selection, game start) stand in as fakes that
// do what those screens do with the session.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/Display.h"
#include "engine/NetSession.h"
#include "engine/Proc.h"
#include "engine/Shell.h"
#include "platform/Cp949.h"
#include "platform/NetService.h"
#include "platform/Platform.h"
#include "platform/Png.h"
#include "tests/support/NetTestPort.h"
#include "tests/world/level/WorldFakes.h"
#include "ui/lobby/LobbyDialogs.h"
#include "world/map/GameState.h"
#include "tests/support/DataSetScreenTest.h"

namespace {

using namespace std::chrono_literals;
using platform::Msg;

std::string Cp(const char* utf8) { return platform::Utf8ToCp949(utf8); }

struct FakeScreen : KtProc {
    int inits = 0;
    std::function<int()> onInit;
    int Init() override {
        ++inits;
        return onInit ? onInit() : 1;
    }
    int Frame() override { return 1; }
    void Leave() override {}
};

struct TrackedHero : FakeHero {
    bool* deleted;
    explicit TrackedHero(bool* flag) : FakeHero(1, 1), deleted(flag) {}
    ~TrackedHero() override { *deleted = true; }
};

class Lobby : public DataSetScreenTest {
protected:
    void SetUp() override {
        DataSetScreenTest::SetUp();
        if (HasFatalFailure()) return;
        g_bActive = 1;
        ResetProcTable();
        RegisterProc(KtConnectDlgProc::kId, &connect_);
        RegisterProc(KtSessionDlgProc::kId, &sessions_);
        RegisterProc(KtNewSessionDlgProc::kId, &newSession_);
        RegisterProc(kHeroSelectProc, &heroSelect_);
        RegisterProc(kSurfaceStartProc, &surfaceStart_);
        RegisterProc(kUnderStartProc, &underStart_);
        UseFreeServicePort(::testing::UnitTest::GetInstance()->random_seed() + 11);
        ASSERT_EQ(g_NetSession.Create(&kOmbrelApplication), 1);
    }
    void TearDown() override {
        g_NetSession.CloseAndRelease();
        g_NetSession.ReleaseLobby();
        ResetProcTable();
        DataSetScreenTest::TearDown();
    }

    static void Send(Msg id, int x, int y) { MainWndProc({id, 0, platform::MouseParam(x, y), {}}); }
    static void Click(int x, int y) {
        Send(Msg::MouseMove, x, y);
        Send(Msg::LButtonDown, x, y);
        Send(Msg::LButtonUp, x, y);
    }
    static void Type(const char* utf8) { MainWndProc({Msg::Text, 0, 0, Cp(utf8)}); }
    static void Key(uint32_t key) { MainWndProc({Msg::KeyDown, key, 0, {}}); }
    // One pass of the main loop: the current screen's Frame, 10 ms of ticks.
    static int Frame() {
        const int result = g_pCurProc->Frame();
        platform::FrameDone();
        return result;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_EQ(Frame(), 1);
    }
    // Passes with a little real time each, for the network. A listing shows
    // at the refresh after its answer, two refreshes of 100 passes each: under
    // the sanitizers on a busy machine those alone can outlast 8 s.
    static bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20000ms) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (Frame() != 1) return false;
            if (done()) return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
    static KtDialog& Dialog() { return *static_cast<KtDialogProc*>(g_pCurProc)->Dialog(); }
    static bool Visible(int id) { return Dialog().Item(id)->IsVisible(); }
    static bool Enabled(int id) { return Dialog().Item(id)->IsEnabled(); }
    static std::string Text(int id) { return Dialog().Item(id)->Text(); }
    // Shots for a look, where OMBREL_TEST_SHOTS names a folder.
    static void Shot(const char* name) {
        if (const char* folder = std::getenv("OMBREL_TEST_SHOTS"))
            platform::WritePng(std::string(folder) + "/" + name + ".png", platform::ScreenSurface());
    }
    // Screen 10 with TCP/IP to this machine chosen, then screen 11.
    void ConnectToThisMachine() {
        ASSERT_EQ(SwitchProc(KtConnectDlgProc::kId), 1);
        Frames(1);
        Click(200, 161 + 20);  // TCP/IP
        Click(470, 190);
        Type("127.0.0.1");
        Click(130, 344);  // 선택
        ASSERT_EQ(Frame(), 1);
        ASSERT_EQ(g_nCurProcId, KtSessionDlgProc::kId);
        Frames(1);
    }

    // The host opens a room named "room" on TCP/IP; address is the connection's,
    // for another machine to list the room with.
    static void OpenRoom(KtNetSession& host, int players, int world, std::vector<uint8_t>& address) {
        ASSERT_EQ(host.Create(&kOmbrelApplication), 1);
        host.CreateLobby();
        const KtAddressElement provider{
            platform::kNetAddressProvider,
            {platform::kNetProviderTcpIp.bytes.begin(), platform::kNetProviderTcpIp.bytes.end()}};
        uint32_t size = 0;
        ASSERT_EQ(host.CreateCompoundAddress(&provider, 1, nullptr, size), DPERR_BUFFERTOOSMALL);
        address.resize(size);
        ASSERT_EQ(host.CreateCompoundAddress(&provider, 1, address.data(), size), DP_OK);
        ASSERT_EQ(host.InitializeConnection(address, 0), 1);
        ASSERT_EQ(host.OpenCreate("room", players, world), 1);
    }
    // The sessions another machine lists at its address: the first listing
    // that finds any, or none after 5 s.
    static std::vector<platform::net::SessionInfo> ListedSessions(platform::NetService& other) {
        std::vector<platform::net::SessionInfo> found;
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < end &&
               !(other.EnumSessions(found, true) == platform::NetEnumStatus::Found && !found.empty()))
            std::this_thread::sleep_for(2ms);
        return found;
    }
    // Another machine joins the one room at the address and fills it.
    static void TakeTheLastPlace(const std::vector<uint8_t>& address, std::unique_ptr<platform::NetService>& other) {
        other = platform::NetService::Create(kOmbrelApplication);
        ASSERT_TRUE(other && other->InitializeConnection(address));
        const std::vector<platform::net::SessionInfo> found = ListedSessions(*other);
        ASSERT_EQ(found.size(), 1u);
        ASSERT_TRUE(other->BeginJoin(found[0].instance) && other->WaitOpen(5000));
    }

    KtConnectDlgProc connect_;
    KtSessionDlgProc sessions_;
    KtNewSessionDlgProc newSession_;
    FakeScreen heroSelect_, surfaceStart_, underStart_;
};

TEST_F(Lobby, ConnectionDialogShowsTheAddressControlsOfTheChosenConnection) {
    ASSERT_EQ(SwitchProc(KtConnectDlgProc::kId), 1);
    EXPECT_EQ(g_bDialogMode, 1);
    ASSERT_EQ(Frame(), 1);
    auto& list = Dialog().ItemAs<KtListControl>(1011);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Rows().Text(0), "");
    EXPECT_EQ(list.Rows().Text(1), "TCP/IP");
    EXPECT_EQ(list.Rows().Text(2), "Modem");
    EXPECT_EQ(list.GetCurSel(), 1) << "the first connection is chosen, not the empty row";
    EXPECT_TRUE(Enabled(1014));
    EXPECT_TRUE(Visible(1017));
    Shot("connect-start");

    const struct {
        int row;
        bool choose, instruction, inet, modem;
    } cases[] = {
        {1, true, false, true, false},
        {0, false, true, false, false},  // the empty first row disables "선택" again
        {2, true, false, false, true},
    };
    for (const auto& c : cases) {
        Click(200, 161 + 20 * c.row);
        ASSERT_EQ(list.GetCurSel(), c.row);
        EXPECT_EQ(Enabled(1014), c.choose) << c.row;
        EXPECT_EQ(Visible(1015), c.instruction) << c.row;
        for (int id : {1016, 1017}) EXPECT_EQ(Visible(id), c.inet) << c.row << " " << id;
        for (int id : {1018, 1019, 1020, 1021}) EXPECT_EQ(Visible(id), c.modem) << c.row << " " << id;
        EXPECT_TRUE(Visible(1025));
        EXPECT_FALSE(Visible(1024));
        Frames(1);
        if (c.row == 1) Shot("connect-tcpip");
    }
}

// The modem is listed but this system has none: choosing it fails, shows the
// failure text and goes back to the empty row; the dialog stays.
TEST_F(Lobby, ModemConnectionFailsWithTheFailureText) {
    ASSERT_EQ(SwitchProc(KtConnectDlgProc::kId), 1);
    Frames(1);
    Click(200, 161 + 40);
    Click(470, 250);  // the telephone number
    Type("0123456");
    Click(130, 344);
    Frames(1);
    Shot("connect-failed");
    EXPECT_EQ(g_nCurProcId, KtConnectDlgProc::kId);
    EXPECT_TRUE(Visible(1024));
    EXPECT_FALSE(Visible(1025));
    EXPECT_FALSE(Enabled(1014));
    EXPECT_EQ(Dialog().ItemAs<KtListControl>(1011).GetCurSel(), 0);
    EXPECT_EQ(Text(1021), "0123456");
}

// Cancel goes back to the hero selection and deletes the hero chosen there;
// when the hero selection cannot start, the program ends and nothing is deleted.
TEST_F(Lobby, CancellingTheConnectionDeletesTheChosenHero) {
    for (bool selectionStarts : {true, false}) {
        bool deleted = false;
        g_pHero1 = new TrackedHero(&deleted);
        heroSelect_.onInit = [&] { return selectionStarts ? 1 : 0; };
        ASSERT_EQ(SwitchProc(KtConnectDlgProc::kId), 1);
        Frames(1);
        g_bActive = 0;
        Click(510, 344);
        EXPECT_EQ(Frame(), selectionStarts ? 1 : 0);
        EXPECT_EQ(g_bActive, 1);
        EXPECT_EQ(deleted, selectionStarts);
        EXPECT_EQ(g_pHero1 == nullptr, selectionStarts);
        EXPECT_EQ(g_pModalDialog, nullptr);
        if (!selectionStarts) delete g_pHero1;
        g_pHero1 = nullptr;
    }
    EXPECT_EQ(heroSelect_.inits, 2);
}

TEST_F(Lobby, SessionRowAfterRefreshFollowsTheSessionNotTheRow) {
    const KtGuid a = platform::MakeGuid(1, 0, 0, {}), b = platform::MakeGuid(2, 0, 0, {}),
                 c = platform::MakeGuid(3, 0, 0, {});
    auto rows = [](std::initializer_list<std::optional<KtGuid>> ids) {
        KtListBox list;
        for (const auto& id : ids) {
            const int row = list.AddString("s");
            if (id) list.SetItemData(row, {*id, 0});
        }
        return list;
    };
    const struct {
        KtListBox list;
        std::optional<KtGuid> kept;
        int row;
    } cases[] = {
        {rows({a, b, c}), b, 1},
        {rows({c, a, b}), b, 2},  // a new session listed before it: the selection moves with it
        {rows({a, c}), b, 0},     // gone: row 0
        {rows({}), b, -1},
        {rows({a, c}), std::nullopt, 0},
        {rows({std::nullopt, b}), b, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(SessionRowAfterRefresh(c.list, c.kept), c.row);
}

// Nobody hosting at the address: once the listing has asked, the status line
// says that no room was found.
TEST_F(Lobby, ListingWithNoHostSaysNoneWasFound) {
    ConnectToThisMachine();
    Click(130, 364);  // 방 보기
    ASSERT_TRUE(RunUntil([&] { return Text(1026) == Cp("찾은 방이 없습니다"); })) << Text(1026);
    EXPECT_EQ(Dialog().ItemAs<KtListControl>(1023).Count(), 0);
    EXPECT_TRUE(Dialog().HasTimer(1)) << "the listing goes on";
    EXPECT_FALSE(Enabled(1001));
}

// Without a connection the listing cannot run: the status line says so, the
// refresh stops and "방 보기" is disabled.
TEST_F(Lobby, ListingWithoutAConnectionStopsTheRefresh) {
    ASSERT_EQ(SwitchProc(KtSessionDlgProc::kId), 1);
    Frames(1);
    EXPECT_EQ(Text(1026), " ");
    EXPECT_FALSE(Enabled(1001));
    Click(130, 364);  // 방 보기
    EXPECT_TRUE(Dialog().HasTimer(1));
    Frames(100);
    EXPECT_EQ(Text(1026), Cp("연결 불가능!\n취소버튼을 누른 후\n재설정 하세요"));
    EXPECT_FALSE(Dialog().HasTimer(1));
    EXPECT_FALSE(Enabled(1015));
    Shot("sessions-failed");
    Click(510, 364);  // 취소: back to the connection
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(g_nCurProcId, KtConnectDlgProc::kId);
}

TEST_F(Lobby, NewSessionNameLimitConfirmAndUnderworldByLevel) {
    for (int level : {19, 20}) {
        FakeHero hero(1, 1);
        hero.m_nLevel = level;
        g_pHero1 = &hero;
        ASSERT_EQ(SwitchProc(KtNewSessionDlgProc::kId), 1);
        Frames(1);
        EXPECT_EQ(Enabled(1035), level >= 20);
        EXPECT_FALSE(Enabled(1031));
        EXPECT_EQ(Dialog().ItemAs<KtComboBox>(1032).SelectedText(), " 2");
        Click(140, 262);  // 지하세계
        EXPECT_EQ(Dialog().ItemAs<KtRadioButton>(1035).IsChecked(), level >= 20);
        EXPECT_EQ(Dialog().ItemAs<KtRadioButton>(1034).IsChecked(), level < 20);
        Click(390, 212);
        Type("a");
        EXPECT_TRUE(Enabled(1031));
        Key(platform::vk::kBack);
        EXPECT_FALSE(Enabled(1031)) << "empty again";
        for (int i = 0; i < 20; ++i) Type("방");
        EXPECT_EQ(Text(1033).size(), 22u);
        Click(510, 0);  // nothing there
        Click(425, 384);  // 취소
        EXPECT_EQ(Frame(), 1);
        EXPECT_EQ(g_nCurProcId, KtSessionDlgProc::kId);
        g_pHero1 = nullptr;
    }
}

// The host's way: connection, session list, "새로 방 만들기", the new session
// (name, five players, surface world); the start screen opens the session,
// and another machine lists it as it was set up.
TEST_F(Lobby, HostSetsUpASessionThatAnotherMachineLists) {
    bool created = false;
    surfaceStart_.onInit = [&] {
        created = g_NetSession.CreateStoredSession() == 1;
        return 1;
    };
    ConnectToThisMachine();
    Click(260, 364);  // 새로 방 만들기
    ASSERT_EQ(Frame(), 1);
    ASSERT_EQ(g_nCurProcId, KtNewSessionDlgProc::kId);
    Frames(1);
    Click(390, 212);
    Type("방 하나");
    Click(365, 302);               // opens the player limit
    Click(365, 325 + 20 * 3);      // " 5"
    Frames(1);
    Shot("new-session");
    g_nGameClock = 77;
    Click(205, 384);  // 확인
    ASSERT_EQ(Frame(), 1);
    EXPECT_EQ(surfaceStart_.inits, 1);
    EXPECT_TRUE(created);
    EXPECT_EQ(g_bHost, 1);
    EXPECT_EQ(g_bMultiPlay, 1);
    EXPECT_EQ(g_bSurfaceWorld, 1);
    EXPECT_EQ(g_nGameClock, 0u);
    EXPECT_EQ(g_bActive, 1);

    auto other = platform::NetService::Create(kOmbrelApplication);
    ASSERT_TRUE(other);
    std::vector<platform::NetAddressElement> address{
        {platform::kNetAddressProvider, {platform::kNetProviderTcpIp.bytes.begin(), platform::kNetProviderTcpIp.bytes.end()}}};
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(platform::EncodeNetAddress(address, bytes));
    ASSERT_TRUE(other->InitializeConnection(bytes));
    const std::vector<platform::net::SessionInfo> found = ListedSessions(*other);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, Cp("방 하나"));
    EXPECT_EQ(found[0].maxPlayers, 5);
    EXPECT_EQ(found[0].user1, 0);
}

// The joiner's way: "방 보기" (pressed twice, one timer), the session listed
// on the next refreshes, chosen and joined; the start screen of its world
// finds it joined.
TEST_F(Lobby, JoinerListsTheSessionAndJoinsIt) {
    KtNetSession host;
    std::vector<uint8_t> address;
    ASSERT_NO_FATAL_FAILURE(OpenRoom(host, 4, 1, address));

    bool joined = false;
    underStart_.onInit = [&] {
        joined = g_NetSession.GetHostId() != 0;
        return 1;
    };
    ConnectToThisMachine();
    Click(130, 364);  // 방 보기
    Frames(50);
    Click(130, 364);  // again: the running timer goes on
    Frames(49);
    EXPECT_EQ(Text(1026), " ");
    Frames(1);
    EXPECT_NE(Text(1026), " ") << "the first refresh comes a second after the first press";

    auto& list = Dialog().ItemAs<KtListControl>(1023);
    ASSERT_TRUE(RunUntil([&] { return list.Count() == 1; }));
    EXPECT_EQ(list.Rows().Text(0), FormatSessionRow(1, "room"));
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(Text(1026), Cp("개설된 방 찾기..."));
    EXPECT_TRUE(Enabled(1001));
    Shot("sessions-listed");

    Click(200, 161);
    Click(385, 364);  // 들어 가기
    ASSERT_EQ(Frame(), 1);
    EXPECT_EQ(underStart_.inits, 1);
    EXPECT_TRUE(joined);
    EXPECT_EQ(g_bHost, 0);
    EXPECT_EQ(g_bMultiPlay, 1);
    EXPECT_EQ(g_bSurfaceWorld, 0);
    EXPECT_EQ(g_NetSession.GetHostId(), host.GetHostId());
    EXPECT_NE(g_NetSession.GetHostId(), 0u);
    host.CloseAndRelease();
}

// A room that fills between its listing and the click: the join is refused,
// and the player stays on the list, told so; the listing goes on by itself,
// so the full room drops out and "들어 가기" goes off with it.
TEST_F(Lobby, ARefusedJoinStaysOnTheListWithItsReason) {
    KtNetSession host;
    std::vector<uint8_t> address;
    ASSERT_NO_FATAL_FAILURE(OpenRoom(host, 2, 0, address));

    surfaceStart_.onInit = [] { return 1; };
    ConnectToThisMachine();
    Click(130, 364);  // 방 보기
    auto& list = Dialog().ItemAs<KtListControl>(1023);
    ASSERT_TRUE(RunUntil([&] { return list.Count() == 1; }));

    // Another machine takes the last place.
    std::unique_ptr<platform::NetService> other;
    ASSERT_NO_FATAL_FAILURE(TakeTheLastPlace(address, other));

    Click(200, 161);
    Click(385, 364);  // 들어 가기
    ASSERT_EQ(Frame(), 1);
    EXPECT_EQ(surfaceStart_.inits, 0);
    EXPECT_EQ(g_nCurProcId, KtSessionDlgProc::kId);
    EXPECT_EQ(Text(1026), Cp("방에 들어갈 수 없습니다"));
    Shot("join-refused");

    EXPECT_TRUE(Dialog().HasTimer(1));
    EXPECT_TRUE(RunUntil([&] { return Text(1026) == Cp("찾은 방이 없습니다") && list.Count() == 0; }));
    EXPECT_FALSE(Enabled(1001));
    host.CloseAndRelease();
}

// A room that fills after it was listed leaves the list on a later listing,
// and "들어 가기" goes off with it: a press there keeps the player on the list.
// While it is on, a press with no session row selected (a player's clicks
// always leave one) is refused on the list too, rather than leaving it.
TEST_F(Lobby, JoinIsOnExactlyWhileARoomIsListed) {
    KtNetSession host;
    std::vector<uint8_t> address;
    ASSERT_NO_FATAL_FAILURE(OpenRoom(host, 2, 0, address));

    ConnectToThisMachine();
    Click(130, 364);  // 방 보기
    auto& list = Dialog().ItemAs<KtListControl>(1023);
    ASSERT_TRUE(RunUntil([&] { return list.Count() == 1; }));
    ASSERT_TRUE(Enabled(1001));

    list.SetCurSel(-1);
    Click(385, 364);  // 들어 가기
    ASSERT_EQ(Frame(), 1);
    ASSERT_EQ(g_nCurProcId, KtSessionDlgProc::kId);
    EXPECT_EQ(surfaceStart_.inits, 0);
    EXPECT_EQ(Text(1026), Cp("방에 들어갈 수 없습니다"));
    EXPECT_TRUE(Dialog().HasTimer(1));

    // Another machine takes the last place; the next listings leave it out.
    std::unique_ptr<platform::NetService> other;
    ASSERT_NO_FATAL_FAILURE(TakeTheLastPlace(address, other));
    ASSERT_TRUE(RunUntil([&] { return list.Count() == 0; }));
    EXPECT_FALSE(Enabled(1001));

    Click(385, 364);  // 들어 가기
    ASSERT_EQ(Frame(), 1);
    EXPECT_EQ(g_nCurProcId, KtSessionDlgProc::kId);
    EXPECT_EQ(surfaceStart_.inits, 0);
    EXPECT_EQ(Text(1026), Cp("찾은 방이 없습니다"));
    host.CloseAndRelease();
}

}  // namespace
