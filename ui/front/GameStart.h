#pragma once
// The screens that prepare a game and hand over to the play screen: the
// surface world's start (6), the underworld's start (7) and the load (8). All their work is
// in Init; their Frame moves on to play.
#include "engine/Proc.h"

// Where a single-player game starts: the party on its map (pixels) and the
// view's top-left tile; the underworld's party comes from the surface world.
struct StartPoint {
    int x, y;
};
inline constexpr int kStartMap = 14, kStartViewLeft = 39, kStartViewTop = 26;
inline constexpr StartPoint kPartyStarts[3] = {{1552, 1104}, {1424, 1072}, {1520, 1136}};
inline constexpr int kUnderStartMap = 27, kUnderViewLeft = 91, kUnderViewTop = 17;
inline constexpr StartPoint kUnderStarts[3] = {{3120, 784}, {3152, 784}, {3184, 784}};

class KtStartProc : public KtProc {
public:
    enum : int { kPlayScreen = 13 };
    int Frame() override;
    void Leave() override {}
};

class KtSurfaceStartProc : public KtStartProc {
public:
    static constexpr int kId = 6;
    int Init() override;
};

class KtUnderStartProc : public KtStartProc {
public:
    static constexpr int kId = 7;
    int Init() override;
};

// Screen 8: restores the single-player save staged for g_nLoadSlot (or,
// when none was staged, reads and checks the slot's file first); a refused
// file fails before anything of the game is touched.
class KtLoadGameProc : public KtStartProc {
public:
    static constexpr int kId = 8;
    int Init() override;
};

// Loads the headers of maps first..last and resets them; 0 at the first
// failure, with the failing step in header (1: header, 0: reset).
int LoadWorldMaps(int first, int last, int& headerFailed);
