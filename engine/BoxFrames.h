#pragma once
// The two Frame templates of the box screens.
#include "engine/Proc.h"

// Menu-like box screens (title, single-player menu, credits, game over): one
// window-stack step and one drawing per Frame, at the main loop's even pace,
// so that the credits and the game-over fade run at one speed whatever the
// mouse does.
class KtMenuBoxProc : public KtBoxProc {
public:
    int Frame() override;

protected:
    // Acts on a pending next-state code: Leave and switch; returns the Frame result.
    virtual int Move(int code) = 0;
    // The credits and game-over screens latch the keys in each Frame.
    bool m_bLatchKeys = false;
};

// Timed box screens (prologue, both endings): whole steps of 40 ms of real time;
// no mouse cursor is drawn.
class KtTimedBoxProc : public KtBoxProc {
public:
    int Frame() override;

protected:
    virtual int Move(int code) = 0;
    // One step; the default steps the window stack.
    virtual void Step();

    KtStepClock m_Clock;
};
