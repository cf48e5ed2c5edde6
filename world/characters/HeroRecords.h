#pragma once
// The values a hero is restored from: the single-play save record and the
// multiplayer hero file's short record. Their byte layouts belong to the save
// files; the readers fill these after checking the bytes.
#include <array>
#include <cstdint>

#include "world/map/Effect.h"

struct HeroSaveRecord {
    uint8_t nMap = 0;
    uint8_t nTileX = 0, nTileY = 0;
    uint8_t nFacing = 0;
    int32_t bAlive = 1;
    std::array<int32_t, 5> aBase{};  // HEALTH, STRENGTH, MAGIC, DEXTERITY, BRAIN
    int32_t nLife = 0, nMana = 0, nLevel = 1, nPoints = 0, nExperience = 0;
    int32_t nAnimation = 0, bMirror = 0;
    uint8_t nAction = 2;
    int32_t nMagicRow = 0;
    int32_t nLearnCountdown = 0;
    int32_t bInvincible = 0;
    int32_t nInvincibleDuration = 0;
    uint16_t nBuffMask = 0;
    std::array<uint8_t, 3> aSavedBonus{};
    int32_t nBaseSight = 18, nBaseSkill = 0, nBaseLife = 850;
    std::array<int32_t, kBuffCount> aBuffCounters{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

struct HeroShortRecord {
    std::array<int32_t, 5> aBase{};
    int32_t nLife = 0, nMana = 0, nLevel = 1, nPoints = 0, nExperience = 0;
};
