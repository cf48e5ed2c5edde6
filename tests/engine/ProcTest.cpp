/*
 * Checks the registry that switches between procs, the end and menu requests of a proc, and the
 * clock that turns elapsed milliseconds into steps of 40 ms. The registry is global, so its test
 * resets it before and after use.
 */
#include <gtest/gtest.h>

#include "engine/Proc.h"

namespace {

class CountingProc : public KtProc {
public:
    int Frame() override { return 1; }
    void Leave() override {}
    // Counts the call and returns 1, the value after the comma.
    int Init() override { return ++inits, 1; }
    int inits = 0;
};

TEST(ProcRegistry, SwitchToAnEmptyIdChangesNothing) {
    ResetProcTable();
    CountingProc title;
    RegisterProc(1, &title);
    ASSERT_EQ(SwitchProc(1), 1);
    for (int id : {0, 5, 18, -1, 19}) {
        EXPECT_EQ(SwitchProc(id), 0) << id;
        EXPECT_EQ(g_pCurProc, &title);
        EXPECT_EQ(g_nCurProcId, 1);
    }
    // Still one: the refused switches did not start the current proc again.
    EXPECT_EQ(title.inits, 1);
    // The table holds a pointer to the local title, which dies with this test.
    ResetProcTable();
}

TEST(ProcRequests, TheLastRequestWins) {
    CountingProc p;
    p.RequestMenuToggle();
    p.RequestEnd2();
    p.RequestEnd1();
    EXPECT_EQ(p.m_bRequestEnd1, 1);
    EXPECT_EQ(p.m_bRequestEnd2, 0);
    EXPECT_EQ(p.m_bRequestMenu, 0);
    p.RequestMenuToggle();
    EXPECT_EQ(p.m_bRequestEnd1, 0);
    EXPECT_EQ(p.m_bRequestMenu, 1);
}

TEST(StepClock, StepsFollowElapsedTimeAndKeepTheRemainder) {
    KtStepClock clock;
    clock.Start(1000);
    // 39 ms is short of a step, and the time is kept: the next Take counts its 130 ms from 1000.
    EXPECT_EQ(clock.Take(1039), 0);
    EXPECT_EQ(clock.Take(1130), 3);  // 130 ms: three steps, 10 ms carried
    EXPECT_EQ(clock.m_nRemainder, 10u);
    EXPECT_EQ(clock.Take(1159), 0);
    EXPECT_EQ(clock.Take(1160), 1);  // 30 ms + the 10 carried
    EXPECT_EQ(clock.m_nRemainder, 0u);
    // Minimised time is not caught up.
    clock.Pause(5000);
    // Counted from the pause at 5000, 40 ms make one step; counted from 1160 it would be 97.
    EXPECT_EQ(clock.Take(5040), 1);
}

}  // namespace
