/*
 * Runs one Frame of the box screens: while g_bActive is 0 nothing is stepped or drawn, and a
 * pending next-state code goes to Move instead of a drawing.
 */
#include "engine/BoxFrames.h"

#include "engine/Cursor.h"
#include "engine/Display.h"
#include "engine/KeyLatch.h"
#include "engine/Shell.h"
#include "platform/Platform.h"

int KtMenuBoxProc::Frame() {
    if (!g_bActive) return 1;
    platform::PaceFrameEvenly();
    if (m_bLatchKeys) LatchKeys();
    g_WindowStack.UpdateAll();
    if (m_nNext) return Move(m_nNext);
    g_Cursor.NextFrameRestore();
    g_WindowStack.DrawAll();
    g_Cursor.Draw();
    g_Display.KtDirectDraw::Present();
    return 1;
}

void KtTimedBoxProc::Step() { g_WindowStack.UpdateAll(); }

int KtTimedBoxProc::Frame() {
    const uint32_t now = platform::GetTickCount();
    if (!g_bActive) {
        m_Clock.Pause(now);
        return 1;
    }
    const int steps = m_Clock.Take(now);
    if (steps == 0) return 1;
    // A code set by the steps below waits for a later Frame with steps due; this one still draws.
    if (m_nNext) return Move(m_nNext);
    for (int i = 0; i < steps; ++i) Step();
    g_WindowStack.DrawAll();
    g_Display.KtDirectDraw::Present();
    return 1;
}
