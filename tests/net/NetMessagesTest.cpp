// The network messages as bytes and through the dispatcher: codecs, the
// snapshot, the change stream's cases, and every message truncated, from the
// wrong sender or out of range dropped with the world unchanged.
#include <gtest/gtest.h>

#include <memory>

#include "net/ChangeStream.h"
#include "script/EventObject.h"
#include "tests/net/NetFixture.h"
#include "world/characters/HeroRecordIo.h"
#include "world/magic/MagicTable.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes HeroMessage(const HeroActionMessage& m) {
    Bytes out;
    PutHeroActionMessage(out, m);
    return out;
}

Bytes Stream(uint8_t map, const Bytes& records) {
    Bytes out{0x60, map};
    out.insert(out.end(), records.begin(), records.end());
    out.insert(out.end(), {0xFF, 0xFF});
    return out;
}

// Enemy 5, life record (type 6), life 300: header kind 0, slot 5, type 6, class 0.
const Bytes kLife300 = {0xB0, 0x02, 0x2C, 0x01};

TEST(NetCodecs, ChatJoinAndClockRoundTrip) {
    struct ChatCase {
        std::string text, sent;
    };
    const std::string korean = "\xC7\xD1\xB1\xDB";  // two characters
    const std::vector<ChatCase> chats = {
        {"hi", "hi"},
        {korean, korean},
        {std::string(60, 'a'), std::string(49, 'a')},
        // 48 bytes then a two-byte character: the character would split at 49.
        {std::string(48, 'a') + korean, std::string(48, 'a')},
    };
    for (const ChatCase& c : chats) {
        const Bytes bytes = BuildChat(c.text);
        EXPECT_EQ(bytes.size(), c.sent.size() + 2);
        EXPECT_EQ(bytes.front(), 0x20);
        EXPECT_EQ(bytes.back(), 0);
        std::string back;
        ASSERT_TRUE(ParseChat(bytes, back));
        EXPECT_EQ(back, c.sent);
    }
    // Read to the end when the NUL is missing, cut to 49 bytes; too short refused.
    Bytes noNul(1, 0x20);
    noNul.insert(noNul.end(), 70, 'b');
    std::string back;
    ASSERT_TRUE(ParseChat(noNul, back));
    EXPECT_EQ(back, std::string(49, 'b'));
    EXPECT_FALSE(ParseChat(Bytes{0x20, 0}, back));

    const NetPlayerRecord record{2, 7, 10, 12, 33, 20, 30, 40, 1};
    const Bytes join = BuildJoin(record);
    EXPECT_EQ(join, (Bytes{0x30, 0, 0, 0, 2, 7, 10, 12, 33, 20, 30, 40, 1, 0, 0, 0, 0, 0, 0, 0}));
    NetPlayerRecord parsed;
    ASSERT_TRUE(ParseJoin(join, parsed));
    EXPECT_EQ(parsed.nMap, 7);
    EXPECT_EQ(parsed.nLevel, 33);
    EXPECT_EQ(parsed.nWeaponKind, 1);

    int32_t clock = 0;
    ASSERT_TRUE(ParseClock(Bytes{0x3B, 0, 0, 0, 0x78, 0x56, 0x34, 0x12}, clock));
    EXPECT_EQ(clock, 0x12345678);
}

TEST_F(NetGameTest, EmptyWorldSnapshotsTake837And709Bytes) {
    const Bytes surface = BuildSnapshot(true, 0x01020304);
    EXPECT_EQ(surface.size(), 837u);
    EXPECT_EQ(Bytes(surface.begin(), surface.begin() + 5), (Bytes{0x10, 4, 3, 2, 1}));
    EXPECT_EQ(BuildSnapshot(false, 0).size(), 709u);
    // The underworld's first block is map 26's.
    EXPECT_EQ(BuildSnapshot(false, 0)[5], 26);
}

TEST_F(NetGameTest, SnapshotReachesAWaitingMachineOnceFromTheHost) {
    PutEnemy(3, 9, 5, 6).m_nLife = 40;
    const Bytes snapshot = BuildSnapshot(true, 777);
    EXPECT_EQ(snapshot.size(), 837u + 16u);
    g_apMaps[3]->KtEnemyList::DeleteAll();
    g_nGameClock = 0;

    // From a machine that is not the host yet: kept until it is.
    EXPECT_EQ(net.OnGameMessage(snapshot, kPeer, kMe), 0);
    EXPECT_EQ(Enemy(3, 9), nullptr);
    net.host = kPeer;
    net.ReceiveAll();  // no session: the loop ends at once, then the kept snapshot is taken
    ASSERT_NE(Enemy(3, 9), nullptr);
    EXPECT_EQ(Enemy(3, 9)->m_nLife, 40);
    EXPECT_EQ(g_nGameClock, 777u);
    EXPECT_EQ(g_bSnapshotReceived, 1);

    // Once only.
    g_apMaps[3]->KtEnemyList::DeleteAll();
    const size_t before = Digest();
    EXPECT_EQ(net.OnGameMessage(snapshot, kPeer, kMe), 0);
    EXPECT_EQ(Digest(), before);
}

