// Missiles and spell objects: the quantisers, the square root, speeds and
// homing, the ends of a flight, and the spell objects at a map's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/Random.h"
#include "tests/world/enemies/EnemyFixtures.h"
#include "world/characters/CharacterRef.h"
#include "world/magic/Missiles.h"
#include "world/magic/SpellObjects.h"
#include "world/map/Quantise.h"

namespace {

// An offset with the expected fine index and the expected code, which takes eight values, 0 to 7.
struct QuantiseCase {
    int dx, dy, index, code;
};

// Index 0 points up the screen, 4 right, 8 down and 12 left. The cases come in pairs around the
// borders: 20 down for 100 across is still 4, 21 is 5. The borders are not mirrored, as 19 up
// keeps 4 but 20 up already gives 3. A zero vector counts as down, and just past 15 the index
// wraps to 0. Of the indices listed here, straight codes such as 2 take one and diagonal codes
// such as 3 take up to three.
TEST(Quantise, SixteenSteps) {
    const QuantiseCase cases[] = {
        {100, 0, 4, 2},     {-100, 0, 12, 6},   {100, 20, 4, 2},    {100, 21, 5, 3},    {100, 67, 5, 3},
        {100, 68, 6, 3},    {100, 150, 6, 3},   {100, 151, 7, 3},   {100, 256, 7, 3},   {100, 257, 8, 4},
        {100, -19, 4, 2},   {100, -20, 3, 1},   {100, -66, 3, 1},   {100, -67, 2, 1},   {100, -149, 2, 1},
        {100, -150, 1, 1},  {100, -256, 1, 1},  {100, -257, 0, 0},  {-100, -256, 15, 7}, {-100, 256, 9, 5},
        {-100, -257, 0, 0}, {-100, 257, 8, 4},  {-100, 100, 10, 5}, {-100, -100, 14, 7}, {0, -5, 0, 0},
        {0, 5, 8, 4},       {0, 0, 8, 4},       {-1, 0, 12, 6},
    };
    for (const QuantiseCase& c : cases) {
        // Starts outside the range of codes, so a call that fails to write it is caught.
        int code = -1;
        EXPECT_EQ(QuantiseVector16(c.dx, c.dy, code), c.index) << c.dx << "," << c.dy;
        EXPECT_EQ(code, c.code) << c.dx << "," << c.dy;
        // The same offset given as two points must agree, which shows that the start point cancels
        // out.
        EXPECT_EQ(QuantiseDirection16(7, 9, 7 + c.dx, 9 + c.dy, code), c.index);
    }
}

// Right is 8 here, down 16 and left 24. The code is not the index divided by four: indices 7 to 9
// share code 2, while 10 to 14 share code 3, so the diagonal codes cover the wider range. Code 0
// holds 31 as well as 0 and 1, across the wrap.
TEST(Quantise, ThirtyTwoSteps) {
    const QuantiseCase cases[] = {
        {100, 0, 8, 2},      {-100, 0, 24, 6},   {100, 10, 8, 2},     {100, 11, 9, 2},    {100, -9, 8, 2},
        {100, -10, 7, 2},    {100, 30, 9, 2},    {100, 31, 10, 3},    {100, 53, 10, 3},   {100, 54, 11, 3},
        {100, 82, 11, 3},    {100, 83, 12, 3},   {100, 122, 12, 3},   {100, 123, 13, 3},  {100, 187, 13, 3},
        {100, 188, 14, 3},   {100, 330, 14, 3},  {100, 331, 15, 4},   {100, 1014, 15, 4}, {100, 1015, 16, 4},
        {100, -29, 7, 2},    {100, -30, 6, 1},   {100, -52, 6, 1},    {100, -53, 5, 1},   {100, -121, 4, 1},
        {100, -122, 3, 1},   {100, -186, 3, 1},  {100, -187, 2, 1},   {100, -329, 2, 1},  {100, -330, 1, 0},
        {100, -1014, 1, 0},  {100, -1015, 0, 0}, {-100, -1014, 31, 0}, {-100, 1014, 17, 4}, {-100, 100, 20, 5},
        {-100, -100, 28, 7}, {0, -1, 0, 0},      {0, 1, 16, 4},       {0, 0, 16, 4},
    };
    for (const QuantiseCase& c : cases) {
        int code = -1;
        EXPECT_EQ(QuantiseDirection32(3, 4, 3 + c.dx, 4 + c.dy, code), c.index) << c.dx << "," << c.dy;
        EXPECT_EQ(code, c.code) << c.dx << "," << c.dy;
    }
}

TEST(Quantise, IntegerSquareRootIsExact) {
    // The root is rounded down, so 99 gives 9. The large pair lies on either side of 0xFFFFFFFF
    // squared: one less must lower the root by one, a difference that a double cannot hold at that
    // size.
    const std::pair<uint64_t, uint32_t> cases[] = {
        {0, 0},   {1, 1},   {3, 1},     {4, 2},     {99, 9},    {100, 10}, {1843200, 1357},
        {0xFFFFFFFE00000001ull, 0xFFFFFFFFu}, {0xFFFFFFFE00000000ull, 0xFFFFFFFEu}, {UINT64_MAX, 0xFFFFFFFFu},
    };
    for (auto [n, root] : cases) EXPECT_EQ(IntSqrt(n), root) << n;
    // A distance of zero gives 1 rather than 0, an exception to the ten units per pixel seen in
    // the next check.
    EXPECT_EQ(TenthsOfDistance(0, 0), 1);
    EXPECT_EQ(TenthsOfDistance(96, 0), 960);
    EXPECT_EQ(TenthsOfDistance(4064, 4064), 57473);  // the longest shot across a map needs 64 bits
}

// A map registered as entry 14 of g_apMaps, so that objects it takes are bound
// to it; the magic-effect set is empty meanwhile (impacts and flames end at once).
struct MissileMap : EnemyMap {
    // The base class has already built the map when this runs. At the end the destructor body
    // restores the entry before the base destroys the map, so the table is never left with a dead
    // pointer.
    KtMap* saved = g_apMaps[14];
    GosAnimation savedEffects[43];
    MissileMap() {
        std::copy(std::begin(g_aGosMgcEff), std::end(g_aGosMgcEff), savedEffects);
        std::fill(std::begin(g_aGosMgcEff), std::end(g_aGosMgcEff), GosAnimation{});
        g_apMaps[14] = map.get();
    }
    ~MissileMap() {
        g_apMaps[14] = saved;
        std::copy(std::begin(savedEffects), std::end(savedEffects), g_aGosMgcEff);
    }
    // Hands the missile to the effect list and returns it with its own type, so a test can launch
    // and keep it in one expression.
    template <class T>
    T* Launch(T* missile) {
        map->AddObject(missile, kListEffects);
        return missile;
    }
    template <class T>
    int CountOf() const {
        int n = 0;
        for (KtMapObject* o = map->m_Effects.Head(); o; o = o->ListNext()) n += dynamic_cast<T*>(o) != nullptr;
        return n;
    }
    // Compares addresses without looking into the object, so it may be asked about one that has
    // already ended.
    bool Holds(const KtMapObject* o) const {
        for (KtMapObject* e = map->m_Effects.Head(); e; e = e->ListNext())
            if (e == o) return true;
        return false;
    }
    // Steps the effect list; whether the object is still in it.
    bool Step(const KtMapObject* o) {
        // Every effect in the list advances, not just the one asked about, so several launched
        // objects share the same clock.
        map->m_Effects.UpdateAll();
        return Holds(o);
    }
};

TEST(Missiles, StraightSpeeds) {
    // Arrows fly 30 pixels a step and bolts 10, split along the direction and cut toward zero. For
    // target (4, 7) the offset is (-32, 64), about 71.6 long: 30 * -32 / 71.6 is -13.4, stored as
    // -13, and 30 * 64 / 71.6 is 26.8, stored as 26.
    struct Case {
        int tx, ty, arrowVx, arrowVy, boltVx, boltVy;
    } cases[] = {
        {8, 5, 30, 0, 10, 0}, {5, 2, 0, -30, 0, -10}, {8, 8, 21, 21, 7, 7}, {6, 5, 30, 0, 10, 0}, {4, 7, -13, 26, -4, 8},
    };
    for (const Case& c : cases) {
        KtArrow arrow(0, 5, 5, c.tx, c.ty, 10, 10, {}, 1, 1);
        KtCasterBolt bolt(5, 5, c.tx, c.ty, 10, 10);
        EXPECT_EQ(arrow.m_nX, 176);
        EXPECT_EQ(arrow.m_nVX, c.arrowVx) << c.tx << "," << c.ty;
        EXPECT_EQ(arrow.m_nVY, c.arrowVy) << c.tx << "," << c.ty;
        EXPECT_EQ(bolt.m_nVX, c.boltVx) << c.tx << "," << c.ty;
        EXPECT_EQ(bolt.m_nVY, c.boltVy) << c.tx << "," << c.ty;
    }
    KtArrow east(2, 5, 5, 9, 5, 1, 1, {}, 1, 1);
    // Arrows use the 32-step index, where right is 8; the homing missiles in the next test use 16
    // steps and get 4 for the same direction.
    EXPECT_EQ(east.m_nSprite, 8);
    EXPECT_EQ(east.m_nCode, 2);
    EXPECT_EQ(KtArrow(7, 5, 5, 9, 5, 1, 1, {}, 1, 1).m_nPicture, 0);  // a picture from a peer stays in the set
}

// These speeds are in 64ths of a pixel, unlike those of arrows and bolts. A speed of 480 moves 480
// / 64 = 7 whole pixels on the first step, from 176 to 183, and 200 moves 3.
TEST(Missiles, HomingSpeedsAlongTheUnitDirection) {
    MissileMap m;
    struct Case {
        KtMissile* missile;
        int speed;
    } cases[] = {
        {new KtShooterOrb(5, 5, 1, 0, 10, {}, 10), 480},     {new KtSpiritBall(5, 5, 1, 0, 10, {}, {}), 200},
        {new KtFireball(5, 5, 1, 0, 10, {}, {}), 480},       {new KtFlyerFireball(5, 5, 1, 0, 10, {}), 480},
        {new KtSpiritStrike(5, 5, 1, 0, 2, {}, {}), 200},    {new KtFireStrike(5, 5, 1, 0, 2, {}, {}), 480},
    };
    for (const Case& c : cases) {
        m.Launch(c.missile);
        EXPECT_EQ(c.missile->m_nVX, c.speed);
        EXPECT_EQ(c.missile->m_nSprite, 4);
        EXPECT_EQ(c.missile->m_nCode, 2);
    }
    m.map->m_Effects.UpdateAll();
    for (const Case& c : cases) {
        EXPECT_EQ(c.missile->m_nX, 176 + c.speed / 64);  // no target: straight on
        EXPECT_EQ(c.missile->m_nVY, 0);
    }
    // The fifth argument feeds the power through a line with a fixed part: 3 gives 2880 for the
    // spirit strike and 3600 for the fire strike.
    EXPECT_EQ(KtSpiritStrike(5, 5, 1, 0, 3, {}, {}).m_nPower, 80 * 3 + 2640);
    EXPECT_EQ(KtFireStrike(5, 5, 1, 0, 3, {}, {}).m_nPower, 100 * 3 + 3300);
}

// Steering adds a fixed amount per axis by the sign of the offset, not in proportion to it. The
// fireball has 96 pixels to go right and 192 up, yet both axes change by 28. On an axis where
// missile and target are level nothing is added.
TEST(Missiles, HomingSteersTowardTheLivingTarget) {
    MissileMap m;
    KtEnemy* target = m.Add(0, 5, 2);
    ASSERT_TRUE(target);
    const CharacterRef ref = RefToEnemy(*m.map, target->GetListIndex());
    auto* ball = m.Launch(new KtSpiritBall(2, 2, 1, 1, 10, ref, {}));
    auto* fireball = m.Launch(new KtFireball(2, 8, 1, 0, 10, ref, {}));
    m.map->m_Effects.UpdateAll();
    // The ball is level with the target: only its horizontal speed is steered.
    EXPECT_EQ(ball->m_nVX, 200 + 20);
    EXPECT_EQ(ball->m_nVY, 200);
    EXPECT_EQ(fireball->m_nVX, 480 + 28);
    EXPECT_EQ(fireball->m_nVY, -28);
    int code = 0;
    // The picture has to follow the steered velocity, not the direction at launch.
    EXPECT_EQ(fireball->m_nSprite, QuantiseVector16(508, -28, code));
}

TEST(Missiles, TargetThatDiesOrIsReplacedIsLetGo) {
    MissileMap m;
    KtEnemy* target = m.Add(0, 12, 5);
    const int slot = target->GetListIndex();
    auto* orbit = m.Launch(new KtFireball(5, 5, 1, 0, 10, RefToEnemy(*m.map, slot), {}));
    // Launched with no direction, so its whole velocity comes from steering: one step toward a
    // target on the right makes it 20.
    auto* still = m.Launch(new KtSpiritBall(5, 9, 0, 0, 10, RefToEnemy(*m.map, slot), {}));
    m.map->m_Effects.UpdateAll();
    EXPECT_EQ(orbit->m_nVX, 508);
    EXPECT_EQ(still->m_nVX, 20);  // steered while the target lives

    // The enemy is deleted mid-flight and another takes its slot.
    m.map->KtEnemyList::ClearAt(slot);
    // The slot is emptied before the delete, so the list does not hold a freed enemy while the
    // missiles still carry their references.
    delete target;
    KtEnemy* stranger = m.Add(0, 5, 12);
    // Unless the newcomer lands in the same slot, the checks below would not show that a reference
    // tells two occupants apart.
    ASSERT_EQ(stranger->GetListIndex(), slot);
    const int vx = orbit->m_nVX, vy = orbit->m_nVY;
    m.map->m_Effects.UpdateAll();
    EXPECT_EQ(orbit->m_nVX, vx);  // keeps its last velocity, never homing on the stranger
    EXPECT_EQ(orbit->m_nVY, vy);
    EXPECT_EQ(still->m_nVX, 256);  // nearly still: drifts at (256, 256)
    EXPECT_EQ(still->m_nVY, 256);

    // Stepped until all have ended: none touches the deleted enemy, and each leaves the list.
    for (int i = 0; i < 400 && m.map->m_Effects.Head(); ++i) m.map->m_Effects.UpdateAll();
    EXPECT_EQ(m.map->m_Effects.Count(), 0);
}

TEST(Missiles, ArrowAtItsOwnTileEndsOnItsFirstStepWithoutHitting) {
    MissileMap m;
    KtEnemy* e = m.Add(0, 5, 5);
    const int life = e->m_nLife;
    auto* arrow = m.Launch(new KtArrow(0, 5, 5, 5, 5, 50, 99, {}, 1, 1));
    EXPECT_EQ(arrow->m_nVX, 0);
    EXPECT_EQ(arrow->m_nVY, 0);
    // Seeding twice with the same value makes the first draw known. If the step drew even one
    // number, the draw after it would be a later one in the sequence.
    Srand(7);
    const int next = Rand();
    Srand(7);
    EXPECT_FALSE(m.Step(arrow));
    EXPECT_EQ(e->m_nLife, life);
    EXPECT_EQ(Rand(), next);  // no hit roll was drawn
}

TEST(Missiles, ArrowHitsTheEnemyInItsPathAndRewardsItsOwner) {
    MissileMap m;
    FakeHero* owner = m.AddHero(2, 5);
    KtEnemy* e = m.Add(0, 3, 5);
    e->m_nDexterity = 0;  // never dodges: (1..20) * 111 / 12 >= 6
    // With one life left a single hit kills, so death and the owner's reward can be checked after
    // one step.
    e->m_nLife = 1;
    // The arrow starts at pixel 80 and reaches 110, close to the enemy's centre at 112. The owner
    // is passed as a reference, which is how the experience finds its way back to the hero.
    auto* arrow = m.Launch(new KtArrow(1, 2, 5, 9, 5, 200, 99, RefToHero(*m.map, owner->m_nListSlot), 1, 1));
    EXPECT_FALSE(m.Step(arrow));  // 30 pixels on: inside the enemy's box
    EXPECT_FALSE(e->IsAlive());
    EXPECT_GT(owner->m_nExperience, 0);
}

TEST(Missiles, ArrowIsDrawnOnlyOverLitCellsButHitsInTheDark) {
    MissileMap m;
    // File and store are static, so the parsed picture data outlives the assignment into the arrow
    // set.
    static const std::vector<uint8_t> file = GosBytes({AnimTraits{32, 4, 4, 2, 2, 1, 0x7BEF}});
    static GosFrameStore store;
    const GosAnimation saved = g_aGosArrow[0];
    ASSERT_EQ(ParseGosFile(file, g_aGosArrow, 1, store), 1);
    auto* arrow = m.Launch(new KtArrow(0, 5, 5, 9, 5, 200, 99, {}, 1, 1));
    std::vector<uint16_t> buffer(640 * 480, 0);
    // Clears the buffer, draws the arrow once and counts the pixels that are not black, so no
    // count carries over to the next.
    auto drawn = [&] {
        std::fill(buffer.begin(), buffer.end(), 0);
        arrow->DrawInto(buffer.data());
        return std::count_if(buffer.begin(), buffer.end(), [](uint16_t p) { return p != 0; });
    };
    // Light is kept in cells of 16 pixels, half a tile: the arrow at pixel 176 lies in light cell
    // 11 on both axes.
    m.map->m_aLight[176 / 16][176 / 16] = kLightSeen;  // bit 0 clear: unlit
    EXPECT_EQ(drawn(), 0);
    m.map->m_aLight[176 / 16][176 / 16] = kLight1;
    EXPECT_GT(drawn(), 0);
    g_aGosArrow[0] = saved;

    KtEnemy* e = m.Add(0, 6, 5);  // in the dark all the same
    e->m_nDexterity = 0;
    const int life = e->m_nLife;
    EXPECT_FALSE(m.Step(arrow));  // 206: inside the enemy's box
    EXPECT_LT(e->m_nLife, life);
}

TEST(Missiles, FlightEndsAtWallsAndTheMapEdge) {
    MissileMap m;
    m.map->SetCellAttribute(8, 5, kCellWall);
    // The bolt moves 10 pixels a step from 176, so after eight steps it is at 256, the first pixel
    // of tile 8. The loop's limit of 20 leaves room beyond that.
    auto* bolt = m.Launch(new KtCasterBolt(5, 5, 10, 5, 10, 10));
    for (int i = 0; i < 20 && !bolt->IsImpact(); ++i) m.map->m_Effects.UpdateAll();
    ASSERT_TRUE(bolt->IsImpact());
    EXPECT_EQ(bolt->m_nX / 32, 8);   // ended on the wall cell...
    EXPECT_EQ(bolt->m_nY, 176 + 8);  // ...and dropped 8 pixels for its impact
    EXPECT_FALSE(m.Step(bolt));      // an impact without picture ends at once

    // The orb starts at pixel 48 and covers at least 7 pixels a step, so it crosses the west edge
    // well within the 20 steps.
    auto* orb = m.Launch(new KtShooterOrb(1, 9, -1, 0, 10, {}, 10));
    for (int i = 0; i < 20 && !orb->IsImpact(); ++i) m.map->m_Effects.UpdateAll();
    ASSERT_TRUE(orb->IsImpact());
    EXPECT_LT(orb->m_nX, 0);  // left the map on the west
    EXPECT_FALSE(m.Step(orb));

    auto* arrow = m.Launch(new KtArrow(0, 1, 1, 1, 0, 10, 10, {}, 1, 1));
    EXPECT_TRUE(m.Step(arrow));   // 48 -> 18
    EXPECT_FALSE(m.Step(arrow));  // -12: off the map, gone without an impact
}

TEST(Missiles, OrbsAndFlyerFireballsBurstAfter150Steps) {
    MissileMap m;
    // The map must be large enough that the step limit, and not an edge, ends the flight. Even at
    // a drift of 4 pixels a step, 151 steps cover 604 pixels, while this map is 128 * 32 = 4096
    // wide.
    m.map->m_nWidth = m.map->m_nHeight = 128;
    auto* orb = m.Launch(new KtShooterOrb(1, 1, 0, 0, 10, {}, 10));
    auto* ball = m.Launch(new KtSpiritBall(1, 1, 0, 0, 10, {}, {}));
    for (int i = 0; i < 150; ++i) m.map->m_Effects.UpdateAll();
    EXPECT_FALSE(orb->IsImpact());
    // Step 150 still flies and step 151 bursts, so the limit is passed rather than reached.
    m.map->m_Effects.UpdateAll();
    EXPECT_TRUE(orb->IsImpact());
    EXPECT_FALSE(ball->IsImpact());  // the spirit ball has no limit
}

TEST(Missiles, SplashHitsEnemiesAndFireballsLeaveTrails) {
    MissileMap m;
    FakeHero* owner = m.AddHero(1, 1);
    KtEnemy* e = m.Add(0, 8, 5);
    const int life = e->m_nLife;
    auto* fireball =
        m.Launch(new KtFireball(5, 5, 1, 0, 100000, RefToEnemy(*m.map, e->GetListIndex()), RefToHero(*m.map, owner->m_nListSlot)));
    bool trail = false;
    // Trails are looked for after every step, because with the emptied effect set they may be gone
    // by the time the fireball bursts.
    for (int i = 0; i < 30 && !fireball->IsImpact(); ++i) {
        m.map->m_Effects.UpdateAll();
        trail |= m.CountOf<KtMissileTrail>() > 0;
    }
    EXPECT_TRUE(fireball->IsImpact());
    EXPECT_LT(e->m_nLife, life);
    EXPECT_TRUE(trail);
}

// A pillar vanishes on its first step when it stands on tile 0 or 19, lies off the map, or touches
// blocked ground. The one at (11, 11) meets the obstacle at (10, 10) only by a corner, so diagonal
// neighbours count too.
TEST(SpellObjects, FireWallPillarAgainstAWallOrTheEdgeVanishesOthersBurn) {
    MissileMap m;
    m.map->SetCellAttribute(10, 10, kCellObstacle);
    KtEnemy* e = m.Add(0, 5, 5);
    const int life = e->m_nLife;
    auto* corner = m.Launch(new KtFireWallPillar(16, 16, 20, 5000, {}));
    auto* edge = m.Launch(new KtFireWallPillar(19 * 32 + 16, 300, 20, 5000, {}));
    auto* offMap = m.Launch(new KtFireWallPillar(-40, 300, 20, 5000, {}));
    auto* byWall = m.Launch(new KtFireWallPillar(11 * 32 + 16, 11 * 32 + 16, 20, 5000, {}));
    auto* open = m.Launch(new KtFireWallPillar(5 * 32 + 16, 5 * 32 + 16, 20, 5000, {}));
    m.map->m_Effects.UpdateAll();
    EXPECT_FALSE(m.Holds(corner));
    EXPECT_FALSE(m.Holds(edge));
    EXPECT_FALSE(m.Holds(offMap));
    EXPECT_FALSE(m.Holds(byWall));
    ASSERT_TRUE(m.Holds(open));
    EXPECT_EQ(open->m_nPhase, KtFireWallPillar::kBurning);  // no rising picture in the test set
    EXPECT_LT(e->m_nLife, life);                             // burning step 1 hits
    // Counts the step already taken above. The loop adds one for each step that keeps the pillar,
    // so 20 means it survives twenty steps and leaves on the next.
    int steps = 1;
    while (m.Step(open)) ++steps;
    EXPECT_EQ(steps, 20);  // burns for its duration, then sinks at once without pictures
}

TEST(SpellObjects, GroundBlastAtTheMapEdgeBurnsOnlyOpenGroundInside) {
    MissileMap m;
    m.map->SetCellAttribute(2, 3, kCellObstacle);
    // The effect set points at this local array until the destructor of m puts the saved set back.
    GosFrame frames[3] = {};
    g_aGosMgcEff[27] = GosAnimation{3, 8, 8, 0, 0, frames};  // flames that stay three steps
    // Centred on the corner tile, so that much of the blast falls outside the map and its clipping
    // is put to work.
    auto* blast = m.Launch(new KtGroundBlast(0, 0, 30, 100, {}));
    auto* hail = m.Launch(new KtIceHailStorm(19, 19, 30, 100, {}));
    int flames = 0, stones = 0;
    // One step more than the duration of 30, since the spells are gone only on the step after
    // their last.
    for (int step = 0; step < 31; ++step) {
        m.map->m_Effects.UpdateAll();
        for (KtMapObject* o = m.map->m_Effects.Head(); o; o = o->ListNext()) {
            if (auto* f = dynamic_cast<KtBlastFlame*>(o)) {
                // A flame is counted again on each step it lasts, so the totals prove that some
                // appeared, not how many.
                ++flames;
                // Flames keep one tile away from the edge and from the obstacle, diagonals
                // included: (3, 4) is refused because it touches (2, 3). Hail stones below need
                // only be inside the map.
                EXPECT_TRUE(f->m_nTileX >= 1 && f->m_nTileY >= 1 && f->m_nTileX <= 18 && f->m_nTileY <= 18);
                EXPECT_FALSE(std::abs(f->m_nTileX - 2) <= 1 && std::abs(f->m_nTileY - 3) <= 1);
            }
            if (auto* s = dynamic_cast<KtHailStone*>(o)) {
                ++stones;
                EXPECT_TRUE(m.map->IsInside(s->m_nTileX, s->m_nTileY));
            }
        }
    }
    EXPECT_GT(flames, 0);
    EXPECT_GT(stones, 0);
    EXPECT_FALSE(m.Holds(blast));  // over after its duration
    EXPECT_FALSE(m.Holds(hail));
}

TEST(SpellObjects, HailHitsWhenTheStoneAppears) {
    MissileMap m;
    // Step 1 walks the tables backward: offset 28 of table 1 is (4, -3).
    KtEnemy* e = m.Add(0, 10 + 4, 10 - 3);
    const int life = e->m_nLife;
    auto* storm = m.Launch(new KtFireHailStorm(10, 10, 5, 100000, {}));
    m.map->m_Effects.UpdateAll();
    EXPECT_LT(e->m_nLife, life);
    // Stays false if no stone is found over that cell, so the check below proves both that the
    // stone exists and that it is still in the air after the damage.
    bool falling = false;  // the stone over the enemy's cell has not landed yet
    for (KtMapObject* o = m.map->m_Effects.Head(); o; o = o->ListNext())
        if (auto* s = dynamic_cast<KtFireHailStone*>(o); s && s->m_nTileX == 14 && s->m_nTileY == 7)
            falling = !s->m_bLanded;
    EXPECT_TRUE(falling);
    EXPECT_TRUE(m.Holds(storm));
}

TEST(SpellObjects, PetrifyMarkPetrifiesOnlyItsOwnLivingEnemy) {
    MissileMap m;
    KtEnemy* kept = m.Add(0, 3, 3);
    KtEnemy* gone = m.Add(0, 6, 6);
    // A mark keeps the enemy's reference beside its position, and it acts on the second step. That
    // leaves one step in between for the other enemy to be swapped.
    m.Launch(new KtPetrifyMark(kept->m_nX, kept->m_nY, RefToEnemy(*m.map, kept->GetListIndex()), 40));
    m.Launch(new KtPetrifyMark(gone->m_nX, gone->m_nY, RefToEnemy(*m.map, gone->GetListIndex()), 40));
    m.map->m_Effects.UpdateAll();
    EXPECT_FALSE(kept->m_bPetrified);  // not on the first step
    const int slot = gone->GetListIndex();
    m.map->KtEnemyList::ClearAt(slot);
    delete gone;
    KtEnemy* stranger = m.Add(0, 6, 6);
    ASSERT_EQ(stranger->GetListIndex(), slot);
    m.map->m_Effects.UpdateAll();
    EXPECT_TRUE(kept->m_bPetrified);
    // The stranger has the same slot and the same position as the enemy that was marked, so
    // nothing but the reference's serial can spare it.
    EXPECT_FALSE(stranger->m_bPetrified);
}

TEST(CharacterRefs, SerialsTellCharactersInOneSlotApart) {
    MissileMap m;
    KtEnemy* first = m.Add(0, 3, 3);
    const CharacterRef ref = RefToEnemy(*m.map, first->GetListIndex());
    EXPECT_EQ(ResolveEnemy(*m.map, ref), first);
    EXPECT_EQ(ResolveEnemy(*m.map, CharacterRef{}), nullptr);
    // A reference to a slot without an enemy has serial 0, and a hero slot out of reach gives slot
    // -1; neither call needs the slot to be filled.
    EXPECT_EQ(RefToEnemy(*m.map, 127).serial, 0u);
    EXPECT_EQ(RefToHero(*m.map, 25).slot, -1);
    m.map->KtEnemyList::ClearAt(first->GetListIndex());
    // Clearing the slot is enough to make the reference resolve to null; the enemy itself is
    // deleted only afterwards.
    EXPECT_EQ(ResolveEnemy(*m.map, ref), nullptr);
    delete first;
}

}  // namespace
