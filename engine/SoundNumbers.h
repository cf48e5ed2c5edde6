#pragma once
// The numbered sounds of the data set that the game names, one name a
// number, by what plays them.

// Interface.
constexpr int kSoundClick = 25;    // a button, a menu choice, an item taken or traded
constexpr int kSoundRefused = 42;  // what cannot be done
constexpr int kSoundJewel = 67;    // a ring or a necklace put on
constexpr int kSoundMenu = 141;    // the game menu opens
constexpr int kSoundBird = 161;    // the game-over screen

// Goods used.
constexpr int kSoundCure = 28;  // a potion, the heal magic, the scripts' full life or mana
constexpr int kSoundPill = 41;
constexpr int kSoundTalisman = 155;  // also the clairvoyance

// Heroes' magic and map objects.
constexpr int kSoundFlames = 48;  // the fire wall and the fire hail
constexpr int kSoundChestOpen = 50;
constexpr int kSoundShot = 5;     // and 6, drawn at random
constexpr int kSoundRevive = 142;
constexpr int kSoundSeal = 143;
constexpr int kSoundPetrify = 147;
constexpr int kSoundIceHail = 148;
constexpr int kSoundWave = 145;   // the wave magic, an enemy's area blow and its hits on heroes
constexpr int kSoundPowerGate = 156;
constexpr int kSoundGrowl = 158;  // a monster passage

// Enemies' casts.
constexpr int kSoundEnemyAreaCast = 16;
constexpr int kSoundEnemyCast = 56;

// Ambient sounds, kept going while their source is in view.
constexpr int kAmbientEventObject = 19;
constexpr int kAmbientGate = 63;  // an active link point
