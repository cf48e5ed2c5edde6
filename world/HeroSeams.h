#pragma once
// What the heroes ask of parts of the game that register themselves later:
// the play window's view and message line, the event manager and the effect
// objects the heroes put on maps. With nothing registered the ask does nothing.
class KtEffect;
class KtEventObject;
class KtHeroBase;
class KtMapObject;

struct HeroHooks {
    // The play window: makes a map current (loading its tiles) and asks for a
    // full redraw of the map view.
    void (*switchMap)(int mapIndex) = nullptr;
    void (*requestFullRedraw)() = nullptr;
    // The play window's message line (a CP949 text).
    void (*showMessage)(const char* text) = nullptr;
    // The event manager runs the person's event for the hero; 1 when it started.
    int (*startObjectEvent)(KtHeroBase* hero, KtEventObject* object) = nullptr;
    // Effect objects at a pixel position; null when none could be made.
    KtMapObject* (*smokePuff)(int x, int y) = nullptr;
    KtMapObject* (*heatSpark)(int x, int y) = nullptr;
    // The invincibility effect resuming with a remaining duration (a loaded save).
    KtEffect* (*invincibility)(int duration) = nullptr;
    // The heal glow that marks a heal in its slot.
    KtEffect* (*healGlow)() = nullptr;
};
void SetHeroHooks(const HeroHooks& hooks);
const HeroHooks& GetHeroHooks();