TEST_F(NetGameTest, ChangeStreamCases) {
    KtEnemy& enemy = PutEnemy(4, 5, 8, 8);
    // A petrify for map 200 takes its 3 bytes and does nothing; the life record after it applies.
    const Bytes petrify = {0x0B, 0x40, 200, 0x2C, 0x01};
    Bytes records = petrify;
    records.insert(records.end(), kLife300.begin(), kLife300.end());
    ASSERT_EQ(net.OnGameMessage(Stream(4, records), kHost, kMe), 1);
    EXPECT_EQ(enemy.m_bPetrified, 0);
    enemy.ApplyCommand();
    EXPECT_EQ(enemy.m_nLife, 300);

    // A header of kind 0x8000 takes only its 2 bytes.
    records = {0x00, 0x80};
    records.insert(records.end(), {0xB0, 0x02, 0x90, 0x01});  // life 400
    ASSERT_EQ(net.OnGameMessage(Stream(4, records), kHost, kMe), 1);
    enemy.ApplyCommand();
    EXPECT_EQ(enemy.m_nLife, 400);

    // An end marker alone changes nothing.
    const size_t before = Digest();
    EXPECT_EQ(net.OnGameMessage(Stream(4, {}), kHost, kMe), 1);
    EXPECT_EQ(Digest(), before);
}

TEST_F(NetGameTest, ClientEnemiesReplayTheHostsCommands) {
    KtEnemy& enemy = PutEnemy(4, 5, 8, 8);
    // Walk from (10, 12) facing east (6): the host's tile wins over the local one.
    const NetRecordHeader walk = KtNetSession::PackHeader(0, 5, kChangeWalk, 6);
    ASSERT_EQ(net.OnGameMessage(Stream(4, {uint8_t(walk), uint8_t(walk >> 8), 10, 12}), kHost, kMe), 1);
    enemy.ApplyCommand();
    EXPECT_EQ(enemy.m_nAction, kEnemyWalk);
    EXPECT_EQ(enemy.m_nX, 10 * 32 + 16);
    EXPECT_EQ(enemy.m_nY, 12 * 32 + 16);
    EXPECT_EQ(g_apMaps[4]->CellAttribute(8, 8), kCellWalkable);
    EXPECT_EQ(g_apMaps[4]->CellAttribute(11, 12), kCellOccupied);
    EXPECT_EQ(enemy.m_nStepTargetX, 11 * 32 + 16);

    const NetRecordHeader die = KtNetSession::PackHeader(0, 5, kChangeDie, 2);
    ASSERT_EQ(net.OnGameMessage(Stream(4, {uint8_t(die), uint8_t(die >> 8)}), kHost, kMe), 1);
    enemy.ApplyCommand();
    EXPECT_EQ(enemy.m_nAction, kEnemyDying);
    EXPECT_EQ(enemy.IsAlive(), 0);
    EXPECT_EQ(enemy.m_nLife, 0);
    EXPECT_EQ(enemy.m_nFacing, 2);
}

// Which attack commands each class carries out: the single-attack class and
// the shooter have no second attack; the caster's first attack is its cast.
TEST_F(NetGameTest, AttackCommandsByClass) {
    auto rowOf = [](auto isClass) {
        for (int row = 0; row < kEnemyKinds; ++row) {
            std::unique_ptr<KtEnemy> e(MakePlacedEnemy(16, 16, row, 1));
            if (e && isClass(e.get())) return row;
        }
        return -1;
    };
    const int melee = rowOf([](KtEnemy* e) { return dynamic_cast<KtMeleeEnemy*>(e) != nullptr; });
    const int hunter = rowOf([](KtEnemy* e) { return dynamic_cast<KtHunterEnemy*>(e) != nullptr; });
    const int caster = rowOf([](KtEnemy* e) { return dynamic_cast<KtCasterEnemy*>(e) != nullptr; });
    const int shooter = rowOf([](KtEnemy* e) { return dynamic_cast<KtShooterEnemy*>(e) != nullptr; });
    struct Case {
        int row, type;
        uint8_t action;  // 0: ignored
    };
    const std::vector<Case> cases = {
        {melee, kChangeFirstAttack, kEnemyFirstAttack},    {melee, kChangeSecondAttack, kEnemySecondAttack},
        {hunter, kChangeFirstAttack, kEnemyFirstAttack},   {hunter, kChangeSecondAttack, 0},
        {shooter, kChangeSecondAttack, 0},                 {caster, kChangeFirstAttack, 0},
        {caster, kChangeSecondAttack, kEnemySecondAttack}, {caster, kChangeFirstCast, kEnemyFirstAttack},
        {melee, kChangeFirstCast, 0},
    };
    for (const Case& c : cases) {
        ASSERT_GE(c.row, 0);
        KtEnemy* e = MakePlacedEnemy(8 * 32 + 16, 8 * 32 + 16, c.row, 3);
        ASSERT_TRUE(g_apMaps[5]->InsertObject(e, kListEnemies, 0));
        const uint8_t before = e->m_nAction;
        EnemyChangeRecord change;
        change.nType = uint8_t(c.type);
        change.nFacing = 6;  // east
        change.nTileX = 12;
        change.nTileY = 3;
        ASSERT_EQ(ReceiveCommand(*e, change), 1);
        e->ApplyCommand();
        EXPECT_EQ(e->m_nAction, c.action ? c.action : before) << c.row << " type " << c.type;
        if (!c.action) continue;
        EXPECT_EQ(e->m_bStrikePending, 1);
        EXPECT_EQ(e->m_nTargetTileX, c.type == kChangeFirstCast ? 12 : 9);
        EXPECT_EQ(e->m_nTargetTileY, c.type == kChangeFirstCast ? 3 : 8);
    }
}

