/*
 * Checks the order in which KtWindowStack passes clicks, steps and drawing to its windows, and
 * that its list stays whole when windows vanish or appear during a step. The test windows write
 * each call and their own deletion into one shared log, which is compared with the expected
 * sequence. Clicks and steps run from the head, the highest layer, downwards; drawing runs the
 * other way, so that the top window is painted last. Windows that are local variables are taken
 * out before their test ends, because they are destroyed before the stack declared ahead of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Window.h"

namespace {

// Local windows still log their deletion after a test's last check, so a test that compares the
// log clears it first.
std::vector<std::string> g_log;

// A window whose answers are fixed at construction: handles is what a click returns, and nonzero
// ends the dispatch; lives is what a step returns, and 0 makes the stack delete the window. By
// default it lets clicks through and stays.
class LoggingWindow : public KtWindow {
public:
    LoggingWindow(std::string name, uint8_t layer, int handles = 0, int lives = 1)
        : name_(std::move(name)), handles_(handles), lives_(lives) {
        m_nLayer = layer;
    }
    // Deletion is logged so that the tests can check its place among the steps, not just that it
    // happened.
    ~LoggingWindow() override { g_log.push_back("delete " + name_); }
    int OnLButtonDown(int, int) override { return g_log.push_back("press " + name_), handles_; }
    int Update() override { return g_log.push_back("update " + name_), lives_; }
    void Draw() override { g_log.push_back("draw " + name_); }
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    int handles_, lives_;
};

// From the head the list is top, first, second, low. Of two windows on the same layer the one
// inserted earlier stays nearer the head, so "first" gets the click before "second" and is drawn
// after it. As "first" handles the click, "second" and "low" never see it.
TEST(WindowStack, LayersOrderDispatchAndDrawing) {
    g_log.clear();
    KtWindowStack stack;
    LoggingWindow low("low", 2), first("first", 8, 1), second("second", 8, 1), top("top", 15);
    for (KtWindow* w : {static_cast<KtWindow*>(&first), static_cast<KtWindow*>(&low),
                        static_cast<KtWindow*>(&top), static_cast<KtWindow*>(&second)})
        stack.Insert(w);
    stack.OnLButtonDown(1, 1);
    stack.DrawAll();
    const std::vector<std::string> expected{"press top", "press first", "draw low",
                                            "draw second", "draw first", "draw top"};
    EXPECT_EQ(g_log, expected);
    // Layer 8 is given twice because two windows share it.
    for (uint8_t layer : {2, 8, 8, 15}) stack.Remove(layer);
}

// Remove hands the window back without deleting it, so ownership goes to the caller. A layer that
// no window has gives null and leaves the list as it was.
TEST(WindowStack, RemoveByLayer) {
    KtWindowStack stack;
    EXPECT_EQ(stack.Remove(3), nullptr);
    LoggingWindow only("only", 3);
    stack.Insert(&only);
    EXPECT_EQ(stack.Remove(4), nullptr);
    EXPECT_EQ(stack.Head(), &only);
    EXPECT_EQ(stack.Remove(3), &only);
    EXPECT_EQ(stack.Head(), nullptr);
    EXPECT_EQ(stack.Tail(), nullptr);
    EXPECT_EQ(only.m_pNext, nullptr);
}

TEST(WindowStack, FinishedWindowIsDeletedAndTheWalkGoesOn) {
    g_log.clear();
    KtWindowStack stack;
    LoggingWindow keep("keep", 1);
    // This window has to come from new, since UpdateAll deletes it when its step returns 0.
    stack.Insert(new LoggingWindow("done", 9, 0, 0));
    stack.Insert(&keep);
    stack.UpdateAll();
    const std::vector<std::string> expected{"update done", "delete done", "update keep"};
    EXPECT_EQ(g_log, expected);
    EXPECT_EQ(stack.Head(), &keep);
    EXPECT_EQ(stack.Tail(), &keep);
    stack.Remove(1);
}

// A window that, in its step, takes the window of a lower layer out of the
// stack and deletes it (a panel closing its companion).
class ClosingWindow : public LoggingWindow {
public:
    ClosingWindow(KtWindowStack& stack, uint8_t layer, uint8_t closes)
        : LoggingWindow("closer", layer), stack_(stack), closes_(closes) {}
    int Update() override {
        LoggingWindow::Update();
        // The step is logged before this, which puts "update closer" ahead of the deletion. If no
        // window has that layer, Remove gives null and the delete does nothing.
        delete stack_.Remove(closes_);
        return 1;
    }

private:
    KtWindowStack& stack_;
    uint8_t closes_;
};

// The follower is deleted while the walk stands on the window before it. A next pointer fetched
// before the step would now point to freed memory, so the walk has to go on from the links as they
// are after the step.
TEST(WindowStack, AWindowThatRemovesItsFollowerLetsTheWalkGoOnBelow) {
    g_log.clear();
    KtWindowStack stack;
    ClosingWindow closer(stack, 12, 10);
    LoggingWindow below("below", 2);
    stack.Insert(&below);
    stack.Insert(new LoggingWindow("follower", 10));
    stack.Insert(&closer);
    stack.UpdateAll();
    const std::vector<std::string> expected{"update closer", "delete follower", "update below"};
    EXPECT_EQ(g_log, expected);
    EXPECT_EQ(closer.m_pNext, &below);
    stack.Remove(12);
    stack.Remove(2);
}

// A window that runs an action on the stack in its step, the way a panel
// closes itself or its companions.
class ActingWindow : public LoggingWindow {
public:
    using Action = std::function<int(KtWindowStack&, KtWindow*)>;
    ActingWindow(KtWindowStack& stack, uint8_t layer, Action action)
        : LoggingWindow("actor", layer), stack_(stack), action_(std::move(action)) {}
    int Update() override {
        LoggingWindow::Update();
        // The action's result becomes the step's result: 0 finishes this window, even if the
        // action has already taken it out of the stack.
        return action_(stack_, this);
    }

private:
    KtWindowStack& stack_;
    Action action_;
};

// Whatever the stepped window does to the stack, the walk steps every window
// that still follows it, and no other.
TEST(WindowStack, TheWalkSurvivesWhatAWindowDoesToTheStackInItsStep) {
    struct Case {
        const char* name;
        ActingWindow::Action action;
        std::vector<std::string> log;
        std::vector<std::string> left;  // from the head
    };
    // Every case starts with top (12), actor (8), next (5) and low (2), so Remove(8) takes out the
    // actor and Remove(5) its follower.
    const std::vector<Case> cases{
        {"takes itself out",
         [](KtWindowStack& s, KtWindow*) { s.Remove(8); return 1; },
         {"update top", "update actor", "update next", "update low"},
         {"top", "next", "low"}},
        {"takes itself out and finishes",
         [](KtWindowStack& s, KtWindow*) { s.Remove(8); return 0; },
         {"update top", "update actor", "delete actor", "update next", "update low"},
         {"top", "next", "low"}},
        {"takes itself and its follower out",
         [](KtWindowStack& s, KtWindow*) {
             // With the actor unlinked first, its follower is the window the walk would go to
             // next, and that one is deleted as well. The walk must still find "low".
             s.Remove(8);
             delete s.Remove(5);
             return 0;
         },
         {"update top", "update actor", "delete next", "delete actor", "update low"},
         {"top", "low"}},
        {"closes its follower and opens another",
         [](KtWindowStack& s, KtWindow*) {
             delete s.Remove(5);
             // Layer 3 lies between the actor's 8 and low's 2, so the new window is linked in
             // below the walk's position and is stepped in this same walk.
             s.Insert(new LoggingWindow("opened", 3));
             return 1;
         },
         {"update top", "update actor", "delete next", "update opened", "update low"},
         {"top", "actor", "opened", "low"}},
        {"takes itself out and comes back",
         [](KtWindowStack& s, KtWindow* self) {
             s.Remove(8);
             // Back in its old place, the actor must not be stepped a second time.
             s.Insert(self);
             return 1;
         },
         {"update top", "update actor", "update next", "update low"},
         {"top", "actor", "next", "low"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_log.clear();
        KtWindowStack stack;
        auto* actor = new ActingWindow(stack, 8, c.action);
        for (KtWindow* w : {static_cast<KtWindow*>(new LoggingWindow("low", 2)),
                            static_cast<KtWindow*>(new LoggingWindow("next", 5)), static_cast<KtWindow*>(actor),
                            static_cast<KtWindow*>(new LoggingWindow("top", 12))})
            stack.Insert(w);
        stack.UpdateAll();
        // Compared before the cleanup below, whose deletions are logged too.
        EXPECT_EQ(g_log, c.log);
        const bool actorDeleted = std::count(g_log.begin(), g_log.end(), "delete actor") > 0;
        std::vector<std::string> left;
        bool actorLinked = false;
        // The limit of 10 ends the loop even if broken links form a ring.
        for (KtWindow* w = stack.Head(); w && left.size() < 10; w = w->m_pNext) {
            left.push_back(static_cast<LoggingWindow*>(w)->Name());
            actorLinked = actorLinked || w == actor;
        }
        EXPECT_EQ(left, c.left);
        while (KtWindow* w = stack.Head()) delete stack.Remove(w->m_nLayer);
        // An actor that took itself out and did not finish is still its owner's.
        if (!actorLinked && !actorDeleted) delete actor;
    }
}

// A window that is in the stack already is not linked in a second time.
TEST(WindowStack, InsertingALinkedWindowIsRefused) {
    KtWindowStack stack;
    LoggingWindow low("low", 2), high("high", 9);
    stack.Insert(&low);
    stack.Insert(&high);
    stack.Insert(&low);
    stack.Insert(&high);
    EXPECT_EQ(stack.Head(), &high);
    EXPECT_EQ(stack.Tail(), &low);
    EXPECT_EQ(high.m_pNext, &low);
    EXPECT_EQ(low.m_pPrev, &high);
    EXPECT_EQ(low.m_pNext, nullptr);
    EXPECT_EQ(high.m_pPrev, nullptr);
    stack.Remove(2);
    stack.Remove(9);
}

// Both windows return 0 for the click, so it passes through the whole stack, from layer 2 down to
// layer 1.
TEST(WindowStack, UnhandledEventHasNoEffect) {
    g_log.clear();
    KtWindowStack stack;
    LoggingWindow a("a", 1), b("b", 2);
    stack.Insert(&a);
    stack.Insert(&b);
    stack.OnLButtonDown(0, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"press b", "press a"}));
    stack.Remove(1);
    stack.Remove(2);
}

}  // namespace
