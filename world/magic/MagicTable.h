#pragma once
// The magic table: one row per magic goods row 35..48.
#include <cstdint>

#include "world/items/ItemTables.h"

struct MagicRecord {
    uint8_t nPowerFactor;
    uint8_t nDurationFactor;
    uint8_t nManaCost;  // also paces the channelling
    uint8_t nPriceBase;
};

extern const MagicRecord g_aMagicRecords[kMagicCount];

// The row of a magic goods row; callers check IsMagicRow first.
inline const MagicRecord& MagicOfRow(int row) { return g_aMagicRecords[row - kFirstMagicRow]; }
