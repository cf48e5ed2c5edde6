#pragma once
// What the heroes ask of parts of the game that register themselves later:
// the play window's view and the effect objects the heroes put on maps. With
// nothing registered the ask does nothing.
class KtEffect;
class KtMapObject;

struct HeroHooks {
    // The play window: makes a map current (loading its tiles) and asks for a
    // full redraw of the map view.
    void (*switchMap)(int mapIndex) = nullptr;
    void (*requestFullRedraw)() = nullptr;
    // Effect objects at a pixel position; null when none could be made.
    KtMapObject* (*smokePuff)(int x, int y) = nullptr;
    KtMapObject* (*heatSpark)(int x, int y) = nullptr;
    // The invincibility effect resuming with a remaining duration (a loaded save).
    KtEffect* (*invincibility)(int duration) = nullptr;
};
void SetHeroHooks(const HeroHooks& hooks);
const HeroHooks& GetHeroHooks();
