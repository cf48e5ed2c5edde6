/*
 * Gives the flags their start values: a new game in the surface world, clock at zero.
 */
#include "world/GameState.h"

int32_t g_bSurfaceWorld = 1;
int32_t g_bNewGame = 1;
uint32_t g_nGameClock = 0;
