#pragma once
// Screen 18, game over over the dimmed last game frame, and screen 14, which
// releases a finished game and returns to the title.
#include "engine/BoxFrames.h"
#include "engine/Proc.h"
#include "engine/Seam.h"
#include "engine/Window.h"

class KtGameOverWnd : public KtWindow {
public:
    explicit KtGameOverWnd(KtBoxProc* owner);

    void Reset() override { m_nCounter = 0; }
    int OnLButtonDown(int x, int y) override;
    int Update() override;
    void Draw() override;

    KtBoxProc* m_pOwner;
};

class KtGameOverProc : public KtMenuBoxProc {
public:
    enum : int { kQuitScreen = 14 };
    KtGameOverProc();
    int Init() override;

protected:
    int Move(int code) override;
};

// What quitting asks of the network game: given once at start-up
// (app/GameSeams.cpp); it runs only in a network game.
class KtNetworkQuit {
public:
    virtual ~KtNetworkQuit() = default;
    // Leaves the network game: destroys the local player and closes the session.
    virtual void LeaveNetworkGame() = 0;
};
inline KtSeam<KtNetworkQuit> g_NetworkQuit;

class KtQuitGameProc : public KtProc {
public:
    enum : int { kTitleScreen = 1 };
    int Init() override { return 1; }
    void Leave() override {}
    int Frame() override;
};
