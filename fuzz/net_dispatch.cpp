// The game-message dispatcher and the system messages on arbitrary bytes,
// through the real game state: a surface world of open maps with enemies,
// items and event objects, this machine's hero and two players' heroes, and
// a host (player 2) whose snapshot this machine still waits for. Each input
// is a series of messages: a sender byte (0 for the system), a u16 length,
// the bytes. The heroes step after every message, so received actions run.
// Checked: no map ever holds more items than cells or more event objects
// than a snapshot can count, however many records the messages carry.
// Inputs stop at 14,000 bytes (net_dispatch.max_len): room for a snapshot that
// lays an item on every cell of one 40x40 map (13,637 bytes) and a change
// stream that drops one more there, each with its frame, so that the item
// bound stays reachable; a change stream one byte longer than a batch (10,003
// bytes, which the dispatcher drops) fits too. Longer inputs only repeat
// messages, and every message costs a step of all the heroes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/NetSession.h"
#include "fuzz/OpenMaps.h"
#include "engine/Shell.h"
#include "net/NetGame.h"
#include "platform/ByteReader.h"
#include "script/EventObject.h"
#include "world/enemies/EnemyClasses.h"
#include "world/enemies/EnemyRecords.h"
#include "world/map/GameState.h"
#include "world/heroes/HeroKinds.h"
#include "world/items/Item.h"
#include "world/items/ItemRecords.h"
#include "world/level/Map.h"

namespace {

constexpr DPID kMe = 1, kHost = 2, kPeer = 3;

class FuzzNetGame : public KtNetGame {
protected:
    DPID HostId() const override { return kHost; }
    bool PlayerName(DPID player, std::string& name) const override {
        if (player < kMe || player > kPeer) return false;
        name = player == kPeer ? "\xB0\xA1\xB0\xA1peer" : "host";
        return true;
    }
};

// The world every input starts from, on the open maps (emptied after each input).
void BuildWorld(FuzzNetGame& net) {
    KtMap& start = *g_apMaps[1];
    for (int slot = 0; slot < 4; ++slot)
        start.InsertObject(MakePlacedEnemy((10 + 2 * slot) * 32 + 16, 10 * 32 + 16, slot * 11, 5), kListEnemies, slot);
    if (KtItem* item = MakeItem({1, 10, 5, 5, 3}, 40, 40)) start.AddObject(item, kListItems);
    const uint8_t person[8] = {7, 6, 6, 3, 12, 0, 0, 0};
    start.AddObject(KtScriptedObjectMaker().MakeFromRecord(person), kListEventObjects);
    KtHero* own = MakeHero(1, 3 * 32 + 16, 3 * 32 + 16, 1);
    own->SetOwner(int(kMe));
    own->RecalcStats();
    start.AddHero(own);
    g_pHero1 = own;
    net.CreateRemoteHero(kHost, {2, 1, 20, 20, 10, 20, 20, 10, 1});
    net.CreateRemoteHero(kPeer, {3, 1, 22, 20, 10, 20, 20, 10, 2});
}

// Steps every hero, so that received actions run, and map 1's enemies take
// their commands. Maps that hold nothing are passed over.
FUZZ_UNTRACED void StepCharacters() {
    for (KtMap* map : g_apMaps) {
        if (HoldsNothing(*map)) continue;
        for (KtHeroBase* hero : map->KtHeroList::Slots())
            if (hero) hero->Update();
    }
    for (KtEnemy* enemy : g_apMaps[1]->KtEnemyList::Slots())
        if (enemy) enemy->ApplyCommand();
}

// No map holds more items than cells or more event objects than a snapshot
// can count (a map that holds nothing holds neither).
FUZZ_UNTRACED void CheckMapRoom() {
    for (KtMap* map : g_apMaps)
        if (!HoldsNothing(*map) && (map->CountItems() > map->m_nWidth * map->m_nHeight ||
                                    map->CountEventObjects() > int(kMapEventObjects)))
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static OpenMaps maps(40);
    g_bMultiPlay = 1;
    g_bHost = 0;
    g_bSnapshotReceived = 0;
    g_bSurfaceWorld = 1;
    g_nLocalPlayerId = int32_t(kMe);
    FuzzNetGame net;
    BuildWorld(net);

    platform::ByteReader input(std::span<const uint8_t>(data, size));
    while (input.Remaining() >= 3) {
        const DPID from = input.U8() % 4;
        const size_t length = std::min<size_t>(input.U16(), input.Remaining());
        const auto message = input.Bytes(length);
        if (from == DPID_SYSMSG) net.OnSystemMessage(message);
        else net.OnGameMessage(message, from, kMe);
        StepCharacters();
        CheckMapRoom();
    }
    g_pHero1 = nullptr;
    maps.Empty();
    return 0;
}
