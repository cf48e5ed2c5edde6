// What casters, shooters and flyers launch: the missiles, their directions
// and their target handles, the area blow, and missiles whose target is gone.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Shell.h"
#include "tests/world/enemies/EnemyFixtures.h"
#include "world/characters/CharacterRef.h"
#include "world/heroes/HeroList.h"
#include "world/magic/Missiles.h"

namespace {

constexpr int kCasterRow = 11, kShooterRow = 4, kFlyerRow = 12;

// Builds on the decision fixture for its map and its ready-to-decide helper. Tests update the
// enemies alone unless they say otherwise, so missiles stay exactly as launched and can be
// inspected.
class EnemyLaunch : public EnemyDecisionTest {
protected:
    void SetUp() override {
        EnemyDecisionTest::SetUp();
        // A frame time of 0 lets every Update run the handler, so an attack of 4 frames ends well
        // inside the limit of RunAttack.
        InstallEnemySets(11, 11, 30, 4, 0);
        InstallEnemySets(4, 4, 30, 4, 0);
        InstallEnemySets(12, 0, 25, 4, 0);
    }
    template <class T>
    std::vector<T*> Effects() const {
        std::vector<T*> out;
        for (KtMapObject* o = m.map->m_Effects.Head(); o; o = o->ListNext())
            if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
        return out;
    }
    // Runs an attack that Decide just started until the enemy is idle again.
    static void RunAttack(KtEnemy* e) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(e->m_nAction == kEnemyFirstAttack || e->m_nAction == kEnemySecondAttack);
        for (int i = 0; i < 100 && e->m_nAction != kEnemyIdle; ++i) e->Update();
        EXPECT_EQ(e->m_nAction, kEnemyIdle);
        EXPECT_EQ(e->m_bStrikePending, 0);
    }
};

TEST_F(EnemyLaunch, ShooterFiresTwoOrbsEitherSideOfItsFacing) {
    KtEnemy* s = m.Add(kShooterRow, 5, 10);
    m.AddHero(10, 9);  // slot 0, the target, a little north of east
    m.AddHero(9, 11);  // slot 1, nearest the point 4 tiles east
    s->m_nState = kAiChase;
    s->m_nTarget = 0;
    s->m_nLastAttackKind = 2;
    // After a last act of kind 2, this draw makes the shooter start an attack instead of a pause.
    Srand(SeedGiving({{2, 1}}));
    DecideReady(s);
    EXPECT_EQ(s->m_nFacing, DIR_EAST);
    RunAttack(s);
    const auto orbs = Effects<KtShooterOrb>();
    ASSERT_EQ(orbs.size(), 2u);
    EXPECT_EQ(orbs[0]->m_nVX, 480);  // south-east first
    EXPECT_EQ(orbs[0]->m_nVY, 480);
    EXPECT_EQ(orbs[1]->m_nVX, 480);  // then north-east
    EXPECT_EQ(orbs[1]->m_nVY, -480);
    for (KtShooterOrb* orb : orbs) {
        // The orbs seek the hero nearest to the point four tiles ahead, (9, 10), and not the one
        // being chased. Slot 1 at (9, 11) is one tile from it, slot 0 at (10, 9) a diagonal away.
        EXPECT_EQ(ResolveHero(*m.map, orb->m_Target), m.map->KtHeroList::GetAt(1));
        EXPECT_EQ(orb->m_nPower, s->m_nAttack);
        EXPECT_EQ(orb->m_nSkill, s->m_nDexterity);
        EXPECT_EQ(orb->m_nX, 5 * 32 + 16);
    }
}

TEST_F(EnemyLaunch, ShooterWithNoLivingHeroShootsNothing) {
    KtEnemy* s = m.Add(kShooterRow, 5, 10);
    FakeHero* hero = m.AddHero(9, 10);
    s->m_nState = kAiChase;
    s->m_nTarget = 0;
    s->m_nLastAttackKind = 2;
    Srand(SeedGiving({{2, 1}}));
    DecideReady(s);
    // The hero dies after the attack has begun but before the shot, so it is the launch itself
    // that must look for a living hero.
    hero->m_bAlive = 0;
    RunAttack(s);
    EXPECT_EQ(m.map->m_Effects.Count(), 0);
}

