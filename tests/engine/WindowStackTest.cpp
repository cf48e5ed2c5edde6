#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Window.h"

namespace {

std::vector<std::string> g_log;

class LoggingWindow : public KtWindow {
public:
    LoggingWindow(std::string name, uint8_t layer, int handles = 0, int lives = 1)
        : name_(std::move(name)), handles_(handles), lives_(lives) {
        m_nLayer = layer;
    }
    ~LoggingWindow() override { g_log.push_back("delete " + name_); }
    int OnLButtonDown(int, int) override { return g_log.push_back("press " + name_), handles_; }
    int Update() override { return g_log.push_back("update " + name_), lives_; }
    void Draw() override { g_log.push_back("draw " + name_); }

private:
    std::string name_;
    int handles_, lives_;
};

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
    for (uint8_t layer : {2, 8, 8, 15}) stack.Remove(layer);
}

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
        delete stack_.Remove(closes_);
        return 1;
    }

private:
    KtWindowStack& stack_;
    uint8_t closes_;
};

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
