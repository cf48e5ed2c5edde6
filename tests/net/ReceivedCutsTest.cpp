// A remote hero's copy does what its sender did: a strike or cast that the
// sender cut short by what came next is cut short here too, and a copy that a
// late death message laid down comes back on its owner's next living action.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "tests/net/NetFixture.h"
#include "world/map/GoodsRows.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes HeroMessage(const HeroActionMessage& m) {
    Bytes out;
    PutHeroActionMessage(out, m);
    return out;
}

// The peer's copy on map 1 at (6, 6), and this machine's hero, hurt, on (7, 6):
// the tile the copy's blow strikes and inside its heal.
class ReceivedCuts : public NetGameTest {
protected:
    void SetUp() override {
        NetGameTest::SetUp();
        ASSERT_EQ(net.CreateRemoteHero(kPeer, Record(2, 1, 6, 6)), 1);
        copy = static_cast<KtHero*>(net.PlayerHero(kPeer));
        ASSERT_NE(copy, nullptr);
        copy->m_nSkill = 200;  // every blow of the copy that lands hits
        mine = &PlaceHero(*g_apMaps[1], 1, 7, 6);
        mine->m_nSkill = 0;
        mine->m_nLife = 100;
        g_pHero1 = mine;
    }
    void TearDown() override {
        g_pHero1 = nullptr;
        NetGameTest::TearDown();
    }
    void Receive(const HeroActionMessage& m) { ASSERT_EQ(net.OnGameMessage(HeroMessage(m), kPeer, kMe), 1); }

    KtHero* copy = nullptr;
    KtHero* mine = nullptr;
};

HeroActionMessage Blow() {
    HeroActionMessage m{4, 1, 6, 1, 7, 6};  // blow B east onto (7, 6)
    m.nAttackKind = 1;
    m.nPackedPower = 2000;
    return m;
}

HeroActionMessage Heal() {
    HeroActionMessage m{6, 1, 6, 1, 7, 6};
    m.nRow = kHealRow;
    m.nMagic = 5;
    return m;
}

// What may follow, each on the copy's own tile or away from this machine's hero.
struct Follower {
    const char* name;
    HeroActionMessage message;
    int action, map;  // the copy's action and map once it started
};

std::vector<Follower> Followers() {
    HeroActionMessage hurt{7, 1, 6, 1, 6, 6};
    hurt.nLife = 300;
    HeroActionMessage learning{12, 1, 6, 1, 6, 6};
    learning.nRow = kFireballRow;
    learning.nCountdown = 100;
    HeroActionMessage travel{1, 1, 6, 1, 4, 4};
    travel.nDestMap = 2;
    HeroActionMessage strike{4, 1, 2, 1, 5, 6};  // west, away from this machine's hero
    strike.nPackedPower = 2000;
    return {
        {"Hurt", hurt, kHeroHurt, 1},
        {"Dying", {9, 1, 6, 1, 6, 6}, kHeroDying, 1},
        {"Learning", learning, kHeroLearning, 1},
        {"Travel", travel, kHeroIdle, 2},  // travelled within its first step
        {"Strike", strike, kHeroBlowA, 1},
        {"Step", {3, 1, 2, 1, 6, 6}, kHeroWalk, 1},
    };
}

struct Start {
    const char* name;
    HeroActionMessage message;
    int action;
};

std::vector<Start> Starts() { return {{"Blow", Blow(), kHeroBlowB}, {"Heal", Heal(), kHeroCastStart}}; }

using CutCase = std::tuple<size_t, size_t, bool>;  // start, follower, arrived together

class ReceivedCutTable : public ReceivedCuts, public testing::WithParamInterface<CutCase> {};

// A received blow or heal, then a message that may cut it: one arriving a
// step later (the sender had moved on) cuts it at the next step, and neither
// the blow nor the heal reaches this machine's hero. Arriving together with
// it (after a stall) a strike, cast or step waits for it as the sender did;
// a hurt, death, lesson or travel never does.
TEST_P(ReceivedCutTable, AStrikeOrCastEndsWhenItsSenderHadCutIt) {
    const auto [s, f, together] = GetParam();
    const Start start = Starts()[s];
    const Follower next = Followers()[f];
    Receive(start.message);
    if (together) Receive(next.message);
    copy->Update();
    ASSERT_EQ(copy->m_nAction, start.action);
    if (!together) Receive(next.message);
    const bool inTurn = next.message.nSubType == 3 || next.message.nSubType == 4 || next.message.nSubType == 6;
    int steps = 1;
    for (; steps < 400 && !(copy->m_nAction == next.action && copy->m_nMapIndex == next.map); ++steps) copy->Update();
    if (together && inTurn) {
        EXPECT_GT(steps, 3);
        EXPECT_NE(mine->m_nLife, 100) << "the blow or heal came first";
        return;
    }
    EXPECT_EQ(steps, 2) << "cut at the next step";
    for (int i = 0; i < 300; ++i) copy->Update();
    EXPECT_EQ(mine->m_nLife, 100);
}

std::string CutCaseName(const testing::TestParamInfo<CutCase>& info) {
    const auto [s, f, together] = info.param;
    return std::string(Starts()[s].name) + "Then" + Followers()[f].name + (together ? "Together" : "AStepLater");
}

INSTANTIATE_TEST_SUITE_P(EachFollower, ReceivedCutTable,
                         testing::Combine(testing::Values(size_t{0}, size_t{1}), testing::Range<size_t>(0, 6),
                                          testing::Bool()),
                         CutCaseName);

