// An eight-player game on the host: every step each map of the surface world
// runs wrapped in its change-stream batch, which goes to the seven other
// players over the real session service on 127.0.0.1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "engine/NetSession.h"
#include "engine/Shell.h"
#include "net/NetGame.h"
#include "tests/support/NetTestPort.h"
#include "world/enemies/EnemyClasses.h"
#include "world/enemies/EnemyRecords.h"
#include "world/heroes/HeroKinds.h"
#include "world/level/Map.h"
#include "world/map/GameState.h"

namespace {

constexpr int kSurfaceMaps = MapCountOfWorld(true);
constexpr int kPeers = 7;
constexpr int kEnemiesPerMap = 40;

std::vector<uint8_t> Address(KtNetSession& session, const char* host) {
    const auto& p = platform::kNetProviderTcpIp.bytes;
    const KtAddressElement elements[] = {{platform::kNetAddressProvider, {p.begin(), p.end()}},
                                         {platform::kNetAddressInet, std::vector<uint8_t>(host, host + strlen(host) + 1)}};
    // The first call passes no buffer and only learns the size; the second writes the address into
    // a buffer of that size. The host text is stored with its closing zero.
    uint32_t size = 0;
    session.CreateCompoundAddress(elements, 2, nullptr, size);
    std::vector<uint8_t> address(size);
    session.CreateCompoundAddress(elements, 2, address.data(), size);
    return address;
}

// Opens a separate session object in this process, finds the host's session and joins it as a
// player. A null result means that no session was found, or that joining or creating the player
// failed.
std::unique_ptr<KtNetSession> JoinPeer(int n) {
    auto peer = std::make_unique<KtNetSession>();
    peer->Create(&kOmbrelApplication);
    peer->CreateLobby();
    peer->InitializeConnection(Address(*peer, "127.0.0.1"), 0);
    KtListBox sessions;
    // The asynchronous search returns before answers arrive, so it is repeated with a pause of 1
    // ms, up to 5000 times, until a session is listed.
    for (int i = 0; i < 5000 && sessions.Count() == 0; ++i) {
        peer->FillSessionList(&sessions, DPENUMSESSIONS_AVAILABLE | DPENUMSESSIONS_ASYNC);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (sessions.Count() == 0 || !sessions.ItemData(0)) return nullptr;
    peer->SetSelectedSession(&sessions.ItemData(0)->guid);
    if (!peer->JoinSelectedSession()) return nullptr;
    DPID id = 0;
    const KtPlayerName name{"peer" + std::to_string(n), ""};
    if (!peer->CreatePlayer(id, &name, nullptr, 0, 0)) return nullptr;
    return peer;
}

// The bytes of game messages a peer had waiting.
int64_t Drain(KtNetSession& peer, std::vector<uint8_t>& buffer) {
    int64_t bytes = 0;
    for (;;) {
        DPID from = 0, to = 0;
        uint32_t size = uint32_t(buffer.size());
        const HRESULT result = peer.Receive(from, to, DPRECEIVE_ALL, buffer.data(), size);
        // A message that does not fit stays queued and its needed size comes back in size, so the
        // buffer grows and the next turn reads the same message. The buffer is the caller's, so
        // later calls keep the larger size. Any other result except success, an empty queue
        // included, ends the loop; system messages are taken off the queue but not counted.
        if (result == DPERR_BUFFERTOOSMALL) buffer.resize(size);
        else if (result != DP_OK) return bytes;
        else if (from != DPID_SYSMSG) bytes += size;
    }
}

void BM_HostStepsEightPlayerWorld(benchmark::State& state) {
    UseFreeServicePort(23);
    std::unique_ptr<KtMap> maps[kMapCount];
    // Every map slot is filled, though only the surface maps get enemies and are stepped.
    for (int n = 0; n < kMapCount; ++n) {
        maps[n] = std::make_unique<KtMap>(n);
        maps[n]->m_nWidth = maps[n]->m_nHeight = 64;
        g_apMaps[n] = maps[n].get();
    }
    // Eight columns seven tiles apart and five rows eleven apart, all inside the 64 by 64 map:
    // enemy 19 stands on tile (25, 26). The index i is also passed on as the enemy's place in the
    // list.
    for (int n = 0; n < kSurfaceMaps; ++n)
        for (int i = 0; i < kEnemiesPerMap; ++i)
            maps[n]->InsertObject(MakePlacedEnemy((4 + i % 8 * 7) * 32 + 16, (4 + i / 8 * 11) * 32 + 16, i % 40, 10),
                                  kListEnemies, i);
    // Eight heroes with owners 1 to 8 are spread over the first four maps, two on each: hero 5 has
    // owner 6, tile column 25 and map 1. Only hero 0 is made with a true last argument.
    for (int h = 0; h <= kPeers; ++h) {
        KtHero* hero = MakeHero(h % 3 + 1, (10 + 3 * h) * 32 + 16, 30 * 32 + 16, h == 0);
        hero->SetOwner(h + 1);
        hero->RecalcStats();
        maps[h % 4]->AddHero(hero);
    }
    g_bMultiPlay = g_bHost = 1;
    g_bSurfaceWorld = 1;
    // RegisterGameSeams does not run in this program, so the network seam is filled by hand.
    g_PlayNet.Give(&g_NetGame);

    g_NetSession.Create(&kOmbrelApplication);
    g_NetSession.CreateLobby();
    g_NetSession.InitializeConnection(Address(g_NetSession, ""), 0);
    g_NetSession.SetNewSessionInfo("bench", 5, 8, 0);
    DPID me = 0;
    const KtPlayerName hostName{"host", ""};
    if (!g_NetSession.CreateStoredSession() || !g_NetSession.CreatePlayer(me, &hostName, nullptr, 0, 0)) {
        state.SkipWithError("no session");
        return;
    }
    // The session chose this id when it created the player, so it can be stored only now, and it
    // must be in place before the first batch.
    g_nLocalPlayerId = int32_t(me);
    std::vector<std::unique_ptr<KtNetSession>> peers;
    for (int n = 0; n < kPeers; ++n) {
        peers.push_back(JoinPeer(n));
        if (!peers.back()) {
            state.SkipWithError("a peer could not join");
            return;
        }
    }
    std::vector<uint8_t> buffer;
    int64_t batches = 0, received = 0;
    for (auto _ : state) {
        g_NetGame.ReceiveAll();
        for (int n = 0; n < kSurfaceMaps; ++n) g_NetGame.StepMapBatch(*maps[n]);
        ++g_nGameClock;
        // Emptying the peers' queues is the other players' work, so it is kept out of the measured
        // time, which covers the host's receiving and its map batches.
        state.PauseTiming();
        for (auto& peer : peers) received += Drain(*peer, buffer);
        state.ResumeTiming();
        ++batches;
    }
    // Give the last batches time to arrive before counting what each peer got.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (auto& peer : peers) received += Drain(*peer, buffer);
    // An average over peers and steps: 7,000,000 bytes over 7 peers and 500 steps give 2000.
    state.counters["bytes_per_peer_step"] = double(received) / double(kPeers) / double(batches);
    state.counters["maps"] = kSurfaceMaps;
    state.counters["enemies"] = kSurfaceMaps * kEnemiesPerMap;
    // The peers leave before the host closes its session.
    peers.clear();
    g_NetSession.CloseAndRelease();
    g_bMultiPlay = g_bHost = 0;
    for (auto& map : maps) map.reset();
    // The maps are gone by now, so the table must not keep their addresses.
    for (auto& map : g_apMaps) map = nullptr;
}
// The count is fixed at 500 game steps instead of being left to the library, so runs cover the
// same stretch of play.
BENCHMARK(BM_HostStepsEightPlayerWorld)->Unit(benchmark::kMillisecond)->Iterations(500);

}  // namespace
