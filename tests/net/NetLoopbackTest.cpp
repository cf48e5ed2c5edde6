// A host and a joiner in one process over the real session service on
// 127.0.0.1: this machine's network game joins a session whose host (driven
// by the test as the other machine) sends it the world and its hero, then
// heroes' steps cross both ways.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "engine/ListBox.h"
#include "platform/NetService.h"
#include "tests/net/NetFixture.h"
#include "tests/support/NetTestPort.h"
#include "world/magic/Missiles.h"

namespace {

using namespace std::chrono_literals;

std::vector<uint8_t> Address(KtNetSession& session, const char* host) {
    const auto& p = platform::kNetProviderTcpIp.bytes;
    const KtAddressElement elements[] = {{platform::kNetAddressProvider, {p.begin(), p.end()}},
                                         {platform::kNetAddressInet, std::vector<uint8_t>(host, host + strlen(host) + 1)}};
    uint32_t size = 0;
    session.CreateCompoundAddress(elements, 2, nullptr, size);
    std::vector<uint8_t> address(size);
    session.CreateCompoundAddress(elements, 2, address.data(), size);
    return address;
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 8000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(2ms);
    }
    return false;
}

struct Message {
    DPID from = 0;
    std::vector<uint8_t> bytes;
};

// The next message the host machine has, or none.
bool HostReceive(KtNetSession& host, Message& out) {
    std::vector<uint8_t> buffer(16);
    DPID from = 0, to = 0;
    uint32_t size = uint32_t(buffer.size());
    HRESULT result = host.Receive(from, to, DPRECEIVE_ALL, buffer.data(), size);
    if (result == DPERR_BUFFERTOOSMALL) {
        buffer.resize(size);
        result = host.Receive(from, to, DPRECEIVE_ALL, buffer.data(), size);
    }
    if (result != DP_OK) return false;
    out = {from, {buffer.begin(), buffer.begin() + size}};
    return true;
}

// Opens a session of four, "room", hosted by this session.
bool OpenRoom(KtNetSession& session) {
    if (session.Create(&kOmbrelApplication) != 1) return false;
    session.CreateLobby();
    if (session.InitializeConnection(Address(session, ""), 0) != 1) return false;
    session.SetNewSessionInfo("room", 4, 4, 0);
    return session.CreateStoredSession() == 1;
}

// Opens a room on this machine's g_NetSession and makes its player, whose
// data is the record: this machine hosts.
DPID HostHere(const char* name, const NetPlayerRecord& record) {
    EXPECT_TRUE(OpenRoom(g_NetSession));
    DPID me = 0;
    const KtPlayerName player{name, ""};
    std::vector<uint8_t> bytes;
    PutNetPlayerRecord(bytes, record);
    EXPECT_EQ(g_NetSession.CreatePlayer(me, &player, bytes.data(), 16, 0), 1);
    EXPECT_EQ(g_NetSession.SetPlayerData(me, bytes.data(), 16, DPSET_LOCAL), 1);
    g_nLocalPlayerId = int32_t(me);
    return me;
}

// Another machine lists the one session at 127.0.0.1 and joins it with a
// player (and its record as player data, when given).
bool JoinTheSession(KtNetSession& session, const char* name, DPID& id, const NetPlayerRecord* record = nullptr) {
    session.Create(&kOmbrelApplication);
    session.CreateLobby();
    session.InitializeConnection(Address(session, "127.0.0.1"), 0);
    KtListBox sessions;
    const bool listed = WaitFor([&] {
        session.FillSessionList(&sessions, DPENUMSESSIONS_AVAILABLE | DPENUMSESSIONS_ASYNC);
        return sessions.Count() == 1;
    });
    if (listed) session.SetSelectedSession(&sessions.ItemData(0)->guid);
    // The session must not keep the list that goes with this call; the chosen
    // session is kept by value.
    session.ClearSessionList();
    if (!listed) return false;
    const KtPlayerName player{name, ""};
    std::vector<uint8_t> bytes;
    if (record) PutNetPlayerRecord(bytes, *record);
    return session.JoinSelectedSession() == 1 &&
           session.CreatePlayer(id, &player, bytes.empty() ? nullptr : bytes.data(), uint32_t(bytes.size()), 0) == 1;
}