TEST_F(EnemyLaunch, CasterBoltsTheStrikeTargetOrStrikesTheAreaAroundIt) {
    KtEnemy* c = m.Add(kCasterRow, 2, 5);
    FakeHero* hero = m.AddHero(9, 5);  // 7 tiles east
    FakeHero* far = m.AddHero(15, 5);  // 13 tiles east: outside the blow
    c->m_nState = kAiChase;
    c->m_nTarget = 0;
    c->m_nLastAttackKind = 2;
    // One draw modulo 8 picks the attack: 1 gives the bolt here, 0 the area blow below.
    Srand(SeedGiving({{8, 1}}));
    DecideReady(c);
    RunAttack(c);
    const auto bolts = Effects<KtCasterBolt>();
    ASSERT_EQ(bolts.size(), 1u);
    EXPECT_GT(bolts[0]->m_nVX, 0);
    EXPECT_EQ(bolts[0]->m_nVY, 0);
    EXPECT_EQ(bolts[0]->m_nPower, c->m_nAttack);
    EXPECT_TRUE(hero->hits.empty());

    // The state and last act are set again so that the second attack starts from the same point as
    // the first.
    c->m_nState = kAiChase;
    c->m_nLastAttackKind = 2;
    Srand(SeedGiving({{8, 0}}));
    DecideReady(c);
    RunAttack(c);
    // The area blow: every living hero within 12 tiles takes one magic hit.
    ASSERT_EQ(hero->hits.size(), 1u);
    EXPECT_EQ(hero->hits[0].damage, static_cast<KtCasterEnemy*>(c)->SpellPower());
    EXPECT_EQ(hero->hits[0].kind, 3);  // a magic hit
    EXPECT_TRUE(far->hits.empty());
    // Still the bolt of the first attack: the area blow hits directly and launches nothing.
    EXPECT_EQ(Effects<KtCasterBolt>().size(), 1u);
}

TEST_F(EnemyLaunch, CasterSpellPower) {
    auto* c = static_cast<KtCasterEnemy*>(m.Add(kCasterRow, 2, 5, 20));
    c->m_nResistance = 100;
    EXPECT_EQ(c->SpellPower(), 4800);
}

TEST_F(EnemyLaunch, FlyerVolleyFansAroundItsFacing) {
    // The number of fireballs is level / 8 + 1: level 8 gives 2, level 40 gives 6 and level 63
    // gives 8. An odd count starts with one straight ahead, an even one uses pairs, and eight fill
    // the whole circle, where 4 is straight behind.
    const struct {
        int level;
        std::vector<int> offsets;
    } cases[] = {
        {1, {0}},
        {8, {-1, 1}},
        {16, {0, -1, 1}},
        {24, {-1, 1, -2, 2}},
        {40, {-1, 1, -2, 2, -3, 3}},
        {63, {0, -1, 1, -2, 2, -3, 3, 4}},
    };
    for (const auto& c : cases) {
        EnemyMap n;
        auto* f = static_cast<KtFlyingEnemy*>(n.Add(kFlyerRow, 10, 10, c.level));
        n.AddHero(10, 2);
        f->m_nFacing = DIR_NORTH;
        f->FireVolley();
        std::vector<int> directions;
        for (KtMapObject* o = n.map->m_Effects.Head(); o; o = o->ListNext()) {
            auto* ball = dynamic_cast<KtFlyerFireball*>(o);
            ASSERT_NE(ball, nullptr);
            EXPECT_EQ(ball->m_nPower, f->VolleyPower());
            EXPECT_EQ(ResolveHero(*n.map, ball->m_Target), n.map->KtHeroList::GetAt(0));
            // The direction is found again from the velocity, 480 times the direction's step, and
            // then turned into an offset from north. Offsets above 4 have 8 taken off, so 7
            // becomes -1 while 4 stays 4.
            for (int d = 0; d < kDirectionCount; ++d)
                if (kDirectionSteps[d].dx * 480 == ball->m_nVX && kDirectionSteps[d].dy * 480 == ball->m_nVY)
                    directions.push_back((d - DIR_NORTH + 8) % 8 > 4 ? (d - DIR_NORTH + 8) % 8 - 8 : (d - DIR_NORTH + 8) % 8);
        }
        EXPECT_EQ(directions, c.offsets) << c.level;
    }
}

TEST_F(EnemyLaunch, MissilesOfAGoneTargetFlyOnAndEndCleanly) {
    KtEnemy* s = m.Add(kShooterRow, 5, 10);
    auto* f = static_cast<KtFlyingEnemy*>(m.Add(kFlyerRow, 5, 5));
    m.AddHero(12, 10);
    static_cast<KtShooterEnemy*>(s)->Shoot(DIR_EAST, 0);
    f->FireMissile(DIR_EAST);
    ASSERT_EQ(m.map->m_Effects.Count(), 2);
    // The hero leaves the map: its slot is emptied and given to another.
    KtHeroBase* gone = m.map->KtHeroList::GetAt(0);
    // The pointer is fetched first, since emptying the slot loses it; the hero is then deleted
    // separately.
    m.map->KtHeroList::ClearAt(0);
    delete gone;
    // The newcomer takes the freed slot, so a missile that remembered only the slot number would
    // turn to the wrong hero.
    m.AddHero(1, 1);
    // Here the missiles do move; the bound of 200 steps makes one that never ends fail the check
    // below instead of hanging the test.
    for (int step = 0; step < 200 && m.map->m_Effects.Count() > 0; ++step) m.map->m_Effects.UpdateAll();
    EXPECT_EQ(m.map->m_Effects.Count(), 0);
}

}  // namespace
