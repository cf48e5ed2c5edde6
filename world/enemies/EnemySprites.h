#pragma once
// The enemies' sprite sets (29, one file per pixel layout) and shadow sets
// (15, one file for both), loaded once at start-up. A shadow entry keeps only
// its frames: it is drawn with the size and hot point of the sprite set's
// animation of the same number.
#include <cstdint>
#include <span>

#include "engine/Gos.h"
#include "world/characters/MonsterTable.h"

constexpr int kEnemySetCapacity = 50;  // a set holds at most 49 animations and its end mark

extern GosAnimation g_aEnemySprites[kEnemySpriteSets][kEnemySetCapacity];
extern GosAnimation g_aEnemyShadows[kEnemyShadowSets][kEnemySetCapacity];
// The RGB565 and RGB555 name of each sprite set in turn, then the shadow names.
extern const char g_aszEnemyGosNames[2 * kEnemySpriteSets + kEnemyShadowSets][20];

// Reads all 44 files; 0 at the first that cannot be read or holds 50
// animations or more, or when a shadow set lacks a frame (or its rows do not
// fit the size) of a sprite set it is drawn under.
int LoadEnemySpriteSets();

// One enemy set over bytes that outlive the table: the animations up to the
// end mark, which must come within the 50 entries. A shadow set keeps only
// frame counts and frames.
int ParseEnemySet(std::span<const uint8_t> file, GosAnimation (&table)[kEnemySetCapacity], bool shadow,
                  GosFrameStore& store);
// Whether every frame of every animation of the sprite set has a shadow frame
// whose rows can be drawn at the sprite animation's size.
bool ShadowFits(const GosAnimation (&sprites)[kEnemySetCapacity], const GosAnimation (&shadows)[kEnemySetCapacity]);