// Receives until the game has made the player's hero; null when it never does.
KtHeroBase* AwaitHero(KtNetGame& game, DPID player) {
    WaitFor([&] {
        game.ReceiveAll();
        return game.PlayerHero(player) != nullptr;
    });
    return game.PlayerHero(player);
}

// The messages a session receives from one player until there are at least
// `count`; fewer when they do not come.
std::vector<Message> MessagesFrom(KtNetSession& session, DPID from, size_t count) {
    std::vector<Message> got;
    Message m;
    WaitFor([&] {
        while (HostReceive(session, m))
            if (m.from == from) got.push_back(m);
        return got.size() >= count;
    });
    return got;
}

class NetLoopback : public NetGameTest {
protected:
    void SetUp() override {
        NetGameTest::SetUp();
        UseFreeServicePort(::testing::UnitTest::GetInstance()->random_seed() + 23);
    }
    void TearDown() override {
        g_NetSession.CloseAndRelease();
        g_NetSession.ReleaseLobby();
        NetGameTest::TearDown();
    }
};

TEST_F(NetLoopback, SnapshotReachesTheJoinerAndHeroStepsCross) {
    // The other machine hosts a world with a monster on map 2.
    KtNetSession host;
    ASSERT_TRUE(OpenRoom(host));
    DPID hostId = 0;
    const KtPlayerName hostName{"host", ""};
    std::vector<uint8_t> hostRecord;
    PutNetPlayerRecord(hostRecord, Record(2, 1, 6, 6, 12));
    ASSERT_EQ(host.CreatePlayer(hostId, &hostName, hostRecord.data(), 16, 0), 1);
    PutEnemy(2, 4, 9, 9).m_nLife = 55;
    const std::vector<uint8_t> snapshot = BuildSnapshot(true, 4321);
    g_apMaps[2]->KtEnemyList::DeleteAll();

    // This machine joins with its own hero on map 1.
    KtHero& own = PlaceHero(*g_apMaps[1], 1, 3, 3);
    DPID me = 0;
    const NetPlayerRecord myRecordValues = Record(1, 1, 3, 3, 7);
    ASSERT_TRUE(JoinTheSession(g_NetSession, "guest", me, &myRecordValues));
    std::vector<uint8_t> myRecord;
    PutNetPlayerRecord(myRecord, myRecordValues);
    ASSERT_EQ(g_NetSession.SetPlayerData(me, myRecord.data(), 16, DPSET_LOCAL), 1);
    g_nLocalPlayerId = int32_t(me);
    own.SetOwner(int32_t(me));

    // The host hears of the newcomer and answers as a host does: the world,
    // then its own hero.
    Message m;
    ASSERT_TRUE(WaitFor([&] { return HostReceive(host, m); }));
    KtSystemMessage created;
    ASSERT_TRUE(ParseSystemMessage(m.bytes, created));
    ASSERT_EQ(created.type, DPSYS_CREATEPLAYERORGROUP);
    EXPECT_EQ(created.data, myRecord);
    ASSERT_EQ(host.Send(hostId, created.player, DPSEND_GUARANTEED, snapshot.data(), uint32_t(snapshot.size())), DP_OK);
    const auto join = BuildJoin(Record(2, 1, 6, 6, 12));
    ASSERT_EQ(host.Send(hostId, created.player, DPSEND_GUARANTEED, join.data(), uint32_t(join.size())), DP_OK);

    KtNetGame game;  // the real session's answers
    ASSERT_TRUE(WaitFor([&] {
        game.ReceiveAll();
        return g_bSnapshotReceived && game.PlayerHero(hostId);
    }));
    ASSERT_NE(Enemy(2, 4), nullptr);
    EXPECT_EQ(Enemy(2, 4)->m_nLife, 55);
    EXPECT_EQ(g_nGameClock, 4321u);
    KtHeroBase* hostHero = game.PlayerHero(hostId);
    EXPECT_EQ(hostHero->m_nKind, 2);
    EXPECT_EQ(hostHero->m_nLevel, 12);
    EXPECT_STREQ(hostHero->GetName(), "host");

    // The host's hero steps east from (6, 6); here it walks.
    HeroActionMessage step{3, 1, 6, 0, 6, 6};
    std::vector<uint8_t> stepBytes;
    PutHeroActionMessage(stepBytes, step);
    ASSERT_EQ(host.Send(hostId, DPID_ALLPLAYERS, DPSEND_GUARANTEED, stepBytes.data(), uint32_t(stepBytes.size())), DP_OK);
    ASSERT_TRUE(WaitFor([&] {
        game.ReceiveAll();
        return hostHero->m_Received.bPending != 0;
    }));
    hostHero->Update();
    EXPECT_EQ(hostHero->m_nAction, kHeroWalk);
    EXPECT_EQ(hostHero->m_nStepTargetX, 7 * 32 + 16);

    // This machine's hero steps: the host gets the message from this player,
    // and the player data follows the hero.
    own.m_nFacing = 4;
    ASSERT_EQ(own.SendAction(3), 1);
    ASSERT_TRUE(WaitFor([&] { return HostReceive(host, m) && m.from == me; }));
    EXPECT_EQ(m.bytes, (std::vector<uint8_t>{0x33, 1, 4, 3, 3}));
    own.PlaceAtPixel(4 * 32 + 16, 3 * 32 + 16);
    own.RefreshPlayerRecord();
    uint8_t data[16] = {};
    uint32_t size = sizeof data;
    ASSERT_EQ(g_NetSession.GetPlayerData(me, data, size, DPGET_LOCAL), 1);
    EXPECT_EQ(data[2], 4);
    EXPECT_EQ(data[4], own.m_nLevel);

    host.Close();
}

