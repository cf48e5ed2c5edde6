/*
 * Defines the game-wide state with its values at program start.
 */
#include "world/map/GameState.h"

int32_t g_bSurfaceWorld = 1;
int32_t g_bNewGame = 1;
uint32_t g_nGameClock = 0;
KtHeroBase* g_pHero1 = nullptr;
KtHeroBase* g_pHero2 = nullptr;
KtHeroBase* g_pHero3 = nullptr;