class NetDropTest : public NetGameTest {
protected:
    void SetUp() override {
        NetGameTest::SetUp();
        ASSERT_EQ(net.CreateRemoteHero(kPeer, Record(2, 1, 6, 6)), 1);
        peer = net.PlayerHero(kPeer);
        ASSERT_NE(peer, nullptr);
        PutEnemy(1, 5, 9, 9);
    }
    KtHeroBase* peer = nullptr;
};

TEST_F(NetDropTest, RemoteHeroMadeFromItsRecordOncePerPlayer) {
    EXPECT_EQ(peer->m_nMapIndex, 1);
    EXPECT_EQ(peer->m_nTileX, 6);
    EXPECT_EQ(peer->IsLocal(), 0);
    EXPECT_STREQ(peer->GetName(), "peer");
    EXPECT_EQ(peer->m_nLevel, 5);
    EXPECT_EQ(peer->m_nAttackSpeed, 20);
    EXPECT_EQ(peer->m_nStepSpeedX, 12 * 30 + 650);
    // One join per sender.
    EXPECT_EQ(net.OnGameMessage(BuildJoin(Record(1, 2, 3, 3)), kPeer, kMe), 0);
    EXPECT_EQ(g_apMaps[2]->KtHeroList::Count(), 0);
    // Leaving takes the hero off every map.
    net.RemovePlayer(kPeer);
    EXPECT_EQ(net.PlayerHero(kPeer), nullptr);
    EXPECT_EQ(g_apMaps[1]->KtHeroList::Count(), 0);
}

TEST_F(NetDropTest, EveryMessageCutShortIsDroppedWithTheWorldKept) {
    g_bHost = 0;
    HeroActionMessage step{3, 1, 6, 1, 7, 6};
    HeroActionMessage travel{1, 1, 2, 0, 4, 4};
    travel.nDestMap = 2;
    HeroActionMessage strike{4, 1, 2, 1, 9, 9};
    strike.nAttackKind = 1;
    strike.nPackedPower = 500;
    HeroActionMessage use{6, 1, 2, 0, 6, 6};
    use.nRow = 37;
    use.nMagic = 3;
    HeroActionMessage hurt{7, 1, 2, 0, 6, 6};
    hurt.nLife = 50;
    HeroActionMessage learn{12, 1, 2, 0, 6, 6};
    learn.nRow = 36;
    learn.nCountdown = 200;
    HeroActionMessage stats{2};
    stats.aStats[0] = 9;
    const NetRecordHeader spawn = KtNetSession::PackHeader(0, 7, kChangeSpawn, 0);
    struct Case {
        const char* name;
        Bytes message;
        DPID from;
    };
    const std::vector<Case> cases = {
        {"join", BuildJoin(Record(1, 2, 3, 3)), kHost},
        {"clock", {0x3B, 0, 0, 0, 9, 0, 0, 0}, kHost},
        {"step", HeroMessage(step), kPeer},
        {"travel", HeroMessage(travel), kPeer},
        {"strike", HeroMessage(strike), kPeer},
        {"use", HeroMessage(use), kPeer},
        {"hurt", HeroMessage(hurt), kPeer},
        {"dying", HeroMessage({9, 1, 2, 0, 6, 6}), kPeer},
        {"dead", HeroMessage({10, 1, 2, 0, 6, 6}), kPeer},
        {"learning", HeroMessage(learn), kPeer},
        {"stats", HeroMessage(stats), kPeer},
        {"stream", Stream(1, {uint8_t(spawn), uint8_t(spawn >> 8), 0, 3, 3, 2, 1, 1, 1, 0}), kHost},
        {"snapshot", BuildSnapshot(true, 99), kHost},
    };
    for (const Case& c : cases) {
        const size_t before = Digest();
        for (size_t n = 0; n < c.message.size(); ++n) {
            const Bytes cut(c.message.begin(), c.message.begin() + ptrdiff_t(n));
            EXPECT_EQ(net.OnGameMessage(cut, c.from, kMe), 0) << c.name << " cut at " << n;
            ASSERT_EQ(Digest(), before) << c.name << " cut at " << n;
        }
        EXPECT_EQ(net.OnGameMessage(c.message, c.from, kMe), 1) << c.name << " whole";
        EXPECT_NE(Digest(), before) << c.name << " whole";
    }
    // The host's hit report, cut short.
    g_bHost = 1;
    Bytes hit;
    PutEnemyHitReport(hit, MakeEnemyHitReport(1, 2, 5, 83, 0));
    const size_t before = Digest();
    for (size_t n = 0; n < hit.size(); ++n)
        EXPECT_EQ(net.OnGameMessage(Bytes(hit.begin(), hit.begin() + ptrdiff_t(n)), kPeer, kHost), 0);
    EXPECT_EQ(Digest(), before);
    EXPECT_EQ(net.OnGameMessage(hit, kPeer, kHost), 1);
    EXPECT_EQ(Enemy(1, 5)->m_aPendingHits.size(), 1u);
}

