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
// The calendar: a day lasts 25600 ticks and a game starts on day 101 (the
// minimap's day, the year of the save slots and of the game-over text).
constexpr uint32_t kTicksPerDay = 25600;
constexpr uint32_t CalendarDay(uint32_t clock) { return clock / kTicksPerDay + 101; }
// The three heroes of single play; in a network game g_pHero1 is this
// machine's own. Held for the whole game; their maps' hero lists own them.
extern KtHeroBase* g_pHero1;
extern KtHeroBase* g_pHero2;
extern KtHeroBase* g_pHero3;
