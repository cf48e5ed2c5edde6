#pragma once
// What the hero's portrait asks of the play window and its panels, which
// register themselves; with nothing registered the ask does nothing.
class KtHeroBase;
class KtItem;

struct HeroControlHooks {
    // The points button: the inventory and character view opens on the hero.
    void (*openCharacter)(KtHeroBase* hero) = nullptr;
    // The character view shows the hero (a portrait click in that view).
    void (*showCharacter)(KtHeroBase* hero) = nullptr;
    // The item on the mouse cursor, or null.
    KtItem* (*heldItem)() = nullptr;
    // Whether an event script runs.
    int (*eventRunning)() = nullptr;
    // The hero the inventory and character view shows, or null.
    KtHeroBase* (*shownCharacter)() = nullptr;
    // The cursor lets go of its item, which a hero has taken.
    void (*releaseHeldItem)() = nullptr;
};
void SetHeroControlHooks(const HeroControlHooks& hooks);
const HeroControlHooks& GetHeroControlHooks();
