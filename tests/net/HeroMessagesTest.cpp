// What a local hero sends when an action starts, byte for byte, and the
// statistics a peer's record brings.
#include <gtest/gtest.h>

#include "tests/net/NetFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

class HeroMessages : public NetGameTest {};

// The first byte is 0x30 plus the sub-type. Except in sub-type 2, the map follows, then a byte
// with the facing in its low three bits and the weapon kind above them: 5 + 1 * 8 = 13.
TEST_F(HeroMessages, EachSubTypeCarriesItsFields) {
    KtHero& hero = PlaceHero(OpenTextMap(3, 20, 20), 2, 5, 6);
    hero.m_nFacing = 5;
    hero.m_nWeaponKind = 1;
    hero.m_nTargetTileX = 9;
    hero.m_nTargetTileY = 10;
    hero.m_nTravelMap = 4;
    hero.m_nStepTargetX = 11;
    hero.m_nStepTargetY = 12;
    // 16684, or 0x412C, needs both bytes of the field; it is sent low byte first as 0x2C, 0x41.
    hero.m_nStrikePower = 300 + 2 * 8192;
    hero.m_nAction = kHeroBlowB;
    hero.m_nLife = 321;
    hero.m_nLearnCountdown = 200;
    hero.m_nTargetId = 7;
    hero.m_aEffective[kMagic] = 44;
    struct Case {
        int subType;
        int magicRow;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {1, 0, {0x31, 3, 13, 4, 11, 12}},
        {3, 0, {0x33, 3, 13, 5, 6}},
        {4, 0, {0x34, 3, 13, 9, 10, 1, 0x2C, 0x41}},
        {6, 23, {0x36, 3, 13, 5, 6, 23, 44, 7}},  // a special item: own tile, MAGIC
        {7, 0, {0x37, 3, 13, 5, 6, 0, 0x41, 0x01}},
        {9, 0, {0x39, 3, 13, 5, 6}},
        {10, 0, {0x3A, 3, 13, 5, 6}},
        {12, 37, {0x3C, 3, 13, 5, 6, 37, 0, 0, 200, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        hero.m_nMagicRow = c.magicRow;
        Bytes bytes;
        PutHeroActionMessage(bytes, hero.MakeActionMessage(c.subType));
        EXPECT_EQ(bytes, c.bytes) << "sub-type " << c.subType;
    }
    // Sub-type 2 has no map, facing or tile, only the level, the two speeds, the skill and the
    // weapon kind.
    hero.m_nLevel = 17;
    hero.m_nAttackSpeed = 21;
    hero.m_nMoveSpeed = 22;
    hero.m_nSkill = 23;
    Bytes stats;
    PutHeroActionMessage(stats, hero.MakeActionMessage(2));
    EXPECT_EQ(stats, (Bytes{0x32, 17, 21, 22, 23, 1}));
    // Sub-types that are never sent.
    for (int subType : {0, 5, 8, 11, 13}) EXPECT_EQ(hero.SendAction(subType), 0) << subType;
}

// A level or skill of 0 means "not given" and keeps the hero's own value.
TEST_F(HeroMessages, NetStatsReplaceOnlyWhatIsGiven) {
    KtHero& hero = PlaceHero(OpenTextMap(3, 20, 20), 1, 5, 6);
    hero.m_nLevel = 8;
    hero.m_nSkill = 30;
    hero.ApplyNetStats(0, 70, 12, 0, 2);
    EXPECT_EQ(hero.m_nLevel, 8);
    EXPECT_EQ(hero.m_nSkill, 30);
    // The record's 70 is cut to 50.
    EXPECT_EQ(hero.m_nAttackSpeed, 50);
    EXPECT_EQ(hero.m_nMoveSpeed, 12);
    EXPECT_EQ(hero.m_nStepSpeedX, 12 * 12 + 650);
    // Derived from the cut speed, so 260; the 70 from the record would give 320.
    EXPECT_EQ(hero.m_nAttackIncrement, 3 * 50 + 110);
    EXPECT_EQ(hero.m_nWeaponKind, 2);
}

}  // namespace
