#pragma once
// The three hero kinds: their sprite sets, starting attributes and hero
// numbers. Each has the three forms of construction: new, restored from a
// single-play save and restored from a multiplayer hero file.
#include "world/characters/HeroRecords.h"
#include "world/heroes/Hero.h"

// A kind's sprite sets, starting attributes and hero number.
struct HeroKindTraits {
    GosAnimation* sprites;
    GosAnimation* shadows;
    int32_t base[kAttributeCount];
    int32_t number;
};
// Kinds 1..3; the kind is clamped into that range.
const HeroKindTraits& HeroKindOf(int kind);

// The shared body of the three kinds.
class KtHeroOfKind : public KtHero {
public:
    // A new hero at a pixel position.
    KtHeroOfKind(int x, int y, int kind, int local);
    // A single-play hero restored from its save record.
    KtHeroOfKind(int x, int y, int kind, const HeroSaveRecord& record, int local);
    // A multiplayer hero restored from its hero file, at (16, 16) until placed.
    KtHeroOfKind(int kind, const HeroShortRecord& record, int local);

    void Draw() override;
};

class KtHero1 : public KtHeroOfKind {
public:
    KtHero1(int x, int y, int local) : KtHeroOfKind(x, y, 1, local) {}
    KtHero1(int x, int y, const HeroSaveRecord& record, int local) : KtHeroOfKind(x, y, 1, record, local) {}
    KtHero1(const HeroShortRecord& record, int local) : KtHeroOfKind(1, record, local) {}
};

class KtHero2 : public KtHeroOfKind {
public:
    KtHero2(int x, int y, int local) : KtHeroOfKind(x, y, 2, local) {}
    KtHero2(int x, int y, const HeroSaveRecord& record, int local) : KtHeroOfKind(x, y, 2, record, local) {}
    KtHero2(const HeroShortRecord& record, int local) : KtHeroOfKind(2, record, local) {}
};

class KtHero3 : public KtHeroOfKind {
public:
    KtHero3(int x, int y, int local) : KtHeroOfKind(x, y, 3, local) {}
    KtHero3(int x, int y, const HeroSaveRecord& record, int local) : KtHeroOfKind(x, y, 3, record, local) {}
    KtHero3(const HeroShortRecord& record, int local) : KtHeroOfKind(3, record, local) {}
};

// Makes a new hero of a kind 1..3 (null for another kind).
KtHero* MakeHero(int kind, int x, int y, int local);

// Whether a kind's sets can be drawn: 110 animations, each with frames, and a
// shadow frame for every frame whose rows fit the animation's size.
bool HeroSpritesUsable(const GosAnimation* sprites, const GosAnimation* shadows);