// A death message sent before the revive reached the owner lays the copy down
// after it came back; the owner's next living action brings it back first, as
// a revive does, with one life (or the hurt's). Messages of a dead hero leave it dead.
TEST_F(ReceivedCuts, ALivingActionBringsADeadCopyBack) {
    HeroActionMessage hurt{7, 1, 6, 1, 6, 6};
    hurt.nLife = 300;
    HeroActionMessage deadlyHurt = hurt;
    deadlyHurt.nLife = 0;
    HeroActionMessage learning{12, 1, 6, 1, 6, 6};
    learning.nRow = kFireballRow;
    learning.nCountdown = 100;
    HeroActionMessage strike{4, 1, 2, 1, 5, 6};
    HeroActionMessage travel{1, 1, 6, 1, 4, 4};
    travel.nDestMap = 2;
    const struct Case {
        const char* name;
        HeroActionMessage message;
        int alive, action = 0, life = 0;  // action and life when it came back
    } cases[] = {
        {"step", {3, 1, 2, 1, 6, 6}, 1, kHeroWalk, 1},
        {"strike", strike, 1, kHeroBlowA, 1},
        {"cast", Heal(), 1, kHeroCastStart, 1},
        {"learning", learning, 1, kHeroLearning, 1},
        {"hurt", hurt, 1, kHeroHurt, 300},
        {"hurt to 0", deadlyHurt, 0},
        {"dying", {9, 1, 6, 1, 6, 6}, 0},
        {"dead", {10, 1, 6, 1, 6, 6}, 0},
        {"travel", travel, 1, kHeroIdle, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        copy->m_nLife = 0;
        Receive({10, 1, 6, 1, 6, 6});
        copy->Update();
        ASSERT_EQ(copy->IsAlive(), 0);
        Receive(c.message);
        copy->Update();
        EXPECT_EQ(copy->IsAlive(), c.alive);
        if (!c.alive) continue;
        EXPECT_EQ(copy->m_nAction, c.action);
        EXPECT_EQ(copy->m_nLife, c.life);
    }
    EXPECT_EQ(copy->m_nMapIndex, 2);
}

// A local hero whose messages are kept instead of sent: the other machine's
// hero, stepped beside its copy here.
class SendingHero : public KtHero2 {
public:
    using KtHero2::KtHero2;
    int SendAction(int subType) override {
        PutHeroActionMessage(sent.emplace_back(), MakeActionMessage(subType));
        return 1;
    }
    void StrikeAt(int tileX, int tileY) { StartStrikeOn(tileX, tileY, false); }
    std::vector<Bytes> sent;
};

// The sender on map 2 cuts its blow or heal one step after it began; each of
// its steps is followed by the copy's step here, with what it sent received
// in between. Both play the same actions, the sender's blow misses its enemy
// and this machine's hero, under the copy's blow and heal, keeps its life.
TEST_F(ReceivedCuts, TheCopyCutsWhereItsSenderCut) {
    const auto kill = [](SendingHero& s) { s.TakeHit(0, 1000000, 0, 0, KtHeroBase::kHitMagic); };
    const auto warp = [](SendingHero& s) { s.Warp(4, 4, 4); };  // map number 4 is map 3
    const auto learn = [](SendingHero& s) { s.OrderLearnMagic(kFireballRow, 100); };
    const struct Case {
        const char* name;
        bool blow;
        std::function<void(SendingHero&)> cut;
        int copyMap;
    } cases[] = {
        {"blow, killed", true, kill, 1},
        {"heal, killed", false, kill, 1},
        {"heal, learning", false, learn, 1},
        {"blow, warped", true, warp, 3},  // last: the copy follows to map 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KtEnemy& enemy = PutEnemy(2, 5, 7, 6);
        const int enemyLife = enemy.m_nLife;
        auto* sender = new SendingHero(6 * 32 + 16, 6 * 32 + 16, 1);
        sender->RecalcStats();
        sender->RestoreFull();
        sender->m_bSelected = 1;
        sender->SetOwner(kHost);
        ASSERT_EQ(g_apMaps[2]->AddHero(sender), 1);
        delete sender->Equip(new KtEquipItem(5, 0, 0, 0));  // a sword
        sender->LearnMagic(kHealRow, 3);
        if (c.blow) sender->StrikeAt(7, 6);
        else sender->SetOrder(kOrderCast, 6, 6, kHealRow);

        std::vector<int> senderActions, copyActions;
        const auto record = [](std::vector<int>& actions, int action) {
            if (actions.empty() || actions.back() != action) actions.push_back(action);
        };
        for (int step = 0; step < 300; ++step) {
            if (step == 1) c.cut(*sender);
            sender->Update();
            record(senderActions, sender->m_nAction);
            for (const Bytes& message : sender->sent) ASSERT_EQ(net.OnGameMessage(message, kPeer, kMe), 1);
            sender->sent.clear();
            copy->Update();
            record(copyActions, copy->m_nAction);
        }
        const int first = senderActions.front();
        EXPECT_TRUE(c.blow ? first == kHeroBlowA || first == kHeroBlowB : first == kHeroCastStart) << first;
        EXPECT_EQ(copyActions, senderActions);
        EXPECT_EQ(copy->m_nMapIndex, c.copyMap);
        EXPECT_EQ(enemy.m_nLife, enemyLife);
        EXPECT_EQ(mine->m_nLife, 100);

        // The next case starts afresh: the copy alive and idle at home, no sender.
        g_apMaps[sender->m_nMapIndex]->RemoveHero(kHost);
        g_apMaps[2]->KtEnemyList::DeleteAll();
        copy->m_nLife = 500;
        copy->m_bAlive = 1;
        copy->SetAction(kHeroIdle);
        copy->Update();
    }
}

}  // namespace