TEST_F(NetLoopback, TheHostSendsANewcomerTheWorldBeforeItsHero) {
    // This machine hosts an empty surface world with its hero on map 1.
    g_bHost = 1;
    KtHero& own = PlaceHero(*g_apMaps[1], 3, 4, 4);
    const DPID me = HostHere("host", Record(3, 1, 4, 4, 9));
    own.SetOwner(int32_t(me));

    // Another machine joins with its hero on map 2.
    KtNetSession joiner;
    DPID newcomer = 0;
    const NetPlayerRecord newRecord = Record(1, 2, 7, 8, 4);
    ASSERT_TRUE(JoinTheSession(joiner, "newcomer", newcomer, &newRecord));

    KtNetGame game;
    KtHeroBase* hero = AwaitHero(game, newcomer);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->m_nMapIndex, 2);
    EXPECT_EQ(hero->m_nTileX, 7);
    EXPECT_STREQ(hero->GetName(), "newcomer");
    EXPECT_EQ(ShownLines().back(), "< newcomer >\xC0\xCC \xB5\xE9\xBE\xEE\xBF\xD4\xBD\xC0\xB4\xCF\xB4\xD9");

    // The newcomer gets the 837-byte world first, then the host's hero.
    const std::vector<Message> got = MessagesFrom(joiner, me, 2);
    ASSERT_GE(got.size(), 2u);
    ASSERT_EQ(got[0].bytes.size(), 837u);
    EXPECT_EQ(got[0].bytes[0], 0x10);
    EXPECT_EQ(got[1].bytes, BuildJoin(Record(3, 1, 4, 4, 9)));

    // The newcomer leaves: its hero goes.
    joiner.DestroyPlayer(newcomer);
    joiner.Close();
    ASSERT_TRUE(WaitFor([&] {
        game.ReceiveAll();
        return game.PlayerHero(newcomer) == nullptr;
    }));
    EXPECT_EQ(g_apMaps[2]->KtHeroList::Count(), 0);
}

