#pragma once
// What the heroes ask of the play screen and the event scripts above the
// world: given once at start-up (app/GameSeams.cpp).
#include "engine/Seam.h"

class KtEventObject;
class KtHeroBase;

class KtHeroScreen {
public:
    virtual ~KtHeroScreen() = default;
    // Makes a map current (loading its tiles).
    virtual void SwitchMap(int mapIndex) = 0;
    // Asks for a full redraw of the map view.
    virtual void RequestFullRedraw() = 0;
    // The play window's message line (a CP949 text).
    virtual void ShowMessage(const char* text) = 0;
    // Runs the person's event for the hero; 1 when it started.
    virtual int StartObjectEvent(KtHeroBase* hero, KtEventObject* object) = 0;
};
inline KtSeam<KtHeroScreen> g_HeroScreen;
