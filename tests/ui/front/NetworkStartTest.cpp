// The start screens in a network game on the project's data set: the host
// creates its session on 127.0.0.1, places monsters and stands its hero on a
// start point of map 16; a joiner places none; the quit screen leaves the
// session.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/NetSession.h"
#include "engine/Proc.h"
#include "engine/Random.h"
#include "engine/Shell.h"
#include "platform/NetService.h"
#include "platform/Platform.h"
#include "tests/support/NetTestPort.h"
#include "ui/front/GameOver.h"
#include "ui/front/GameStart.h"
#include "ui/lobby/MultiHeroes.h"
#include "ui/front/NetworkStart.h"
#include "world/enemies/EnemyClasses.h"
#include "world/map/GameState.h"
#include "world/level/Map.h"
#include "world/level/PlacementFactory.h"
#include "tests/support/DataSet.h"

namespace {

class NetworkStart : public ::testing::Test {
protected:
    void SetUp() override {
        const char* data = DataSetDir();
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(data);
        platform::StartHeadless();
        ResetShellState();
        g_bActive = 1;
        for (int n = 0; n < kMapCount; ++n) {
            savedMaps_[n] = g_apMaps[n];
            maps_[n] = std::make_unique<KtMap>(n);
            g_apMaps[n] = maps_[n].get();
        }
        UseFreeServicePort(::testing::UnitTest::GetInstance()->random_seed() + 23);
        ASSERT_EQ(g_NetSession.Create(&kOmbrelApplication), 1);
        g_bMultiPlay = 1;
    }
    void TearDown() override {
        for (auto& map : maps_) map->DeleteObjects();
        delete g_pHero1;
        g_pHero1 = nullptr;
        g_NetSession.CloseAndRelease();
        for (int n = 0; n < kMapCount; ++n) g_apMaps[n] = savedMaps_[n];
        g_bMultiPlay = g_bHost = 0;
        platform::Shutdown();
        std::filesystem::current_path(old_);
    }

    // TCP/IP to this machine, as the connection dialog opens it.
    static void ConnectToThisMachine() {
        ASSERT_NE(g_NetSession.CreateLobby(), nullptr);
        std::string inet = "127.0.0.1";
        inet.push_back('\0');
        const KtAddressElement elements[] = {
            {platform::kNetAddressProvider,
             {platform::kNetProviderTcpIp.bytes.begin(), platform::kNetProviderTcpIp.bytes.end()}},
            {platform::kNetAddressInet, {inet.begin(), inet.end()}}};
        uint32_t size = 0;
        ASSERT_EQ(g_NetSession.CreateCompoundAddress(elements, 2, nullptr, size), DPERR_BUFFERTOOSMALL);
        std::vector<uint8_t> address(size);
        ASSERT_EQ(g_NetSession.CreateCompoundAddress(elements, 2, address.data(), size), DP_OK);
        ASSERT_EQ(g_NetSession.InitializeConnection(address, 0), 1);
        g_NetSession.ReleaseLobby();
    }
    static int Monsters(int n) { return g_apMaps[n]->KtEnemyList::Count(); }

    std::filesystem::path old_;
    KtMap* savedMaps_[kMapCount] = {};
    std::unique_ptr<KtMap> maps_[kMapCount];
};

}  // namespace

