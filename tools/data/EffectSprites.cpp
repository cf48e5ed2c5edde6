// Magic effects, missiles and blood. Most effects are drawn additively, so
// they are light on black: bright cores, dark where they fade, transparent
// where they add nothing. Each picture's size puts its light where the game
// places it (centred on a height above the feet, or by its bottom edge below
// the object's point, as the drawing code of each effect does); a margin
// left transparent carries that offset.
#include <cmath>
#include <functional>

#include "tools/data/SpriteArt.h"
#include "tools/data/SpriteSets.h"

namespace data {
namespace {

constexpr float kPi = 3.14159265f;

using Painter = std::function<void(Canvas&, int frame, float t)>;

GosAnim Make(int width, int height, int frames, uint8_t time, const Painter& paint, bool centred = true) {
    const auto progress = [frames](int f) { return frames > 1 ? float(f) / (frames - 1) : 0.0f; };
    return PaintedAnim(width, height, centred ? width / 2 : 0, centred ? height / 2 : 0, frames, time,
                       [&](Canvas& c, int f) { paint(c, f, progress(f)); });
}

// Sparks rising around a column: the sparkles of items and buffs.
Painter Sparkles(Colour c, int count, float spreadX, float rise) {
    return [=](Canvas& cv, int f, float t) {
        const float cx = cv.Width() / 2.0f, base = cv.Height() * 0.72f;
        const float fade = t < 0.7f ? 1.0f : (1.0f - t) / 0.3f + 0.15f;
        for (int i = 0; i < count; ++i) {
            const float x = cx + (Scatter(i, 1) * 2 - 1) * spreadX;
            const float start = Scatter(i, 2);
            const float y = base - std::fmod(start + t * rise, 1.0f) * cv.Height() * 0.65f;
            const float r = 1.5f + 2.0f * Scatter(i, 3);
            cv.Glow(x, y, r * 2.2f, r * 2.2f, Shade(c, 0.9f * fade));
            cv.Glow(x, y, r, r, Shade(RgbF(255, 255, 255), 0.8f * fade));
        }
        cv.Glow(cx, base, cv.Width() * 0.45f, 6, Shade(c, 0.5f * fade));
    };
}

// An expanding burst of light with rays: impacts and flashes.
Painter Burst(Colour c, float maxRadius, int rays) {
    return [=](Canvas& cv, int f, float t) {
        const float cx = cv.Width() / 2.0f, cy = cv.Height() / 2.0f;
        const float r = maxRadius * (0.3f + 0.7f * t), fade = 1.0f - 0.75f * t;
        cv.Glow(cx, cy, r, r, Shade(c, fade));
        cv.Glow(cx, cy, r * 0.45f, r * 0.45f, Shade(RgbF(255, 255, 240), fade * (1 - t)));
        for (int i = 0; i < rays; ++i) {
            const float a = 2 * kPi * (i + Scatter(i, f) * 0.3f) / rays;
            cv.GlowLine(cx, cy, cx + std::cos(a) * r * 1.1f, cy + std::sin(a) * r * 1.1f, 2.0f, Shade(c, fade));
        }
    };
}

// A ring of light around a figure: the casting and buff auras.
Painter Aura(Colour c, float rx, float ry, float centreY) {
    return [=](Canvas& cv, int f, float t) {
        const float cx = cv.Width() / 2.0f, cy = centreY;
        const float pulse = 0.75f + 0.25f * std::sin(2 * kPi * t);
        for (int i = 0; i < 14; ++i) {
            const float a = 2 * kPi * i / 14 + t * 2 * kPi / 3;
            const float x = cx + std::cos(a) * rx, y = cy + std::sin(a) * ry * 0.35f;
            const float h = ry * (0.4f + 0.6f * Scatter(i, 7));
            cv.GlowLine(x, y, x, y - h * pulse, 2.2f, Shade(c, 0.8f));
        }
        cv.Glow(cx, cy, rx * 1.2f, ry * 0.45f, Shade(c, 0.7f * pulse));
    };
}

// A flame tongue, its base at (x, baseY).
void Flame(Canvas& cv, float x, float baseY, float height, float width, float flicker, float strength) {
    for (int i = 0; i < 7; ++i) {
        const float k = i / 6.0f;
        const float y = baseY - k * height;
        const float w = width * (1 - k * 0.8f);
        const float sway = std::sin(flicker + k * 4) * width * 0.25f * k;
        cv.Glow(x + sway, y, w, w * 1.2f, Shade(Mix(RgbF(255, 200, 60), RgbF(230, 60, 10), k), strength));
    }
    cv.Glow(x, baseY - height * 0.15f, width * 0.45f, width * 0.6f, Shade(RgbF(255, 250, 200), strength * 0.8f));
}

const Colour kFire = RgbF(255, 130, 40), kIce = RgbF(120, 200, 255), kSpirit = RgbF(150, 170, 255),
             kGold = RgbF(255, 215, 90), kHeal = RgbF(120, 255, 140), kViolet = RgbF(200, 120, 255);

}  // namespace

GosAnim MagicEffect(int i) {
    switch (i) {
    case 0:  // golden burst around a figure; centred 16 above the feet, or bottom 42 below a point
        return Make(72, 116, 10, 1, [](Canvas& c, int f, float t) {
            Aura(kGold, 20, 50, 74)(c, f, t);
            Burst(Shade(kGold, 0.7f), 24, 8)(c, f, t);
        });
    case 1:  // ground ring with rising light, drawn below the hero 24 above the feet
        return Make(80, 64, 12, 1, [](Canvas& c, int f, float t) {
            const float grow = std::sin(kPi * (0.15f + 0.85f * t));
            c.Glow(40, 56, 34 * grow + 6, 9, Shade(RgbF(140, 180, 255), 0.9f));
            for (int k = 0; k < 10; ++k) {
                const float x = 40 + std::cos(2 * kPi * k / 10 + t * 3) * 28;
                c.GlowLine(x, 58, x, 58 - 40 * grow * Scatter(k, 5), 2.0f, RgbF(170, 210, 255));
            }
        });
    case 2: return Make(80, 80, 10, 1, Burst(kFire, 30, 10));    // fire flash, 16 above
    case 3: return Make(80, 80, 10, 1, Burst(kSpirit, 30, 10));  // spirit flash, 16 above
    case 4: return Make(48, 72, 10, 1, Sparkles(kViolet, 10, 16, 1.3f));  // pills and talismans
    case 5: return Make(48, 72, 10, 1, Sparkles(kGold, 12, 18, 1.0f));    // a buff begins
    case 6: return Make(48, 72, 10, 1, Sparkles(kHeal, 12, 16, 1.2f));    // life potion, healing
    case 7: return Make(48, 72, 10, 1, Sparkles(RgbF(90, 140, 255), 12, 16, 1.2f));  // mana potion
    case 8: return Make(48, 72, 10, 1, Sparkles(RgbF(255, 240, 120), 12, 16, 1.2f));
    case 9: return Make(48, 72, 10, 1, Sparkles(RgbF(255, 140, 200), 12, 16, 1.2f));
    case 10:  // fire hail gathering overhead, 48 above
    case 11:  // ice hail
        return Make(96, 64, 10, 1, [i](Canvas& c, int f, float t) {
            const Colour col = i == 10 ? kFire : kIce;
            for (int k = 0; k < 9; ++k) {
                const float a = 2 * kPi * k / 9 + t * 4;
                c.Glow(48 + std::cos(a) * 32, 32 + std::sin(a) * 12, 12, 9, Shade(col, 0.6f));
            }
            c.Glow(48, 32, 26, 14, Shade(col, 0.8f));
        });
    case 12:  // invincibility: a golden shell round the hero
        return Make(64, 80, 8, 1, [](Canvas& c, int f, float t) {
            for (int k = 0; k < 24; ++k) {
                const float a = 2 * kPi * k / 24;
                const float x = 32 + std::cos(a) * 24, y = 40 + std::sin(a) * 34;
                const float on = 0.45f + 0.55f * std::fabs(std::sin(a * 3 + t * 2 * kPi));
                c.Glow(x, y, 4, 4, Shade(kGold, on));
            }
            c.Glow(32, 40, 22, 30, Shade(kGold, 0.25f));
        });
    case 13:  // fire-wall flame, burning; bottom 16 below the pillar's point
        return Make(40, 72, 8, 0, [](Canvas& c, int f, float t) { Flame(c, 20, 64, 50, 12, f * 1.6f, 1.0f); });
    case 14:  // the flame dying down (played backwards as it rises)
        return Make(40, 72, 8, 0, [](Canvas& c, int f, float t) {
            Flame(c, 20, 64, 50 * (1 - t) + 4, 12 * (1 - 0.6f * t), f * 1.6f, 1.0f - 0.5f * t);
        });
    case 15: return Make(64, 64, 8, 0, Burst(kFire, 28, 12));  // fire impact
    case 16:  // revive: a column of light, its foot 16 below the point (bottom 54 below)
        return Make(48, 160, 12, 0, [](Canvas& c, int f, float t) {
            const float s = std::sin(kPi * t);
            c.GlowLine(24, 122, 24, 122 - 110 * (0.3f + 0.7f * t), 8, Shade(RgbF(255, 250, 200), s + 0.2f));
            c.Glow(24, 120, 20, 6, Shade(kGold, s + 0.2f));
            Sparkles(kGold, 8, 14, 1.0f)(c, f, t);
        });
    case 17: case 18: case 19: case 20:  // ice hail stones falling, bottom 24 rows above the landing
    case 21: case 22: case 23: case 24: {  // fire hail stones
        const bool ice = i < 21;
        const int variant = (i - (ice ? 17 : 21));
        return Make(20, 60, 3, 0, [ice, variant](Canvas& c, int f, float t) {
            const Colour col = ice ? kIce : kFire;
            const float x = 10 + (variant - 1.5f) * 1.2f;
            c.GlowLine(x, 4 + f * 2, x, 30, 2.0f + variant * 0.3f, Shade(col, 0.6f));
            c.Glow(x, 32, 5 + variant * 0.5f, 5 + variant * 0.5f, col);
            c.Glow(x, 32, 2.5f, 2.5f, RgbF(255, 255, 255));
        });
    }
    case 25:  // electric spark: a bolt striking down, its foot 12 below the point
        return Make(48, 144, 4, 1, [](Canvas& c, int f, float t) {
            float x = 24, y = 0;
            while (y < 120) {
                const float nx = 24 + (Scatter(int(y), f) * 2 - 1) * 12, ny = y + 12;
                c.GlowLine(x, y, nx, ny, 3, RgbF(200, 220, 255));
                x = nx;
                y = ny;
            }
            c.Glow(24, 118, 18, 8, RgbF(160, 190, 255));
        });
    case 26:  // heat spark: a flare round the target, its foot 16 below the point
        return Make(56, 108, 6, 1, [](Canvas& c, int f, float t) {
            Flame(c, 28, 70, 40 * (1 - 0.5f * t) + 8, 12, f * 2.1f, 1.0f - 0.5f * t);
            c.Glow(28, 68, 24, 8, Shade(kFire, 1 - t));
        });
    case 27:  // ground blast: fire erupting, bottom 14 below
        return Make(56, 96, 12, 0, [](Canvas& c, int f, float t) {
            const float rise = std::sin(kPi * std::min(1.0f, t * 1.4f));
            Flame(c, 28, 88, 70 * rise + 6, 16 * (0.5f + 0.5f * rise), f * 1.3f, 1.0f - 0.4f * t);
        });
    case 28: return Make(64, 64, 8, 0, Burst(RgbF(200, 230, 255), 28, 8));  // spirit strike impact
    case 29:  // chest opening: a puff of golden dust (drawn half blended)
        return Make(48, 48, 8, 0, [](Canvas& c, int f, float t) {
            for (int k = 0; k < 10; ++k) {
                const float a = 2 * kPi * Scatter(k, 3);
                const float r = 4 + 18 * t * Scatter(k, 4);
                c.Glow(24 + std::cos(a) * r, 28 + std::sin(a) * r * 0.6f - 10 * t, 4, 4,
                       Shade(RgbF(255, 230, 150), 1.2f - t));
            }
        });
    case 30:  // spirit strike in flight: a white-blue spinning star
        return Make(24, 24, 4, 0, [](Canvas& c, int f, float t) {
            for (int k = 0; k < 4; ++k) {
                const float a = kPi / 2 * k + f * kPi / 8;
                c.GlowLine(12, 12, 12 + std::cos(a) * 10, 12 + std::sin(a) * 10, 2, RgbF(180, 210, 255));
            }
            c.Glow(12, 12, 6, 6, RgbF(255, 255, 255));
        });
    case 31:  // missile trail: smoke thinning out (drawn three-quarter blended)
        return Make(24, 24, 6, 0, [](Canvas& c, int f, float t) {
            const float r = 4 + 6 * t;
            c.Ellipse(12, 12 - 4 * t, r, r * 0.85f, Mix(RgbF(120, 110, 100), RgbF(70, 70, 70), t));
            c.Disc(10, 10 - 4 * t, r * 0.5f, Mix(RgbF(255, 170, 60), RgbF(90, 85, 80), std::min(1.0f, t * 2)));
        });
    case 32: return Make(64, 48, 8, 0, Burst(kIce, 22, 10));  // ice impact, bottom 16 below
    case 33:  // glow on the ground under fire
        return Make(64, 40, 6, 0, [](Canvas& c, int f, float t) {
            c.Glow(32, 20, 30, 12, Shade(kFire, 0.8f + 0.2f * std::sin(f * 2.0f)));
        });
    case 34:  // power gate shining in its arch
        return Make(38, 48, 8, 0, [](Canvas& c, int f, float t) {
            c.Glow(19, 26, 18, 24, Shade(RgbF(120, 220, 255), 0.9f));
            for (int k = 0; k < 5; ++k) {
                const float a = 2 * kPi * k / 5 + t * 2 * kPi;
                c.Glow(19 + std::cos(a) * 9, 26 + std::sin(a) * 14, 4, 4, RgbF(255, 255, 255));
            }
        });
    case 35:  // the clairvoyance eye: a winged eye, wings beating
        return Make(32, 24, 4, 0, [](Canvas& c, int f, float t) {
            const float beat = std::sin(kPi * f / 2) * 6;
            c.Polygon({16, 12, 2, 6 - beat, 4, 14}, RgbF(220, 220, 240));
            c.Polygon({16, 12, 30, 6 - beat, 28, 14}, RgbF(220, 220, 240));
            c.Ellipse(16, 12, 7, 5, RgbF(245, 245, 250));
            c.Disc(16, 12, 3, RgbF(60, 120, 220));
            c.Disc(16, 12, 1.2f, RgbF(10, 10, 20));
        });
    case 37:  // smoke puff and petrify mark, light centred 24 left of the picture's middle
        return Make(112, 64, 8, 0, [](Canvas& c, int f, float t) {
            for (int k = 0; k < 7; ++k) {
                const float a = 2 * kPi * k / 7;
                const float r = 6 + 16 * t;
                c.Glow(32 + std::cos(a) * r, 40 + std::sin(a) * r * 0.5f - 14 * t, 10, 10,
                       Shade(RgbF(200, 190, 230), 1.1f - t));
            }
        });
    case 38:  // spawn flash, light centred 24 left of the picture's middle
        return Make(112, 80, 8, 0, [](Canvas& c, int f, float t) {
            c.GlowLine(32, 76, 32, 76 - 70 * (0.3f + 0.7f * t), 10, Shade(RgbF(255, 120, 200), 1.1f - t));
            c.Glow(32, 72, 26, 8, Shade(kViolet, 1.1f - t));
        });
    case 39: return Make(48, 48, 6, 0, Burst(RgbF(150, 255, 200), 20, 8));  // orb and spirit-ball impact
    default:  // 36, 40-42: spare glows in their own colours
        return Make(48, 48, 8, 1, Burst(i == 36 ? kHeal : i == 40 ? kViolet : i == 41 ? kIce : kGold, 20, 6));
    }
}

namespace {

// A missile in flight for 16-step direction d (0 north, clockwise): a head
// and a tail behind it.
GosAnim Missile(int d, Colour head, Colour tail, bool plainBody) {
    const float a = 2 * kPi * d / 16;
    const float dx = std::sin(a), dy = -std::cos(a);
    return Make(32, 32, 4, 0, [=](Canvas& c, int f, float t) {
        const float wobble = std::sin(f * kPi / 2) * 1.5f;
        for (int k = 4; k >= 0; --k) {
            const float x = 16 - dx * k * 3 + dy * wobble * k * 0.2f, y = 16 - dy * k * 3 - dx * wobble * k * 0.2f;
            c.Glow(x, y, 7 - k, 7 - k, Shade(tail, 0.9f - k * 0.12f));
        }
        c.Glow(16 + dx * 2, 16 + dy * 2, 6, 6, head);
        if (plainBody) c.Disc(16 + dx * 2, 16 + dy * 2, 3, Mix(head, RgbF(255, 255, 255), 0.4f));
    });
}

}  // namespace

GosAnim FireballFlight(int d) { return Missile(d, RgbF(255, 220, 120), kFire, true); }
GosAnim FireStrikeFlight(int d) { return Missile(d, RgbF(255, 250, 180), RgbF(255, 80, 20), false); }
GosAnim SpiritBallFlight(int d) { return Missile(d, RgbF(230, 240, 255), kSpirit, false); }
GosAnim OrbFlight(int d) { return Missile(d, RgbF(200, 255, 180), RgbF(60, 220, 80), false); }
GosAnim BoltFlight(int d) { return Missile(d, RgbF(240, 200, 255), kViolet, true); }

// Arrow kind i, one frame per 32-step direction (0 north, clockwise).
GosAnim ArrowPicture(int kind) {
    static const Colour kHead[4] = {RgbF(170, 170, 180), RgbF(220, 225, 240), RgbF(255, 140, 40), RgbF(120, 200, 255)};
    static const Colour kShaft[4] = {RgbF(150, 110, 60), RgbF(110, 100, 90), RgbF(120, 60, 30), RgbF(200, 200, 230)};
    GosAnim a;
    a.width = a.height = 32;
    a.hotX = a.hotY = 16;
    a.time = 0;
    for (int d = 0; d < 32; ++d) {
        const float ang = 2 * kPi * d / 32;
        const float dx = std::sin(ang), dy = -std::cos(ang);
        Canvas c(32, 32);
        c.Capsule(16 - dx * 11, 16 - dy * 11, 16 + dx * 9, 16 + dy * 9, 0.6f, kShaft[kind]);
        for (float side : {-1.0f, 1.0f})
            c.Line(16 - dx * 11, 16 - dy * 11, 16 - dx * 8 + side * dy * 2.5f, 16 - dy * 8 - side * dx * 2.5f,
                   RgbF(235, 235, 235));
        c.Polygon({16 + dx * 13, 16 + dy * 13, 16 + dx * 8 + dy * 2.5f, 16 + dy * 8 - dx * 2.5f, 16 + dx * 8 - dy * 2.5f,
                   16 + dy * 8 + dx * 2.5f},
                  kHead[kind]);
        c.Disc(16 + dx * 10, 16 + dy * 10, 1.2f, kHead[kind]);
        a.frames.push_back(c.ToFrame());
    }
    return a;
}

// Blood: 0-3 enemies struck by a blow, 4-7 by a missile, 8-11 heroes by a
// blow, 12-15 by a missile; within each four the blow came from the south,
// east, west and north, and the spray flies away from it. 16 and 17 are
// spare drips. The game places the top 46 above the point and centres it
// by the hot point, two steps a frame.
GosAnim BloodSplash(int i) {
    const int group = i % 4, base = i / 4;
    static const float kAway[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    const float ax = i >= 16 ? 0 : kAway[group][0], ay = i >= 16 ? 1 : kAway[group][1];
    const bool missile = base == 1 || base == 3;
    const Colour red = base >= 2 ? RgbF(200, 20, 20) : RgbF(160, 10, 30);
    GosAnim a = Make(56, 56, 6, 0, [=](Canvas& c, int f, float t) {
        const float cx = 28, cy = 30;
        const int drops = missile ? 7 : 12;
        for (int k = 0; k < drops; ++k) {
            const float spread = missile ? 0.5f : 1.1f;
            const float ang = std::atan2(ay, ax) + (Scatter(k, i) * 2 - 1) * spread;
            const float dist = (4 + 20 * Scatter(k, 9)) * (0.35f + 0.65f * t);
            const float x = cx + std::cos(ang) * dist, y = cy + std::sin(ang) * dist + 10 * t * t;
            const float r = (1.2f + 1.8f * Scatter(k, 11)) * (1.0f - 0.5f * t);
            c.Disc(x, y, r, Shade(red, 1.0f - 0.3f * t));
        }
        if (t < 0.5f) c.Disc(cx, cy, 3.5f * (1 - t), RgbF(220, 30, 30));
    });
    a.hotY = 0;
    return a;
}

}  // namespace data