TEST_F(NetDropTest, WrongSendersAndValuesOutOfRangeAreDropped) {
    const NetRecordHeader life = KtNetSession::PackHeader(0, 5, kChangeLife, 0);
    HeroActionMessage otherWorld{3, 30, 0, 0, 5, 5};
    HeroActionMessage offMap{3, 1, 0, 0, 25, 5};
    HeroActionMessage badRow{6, 1, 0, 0, 5, 5};
    badRow.nRow = 25;
    HeroActionMessage badLearnRow{12, 1, 0, 0, 5, 5};
    badLearnRow.nRow = 34;
    badLearnRow.nCountdown = 10;
    HeroActionMessage badLevel{6, 1, 0, 0, 5, 5};
    badLevel.nRow = 37;
    badLevel.nMagic = 120;
    Bytes weapon3 = HeroMessage({3, 1, 0, 0, 5, 5});
    weapon3[2] = 3 * 8;
    Bytes travelAway = HeroMessage({1, 1, 0, 0, 40, 5});
    travelAway[3] = 2;  // destination map 2, tile 40 off its 20 columns
    struct Case {
        const char* name;
        Bytes message;
        DPID from;
        int32_t host = 0, received = 0;
    };
    const std::vector<Case> cases = {
        {"snapshot from a peer", BuildSnapshot(true, 5), kPeer},
        {"snapshot not awaited", BuildSnapshot(true, 5), kHost, 0, 1},
        {"snapshot to the host", BuildSnapshot(true, 5), kHost, 1, 0},
        {"snapshot with a byte more",
         [] {
             Bytes b = BuildSnapshot(true, 5);
             b.push_back(0);
             return b;
         }(),
         kHost},
        {"clock from a peer", {0x3B, 0, 0, 0, 9, 0, 0, 0}, kPeer},
        {"clock to the host", {0x3B, 0, 0, 0, 9, 0, 0, 0}, kHost, 1},
        {"enemy record from a peer", Stream(1, {uint8_t(life), uint8_t(life >> 8), 1, 0}), kPeer},
        {"stream for a map below", Stream(30, {}), kHost},
        {"stream for map 48", Stream(48, {}), kHost},
        {"stream without its end", {0x60, 1, uint8_t(life), uint8_t(life >> 8), 1, 0}, kHost},
        {"stream with bytes after its end", [&] {
             Bytes b = Stream(1, {});
             b.push_back(7);
             return b;
         }(), kHost},
        {"join of kind 4", BuildJoin(Record(4, 2, 3, 3)), kHost},
        {"join of level 0", BuildJoin(Record(1, 2, 3, 3, 0)), kHost},
        {"join off the world", BuildJoin(Record(1, 30, 3, 3)), kHost},
        {"join off the map", BuildJoin(Record(1, 2, 30, 3)), kHost},
        {"action from a player without a hero", HeroMessage({3, 1, 0, 0, 5, 5}), kHost},
        {"action for another world", HeroMessage(otherWorld), kPeer},
        {"action off the map", HeroMessage(offMap), kPeer},
        {"weapon kind 3", weapon3, kPeer},
        {"use of row 25", HeroMessage(badRow), kPeer},
        {"learning row 34", HeroMessage(badLearnRow), kPeer},
        {"magic level 120", HeroMessage(badLevel), kPeer},
        {"travel off the map", travelAway, kPeer},
        {"hit report for slot 128", {0x45, 1, 2, 128, 10, 0}, kPeer, 1},
        {"hit report for map 60", {0x45, 60, 2, 5, 10, 0}, kPeer, 1},
        {"chat from a player who left", {0x20, 'h', 'i', 0}, 9},
        {"kind 0x50", {0x50, 1, 2, 3}, kHost},
        {"two bytes", {0x20, 'a'}, kHost},
    };
    for (const Case& c : cases) {
        g_bHost = c.host;
        g_bSnapshotReceived = c.received;
        const size_t before = Digest();
        EXPECT_EQ(net.OnGameMessage(c.message, c.from, kMe), 0) << c.name;
        EXPECT_EQ(Digest(), before) << c.name;
    }
}

