#pragma once
// The three heroes' one look, shared by every picture of them: the map
// sprites, the party portraits' faces, the talk faces (the hero list shows
// these too), the world map's dots and the new-hero dialog's picture. Each
// hero wears its own colour and headgear - the first a red tunic and a steel
// helmet, the second a blue robe and a pointed blue hat, the third a green
// tunic and a green hood - so that any picture tells at a glance who it is.
#include <cstdint>

#include "platform/Surface.h"
#include "tools/data/SpriteArt.h"

namespace data {

enum class Headgear { SteelHelmet, PointedHat, Hood };

struct HeroLook {
    Colour skin, hair, tunic, trim, legs, boots, magic;
    Colour hat;  // the helmet's steel, the hat's felt or the hood's cloth
    Headgear headgear;
    float shoulder;  // half the shoulder width on the map, in pixels
    bool robe = false;       // a long robe over the legs
    bool cape = false;       // a cape down the back
    bool pauldrons = false;  // steel on the shoulders
    bool longHair = false;
};

const HeroLook& LookOfHero(int kind);  // kind 1-3
uint32_t RgbOf(Colour c);

// A face as the party portrait and the talk box show it.
enum class Expression { Well, Hurt, NearDeath, Speaking };

// The hero's head and shoulders painted into a width x height canvas (the
// canvas keeps what lies behind).
void PaintHeroFace(Canvas& c, const HeroLook& look, Expression expression);

// The hero standing at ease facing the viewer with the weapon it starts with,
// drawn as on the map at scale times the size, and where its feet are.
struct StandingHero {
    platform::Surface picture;
    int feetX, feetY;
};
StandingHero HeroStanding(int kind, int scale);

}  // namespace data
