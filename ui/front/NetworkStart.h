#pragma once
// What the start screens do for a network game: the own hero (g_pHero1,
// made by the hero selection) placed on the world's start map, the session
// created (host) or joined, the local player made for the hero; and the quit
// screen's way out of the session.
#include <vector>

#include "world/characters/HeroRecordIo.h"

class KtHeroBase;
class KtMap;

// Map 16's four start points of the surface world, picked by rand() & 3.
struct NetStartPoint {
    int x, y;
    int viewLeft, viewTop;
};
inline constexpr int kNetSurfaceStartMap = 16;
inline constexpr NetStartPoint kNetSurfaceStarts[4] = {
    {592, 528, 11, 9}, {592, 368, 11, 4}, {944, 368, 22, 4}, {944, 528, 22, 9}};
// The underworld's one start point, on map 27 with the single-player view.
inline constexpr int kNetUnderStartMap = 27;
inline constexpr NetStartPoint kNetUnderStart = {3152, 784, 91, 17};

// The hero's player data: its kind, place and speeds (never a pointer).
NetPlayerRecord MakeNetPlayerRecord(const KtHeroBase& hero);

// Puts the own hero on the map at a pixel position (placed before it enters,
// so only its new cell is marked occupied), its portrait into the party
// panel, at full life and mana. 0 when the map refuses it.
int PlaceOwnHero(KtHeroBase& hero, KtMap& map, int x, int y);

// Creates the stored session (host) or joins the selected one, then the
// local player for the hero; g_nLocalPlayerId and the hero's owner are set.
// A joining machine waits for the host's snapshot. On any failure the
// session is closed and 0 returned.
int OpenNetworkGame(KtHeroBase& hero);

// The quit screen's step out of a network game: the local player destroyed,
// the session closed and released.
void LeaveNetworkGame();