TEST_F(NetDropTest, OutOfRangeRecordsAreLeftOutOfAStream) {
    KtEnemy& enemy = PutEnemy(1, 6, 12, 12);
    const NetRecordHeader command = KtNetSession::PackHeader(0x4000, 0, 2, 3);  // spawn enemy
    const NetRecordHeader item = KtNetSession::PackHeader(0x4000, 0, 0, 1);     // goods dropped
    const NetRecordHeader life = KtNetSession::PackHeader(0, 6, kChangeLife, 0);
    const Bytes records = {
        uint8_t(command), uint8_t(command >> 8), 1, 3, 3, 0, 1, 0, 1, 1, 1, 200,  // slot 200
        uint8_t(command), uint8_t(command >> 8), 1, 3, 3, 47, 1, 0, 1, 1, 1, 9,   // type 47
        uint8_t(item), uint8_t(item >> 8), 150, 3, 3, 1, 0, 0, 0,                  // row 150
        uint8_t(life), uint8_t(life >> 8), 0x2C, 0x01,
    };
    ASSERT_EQ(net.OnGameMessage(Stream(1, records), kHost, kMe), 1);
    EXPECT_EQ(Enemy(1, 9), nullptr);
    EXPECT_EQ(g_apMaps[1]->TakeItemFromCell(3, 3), nullptr);
    enemy.ApplyCommand();
    EXPECT_EQ(enemy.m_nLife, 300);
}

// A peer's batch is bounded as the sender's buffer is (10002 bytes), and what
// it lays on a map as a snapshot can carry it: an item a cell of the 20x20
// map, 255 event objects.
TEST_F(NetDropTest, APeersBatchIsBoundedBySizeAndByWhatAMapHolds) {
    const NetRecordHeader drop = KtNetSession::PackHeader(0x4000, 0, kCommandDropItem, 3);
    const NetRecordHeader object = KtNetSession::PackHeader(0x4000, 0, kCommandNewObject, 3);
    // Drops of 6 bytes on every cell in turn, of two kinds so that none is a
    // duplicate of the item under it.
    auto drops = [&](int n) {
        Bytes records;
        for (int i = 0; i < n; ++i)
            records.insert(records.end(), {uint8_t(drop), uint8_t(drop >> 8), 1, uint8_t(i % 20), uint8_t(i / 20 % 20),
                                           uint8_t(1 + i / 400 % 2)});
        return Stream(1, records);
    };
    ASSERT_EQ(drops(1666).size(), 10000u);
    const size_t before = Digest();
    EXPECT_EQ(net.OnGameMessage(drops(1667), kPeer, kMe), 0);
    EXPECT_EQ(Digest(), before);

    ASSERT_EQ(net.OnGameMessage(drops(1666), kPeer, kMe), 1);
    EXPECT_EQ(g_apMaps[1]->CountItems(), 20 * 20);
    ASSERT_EQ(net.OnGameMessage(drops(10), kPeer, kMe), 1);
    EXPECT_EQ(g_apMaps[1]->CountItems(), 20 * 20);

    Bytes records;
    for (int i = 0; i < 300; ++i)
        records.insert(records.end(), {uint8_t(object), uint8_t(object >> 8), 1, uint8_t(i % 20), uint8_t(i / 20),
                                       uint8_t(1 + i % 127), 1, 5});
    ASSERT_EQ(net.OnGameMessage(Stream(1, records), kPeer, kMe), 1);
    EXPECT_EQ(g_apMaps[1]->CountEventObjects(), int(kMapEventObjects));
}

TEST_F(NetDropTest, RemoteActionsTakeEffect) {
    // A step: the hero walks from the received tile toward its facing.
    ASSERT_EQ(net.OnGameMessage(HeroMessage({3, 1, 6, 1, 7, 6}), kPeer, kMe), 1);
    static_cast<KtHero*>(peer)->Update();
    EXPECT_EQ(peer->m_nAction, kHeroWalk);
    EXPECT_EQ(peer->m_nY, 6 * 32 + 16);
    EXPECT_EQ(peer->m_nStepTargetX, 8 * 32 + 16);
    EXPECT_EQ(peer->m_nWeaponKind, 1);
    EXPECT_EQ(g_apMaps[1]->CellAttribute(8, 6), kCellOccupied);

    // Stats: a level byte of 0 keeps the level; speeds capped at 50.
    HeroActionMessage stats{2};
    stats.aStats[1] = 90;
    stats.aStats[2] = 60;
    stats.aStats[4] = 2;
    ASSERT_EQ(net.OnGameMessage(HeroMessage(stats), kPeer, kMe), 1);
    EXPECT_EQ(peer->m_nLevel, 5);
    EXPECT_EQ(peer->m_nAttackSpeed, 50);
    EXPECT_EQ(peer->m_nAttackIncrement, 3 * 50 + 110);
    EXPECT_EQ(peer->m_nWeaponKind, 2);
}

