#pragma once
// Game-wide flags that the maps read and the start screens set.
#include <cstdint>

class KtHeroBase;

// 1 while the surface world is played, 0 in the underworld.
extern int32_t g_bSurfaceWorld;
// 1 for a game started new, 0 for a loaded one.
extern int32_t g_bNewGame;
// One tick per 40 ms game step.
extern uint32_t g_nGameClock;
// The three heroes of single play; in a network game g_pHero1 is this
// machine's own. Held for the whole game; their maps' hero lists own them.
extern KtHeroBase* g_pHero1;
extern KtHeroBase* g_pHero2;
extern KtHeroBase* g_pHero3;