TEST_F(NetworkStart, TheHostOpensTheSessionAndStandsOnAStartPoint) {
    ConnectToThisMachine();
    const char name[] = "room";
    g_NetSession.SetNewSessionInfo(name, sizeof name, 4, 0);
    g_bHost = 1;
    g_pHero1 = MakeStartingMultiHero(2, "Host");
    KtHeroBase* hero = g_pHero1;
    KtSurfaceStartProc start;
    ASSERT_EQ(start.Init(), 1);

    ASSERT_NE(g_nLocalPlayerId, 0);
    EXPECT_TRUE(hero->IsOwnedBy(g_nLocalPlayerId));
    EXPECT_EQ(g_NetSession.GetHostId(), DPID(g_nLocalPlayerId));
    EXPECT_EQ(g_pCurMap, g_apMaps[16]);
    EXPECT_EQ(hero->m_nMapIndex, 16);
    bool onAPoint = false;
    for (const NetStartPoint& p : kNetSurfaceStarts)
        if (hero->m_nTileX == p.x / 32 && hero->m_nTileY == p.y / 32) {
            onAPoint = true;
            EXPECT_EQ(g_apMaps[16]->m_nViewLeft, p.viewLeft);
            EXPECT_EQ(g_apMaps[16]->m_nViewTop, p.viewTop);
        }
    EXPECT_TRUE(onAPoint) << hero->m_nTileX << "," << hero->m_nTileY;
    EXPECT_EQ(hero->m_nLife, hero->m_nMaxLife);
    // The host decides for monsters: the weak one beside the start points is there.
    EXPECT_EQ(Monsters(16), 1);

    // Its player data: the record of its hero, 16 bytes with no pointer.
    uint8_t data[16];
    uint32_t size = sizeof data;
    ASSERT_EQ(g_NetSession.GetPlayerData(DPID(g_nLocalPlayerId), data, size, DPGET_LOCAL), 1);
    ASSERT_EQ(size, 16u);
    platform::ByteReader reader(std::span<const uint8_t>(data, size));
    NetPlayerRecord record;
    ASSERT_TRUE(ReadNetPlayerRecord(reader, record));
    EXPECT_EQ(record.nKind, 2);
    EXPECT_EQ(record.nMap, 16);
    EXPECT_EQ(record.nLevel, 10);
    EXPECT_EQ(record.nTileX, hero->m_nTileX);
    EXPECT_EQ(data[12] | data[13] | data[14] | data[15], 0);

    // Leaving through the quit screen: the session closes, the title follows.
    struct Quit : KtNetworkQuit {
        void LeaveNetworkGame() override { ::LeaveNetworkGame(); }
    } leave;
    g_NetworkQuit.Give(&leave);
    ResetProcTable();
    struct Title : KtProc {
        int Init() override { return 1; }
        int Frame() override { return 1; }
        void Leave() override {}
    } title;
    RegisterProc(1, &title);
    KtQuitGameProc quit;
    EXPECT_EQ(quit.Frame(), 1);
    EXPECT_EQ(g_nCurProcId, 1);
    EXPECT_EQ(g_bMultiPlay, 0);
    EXPECT_EQ(g_pHero1, nullptr);  // deleted with map 16's objects
    EXPECT_EQ(g_NetSession.GetHostId(), 0u);
    g_NetworkQuit.Give(nullptr);
    ResetProcTable();
}

// A joiner places no monsters; without a session to join the start fails
// and closes the connection.
TEST_F(NetworkStart, AJoinerPlacesNoMonstersAndFailsWithoutASession) {
    ConnectToThisMachine();
    g_bHost = 0;
    g_pHero1 = MakeStartingMultiHero(1, "Guest");
    KtSurfaceStartProc surface;
    EXPECT_EQ(surface.Init(), 0);
    for (int n = 0; n <= 25; ++n) EXPECT_EQ(Monsters(n), 0) << n;
    for (auto& map : maps_) map->DeleteObjects();  // the hero went with map 16
    EXPECT_EQ(g_pHero1, nullptr);
    g_pHero1 = MakeStartingMultiHero(1, "Guest");
    KtUnderStartProc under;
    EXPECT_EQ(under.Init(), 0);
    for (int n = 26; n <= 47; ++n) EXPECT_EQ(Monsters(n), 0) << n;
}

// The host of an underworld game fills each map twice over.
TEST_F(NetworkStart, TheUnderworldHostPlacesMonstersTwice) {
    g_bMultiPlay = 0;
    g_pHero1 = nullptr;
    KtUnderStartProc single;
    EXPECT_EQ(single.Init(), 1);
    int once = 0;
    for (int n = 26; n <= 47; ++n) once += Monsters(n);
    ASSERT_GT(once, 0);
    for (auto& map : maps_) map->DeleteObjects();

    ConnectToThisMachine();
    const char name[] = "deep";
    g_NetSession.SetNewSessionInfo(name, sizeof name, 2, 1);
    g_bMultiPlay = g_bHost = 1;
    g_pHero1 = MakeStartingMultiHero(3, "Host");
    KtUnderStartProc start;
    ASSERT_EQ(start.Init(), 1);
    int twice = 0;
    for (int n = 26; n <= 47; ++n) twice += Monsters(n);
    EXPECT_GT(twice, once);
    EXPECT_EQ(g_pHero1->m_nMapIndex, 27);
    EXPECT_EQ(g_pHero1->m_nTileX, 3152 / 32);
}