// Actions that arrive together (a stall, then one receive pass) are carried
// out one a step, in the order sent: the strike is struck before the step
// that follows it, and the step still ends on its cell.
TEST_F(NetDropTest, ActionsReceivedTogetherAreCarriedOutInOrder) {
    HeroActionMessage strike{4, 1, 6, 1, 7, 6};
    strike.nPackedPower = 50;
    ASSERT_EQ(net.OnGameMessage(HeroMessage(strike), kPeer, kMe), 1);
    ASSERT_EQ(net.OnGameMessage(HeroMessage({3, 1, 6, 1, 6, 6}), kPeer, kMe), 1);
    auto& hero = static_cast<KtHero&>(*peer);
    std::vector<int> actions;  // each new action, with 1 added once its strike was struck
    for (int i = 0; i < 400 && (i < 2 || hero.m_nAction != kHeroIdle); ++i) {
        hero.Update();
        const int seen = hero.m_nAction * 2 + (hero.m_nAction == kHeroBlowA && !hero.m_bStrikePending);
        if (actions.empty() || actions.back() != seen) actions.push_back(seen);
    }
    EXPECT_EQ(actions, (std::vector<int>{2 * kHeroBlowA, 2 * kHeroBlowA + 1, 2 * kHeroWalk, 2 * kHeroRemotePause,
                                         2 * kHeroIdle}));
    EXPECT_EQ(hero.m_nTileX, 7);
    EXPECT_EQ(hero.m_nTileY, 6);
}

// Two casts received together are both cast, one after the other, each
// with the row, level and facing its own message carried.
TEST_F(NetDropTest, CastsReceivedTogetherAreEachCastWithTheirOwnRowLevelAndFacing) {
    HeroActionMessage fireball{6, 1, 1, 0, 6, 6};
    fireball.nRow = 37;
    fireball.nMagic = 2;
    HeroActionMessage heatWave{6, 1, 5, 0, 6, 6};
    heatWave.nRow = 40;
    heatWave.nMagic = 3;
    ASSERT_EQ(net.OnGameMessage(HeroMessage(fireball), kPeer, kMe), 1);
    ASSERT_EQ(net.OnGameMessage(HeroMessage(heatWave), kPeer, kMe), 1);
    auto& hero = static_cast<KtHero&>(*peer);
    struct Cast {
        int row, level, facing;
        bool operator==(const Cast&) const = default;
    };
    std::vector<Cast> casts;
    for (int i = 0; i < 400 && (i < 2 || hero.m_nAction != kHeroIdle); ++i) {
        const int before = hero.m_nAction;
        hero.Update();
        if (before == kHeroChannel && hero.m_nAction == kHeroRelease)
            casts.push_back({hero.m_nMagicRow, hero.GetMagicLevel(hero.m_nMagicRow), hero.m_nFacing});
    }
    EXPECT_EQ(casts, (std::vector<Cast>{{37, 2, 1}, {40, 3, 5}}));
}

// Actions received together with a strike (after a stall) wait behind it
// and change nothing of the hero before they start: the strike keeps its
// facing, and the cast's row, level and target, the hurt's life and the
// lesson's row and countdown each come with their own action. The hurt ends
// the cast at once, as it ended its sender's.
TEST_F(NetDropTest, AWaitingActionChangesTheHeroOnlyWhenItStarts) {
    HeroActionMessage strike{4, 1, 6, 1, 7, 6};
    strike.nPackedPower = 50;
    HeroActionMessage cast{6, 1, 2, 1, 4, 5};
    cast.nRow = 37;
    cast.nMagic = 4;
    cast.nTargetId = 9;
    HeroActionMessage hurt{7, 1, 3, 1, 6, 6};
    hurt.nLife = 123;
    HeroActionMessage learn{12, 1, 4, 1, 6, 6};
    learn.nRow = 40;
    learn.nCountdown = 77;
    auto& hero = static_cast<KtHero&>(*peer);
    const int life = hero.m_nLife, row = hero.m_nMagicRow;
    for (const HeroActionMessage& m : {strike, cast, hurt, learn})
        ASSERT_EQ(net.OnGameMessage(HeroMessage(m), kPeer, kMe), 1);
    hero.Update();
    ASSERT_EQ(hero.m_nAction, kHeroBlowA);
    EXPECT_EQ(hero.m_nFacing, 6);
    EXPECT_EQ(hero.m_nMagicRow, row);
    EXPECT_EQ(hero.GetMagicLevel(37), 0);
    EXPECT_EQ(hero.m_nLife, life);
    EXPECT_EQ(hero.m_nLearnCountdown, 0);

    std::vector<int> started;
    for (int i = 0; i < 400 && hero.m_nAction != kHeroLearning; ++i) {
        const int before = hero.m_nAction;
        hero.Update();
        if (hero.m_nAction == before) continue;
        started.push_back(hero.m_nAction);
        switch (hero.m_nAction) {
        case kHeroCastStart:
            EXPECT_EQ(hero.m_nFacing, 2);
            EXPECT_EQ(hero.m_nMagicRow, 37);
            EXPECT_EQ(hero.GetMagicLevel(37), 4);
            EXPECT_EQ(hero.m_nTargetTileX, 4);
            EXPECT_EQ(hero.m_nTargetTileY, 5);
            EXPECT_EQ(hero.m_nTargetId, 9);
            EXPECT_EQ(hero.m_nLife, life);
            break;
        case kHeroHurt:
            EXPECT_EQ(hero.m_nFacing, 3);
            EXPECT_EQ(hero.m_nLife, 123);
            EXPECT_EQ(hero.m_nMagicRow, 37);
            break;
        case kHeroLearning:
            EXPECT_EQ(hero.m_nFacing, 4);
            EXPECT_EQ(hero.m_nMagicRow, 40);
            EXPECT_EQ(hero.m_nLearnCountdown, 77 - 1);  // one count run in the step it started
            break;
        default: break;
        }
    }
    EXPECT_EQ(started, (std::vector<int>{kHeroCastStart, kHeroHurt, kHeroLearning}));
}