// A newcomer arrives while the host's hero is in the last step of a walk: the
// record names the cell the step started from (the tile changes on arrival)
// and the step's own message went out before the newcomer was there, so the
// host follows its record with the step, and the newcomer's copy ends on the
// host hero's cell.
TEST_F(NetLoopback, ANewcomersCopyOfAWalkingHeroEndsWhereItEnds) {
    g_bHost = 1;
    KtHero& own = PlaceHero(*g_apMaps[1], 1, 3, 3);
    g_pHero1 = &own;
    const DPID me = HostHere("host", Record(1, 1, 3, 3, 9));
    own.SetOwner(int32_t(me));
    own.SetOrder(kOrderMove, 4, 3, 0);
    for (int i = 0; i < 2; ++i) own.Update();
    ASSERT_EQ(own.m_nAction, kHeroWalk);
    ASSERT_EQ(own.m_nTileX, 3);

    KtNetSession joiner;
    DPID newcomer = 0;
    const NetPlayerRecord newRecord = Record(1, 2, 7, 8, 4);
    ASSERT_TRUE(JoinTheSession(joiner, "newcomer", newcomer, &newRecord));
    KtNetGame game;
    ASSERT_NE(AwaitHero(game, newcomer), nullptr);
    const std::vector<Message> got = MessagesFrom(joiner, me, 3);
    ASSERT_GE(got.size(), 3u);
    while (own.m_nAction == kHeroWalk) own.Update();
    ASSERT_EQ(own.m_nTileX, 4);

    // The newcomer's copy, beside the hero itself.
    g_pHero1 = nullptr;
    TestNetGame copy;
    g_nLocalPlayerId = int32_t(newcomer);
    copy.names[me] = "host";
    for (const Message& message : got) copy.OnGameMessage(message.bytes, me, newcomer);
    KtHeroBase* hero = copy.PlayerHero(me);
    ASSERT_NE(hero, nullptr);
    for (int i = 0; i < 200 && (hero->m_Received.bPending || hero->m_nAction == kHeroWalk); ++i)
        static_cast<KtHero*>(hero)->Update();
    EXPECT_EQ(hero->m_nTileX, 4);
    EXPECT_EQ(hero->m_nTileY, 3);
}

// A special item used while a cast is channelled: the use goes out as the
// item's own message (its row, the user's tile and MAGIC), and the cast is
// still cast, here and by the other machine's copy.
TEST_F(NetLoopback, ASpecialItemUsedWhileChannellingLeavesTheCastToBeCast) {
    g_bHost = 1;
    KtHero& own = PlaceHero(*g_apMaps[1], 1, 4, 4);
    const DPID me = HostHere("host", Record(1, 1, 4, 4, 9));
    own.SetOwner(int32_t(me));
    KtNetSession joiner;
    DPID newcomer = 0;
    const NetPlayerRecord newRecord = Record(1, 2, 7, 8, 4);
    ASSERT_TRUE(JoinTheSession(joiner, "newcomer", newcomer, &newRecord));
    KtNetGame game;
    ASSERT_NE(AwaitHero(game, newcomer), nullptr);

    for (int slot = 0; slot < KtInventory::kBagSlots; ++slot) delete own.PutInBag(nullptr, slot);
    own.LearnMagic(kFireballRow, 1);
    delete own.PutInBag(new KtStackItem(kSpiritStrikeRow, 0, 0, 1), 1);
    own.m_aEffective[kMagic] = 44;
    own.m_nMana = 200;
    const auto fireballs = [] {
        int n = 0;
        for (KtMapObject* o = g_apMaps[1]->m_Effects.Head(); o; o = o->ListNext())
            n += dynamic_cast<KtFireball*>(o) != nullptr;
        return n;
    };
    own.UseItem(0, 1);
    StepUntil(own, [&] { return own.m_nAction == kHeroChannel; });
    own.UseItem(1, 1);
    StepUntil(own, [&] { return own.m_nAction == kHeroRelease; });
    EXPECT_EQ(own.m_nMagicRow, kFireballRow);
    EXPECT_EQ(fireballs(), 2);

    // The world and the hero, the cast, then the use with its bytes as ever.
    const std::vector<Message> got = MessagesFrom(joiner, me, 4);
    ASSERT_EQ(got.size(), 4u);
    ASSERT_EQ(got[2].bytes.size(), 8u);
    EXPECT_EQ(got[2].bytes[0], 0x36);
    EXPECT_EQ(got[2].bytes[5], kFireballRow);
    EXPECT_EQ(got[3].bytes, (std::vector<uint8_t>{0x36, 1, 0, 4, 4, kSpiritStrikeRow, 44, 0}));

    // The newcomer's copy, beside the hero itself: the use comes while it channels.
    TestNetGame copy;
    g_nLocalPlayerId = int32_t(newcomer);
    copy.names[me] = "host";
    for (size_t i = 0; i < 3; ++i) copy.OnGameMessage(got[i].bytes, me, newcomer);
    auto* hero = static_cast<KtHero*>(copy.PlayerHero(me));
    ASSERT_NE(hero, nullptr);
    StepUntil(*hero, [&] { return hero->m_nAction == kHeroChannel; });
    ASSERT_EQ(copy.OnGameMessage(got[3].bytes, me, newcomer), 1);
    StepUntil(*hero, [&] { return hero->m_nAction == kHeroRelease; });
    EXPECT_EQ(hero->m_nMagicRow, kFireballRow);
    EXPECT_EQ(fireballs(), 4);
    joiner.Close();
}

