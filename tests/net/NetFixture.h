#pragma once
// A network game on open 20x20 maps: this machine is player 1, the host is
// player 2 and a third machine player 3, as the session would name them.
// The dispatcher asks a stand-in for the host and the names; sends go to a
// closed session and fail quietly.
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/NetSession.h"
#include "engine/Shell.h"
#include "net/NetGame.h"
#include "net/NetMessages.h"
#include "tests/world/heroes/HeroFixture.h"
#include "ui/play/ChatWnd.h"
#include "world/enemies/EnemyClasses.h"
#include "world/enemies/EnemyRecords.h"
#include "world/enemies/EnemySeams.h"
#include "world/level/Map.h"
#include "world/map/GameState.h"

constexpr DPID kMe = 1, kHost = 2, kPeer = 3;

class TestNetGame : public KtNetGame {
public:
    DPID host = kHost;
    std::map<DPID, std::string> names{{kMe, "me"}, {kHost, "host"}, {kPeer, "peer"}};

protected:
    DPID HostId() const override { return host; }
    bool PlayerName(DPID player, std::string& name) const override {
        const auto it = names.find(player);
        if (it == names.end()) return false;
        name = it->second;
        return true;
    }
};

class NetGameTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        for (int n = 0; n < kMapCount; ++n) OpenTextMap(n, 20, 20);
        g_bMultiPlay = 1;
        g_bHost = 0;
        g_bSnapshotReceived = 0;
        g_nLocalPlayerId = int32_t(kMe);
        g_nGameClock = 0;
        g_pChatWnd = &chat_;
    }
    void TearDown() override {
        g_pChatWnd = nullptr;
        g_bMultiPlay = 0;
        g_bHost = 0;
        HeroTest::TearDown();
    }

    // The lines the message window shows, oldest first.
    std::vector<std::string> ShownLines() const {
        std::vector<std::string> lines;
        for (int i = 0; i < KtChatWnd::kLines; ++i)
            if (*chat_.Line(i)) lines.emplace_back(chat_.Line(i));
        return lines;
    }

    KtChatWnd chat_{0, 0, 0, 0};

    static NetPlayerRecord Record(uint8_t kind, uint8_t map, uint8_t x, uint8_t y, uint8_t level = 5) {
        return {kind, map, x, y, level, 20, 30, 40, 1};
    }
    static KtEnemy* Enemy(int map, int slot) { return g_apMaps[map]->KtEnemyList::GetAt(slot); }
    static KtEnemy& PutEnemy(int map, int slot, int x, int y) {
        KtEnemy* e = MakePlacedEnemy(x * 32 + 16, y * 32 + 16, 0, 4);
        EXPECT_TRUE(g_apMaps[map]->InsertObject(e, kListEnemies, slot));
        return *e;
    }

    // Everything a message may change: the world's blocks and clock, every
    // hero's place and state, the shown lines and the snapshot flag.
    size_t Digest() const {
        std::ostringstream out;
        const auto world = BuildSnapshot(g_bSurfaceWorld != 0, g_nGameClock);
        out << std::string(world.begin(), world.end()) << '|' << g_bSnapshotReceived << '|';
        for (const std::string& line : ShownLines()) out << line << '|';
        for (KtMap* map : g_apMaps) {
            if (!map) continue;
            for (KtHeroBase* h : map->KtHeroList::Slots())
                if (h)
                    out << '|' << h->m_nOwner << ',' << h->m_nMapIndex << ',' << h->m_nX << ',' << h->m_nY << ','
                        << int(h->m_nAction) << ',' << h->m_nLife << ',' << h->m_nLevel << ',' << h->m_nAttackSpeed
                        << ',' << int(h->m_nWeaponKind) << ',' << h->m_Received.bPending << ','
                        << h->m_nLearnCountdown << ',' << h->m_nMagicRow << ',' << int(h->m_Received.nSubType) << ','
                        << h->m_Received.nTileX << ',' << h->m_Received.nTileY << ',' << h->m_Received.nMap << ','
                        << h->m_ReceivedLater.size();
            for (KtEnemy* e : map->KtEnemyList::Slots())
                if (e) out << "|e" << e->m_bCommandPending << ',' << e->m_aPendingHits.size();
        }
        return std::hash<std::string>{}(out.str());
    }

    TestNetGame net;
};
