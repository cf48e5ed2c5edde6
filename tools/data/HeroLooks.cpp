/*
 * Keeps the table of colours and features for the three heroes and paints a head-and-shoulders
 * face from one row of it. A caller picks a row with LookOfHero and hands it to PaintHeroFace
 * together with a canvas and an expression. Positions and sizes are fractions of the canvas, so
 * one routine serves different picture sizes. Shapes go on from back to front, and the order of
 * the calls decides what covers what.
 */
#include "tools/data/HeroLooks.h"

#include <algorithm>
#include <cmath>

namespace data {

// A kind outside 1 to 3 gets the nearest hero: 0 gives the first row, 7 the third. The table is
// static, so the returned reference stays valid after the call.
const HeroLook& LookOfHero(int kind) {
    static const HeroLook kLooks[3] = {
        {.skin = RgbF(236, 190, 150), .hair = RgbF(70, 40, 25), .tunic = RgbF(190, 40, 35),
         .trim = RgbF(200, 170, 60), .legs = RgbF(110, 80, 50), .boots = RgbF(60, 40, 30),
         .magic = RgbF(255, 170, 80), .hat = RgbF(170, 175, 185), .headgear = Headgear::SteelHelmet,
         .shoulder = 6.5f, .pauldrons = true},
        {.skin = RgbF(236, 190, 150), .hair = RgbF(240, 210, 110), .tunic = RgbF(50, 80, 200),
         .trim = RgbF(240, 220, 120), .legs = RgbF(40, 60, 160), .boots = RgbF(80, 50, 90),
         .magic = RgbF(140, 200, 255), .hat = RgbF(40, 64, 160), .headgear = Headgear::PointedHat,
         .shoulder = 5.0f, .robe = true, .longHair = true},
        {.skin = RgbF(236, 190, 150), .hair = RgbF(30, 30, 35), .tunic = RgbF(60, 150, 70),
         .trim = RgbF(140, 100, 50), .legs = RgbF(120, 100, 70), .boots = RgbF(70, 55, 35),
         .magic = RgbF(170, 255, 150), .hat = RgbF(40, 110, 50), .headgear = Headgear::Hood,
         .shoulder = 5.5f, .cape = true},
    };
    return kLooks[std::clamp(kind, 1, 3) - 1];
}

uint32_t RgbOf(Colour c) {
    // The clamp must come before the cast, because converting a float outside 0 to 255 to uint8_t
    // is undefined. Fractions are cut off: 127.9 becomes 127.
    auto channel = [](float v) { return uint8_t(std::clamp(v, 0.0f, 255.0f)); };
    return platform::Rgb(channel(c.r), channel(c.g), channel(c.b));
}

void PaintHeroFace(Canvas& c, const HeroLook& look, Expression expression) {
    const float w = float(c.Width()), h = float(c.Height());
    // On a 100 by 100 canvas the head's centre is (50, 50) with radii 24 and 30, so the face runs
    // from y 20 to y 80.
    const float cx = w / 2, headY = h * 0.5f, rx = w * 0.24f, ry = h * 0.3f;
    const float hurt = expression == Expression::Hurt ? 0.85f : expression == Expression::NearDeath ? 0.7f : 1.0f;
    const Colour skin = Shade(look.skin, hurt);
    const Colour dark = RgbF(25, 20, 30);

    // Shoulders in the tunic, a collar of the trim, the neck.
    c.Ellipse(cx, h * 1.04f, w * 0.46f, h * 0.32f, look.tunic);
    if (look.pauldrons)
        for (float side : {-1.0f, 1.0f}) c.Ellipse(cx + side * w * 0.36f, h * 0.86f, w * 0.1f, h * 0.08f, look.hat);
    // The neck starts inside the face, at y 68 of 100, and the face painted later hides that end,
    // so no gap shows at the chin.
    c.Rect(int(cx - rx * 0.45f), int(headY + ry * 0.6f), int(cx + rx * 0.45f), int(h * 0.86f), Shade(skin, 0.9f));
    c.Ellipse(cx, h * 0.86f, w * 0.16f, h * 0.05f, look.trim);

    // Hair or hood behind the head, then the face.
    if (look.headgear == Headgear::Hood)
        c.Ellipse(cx, headY - ry * 0.05f, rx * 1.45f, ry * 1.3f, look.hat);
    else if (look.longHair)
        c.Ellipse(cx, headY + ry * 0.35f, rx * 1.3f, ry * 1.05f, look.hair);
    else
        c.Ellipse(cx, headY - ry * 0.2f, rx * 1.1f, ry * 0.95f, look.hair);
    c.Ellipse(cx, headY, rx, ry, skin);

    // The headgear over the brow.
    switch (look.headgear) {
    case Headgear::SteelHelmet:
        // The dome reaches 0.3 ry below the head's centre, past the eye line. The eyes stay
        // visible because they are painted after the headgear.
        c.Ellipse(cx, headY - ry * 0.45f, rx * 1.12f, ry * 0.75f, look.hat);
        c.Rect(int(cx - rx * 1.12f), int(headY - ry * 0.45f), int(cx + rx * 1.12f), int(headY - ry * 0.2f),
               Shade(look.hat, 0.8f));
        c.Rect(int(cx - rx * 0.12f), int(headY - ry * 0.3f), int(cx + rx * 0.12f), int(headY + ry * 0.15f),
               Shade(look.hat, 0.8f));  // the nose guard
        break;
    case Headgear::PointedHat:
        // The points are x, y pairs. The two upper ones lie on y 0, so the hat leans to the right
        // and is cut off by the canvas's top edge.
        c.Polygon({cx - rx * 0.95f, headY - ry * 0.45f, cx + rx * 0.95f, headY - ry * 0.45f, cx + rx * 0.9f,
                   0.0f, cx + rx * 0.55f, 0.0f},
                  look.hat);
        c.Ellipse(cx, headY - ry * 0.45f, rx * 1.6f, ry * 0.16f, look.hat);
        c.Rect(int(cx - rx * 0.95f), int(headY - ry * 0.7f), int(cx + rx * 0.95f), int(headY - ry * 0.55f), look.trim);
        break;
    case Headgear::Hood:
        c.Ellipse(cx, headY - ry * 0.75f, rx * 1.05f, ry * 0.45f, look.hat);
        break;
    }

    // Eyes and mouth.
    const float eyeY = headY + ry * 0.05f, eyeR = std::max(1.2f, w * 0.03f);
    for (float side : {-1.0f, 1.0f}) c.Disc(cx + side * rx * 0.42f, eyeY, eyeR, dark);
    const float mouthY = headY + ry * 0.55f, mouthW = rx * 0.45f;
    const Colour lips = RgbF(150, 40, 40);
    switch (expression) {
    case Expression::Well:
        // The term 1 - t * t is 0 at the corners and 1 in the middle. As y grows downward, the
        // middle hangs lowest, which makes a smile; with ry 30 it drops 3.6 pixels.
        for (float t = -1; t <= 1; t += 0.1f)
            c.Plot(int(cx + t * mouthW), int(mouthY + (1 - t * t) * ry * 0.12f), lips);
        break;
    case Expression::Hurt: c.Rect(int(cx - mouthW), int(mouthY), int(cx + mouthW), int(mouthY) + 1, lips); break;
    case Expression::NearDeath:
        // The same curve with its sign turned lifts the middle above the corners, so the mouth
        // droops.
        for (float t = -1; t <= 1; t += 0.1f)
            c.Plot(int(cx + t * mouthW), int(mouthY + ry * 0.1f - (1 - t * t) * ry * 0.12f), lips);
        c.Ellipse(cx + rx * 0.75f, headY - ry * 0.1f, rx * 0.08f, ry * 0.15f, RgbF(200, 0, 0));
        break;
    case Expression::Speaking: c.Ellipse(cx, mouthY + ry * 0.05f, mouthW * 0.6f, ry * 0.1f, RgbF(90, 20, 25)); break;
    }
}

}  // namespace data