// The host leaves: this machine, next in line, becomes the host, says so and
// sends its world to everyone, for a newcomer the old host never served.
TEST_F(NetLoopback, ANewHostSendsTheWorldToAll) {
    KtNetSession host;
    ASSERT_TRUE(OpenRoom(host));
    DPID hostId = 0, me = 0, newcomer = 0;
    const KtPlayerName hostName{"host", ""};
    ASSERT_EQ(host.CreatePlayer(hostId, &hostName, nullptr, 0, 0), 1);
    ASSERT_TRUE(JoinTheSession(g_NetSession, "me", me));
    g_nLocalPlayerId = int32_t(me);
    g_bSnapshotReceived = 1;  // this machine has the world
    KtNetSession waiting;
    ASSERT_TRUE(JoinTheSession(waiting, "newcomer", newcomer));

    KtNetGame game;
    ASSERT_TRUE(WaitFor([&] {
        game.ReceiveAll();
        return !ShownLines().empty();  // the newcomer's greeting
    }));
    host.Close();
    ASSERT_TRUE(WaitFor([&] {
        game.ReceiveAll();
        return g_bHost == 1;
    }));
    EXPECT_EQ(ShownLines().back(), "< \xC0\xCC \xB9\xE6 \xC1\xD6\xC0\xCE\xC0\xCC \xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9 >");
    Message m;
    ASSERT_TRUE(WaitFor([&] { return HostReceive(waiting, m) && m.from == me && m.bytes[0] == 0x10; }));
    EXPECT_EQ(m.bytes.size(), 837u);
    waiting.Close();
}

// A machine whose game has not received for a while (minimised) while the host
// left: the service already knows the new host, but the old host's messages
// queued before it left are still the host's when the game reads them.
TEST_F(NetLoopback, TheOldHostsQueuedMessageStaysTheHostsAfterItLeaves) {
    struct PausedMachine : KtNetSession {
        DPID ServiceHost() const { return m_pService->HostId(); }
    };
    KtNetSession host, first;
    PausedMachine me;
    ASSERT_TRUE(OpenRoom(host));
    DPID hostId = 0, firstId = 0, meId = 0;
    const KtPlayerName hostName{"host", ""};
    ASSERT_EQ(host.CreatePlayer(hostId, &hostName, nullptr, 0, 0), 1);
    ASSERT_TRUE(JoinTheSession(first, "first", firstId));
    ASSERT_TRUE(JoinTheSession(me, "me", meId));
    EXPECT_EQ(me.GetHostId(), hostId);
    ASSERT_TRUE(WaitFor([&] { return host.GetPlayerName(meId) != nullptr; }));  // the host sends to it

    const uint8_t change[] = {0x42, 1, 2, 3};
    ASSERT_EQ(host.Send(hostId, DPID_ALLPLAYERS, DPSEND_GUARANTEED, change, sizeof change), DP_OK);
    host.Close();
    ASSERT_TRUE(WaitFor([&] { return me.ServiceHost() == firstId; }));

    Message m;
    bool changeSeen = false;
    while (!changeSeen && HostReceive(me, m)) {
        EXPECT_EQ(me.GetHostId(), hostId);
        changeSeen = m.from == hostId && m.bytes == std::vector<uint8_t>(std::begin(change), std::end(change));
    }
    ASSERT_TRUE(changeSeen);
    while (HostReceive(me, m)) continue;  // the host's leaving, then the new host
    EXPECT_EQ(me.GetHostId(), firstId);
    me.Close();
    EXPECT_EQ(me.GetHostId(), 0u);
    first.Close();
}

}  // namespace
