// The pictures of map objects: `sprite` holds chests, link points, power
// gates, people and things that scripts talk to; `back` holds decorations.
// Every picture stands on its hot point, the object's cell centre.
#include <cmath>
#include <functional>

#include "tools/data/SpriteArt.h"
#include "tools/data/SpriteSets.h"

namespace data {
namespace {

constexpr float kPi = 3.14159265f;

// A chest opening over four frames: closed, lid rising, open, open and glinting.
GosAnim Chest(Colour wood, Colour band) {
    return PaintedAnim(36, 36, 18, 26, 4, 2, [=](Canvas& c, int f) {
        c.Rect(4, 16, 32, 32, wood);
        // A darker strip along the top of the box marks the edge on which the lid turns.
        c.Rect(4, 16, 32, 18, Shade(wood, 0.7f));
        for (int x : {8, 26}) c.Rect(x, 16, x + 2, 32, band);
        const float lid = f * 5.0f;  // the lid swings up and back
        // The lower edge stays at y 16 while the far edge sits at 8 - 0.7 * lid, so over the four
        // frames it moves through 8, 4.5, 1 and -2.5.
        c.Polygon({4, 16, 32, 16, 32, 16 - 8 + lid * 0.3f - lid, 4, 16 - 8 + lid * 0.3f - lid}, Shade(wood, 1.15f));
        // The clasp belongs to the closed frame alone. The dark inside and the gold appear from
        // frame 2 on, once the lid is clear of them.
        if (f == 0) c.Rect(16, 17, 20, 22, band);
        if (f >= 2) {
            c.Rect(6, 18, 30, 22, RgbF(30, 20, 10));
            c.Ellipse(18, 19, 8, 2.5f, RgbF(250, 210, 70));
        }
        if (f == 3) c.Glow(22, 18, 6, 6, RgbF(255, 255, 200));
    });
}

// A link point: a stone arch three cells wide with a dark way through it.
GosAnim Portal(Colour stone, Colour inside) {
    return PaintedAnim(96, 96, 48, 80, 1, 8, [=](Canvas& c, int) {
        // Stone is laid first as a full block with a rounded top, then the dark way is painted
        // over it in the same two parts, smaller. Swapping the order would bury the opening.
        c.Rect(12, 30, 84, 96, stone);
        c.Ellipse(48, 32, 36, 26, stone);
        c.Rect(26, 38, 70, 96, inside);
        c.Ellipse(48, 40, 22, 16, inside);
        // Joints every ten pixels from y 34 to 94. They stop at x 24 here and start at 72 on the
        // other side, so they stay clear of the opening between 26 and 70.
        for (int y = 34; y < 96; y += 10) c.Line(12, float(y), 24, float(y), Shade(stone, 0.7f));
        for (int y = 34; y < 96; y += 10) c.Line(72, float(y), 84, float(y), Shade(stone, 0.7f));
        c.Rect(22, 88, 74, 96, Shade(stone, 0.8f));
    });
}

GosAnim PowerGate(Colour stone) {
    // The shine of `mgc-eff` 34 lands in the arch at (45, 56) to (83, 104).
    return PaintedAnim(128, 120, 64, 104, 1, 8, [=](Canvas& c, int) {
        c.Rect(30, 40, 98, 112, stone);
        c.Ellipse(64, 42, 34, 28, stone);
        // This dark area has to enclose the rectangle where the shine lands, and with x 44 to 84
        // and y 56 to 106 it does so with little to spare. Move it only together with the shine.
        c.Rect(44, 56, 84, 106, RgbF(20, 25, 45));
        c.Ellipse(64, 58, 20, 12, RgbF(20, 25, 45));
        c.Capsule(36, 20, 36, 110, 4, Shade(stone, 1.2f));
        c.Capsule(92, 20, 92, 110, 4, Shade(stone, 1.2f));
        c.Disc(64, 24, 6, RgbF(90, 200, 255));
        c.Rect(26, 106, 102, 114, Shade(stone, 0.75f));
    });
}

// A person standing, breathing, with clothes by index.
GosAnim Person(int n) {
    // n must not be negative, as its remainders index these tables.
    const Colour kCloth[8] = {RgbF(150, 60, 40), RgbF(60, 100, 160), RgbF(90, 130, 60), RgbF(140, 110, 70),
                              RgbF(120, 60, 130), RgbF(180, 170, 150), RgbF(60, 60, 70), RgbF(170, 120, 40)};
    const Colour kHair[5] = {RgbF(60, 40, 25), RgbF(200, 200, 200), RgbF(30, 30, 30), RgbF(200, 150, 60), RgbF(140, 60, 30)};
    // Each trait repeats with its own period, so people with the same clothes still differ. For n
    // 13 the cloth is entry 5, the hair entry 1, and robe and hat are both on.
    const Colour cloth = kCloth[n % 8], hair = kHair[(n / 2) % 5], skin = n % 3 ? RgbF(236, 190, 150) : RgbF(200, 150, 110);
    const bool robe = n % 4 == 1 || n % 4 == 2, hat = n % 5 == 3, beard = n % 6 == 4, child = n % 9 == 7;
    const float s = child ? 0.72f : 1.0f;
    return PaintedAnim(32, 56, 16, 52, 4, 6, [=](Canvas& c, int f) {
        // The breath runs 0, 0.5, 1, 0.5 over the four frames, so the last frame leads back to the
        // first without a jump.
        const float b = (f == 1 || f == 3) ? 0.5f : f == 2 ? 1.0f : 0.0f;
        // Turns a height above the ground into a canvas row, with the feet on row 52. Height 24 is
        // row 28 for an adult and about 34.7 for a child, so a child shrinks towards the ground
        // and does not float.
        auto Y = [&](float y) { return 52 - y * s; };
        if (robe) c.Polygon({9, Y(2), 23, Y(2), 20, Y(24), 12, Y(24)}, cloth);
        else {
            c.Capsule(13, Y(2), 13, Y(16), 2.6f, Shade(cloth, 0.55f));
            c.Capsule(19, Y(2), 19, Y(16), 2.6f, Shade(cloth, 0.55f));
        }
        // Drawn after robe or legs so that the body covers their upper ends. Its top rises by 0.6
        // * b, and the head below uses the same term so that it stays on the shoulders.
        c.Capsule(16, Y(18), 16, Y(31 + b * 0.6f), 5.2f * (child ? 0.85f : 1), cloth);
        c.Capsule(10, Y(31), 8 - b * 0.3f, Y(17), 2, cloth);
        c.Capsule(22, Y(31), 24 + b * 0.3f, Y(17), 2, cloth);
        c.Disc(8, Y(16), 1.8f, skin);
        c.Disc(24, Y(16), 1.8f, skin);
        const float hy = Y(37 + b * 0.6f);
        // The hair is a slightly larger disc set one pixel higher and drawn before the face, so
        // what remains visible is a cap about 1.6 pixels thick at the top. The head's radius is
        // not scaled, which gives a child a relatively large head.
        c.Disc(16, hy - 1, 5.2f, hair);
        c.Disc(16, hy, 4.6f, skin);
        // Plot takes whole pixels, so the eyes move in steps while the head around them moves by
        // fractions.
        c.Plot(14, int(hy), RgbF(30, 25, 30));
        c.Plot(18, int(hy), RgbF(30, 25, 30));
        if (beard) c.Ellipse(16, hy + 3.5f, 3.5f, 3, RgbF(220, 220, 220));
        if (hat) {
            c.Ellipse(16, hy - 4, 8, 2, Shade(cloth, 0.7f));
            c.Ellipse(16, hy - 6, 4.5f, 3, Shade(cloth, 0.7f));
        }
    });
}

GosAnim Cauldron() {  // bubbling over a fire
    return PaintedAnim(40, 40, 20, 32, 4, 3, [](Canvas& c, int f) {
        // The fire's glow goes first so that the pot stands in front of it.
        c.Glow(20, 35, 12, 4, RgbF(255, 140, 40));
        c.Ellipse(20, 26, 14, 9, RgbF(50, 50, 55));
        c.Ellipse(20, 19, 13, 3.5f, RgbF(60, 150, 70));
        // Each bubble is one step out of phase with the next: their rows are 18, 17, 16 in frame 0
        // and 17, 16, 18 in frame 1. Odd frames also shift all three one pixel right.
        for (int k = 0; k < 3; ++k) c.Disc(12 + k * 7 + (f % 2), 18 - ((f + k) % 3), 1.6f, RgbF(150, 230, 140));
    });
}

// A still thing of the map, drawn by kind.
GosAnim Thing(int kind) {
    // Most kinds have one frame; the altar, the crystal ball and the candle table have more for
    // their light. Any kind not listed becomes the table, which is how ObjectPicture gets it with
    // kind 11.
    switch (kind) {
    case 0:  // signpost
        return PaintedAnim(32, 48, 16, 44, 1, 8, [](Canvas& c, int) {
            c.Rect(15, 14, 18, 46, RgbF(110, 80, 50));
            c.Polygon({4, 10, 26, 10, 30, 15, 26, 20, 4, 20}, RgbF(170, 130, 80));
        });
    case 1:  // notice board
        return PaintedAnim(40, 48, 20, 44, 1, 8, [](Canvas& c, int) {
            c.Rect(6, 20, 9, 46, RgbF(110, 80, 50));
            c.Rect(31, 20, 34, 46, RgbF(110, 80, 50));
            c.Rect(4, 8, 36, 30, RgbF(160, 120, 70));
            // Three sheets nine pixels apart and seven wide, the middle one hung three pixels
            // lower.
            for (int k = 0; k < 3; ++k) c.Rect(8 + k * 9, 12 + (k % 2) * 3, 15 + k * 9, 24, RgbF(235, 225, 200));
        });
    case 2:  // well
        return PaintedAnim(44, 52, 22, 40, 1, 8, [](Canvas& c, int) {
            c.Ellipse(22, 34, 18, 10, RgbF(130, 130, 135));
            c.Ellipse(22, 31, 14, 6, RgbF(20, 30, 60));
            c.Rect(5, 6, 8, 34, RgbF(110, 80, 50));
            c.Rect(36, 6, 39, 34, RgbF(110, 80, 50));
            c.Polygon({2, 8, 22, 0, 42, 8}, RgbF(150, 60, 40));
        });
    case 3:  // statue
        return PaintedAnim(32, 72, 16, 64, 1, 8, [](Canvas& c, int) {
            c.Rect(6, 56, 26, 68, RgbF(120, 120, 125));
            c.Capsule(16, 54, 16, 24, 6, RgbF(170, 170, 175));
            c.Disc(16, 16, 6, RgbF(180, 180, 185));
            c.Capsule(10, 28, 6, 14, 2, RgbF(170, 170, 175));
        });
    case 4:  // altar with a flame
        return PaintedAnim(40, 48, 20, 40, 4, 3, [](Canvas& c, int f) {
            c.Rect(6, 26, 34, 44, RgbF(150, 140, 130));
            c.Rect(4, 22, 36, 27, RgbF(180, 170, 160));
            // The outer flame hops one pixel on odd frames while the bright core below keeps
            // still, which reads as flicker.
            c.Ellipse(20, 16 - (f % 2), 4, 7, RgbF(255, 170, 50));
            c.Ellipse(20, 18, 2, 4, RgbF(255, 240, 170));
        });
    case 5:  // tombstone
        return PaintedAnim(32, 40, 16, 34, 1, 8, [](Canvas& c, int) {
            c.Rect(7, 14, 25, 36, RgbF(140, 140, 145));
            c.Ellipse(16, 14, 9, 7, RgbF(140, 140, 145));
            c.Rect(15, 14, 17, 28, RgbF(90, 90, 95));
            c.Rect(11, 18, 21, 20, RgbF(90, 90, 95));
        });
    case 6:  // crystal ball on a pedestal
        return PaintedAnim(32, 48, 16, 42, 4, 4, [](Canvas& c, int f) {
            c.Rect(10, 26, 22, 44, RgbF(120, 100, 80));
            c.Disc(16, 18, 8, RgbF(120, 160, 230));
            // The glint slides from x 14.5 to 17.5, evenly about the ball's centre at 16.
            c.Glow(16 + (f - 1.5f), 16, 5, 5, RgbF(200, 230, 255));
        });
    case 7:  // barrel
        return PaintedAnim(28, 36, 14, 30, 1, 8, [](Canvas& c, int) {
            c.Ellipse(14, 19, 10, 13, RgbF(140, 95, 50));
            for (int y : {11, 26}) c.Rect(4, y, 24, y + 2, RgbF(80, 80, 85));
        });
    case 8:  // crates
        return PaintedAnim(40, 40, 20, 34, 1, 8, [](Canvas& c, int) {
            c.Rect(4, 18, 22, 36, RgbF(170, 130, 80));
            c.Rect(18, 10, 36, 36, RgbF(150, 115, 70));
            c.Line(18, 10, 36, 36, RgbF(110, 80, 50));
            c.Line(4, 18, 22, 36, RgbF(110, 80, 50));
        });
    case 9:  // clay pot
        return PaintedAnim(24, 28, 12, 24, 1, 8, [](Canvas& c, int) {
            c.Ellipse(12, 17, 9, 9, RgbF(180, 100, 60));
            c.Rect(8, 4, 16, 10, RgbF(160, 90, 55));
        });
    case 10:  // bookshelf
        return PaintedAnim(40, 56, 20, 50, 1, 8, [](Canvas& c, int) {
            c.Rect(4, 4, 36, 52, RgbF(110, 75, 45));
            // Four shelves of seven spines. Each spine is three pixels wide with a one pixel gap,
            // and the last ends at x 34, inside the case. Its colour depends only on shelf and
            // place.
            for (int r = 0; r < 4; ++r)
                for (int k = 0; k < 7; ++k)
                    c.Rect(7 + k * 4, 8 + r * 11, 10 + k * 4, 17 + r * 11,
                           Mix(RgbF(160, 40, 40), RgbF(40, 80, 160), Scatter(r, k)));
        });
    default:  // table with a candle
        return PaintedAnim(40, 40, 20, 32, 2, 5, [](Canvas& c, int f) {
            c.Rect(6, 20, 34, 26, RgbF(150, 110, 70));
            c.Rect(8, 26, 11, 38, RgbF(110, 80, 50));
            c.Rect(29, 26, 32, 38, RgbF(110, 80, 50));
            c.Rect(19, 12, 21, 20, RgbF(240, 235, 220));
            c.Ellipse(20, 9 - f, 1.5f, 3, RgbF(255, 200, 80));
        });
    }
}

// Decoration painters.
GosAnim Tree(int n, bool sway, bool bird) {
    // The picture number feeds Scatter here and in the other decorations, so two pictures of one
    // kind differ in shade or layout.
    const Colour leaf = Mix(RgbF(40, 120, 50), RgbF(90, 140, 40), Scatter(n, 1));
    return PaintedAnim(64, 96, 32, 88, sway || bird ? 4 : 1, 5, [=](Canvas& c, int f) {
        // At quarter turns the sine gives 0, 1, 0, -1, so the crown shifts by 0, 2, 0, -2 pixels
        // and the four frames loop smoothly.
        const float s = sway ? std::sin(f * kPi / 2) * 2.0f : 0;
        c.Ellipse(32, 90, 18, 5, Shade(leaf, 0.35f));
        // The foot stays at x 32 and the trunk's top follows only 0.3 of the sway, so the crown
        // moves further than the wood that carries it.
        c.Capsule(32, 90, 32 + s * 0.3f, 46, 4, RgbF(100, 70, 40));
        // Six overlapping discs around (32, 34) make the crown. Swapping the arguments of Scatter
        // gets a second value for y, so the discs don't line up along a diagonal.
        for (int k = 0; k < 6; ++k)
            c.Disc(32 + s + (Scatter(n, k) * 2 - 1) * 14, 34 + (Scatter(k, n) * 2 - 1) * 14, 11, Shade(leaf, 0.85f + 0.3f * Scatter(k, k)));
        if (bird) {
            // The outer ends stay at row 14 and only the middle point moves, to row 16 on even
            // frames and 11 on odd ones, which makes the wings beat.
            const float wing = f % 2 ? -3 : 2;
            c.Line(40, 14, 44, 14 + wing, RgbF(40, 40, 40));
            c.Line(44, 14 + wing, 48, 14, RgbF(40, 40, 40));
        }
    });
}

GosAnim Grass(int n, bool sway) {
    return PaintedAnim(40, 32, 20, 28, sway ? 4 : 1, 4, [=](Canvas& c, int f) {
        const float s = sway ? std::sin(f * kPi / 2) * 3.0f : 0;
        for (int k = 0; k < 9; ++k) {
            const float x = 6 + k * 3.5f;
            // Nine blades, 3.5 pixels apart, rooted at row 30. The sway is added to the tip alone,
            // so the blades bend and do not slide.
            c.Line(x, 30, x + s + (Scatter(k, n) - 0.5f) * 4, 8 + 10 * Scatter(n, k), Mix(RgbF(80, 150, 60), RgbF(170, 170, 80), Scatter(k, 3)));
        }
    });
}

GosAnim Water(int n, int style) {  // 0 waves, 1 fountain, 2 waterfall, 3 pool ripples
    // The fountain and waterfall branches draw at fixed coordinates chosen for their sizes here,
    // so changing a size means changing that branch too.
    const int w = style == 2 ? 48 : 64, h = style == 2 ? 96 : style == 1 ? 64 : 32;
    return PaintedAnim(w, h, w / 2, h - 8, 4, 3, [=](Canvas& c, int f) {
        const Colour water = RgbF(60, 120, 200), foam = RgbF(220, 235, 255);
        if (style == 0 || style == 3) {
            c.Ellipse(w / 2.0f, h / 2.0f, w / 2.0f - 2, h / 2.0f - 2, water);
            for (int k = 0; k < 3; ++k) {
                // The three waves start ten pixels apart and move four per frame: 0, 10, 20 in
                // frame 0 and 12, 22, 4 in frame 3, where the last has wrapped at 28. A wave line
                // thus ends before x 54, within the 64 pixel width.
                const float r = std::fmod(f * 4 + k * 10, 28.0f);
                if (style == 3) c.Ellipse(w / 2.0f, h / 2.0f, r + 1, (r + 1) * 0.4f, Shade(foam, 0.9f));
                if (style == 3) c.Ellipse(w / 2.0f, h / 2.0f, r, r * 0.4f, water);
                else c.Line(6 + r, 8 + k * 7.0f, 26 + r, 8 + k * 7.0f, foam);
            }
        } else if (style == 1) {
            c.Ellipse(32, 52, 28, 10, RgbF(140, 140, 150));
            c.Ellipse(32, 50, 24, 7, water);
            c.Rect(29, 20, 35, 50, RgbF(150, 150, 160));
            for (int k = 0; k < 6; ++k) {
                // The angle a fans the six drops from right to left, and t is how far a drop is
                // along its flight. Four frames advance t by exactly one, so the loop has no seam.
                const float a = kPi * (0.15f + 0.7f * k / 5), t = std::fmod(f / 4.0f + k * 0.17f, 1.0f);
                // The sine term lifts the drop and the squared term pulls it down again. For k 0
                // in frame 2, t is 0.5 and the drop is near (40.9, 23.2).
                c.Disc(32 + std::cos(a) * 20 * t, 18 - std::sin(a) * 10 * t + 30 * t * t, 1.5f, foam);
            }
        } else {
            c.Rect(8, 0, 40, 82, water);
            // Streaks ten pixels long fall six per frame and wrap at 80, so streak 7 goes from row
            // 77 to row 3. The foam comes last and hides the ends that run past the water's lower
            // edge at 82.
            for (int k = 0; k < 8; ++k) c.Line(10 + k * 4, float((f * 6 + k * 11) % 80), 10 + k * 4, float((f * 6 + k * 11) % 80 + 10), foam);
            c.Ellipse(24, 86, 22, 8, foam);
        }
    });
}

GosAnim Fire(int n, bool torch) {
    return PaintedAnim(32, torch ? 64 : 40, 16, torch ? 58 : 34, 4, 2, [=](Canvas& c, int f) {
        // The row on which the flame stands. Each glow is placed relative to it, so torch and
        // campfire share one flame.
        const float base = torch ? 22 : 32;
        if (torch) c.Rect(14, 20, 18, 62, RgbF(110, 80, 50));
        else for (int k = 0; k < 3; ++k) c.Capsule(6, 34 - k, 26, 30 + k, 2, RgbF(100, 70, 40));
        // Three glows from large and orange to small and nearly white; the hot core has to come
        // last. Only the middle one moves, one pixel to either side and up by 0, 1, 2, 0.
        c.Glow(16, base - 6, 8, 12, RgbF(255, 120, 30));
        c.Glow(16 + (f % 2 ? 1 : -1), base - 10 - f % 3, 5, 9, RgbF(255, 200, 80));
        c.Glow(16, base - 5, 3, 4, RgbF(255, 250, 220));
    });
}

GosAnim Rock(int n, bool crystal) {
    return PaintedAnim(40, 36, 20, 30, crystal ? 4 : 1, 4, [=](Canvas& c, int f) {
        const Colour col = crystal ? Mix(RgbF(120, 80, 220), RgbF(80, 200, 220), Scatter(n, 2)) : Mix(RgbF(120, 115, 110), RgbF(150, 130, 100), Scatter(n, 2));
        if (crystal) {
            // Three shards in different shades, so their faces stay apart. The glint then steps
            // down and right from (16, 14) to (19, 23), which is why the crystal has four frames
            // and the plain rock one.
            c.Polygon({12, 32, 16, 6, 20, 32}, col);
            c.Polygon({20, 32, 27, 12, 30, 32}, Shade(col, 0.8f));
            c.Polygon({6, 32, 9, 18, 14, 32}, Shade(col, 1.2f));
            c.Glow(16 + f, 14 + f * 3, 4, 4, RgbF(220, 240, 255));
        } else {
            c.Ellipse(20, 24, 16, 10, col);
            c.Ellipse(14, 20, 8, 6, Shade(col, 1.15f));
        }
    });
}

GosAnim Plant(int n, int style) {  // 0 bush, 1 flowers, 2 mushrooms
    return PaintedAnim(40, 32, 20, 28, 1, 8, [=](Canvas& c, int) {
        if (style == 0) {
            // Five discs in a row, with the second and fourth raised four pixels to give the bush
            // an uneven top.
            for (int k = 0; k < 5; ++k) c.Disc(10 + k * 5, 20 - (k % 2) * 4, 8, Mix(RgbF(40, 110, 40), RgbF(70, 140, 50), Scatter(n, k)));
        } else if (style == 1) {
            for (int k = 0; k < 7; ++k) {
                const float x = 6 + Scatter(n, k) * 28, y = 14 + Scatter(k, n) * 14;
                // The stem goes first so that the bloom covers its upper end. The bloom's colour
                // uses k but not n, so the seven colours are the same in each flower picture and
                // only the places differ.
                c.Line(x, y, x, y + 6, RgbF(60, 130, 50));
                c.Disc(x, y, 2, Mix(RgbF(240, 80, 100), RgbF(250, 230, 80), Scatter(k, 5)));
            }
        } else {
            for (int k = 0; k < 3; ++k) {
                c.Rect(10 + k * 8, 20, 13 + k * 8, 30, RgbF(230, 220, 200));
                c.Ellipse(11.5f + k * 8, 19, 5, 3, RgbF(190, 50, 40));
            }
        }
    });
}

GosAnim Mist(int n) {
    return PaintedAnim(96, 48, 48, 40, 4, 6, [=](Canvas& c, int f) {
        // Six soft patches 13 pixels apart, each reaching 16 to either side, so they merge into
        // one bank. It drifts two pixels right per frame.
        for (int k = 0; k < 6; ++k) c.Glow(16 + k * 13 + f * 2, 24 + (Scatter(n, k) - 0.5f) * 10, 16, 10, RgbF(110, 120, 130));
    });
}

GosAnim Remains(int n) {  // bones and skull
    return PaintedAnim(32, 24, 16, 18, 1, 8, [](Canvas& c, int) {
        c.Capsule(6, 18, 20, 14, 1.5f, RgbF(230, 225, 210));
        c.Capsule(12, 20, 26, 20, 1.5f, RgbF(230, 225, 210));
        c.Disc(22, 12, 4, RgbF(235, 230, 215));
        c.Plot(21, 12, RgbF(20, 20, 20));
        c.Plot(23, 12, RgbF(20, 20, 20));
    });
}

GosAnim Pillar(int n) {
    return PaintedAnim(32, 88, 16, 80, 1, 8, [=](Canvas& c, int) {
        const Colour stone = Mix(RgbF(160, 155, 145), RgbF(120, 110, 100), Scatter(n, 4));
        // The shaft is drawn first and the wider slabs at head and foot cover its ends. The
        // grooves run from row 9 to 79, just between the two slabs.
        c.Rect(8, 6, 24, 84, stone);
        c.Rect(5, 2, 27, 8, Shade(stone, 1.15f));
        c.Rect(5, 80, 27, 86, Shade(stone, 0.8f));
        for (int x : {12, 16, 20}) c.Line(float(x), 9, float(x), 79, Shade(stone, 0.8f));
    });
}

}  // namespace

// sprite: 0 wooden chest, 1 stone arch (link point), 2 power gate, 3 iron
// chest, 4 golden chest, 5 dark arch, 6 cave mouth, 7 underworld power gate,
// 8-9 signpost and notice board, 10-24 and 26-39 and 50-59 people, 25 a
// bubbling cauldron, 40-49 and 60-69 things.
GosAnim ObjectPicture(int i) {
    // Single pictures are settled first. The cauldron at 25 must be caught here because the range
    // test below would make it a person.
    switch (i) {
    case 0: return Chest(RgbF(150, 100, 50), RgbF(90, 90, 95));
    case 1: return Portal(RgbF(150, 145, 135), RgbF(25, 20, 40));
    case 2: return PowerGate(RgbF(150, 150, 165));
    case 3: return Chest(RgbF(110, 110, 120), RgbF(60, 60, 65));
    case 4: return Chest(RgbF(200, 160, 60), RgbF(150, 60, 40));
    case 5: return Portal(RgbF(90, 85, 95), RgbF(10, 5, 20));
    case 6: return Portal(RgbF(110, 90, 60), RgbF(15, 10, 5));
    case 7: return PowerGate(RgbF(90, 80, 100));
    case 8: return Thing(0);
    case 9: return Thing(1);
    case 25: return Cauldron();
    default: break;
    }
    if ((i >= 10 && i < 40) || (i >= 50 && i < 60)) return Person(i);
    // The last digit picks one of kinds 2 to 11: 40 is the well, 49 the candle table. Numbers 43
    // and 63 both give the tombstone.
    return Thing(2 + (i % 10));
}

// back: by picture number; those with ambient sounds are the matching
// things (4, 6 trees in the wind; 5, 7 grass in the wind; 9, 10 waves; 13,
// 14, 16, 19, 67 water; 64-66 trees with birds).
GosAnim DecorationPicture(int i) {
    // These numbers must be tested before the cycle of twelve below, which would give them other
    // things: 13 would be a bush and 64 a torch.
    switch (i) {
    case 4: case 6: return Tree(i, true, false);
    case 5: case 7: return Grass(i, true);
    case 9: case 10: return Water(i, 0);
    case 13: return Water(i, 1);
    case 14: return Water(i, 2);
    case 16: case 19: case 67: return Water(i, 3);
    case 64: case 65: case 66: return Tree(i, false, true);
    default: break;
    }
    // All other numbers repeat in twelves, so 28 is a torch and 29 a campfire. The full number is
    // passed on, which is why trees 12 and 24 can still look different.
    switch (i % 12) {
    case 0: return Tree(i, false, false);
    case 1: return Plant(i, 0);
    case 2: return Rock(i, false);
    case 3: return Plant(i, 1);
    case 4: return Fire(i, true);
    case 5: return Fire(i, false);
    case 6: return Rock(i, true);
    case 7: return Plant(i, 2);
    case 8: return Mist(i);
    case 9: return Remains(i);
    case 10: return Pillar(i);
    default: return Grass(i, false);
    }
}

}  // namespace data