// A special item used while the peer's received blow at this machine's hero
// is under way: the item's effect goes to the user's tile, and the blow still
// falls on the hero as it falls without the use.
TEST_F(NetDropTest, ASpecialItemUsedDuringAReceivedBlowLeavesTheBlowItsTarget) {
    KtHero& mine = PlaceHero(*g_apMaps[1], 1, 7, 6);
    mine.m_nSkill = 0;
    g_pHero1 = &mine;
    auto& hero = static_cast<KtHero&>(*peer);
    HeroActionMessage strike{4, 1, DIR_EAST, 1, 7, 6};
    strike.nAttackKind = 0;
    strike.nPackedPower = 400;
    HeroActionMessage use{6, 1, DIR_WEST, 0, 6, 6};
    use.nRow = kSpiritStrikeRow;
    use.nMagic = 30;
    const auto lifeAfterBlow = [&](bool withUse) {
        mine.m_nLife = 5000;
        Srand(7);
        EXPECT_EQ(net.OnGameMessage(HeroMessage(strike), kPeer, kMe), 1);
        hero.Update();
        EXPECT_EQ(hero.m_nAction, kHeroBlowA);
        if (withUse) {
            EXPECT_EQ(net.OnGameMessage(HeroMessage(use), kPeer, kMe), 1);
        }
        for (int i = 0; i < 400 && hero.m_nAction != kHeroIdle; ++i) hero.Update();
        EXPECT_EQ(hero.m_nTargetTileX, 7);
        EXPECT_EQ(hero.m_nWeaponKind, 1);
        return mine.m_nLife;
    };
    const int without = lifeAfterBlow(false);
    EXPECT_LT(without, 5000);
    EXPECT_EQ(lifeAfterBlow(true), without);
    g_pHero1 = nullptr;
}

