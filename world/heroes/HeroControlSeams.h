#pragma once
// What the hero's portrait asks of the play window and its panels: given once
// at start-up (app/GameSeams.cpp).
#include "engine/Seam.h"

class KtHeroBase;
class KtItem;

class KtPortraitScreen {
public:
    virtual ~KtPortraitScreen() = default;
    // The points button: the inventory and character view opens on the hero.
    virtual void OpenCharacter(KtHeroBase* hero) = 0;
    // The character view shows the hero (a portrait click in that view).
    virtual void ShowCharacter(KtHeroBase* hero) = 0;
    // The item on the mouse cursor, or null.
    virtual KtItem* HeldItem() = 0;
    // Whether an event script runs.
    virtual int EventRunning() = 0;
    // The hero the inventory and character view shows, or null.
    virtual KtHeroBase* ShownCharacter() = 0;
    // The cursor lets go of its item, which a hero has taken.
    virtual void ReleaseHeldItem() = 0;
};
inline KtSeam<KtPortraitScreen> g_PortraitScreen;
