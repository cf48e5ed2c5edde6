#pragma once
// Stand-ins for the seams that the composition root gives in the game.
#include "engine/Display.h"
#include "world/heroes/HeroControlSeams.h"
#include "world/heroes/HeroSeams.h"

// The play window's mode, read from a number the test sets.
class FakePlayMode : public KtPlayModeSource {
public:
    explicit FakePlayMode(const int& mode) : m_Mode(mode) {}
    int PlayMode() const override { return m_Mode; }

private:
    const int& m_Mode;
};

// A play screen that does nothing: a test overrides what it watches.
class FakeHeroScreen : public KtHeroScreen, public KtPortraitScreen {
public:
    void SwitchMap(int) override {}
    void RequestFullRedraw() override {}
    void ShowMessage(const char*) override {}
    int StartObjectEvent(KtHeroBase*, KtEventObject*) override { return 0; }
    void OpenCharacter(KtHeroBase*) override {}
    void ShowCharacter(KtHeroBase*) override {}
    KtItem* HeldItem() override { return nullptr; }
    int EventRunning() override { return 0; }
    KtHeroBase* ShownCharacter() override { return nullptr; }
    void ReleaseHeldItem() override {}
};