// What is received behind a travel happens on the travel's destination: its
// tile is checked against the last travel's map, not the one being left.
TEST_F(NetDropTest, ActionsBehindATravelAreCheckedOnItsDestination) {
    OpenTextMap(2, 40, 40);
    OpenTextMap(3, 10, 10);
    HeroActionMessage toLarge{1, 1, DIR_EAST, 0, 30, 30};
    toLarge.nDestMap = 2;
    HeroActionMessage toSmall{1, 1, DIR_EAST, 0, 5, 5};
    toSmall.nDestMap = 3;
    HeroActionMessage back{1, 2, DIR_WEST, 0, 6, 6};
    back.nDestMap = 1;
    HeroActionMessage strike{4, 1, DIR_EAST, 0, 7, 6};
    strike.nPackedPower = 50;
    const HeroActionMessage step{3, 2, DIR_EAST, 0, 30, 30};
    HeroActionMessage hurt{7, 2, DIR_EAST, 0, 30, 31};
    hurt.nLife = 100;
    const HeroActionMessage dying{9, 2, DIR_EAST, 0, 30, 31};
    HeroActionMessage learn{12, 2, DIR_EAST, 0, 30, 31};
    learn.nRow = kFireballRow;
    learn.nCountdown = 50;
    const HeroActionMessage stepOffSmall{3, 3, DIR_EAST, 0, 15, 5};
    struct Case {
        const char* name;
        std::vector<HeroActionMessage> before;
        HeroActionMessage message;
        int action;  // what it starts on map 2; 0 when refused
    };
    const std::vector<Case> cases = {
        {"step", {toLarge}, step, kHeroWalk},
        {"hurt", {toLarge}, hurt, kHeroHurt},
        {"dying", {toLarge}, dying, kHeroDying},
        {"learning", {toLarge}, learn, kHeroLearning},
        {"step behind a travel waiting behind a strike", {strike, toLarge}, step, kHeroWalk},
        {"step off a smaller destination", {toSmall}, stepOffSmall, 0},
        {"step after a travel back", {toLarge, back}, step, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net.RemovePlayer(kPeer);
        ASSERT_EQ(net.CreateRemoteHero(kPeer, Record(2, 1, 6, 6)), 1);
        auto& hero = static_cast<KtHero&>(*net.PlayerHero(kPeer));
        for (const HeroActionMessage& m : c.before) ASSERT_EQ(net.OnGameMessage(HeroMessage(m), kPeer, kMe), 1);
        EXPECT_EQ(net.OnGameMessage(HeroMessage(c.message), kPeer, kMe), c.action ? 1 : 0);
        if (!c.action) continue;
        StepUntil(hero, [&] { return hero.m_nAction == c.action; }, 400);
        EXPECT_EQ(hero.m_nAction, c.action);
        EXPECT_EQ(hero.m_nMapIndex, 2);
        EXPECT_EQ(hero.m_nTileX, 30);
    }
}

// A travel taken while the frame under way still shows is made before what
// came after it: the sender was on its destination when it sent that.
TEST_F(NetDropTest, ATravelTakenButNotYetMadeIsMadeFirst) {
    OpenTextMap(2, 40, 40);
    HeroActionMessage toLarge{1, 1, DIR_EAST, 0, 30, 30};
    toLarge.nDestMap = 2;
    const HeroActionMessage step{3, 2, DIR_EAST, 0, 30, 30};
    auto& hero = static_cast<KtHero&>(*peer);
    ASSERT_EQ(net.OnGameMessage(HeroMessage(toLarge), kPeer, kMe), 1);
    hero.m_nFrameDelay = 3;
    hero.Update();
    ASSERT_EQ(hero.m_nAction, kHeroTravel);
    ASSERT_EQ(hero.m_nMapIndex, 1);
    EXPECT_EQ(net.OnGameMessage(HeroMessage(step), kPeer, kMe), 1);
    StepUntil(hero, [&] { return hero.m_nAction == kHeroWalk; }, 400);
    EXPECT_EQ(hero.m_nAction, kHeroWalk);
    EXPECT_EQ(hero.m_nMapIndex, 2);
    EXPECT_EQ(hero.m_nTileX, 30);
}

TEST_F(NetDropTest, ALearningCountdownBelowOneCancelsTheLesson) {
    HeroActionMessage learn{12, 1, 0, 0, 6, 6};
    learn.nRow = 37;
    learn.nCountdown = 100;
    ASSERT_EQ(net.OnGameMessage(HeroMessage(learn), kPeer, kMe), 1);
    static_cast<KtHero*>(peer)->Update();
    ASSERT_EQ(peer->m_nAction, kHeroLearning);
    const int level = peer->GetMagicLevel(37);
    learn.nCountdown = 0;
    ASSERT_EQ(net.OnGameMessage(HeroMessage(learn), kPeer, kMe), 1);
    for (int i = 0; i < 5; ++i) static_cast<KtHero*>(peer)->Update();
    EXPECT_EQ(peer->m_nAction, kHeroIdle);
    EXPECT_EQ(peer->m_nLearnCountdown, 0);
    EXPECT_EQ(peer->GetMagicLevel(37), level);  // not learnt
}

TEST_F(NetGameTest, SystemMessagesMakeAndRemoveHeroesAndShowLines) {
    auto system = [](uint32_t type, DPID player, const std::string& name, const Bytes& data) {
        Bytes b;
        for (uint32_t v : {type, player})
            for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
        b.push_back(uint8_t(name.size()));
        b.insert(b.end(), name.begin(), name.end());
        b.push_back(uint8_t(data.size()));
        b.insert(b.end(), data.begin(), data.end());
        return b;
    };
    Bytes record;
    PutNetPlayerRecord(record, Record(3, 2, 4, 4));
    // A long Korean name is cut at a character for the hero's 15 bytes.
    const std::string name = "\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1";
    net.names[kPeer] = name;
    net.OnSystemMessage(system(DPSYS_CREATEPLAYERORGROUP, kPeer, name, record));
    KtHeroBase* hero = net.PlayerHero(kPeer);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->m_nKind, 3);
    EXPECT_EQ(std::string(hero->GetName()), name.substr(0, 14));
    ASSERT_EQ(ShownLines().size(), 1u);
    EXPECT_EQ(ShownLines()[0], "< " + name + " >\xC0\xCC \xB5\xE9\xBE\xEE\xBF\xD4\xBD\xC0\xB4\xCF\xB4\xD9");

    ASSERT_EQ(net.OnGameMessage(BuildChat("hi"), kPeer, kMe), 1);
    EXPECT_EQ(ShownLines().back(), name + "> hi");

    net.OnSystemMessage(system(DPSYS_DESTROYPLAYERORGROUP, kPeer, name, {}));
    EXPECT_EQ(net.PlayerHero(kPeer), nullptr);
    EXPECT_EQ(g_apMaps[2]->KtHeroList::Count(), 0);
    EXPECT_EQ(ShownLines().back(), "< " + name + " >\xC0\xCC \xB3\xAA\xB0\xAC\xBD\xC0\xB4\xCF\xB4\xD9");

    net.OnSystemMessage(system(DPSYS_HOST, kMe, "", {}));
    EXPECT_EQ(g_bHost, 1);
    EXPECT_EQ(ShownLines().back(), "< \xC0\xCC \xB9\xE6 \xC1\xD6\xC0\xCE\xC0\xCC \xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9 >");
}

}  // namespace
