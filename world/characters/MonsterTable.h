#pragma once
// The monster table (47 rows; map files name a row as row + 1) and the loot
// table of the random drop.
#include <cstdint>

constexpr int kMonsterRows = 47;
constexpr int kLootEntries = 87;
constexpr int kEnemySpriteSets = 29;
constexpr int kEnemyShadowSets = 15;

// The AI types of the table.
enum MonsterAi : uint8_t { kAiShooter = 6, kAiCaster = 7, kAiFlying = 8 };

// The sound columns of a row.
enum MonsterSound : int { kSoundSwing, kSoundHurt, kSoundAlert, kSoundStep, kSoundDeath, kSoundImpact };

struct MonsterRecord {
    uint8_t nSpriteSet;
    uint8_t nShadowSet;
    char szName[20];  // CP949, NUL-padded
    uint16_t nLife;
    uint8_t nAttack, nDefence, nDexterity, nSpeed, nAttackRate, nResistance;
    uint8_t nAiType;
    uint8_t nDeathType;
    uint32_t bCorpse;  // the body stays and is drawn kCorpseLift lower
    uint8_t bSingleAttack;
    uint8_t nStyle;  // 0 opaque, 1 half blend, 2 three-quarter, 3 additive half, 4 additive
    int16_t anSounds[6];
};

extern const MonsterRecord (&g_aMonsterTable)[kMonsterRows];
// 10001 and above: money of value - 10000; up to 150 an equipment item
// number; else a goods item number.
extern const int32_t g_aLootTable[kLootEntries];
