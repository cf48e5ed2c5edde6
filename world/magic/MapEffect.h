#pragma once
// KtMapEffect: the base of missiles and spell objects, short-lived map
// objects in their map's effect list. It gives them their screen point, the
// map's sounds, a way to add further effects, and the owner hero's level and
// experience through a checked handle.
#include <cstdint>

#include "world/characters/CharacterRef.h"
#include "world/map/Object.h"

struct GosAnimation;
using MapEffectBlit = void (*)(int x, int y, const uint8_t* rows, uint16_t* buffer, int width, int height,
                               int mirrored);

class KtMapEffect : public KtMapObject {
public:
    void Draw() override;
    // Draws into a 640-pixel-wide target (the locked back buffer).
    virtual void DrawInto(uint16_t* buffer) = 0;

protected:
    // Pixel position and tile at once.
    void PlaceAt(int x, int y);
    // The screen point (X, Y) of the position in the map view.
    int ScreenX() const;
    int ScreenY() const;
    // A sound at the object's tile of its map.
    void PlaySound(int number) const;
    void RequestAmbient(int number) const;
    // Appends an effect to the object's map (deleted when there is none).
    void AddEffect(KtMapObject* effect) const;

    // The owner hero, when it is still in its slot of this map.
    KtHeroBase* Owner() const;
    int OwnerLevel() const;
    void GiveOwnerExperience(int n) const;

    CharacterRef m_Owner;
};

// Draws a frame of an animation (frame counter taken modulo the frame count)
// centred horizontally on x: with its top edge at top, or its bottom edge at
// bottom. Nothing for an animation without frames.
void DrawFrameTop(uint16_t* buffer, const GosAnimation& animation, int frame, int x, int top, MapEffectBlit blit);
void DrawFrameBottom(uint16_t* buffer, const GosAnimation& animation, int frame, int x, int bottom,
                     MapEffectBlit blit);
