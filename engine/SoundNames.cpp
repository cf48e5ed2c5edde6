// The sound table: file names by sound number, and the ambient slots.
#include "engine/Sound.h"

// Each hero's 23 voice sounds, in sound-number order.
#define HERO_VOICES(prefix)                                                                              \
    prefix "s1.wav", prefix "s2.wav", prefix "a1.wav", prefix "a2.wav", prefix "a3.wav", prefix "d1.wav", \
        prefix "d2.wav", prefix "die.wav", prefix "mon.wav", prefix "item.wav", prefix "m1.wav",         \
        prefix "m2.wav", prefix "m3.wav", prefix "m4.wav", prefix "m5.wav", prefix "m6.wav",             \
        prefix "m7.wav", prefix "m8.wav", prefix "m9.wav", prefix "m10.wav", prefix "m11.wav",           \
        prefix "m12.wav", prefix "m13.wav"

// The position of a name is its sound number, and the constants in SoundNumbers.h,
// g_anAmbientSound and ItemSoundNumber all rely on it. Inserting or removing a name in the middle
// shifts every later number. The three hero blocks take 23 numbers each: "kaj-" has 72 to 94,
// "neya-" 95 to 117 and "tob-" 118 to 140, so "menu.wav" is 141. A name has at most 19 characters,
// since its row also holds the terminator. Too many names do not compile, but too few leave empty
// names at the end without an error.
const char g_aszWavName[kSoundCount][20] = {
    "a1.wav",       "a2.wav",       "a3.wav",       "a4.wav",       "a5.wav",
    "arrow1.wav",   "arrow2.wav",   "arrow3.wav",   "arrow4.wav",
    "attack1.wav",  "attack2.wav",  "attack3.wav",  "attack4.wav",  "attack5.wav",
    "b1.wav",       "b2.wav",       "b3.wav",       "b4.wav",       "b5.wav",
    "bogl.wav",
    "c1.wav",       "c2.wav",       "c3.wav",       "c4.wav",       "c5.wav",
    "click1.wav",   "click2.wav",   "coin.wav",     "cure.wav",
    "d1.wav",       "d2.wav",       "d3.wav",       "d4.wav",       "d5.wav",
    "down1.wav",    "down2.wav",
    "e1.wav",       "e2.wav",       "e3.wav",       "e4.wav",       "e5.wav",
    "eatitem.wav",  "error.wav",
    "f1.wav",       "f2.wav",       "f3.wav",       "f4.wav",       "f5.wav",
    "fire1.wav",    "fire2.wav",
    "fly-exp1.wav", "fly-exp2.wav", "fly-exp3.wav",
    "flyball1.wav", "flyball2.wav", "flyball3.wav", "flyball4.wav",
    "g1.wav",       "g2.wav",       "g3.wav",       "g4.wav",       "g5.wav",       "g6.wav",
    "gate.wav",     "ghost.wav",    "helmet.wav",   "holyview.wav", "item.wav",
    "item-ar.wav",  "item-sh.wav",  "item-sw.wav",  "itemsuit.wav",
    HERO_VOICES("kaj-"),
    HERO_VOICES("neya-"),
    HERO_VOICES("tob-"),
    "menu.wav",     "recall.wav",   "rock1.wav",    "shield.wav",   "spark1.wav",   "spark2.wav",
    "stone.wav",    "storm.wav",
    "sword1.wav",   "sword2.wav",   "sword3.wav",   "sword4.wav",   "sword5.wav",   "sword6.wav",
    "useitem.wav",  "warp.wav",     "water.wav",    "hole.wav",     "wind1.wav",    "wind2.wav",
    "bird1.wav",    "bird2.wav",    "bird3.wav",    "wave1.wav",    "wave2.wav",
};

#undef HERO_VOICES

// water, bogl, gate, fire1, storm, wind1, wind2, bird1-3, wave1-2.
const int16_t g_anAmbientSound[kAmbientCount] = {157, 19, 63, 48, 148, 159, 160, 161, 162, 163, 164, 165};
