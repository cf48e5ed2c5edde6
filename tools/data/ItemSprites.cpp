/*
 * Draws every item picture from arithmetic, with no image files read. ArmsIconSet and ItemSet turn
 * a set index into a shape, a frame count and a size. Pictures then makes one blank surface per
 * frame, Paint asks Pixel for the colour at each pixel centre, and Outline adds the rim last.
 * Pixel works in coordinates of 0..1 across the picture, so one shape serves at several sizes. No
 * state is kept between calls: a picture depends only on shape, frame, frame count and size.
 */
#include "tools/data/ItemSprites.h"
#include "tools/data/SpriteSets.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace data {
using platform::Rgb;
using platform::Surface;

namespace {

// Frames per group, one per table row (money has three pictures after the
// six specials).
constexpr int kSwords = 33, kBows = 16, kShields = 9, kHelmets = 7, kArmour = 11, kBoots = 10, kRings = 14,
              kNecklaces = 12, kBuffs = 10, kPotions = 8, kPills = 5, kSpecials = 10, kTalismans = 6,
              kMagic = 14, kQuests = 54;

// Picks the branch of Pixel and nothing more. Size and frame count are chosen separately where
// Pictures is called, so a sword can be 32 by 64 in one set and 28 by 28 in another.
enum class Shape { Sword, Bow, Shield, Helmet, Armour, Boots, Ring, Necklace, Buff, Potion, Pills, Special,
                   Talisman, Magic, Quest, BuffMark };

// Linear blend per channel: t 0 gives a, t 1 gives b, and 200 to 100 at t 0.25 gives 175. The
// clamp comes before the cast because converting a double outside 0..255 to uint8_t is undefined.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
    auto m = [&](uint8_t x, uint8_t y) { return uint8_t(std::clamp(x + (y - x) * t, 0.0, 255.0)); };
    return Rgb(m(platform::RedOf(a), platform::RedOf(b)), m(platform::GreenOf(a), platform::GreenOf(b)),
               m(platform::BlueOf(a), platform::BlueOf(b)));
}

// A colour for frame i of n: hues spread around the wheel, richer further on.
uint32_t Tint(int i, int n) {
    // Each frame moves the hue by about 0.38 of a turn, so neighbouring rows differ strongly. The
    // result lies in 0..6, and its whole part picks one of six sectors. Frame 0 gives 0.6: sector
    // 0, f 0.6, up 172, and so the colour (240, 172, 70).
    const double h = std::fmod(i * 0.381966 + 0.1, 1.0) * 6.0;
    const int sector = int(h);
    const double f = h - sector;
    const uint8_t up = uint8_t(70 + 170 * f), down = uint8_t(240 - 170 * f);
    uint32_t c;
    switch (sector) {
    case 0: c = Rgb(240, up, 70); break;
    case 1: c = Rgb(down, 240, 70); break;
    case 2: c = Rgb(70, 240, up); break;
    case 3: c = Rgb(70, down, 240); break;
    case 4: c = Rgb(up, 70, 240); break;
    default: c = Rgb(240, 70, down); break;
    }
    // White fades out as i grows: frame 0 takes 30 percent, the last of 33 frames about 1 percent.
    // The max keeps a count of zero from dividing by zero.
    return Mix(c, Rgb(255, 255, 255), 0.3 * (1.0 - double(i) / std::max(n, 1)));
}

// Writes one opaque pixel and ignores positions outside the surface. A colour that packs to the
// transparent key has its lowest green bit flipped, since otherwise that pixel would become a hole
// in the picture.
void Put(Surface& s, int x, int y, uint32_t colour) {
    if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) return;
    uint16_t raw = platform::PackColour(platform::PixelLayout::Rgb565, colour);
    if (raw == kSpriteKey) raw ^= 0x0020;
    s.Row(y)[x] = raw;
}

// Paints every pixel whose centre, in coordinates u, v of 0..1 across the
// picture, the painter gives a colour to (0 leaves it transparent).
void Paint(Surface& s, const std::function<uint32_t(double, double)>& painter) {
    // The half pixel samples centres: across 32 pixels u runs from 0.016 to 0.984 and never
    // reaches 0 or 1. Skipped pixels keep what the surface held, so it has to start out blank.
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (const uint32_t c = painter((x + 0.5) / s.Width(), (y + 0.5) / s.Height())) Put(s, x, y, c);
}

// Draws a dark rim around the opaque pixels so icons read on any ground.
void Outline(Surface& s) {
    // Neighbours are read from the copy while the rim is written to s. Reading s itself would
    // count fresh rim pixels as opaque, and the rim would spread on along the row.
    const Surface copy = s;
    // Positions outside the picture count as transparent, so they never cause a rim. A shape that
    // touches the border simply has no rim on that side.
    auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < copy.Width() && y < copy.Height() && copy.Row(y)[x] != kSpriteKey;
    };
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (!opaque(x, y) && (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1)))
                Put(s, x, y, Rgb(20, 16, 12));
}

// Compares squares, so no root is needed, and the edge itself is inside. As u and v are scaled
// separately, a disc turns into an ellipse in a picture that is not square: radius 0.05 in 32 by
// 64 is 1.6 pixels across and 3.2 down.
bool InDisc(double u, double v, double cu, double cv, double r) {
    return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r;
}

// The painter of one item picture: shape, frame and frame count.
uint32_t Pixel(Shape shape, int i, int n, double u, double v) {
    // In every branch below v grows downwards and the first matching test wins, so parts tested
    // earlier lie on top of later ones.
    const uint32_t tint = Tint(i, n);
    // With a single frame the divisor is held at 1 and tier is 0. Of 33 swords, frame 16 has tier
    // 0.5, which gives steel a tint share of 0.55.
    const double tier = double(i) / std::max(n - 1, 1);  // 0 first row .. 1 last row
    const uint32_t steel = Mix(Rgb(150, 150, 160), tint, 0.35 + 0.4 * tier);
    const uint32_t gold = Rgb(230, 190, 60), wood = Rgb(130, 80, 40);
    switch (shape) {
    case Shape::Sword: {  // blade from bottom-left to top-right, guard and grip
        // The expression reduces to u + v - 1, which is zero on the rising diagonal. The point
        // (0.6, 0.5) is 0.1 / 1.414, or about 0.07, away from it.
        const double d = std::abs((u - 0.5) - (0.5 - v)) / 1.414;  // distance to the diagonal
        const double t = (u + (1 - v)) / 2;                          // 0 bottom-left .. 1 top-right
        const double blade = 0.04 + 0.04 * tier;
        // Past t 0.85 the width factor falls from 1 to 0 at 0.95, which makes the point: at t 0.9
        // the blade has half its width. The white share grows with t, so the tip is brightest.
        if (t > 0.33 && t < 0.95 && d < blade * (t > 0.85 ? (0.95 - t) * 10 : 1)) return Mix(steel, Rgb(255, 255, 255), t - 0.3);
        if (std::abs(t - 0.31) < 0.03 && d < 0.16) return gold;
        if (t > 0.08 && t < 0.29 && d < 0.035) return Mix(wood, tint, 0.4);
        if (InDisc(u, v, 0.12, 0.88, 0.05)) return tint;
        return 0;
    }
    case Shape::Bow: {  // an arc on the left, the string on the right
        // Distance from a centre at (0.85, 0.5) with u stretched by 1.2, so the arc bulges left
        // and reaches u 0.33 at mid height.
        const double r = std::hypot((u - 0.85) * 1.2, (v - 0.5) * 0.9);
        if (u < 0.8 && std::abs(r - 0.62) < 0.05 + 0.02 * tier) return Mix(wood, tint, 0.5);
        if (std::abs(u - 0.78) < 0.02 && v > 0.08 && v < 0.92) return Rgb(235, 235, 220);
        return 0;
    }
    case Shape::Shield: {  // a kite: round top, pointed bottom, a boss
        // Below the middle the half width shrinks in a straight line to zero at v 0.96: at v 0.73
        // it is 0.21. The rim test uses the same taper with 0.36, so the rim narrows in step with
        // the outline.
        const bool inside = v < 0.5 ? std::abs(u - 0.5) < 0.42 && v > 0.06 : std::abs(u - 0.5) < 0.42 * (1 - (v - 0.5) / 0.46);
        if (!inside) return 0;
        if (InDisc(u, v, 0.5, 0.42, 0.09)) return gold;
        const bool rim = v < 0.12 || std::abs(u - 0.5) > 0.36 * (v < 0.5 ? 1 : 1 - (v - 0.5) / 0.46);
        return rim ? steel : tint;
    }
    case Shape::Helmet: {  // a dome with a brim and a visor slit
        // The disc is centred on the brim line at v 0.72 and only its upper half is kept, so dome
        // and brim meet without a gap.
        if (v > 0.2 && v < 0.72 && InDisc(u, v, 0.5, 0.72, 0.42)) {
            if (std::abs(v - 0.55) < 0.04 && std::abs(u - 0.5) < 0.25) return Rgb(30, 30, 30);
            return Mix(steel, tint, 0.5);
        }
        if (v >= 0.72 && v < 0.82 && std::abs(u - 0.5) < 0.46) return steel;
        if (v > 0.08 && v <= 0.2 && std::abs(u - 0.5) < 0.04) return tint;  // crest
        return 0;
    }
    case Shape::Armour: {  // a torso with shoulders and a belt
        if (v > 0.1 && v < 0.3 && std::abs(u - 0.5) < 0.45) return Mix(steel, tint, 0.3);
        if (v >= 0.3 && v < 0.9 && std::abs(u - 0.5) < 0.3) {
            if (std::abs(v - 0.7) < 0.04) return wood;
            // Horizontal bands one twelfth of the height: int(v * 12) is 3 at v 0.3, odd and mixed
            // with steel, and 4 at v 0.35, even and plain tint.
            return Mix(tint, steel, 0.3 * ((int(v * 12) % 2)));
        }
        return 0;
    }
    case Shape::Boots: {  // a boot: shaft and foot
        if (u > 0.25 && u < 0.6 && v > 0.1 && v < 0.85) return v < 0.2 ? steel : tint;
        if (u > 0.25 && u < 0.9 && v >= 0.65 && v < 0.88) return v > 0.8 ? Rgb(60, 40, 30) : tint;
        return 0;
    }
    case Shape::Ring: {  // a gold band with a gem
        const double r = std::hypot(u - 0.5, v - 0.58);
        // The gem is tested before the band because the two overlap at the top of the ring.
        if (InDisc(u, v, 0.5, 0.25, 0.14)) return tint;
        if (std::abs(r - 0.28) < 0.07) return Mix(gold, tint, 0.2 * tier);
        return 0;
    }
    case Shape::Necklace: {  // a chain with a pendant
        const double r = std::hypot((u - 0.5) / 0.42, (v - 0.2) / 0.5);
        // The parity test cuts the ellipse into links along diagonal stripes. The chain bottoms
        // out at v 0.7, just inside the pendant's upper edge at 0.67, so the two join.
        if (v > 0.2 && std::abs(r - 1) < 0.08 && int((u + v) * 20) % 2 == 0) return gold;
        if (InDisc(u, v, 0.5, 0.8, 0.13)) return tint;
        return 0;
    }
    case Shape::Buff: {  // an orb with a bright star
        if (std::abs(u - 0.5) < 0.05 && std::abs(v - 0.5) < 0.42) return Rgb(255, 255, 230);
        if (std::abs(v - 0.5) < 0.05 && std::abs(u - 0.5) < 0.42) return Rgb(255, 255, 230);
        // The white share falls with distance from (0.4, 0.4), from 0.5 there to about 0.04 at the
        // far rim, which lights the orb from the upper left.
        if (InDisc(u, v, 0.5, 0.5, 0.32)) return Mix(tint, Rgb(255, 255, 255), 0.5 - std::hypot(u - 0.4, v - 0.4));
        return 0;
    }
    case Shape::Potion: {  // a flask: neck, cork and coloured liquid
        if (v > 0.08 && v < 0.18 && std::abs(u - 0.5) < 0.1) return wood;
        if (v >= 0.18 && v < 0.4 && std::abs(u - 0.5) < 0.08) return Rgb(200, 220, 230);
        if (InDisc(u, v, 0.5, 0.65, 0.3)) return v > 0.55 ? tint : Rgb(200, 220, 230);
        return 0;
    }
    case Shape::Pills: {  // three round pills
        for (const auto& c : {std::pair{0.32, 0.62}, std::pair{0.66, 0.6}, std::pair{0.5, 0.32}})
            if (InDisc(u, v, c.first, c.second, 0.17)) return Mix(tint, Rgb(255, 255, 255), InDisc(u, v, c.first - 0.05, c.second - 0.05, 0.06) ? 0.7 : 0);
        return 0;
    }
    case Shape::Special: {
        // Frames 7, 8 and 9 are money and lower ones fall through to the crystal. These numbers
        // are tied to kSpecials: a frame past 9 would be drawn as the pile of four coins.
        if (i >= 7) {  // money: one coin, a pile, a bag
            if (i == 9) {
                if (v > 0.15 && v < 0.25 && std::abs(u - 0.5) < 0.08) return wood;
                return InDisc(u, v, 0.5, 0.6, 0.36) ? (InDisc(u, v, 0.5, 0.6, 0.1) ? gold : Rgb(160, 110, 60)) : 0;
            }
            const int coins = i == 7 ? 1 : 4;
            // A single coin uses the first place alone. In the pile the earlier entries win where
            // discs overlap, so the centre coin lies in front.
            const std::pair<double, double> at[4] = {{0.5, 0.5}, {0.32, 0.68}, {0.68, 0.68}, {0.5, 0.32}};
            for (int k = 0; k < coins; ++k)
                if (InDisc(u, v, at[k].first, at[k].second, coins == 1 ? 0.3 : 0.2))
                    return InDisc(u, v, at[k].first, at[k].second, coins == 1 ? 0.2 : 0.12) ? gold : Rgb(190, 140, 30);
            return 0;
        }
        // a cut crystal
        const double d = std::abs(u - 0.5) / 0.36 + std::abs(v - 0.5) / 0.44;
        // Adding the two scaled distances gives a diamond 0.36 wide and 0.44 high from its centre:
        // (0.68, 0.5) yields 0.5 and is inside.
        if (d > 1) return 0;
        return u < 0.5 ? Mix(tint, Rgb(255, 255, 255), 0.4) : tint;
    }
    case Shape::Talisman: {  // a paper charm with a red seal
        if (std::abs(u - 0.5) > 0.26 || v < 0.08 || v > 0.92) return 0;
        if (InDisc(u, v, 0.5, 0.5, 0.14) || (std::abs(u - 0.5) < 0.03 && v > 0.2 && v < 0.8)) return Rgb(200, 30, 30);
        return Mix(Rgb(240, 220, 120), tint, 0.25);
    }
    case Shape::Magic: {  // a rune circle
        const double r = std::hypot(u - 0.5, v - 0.5);
        const double a = std::atan2(v - 0.5, u - 0.5);
        if (std::abs(r - 0.38) < 0.05) return tint;
        // The sine is zero along 3 to 6 lines through the centre, giving 6 to 12 spokes.
        // Multiplying by r keeps each spoke about equally wide instead of spreading outwards.
        if (r < 0.3 && std::abs(std::sin(a * (3 + i % 4)) * r) < 0.035) return Mix(tint, Rgb(255, 255, 255), 0.6);
        return 0;
    }
    case Shape::Quest: {  // five kinds of keepsake: key, scroll, gem, box, leaf
        // The kind repeats every five frames. Key and scroll use fixed colours, while gem, box and
        // leaf also vary with the frame's tint.
        switch (i % 5) {
        case 0:
            if (InDisc(u, v, 0.3, 0.35, 0.18) && !InDisc(u, v, 0.3, 0.35, 0.08)) return gold;
            if (std::abs(v - 0.35) < 0.05 && u > 0.4 && u < 0.9) return gold;
            if (u > 0.75 && u < 0.82 && v > 0.35 && v < 0.55) return gold;
            return 0;
        case 1:
            if (std::abs(u - 0.5) < 0.32 && std::abs(v - 0.5) < 0.3) return std::abs(v - 0.5) > 0.24 ? wood : Rgb(235, 220, 180);
            return 0;
        case 2: return std::abs(u - 0.5) + std::abs(v - 0.5) < 0.38 ? tint : 0;
        case 3:
            if (std::abs(u - 0.5) < 0.36 && std::abs(v - 0.55) < 0.3) return std::abs(v - 0.45) < 0.04 ? gold : Mix(wood, tint, 0.3);
            return 0;
        default: return InDisc(u, v, 0.5, 0.5, 0.34) && !InDisc(u, v, 0.75, 0.25, 0.28) ? Mix(Rgb(60, 160, 60), tint, 0.3) : 0;
        }
    }
    case Shape::BuffMark: return InDisc(u, v, 0.5, 0.5, 0.45) ? Mix(tint, Rgb(255, 255, 255), InDisc(u, v, 0.4, 0.4, 0.15) ? 0.6 : 0) : 0;
    }
    return 0;
}

// The frame count goes on to Pixel and enters both tint and tier, so changing a count constant
// shifts the colours of the whole group, not just the added frames.
GosAnim Pictures(Shape shape, int frames, int width, int height) {
    GosAnim a;
    a.width = width;
    a.height = height;
    for (int i = 0; i < frames; ++i) {
        Surface s = BlankSprite(width, height);
        Paint(s, [&](double u, double v) { return Pixel(shape, i, frames, u, v); });
        Outline(s);
        a.frames.push_back(std::move(s));
    }
    return a;
}

// The belt's slot frame: frame 0 plain, frame 1 with a dark strip for the count.
GosAnim BeltFrame() {
    GosAnim a;
    a.width = 36;
    a.height = 36;
    for (int counted = 0; counted < 2; ++counted) {
        Surface s = BlankSprite(a.width, a.height);
        // The return type is spelled out because the branches return both a packed colour and a
        // plain int 0. At 36 pixels the edge is two pixels wide and the strip fills rows 26 to 33.
        Paint(s, [&](double u, double v) -> uint32_t {
            const bool edge = u < 0.06 || u > 0.94 || v < 0.06 || v > 0.94;
            if (edge) return Rgb(170, 140, 90);
            if (counted && v > 0.72) return Rgb(30, 24, 18);
            return 0;
        });
        a.frames.push_back(std::move(s));
    }
    return a;
}

}  // namespace

bool IsArmsIconSet(int index) { return index >= 1 && index <= 11; }

// Index 11 and any index outside the range give rings, so ask IsArmsIconSet first. Sets that share
// a shape share its count constant as well, so frame i has the same tint here and in ItemSet.
GosAnim ArmsIconSet(int index) {
    switch (index) {
    case 1: return Pictures(Shape::Sword, kSwords, 32, 64);
    case 2: return Pictures(Shape::Shield, kShields, 48, 56);
    case 3: case 7: return Pictures(Shape::Helmet, kHelmets, 40, 40);
    // A coat over the body's shoulders on the doll.
    case 4: case 8: return Pictures(Shape::Armour, kArmour, 96, 128);
    case 5: case 9: return Pictures(Shape::Boots, kBoots, 40, 40);
    case 6: return Pictures(Shape::Bow, kBows, 32, 64);
    case 10: return Pictures(Shape::Necklace, kNecklaces, 32, 32);
    default: return Pictures(Shape::Ring, kRings, 24, 24);
    }
}

// No index is refused: 22 and everything not listed give the quest ground pictures.
GosAnim ItemSet(int index) {
    constexpr int kIcon = 30, kGround = 28, kMark = 16;
    switch (index) {
    case 0: {
        GosAnim belt = BeltFrame();
        AddGridBeltCells(belt);
        return belt;
    }
    case 1: return Pictures(Shape::Buff, kBuffs, kIcon, kIcon);
    case 2: return Pictures(Shape::Potion, kPotions, kIcon, kIcon);
    case 3: return Pictures(Shape::Pills, kPills, kIcon, kIcon);
    case 4: return Pictures(Shape::Special, kSpecials, kIcon, kIcon);
    case 5: return Pictures(Shape::Talisman, kTalismans, kIcon, kIcon);
    case 6: return Pictures(Shape::Magic, kMagic, kIcon, kIcon);
    // Uses the same count as the buff icons, so mark i and icon i get the same tint.
    case 7: return Pictures(Shape::BuffMark, kBuffs, kMark, kMark);
    case 8: return Pictures(Shape::Sword, kSwords, kGround, kGround);
    case 9: return Pictures(Shape::Shield, kShields, kGround, kGround);
    case 10: return Pictures(Shape::Helmet, kHelmets, kGround, kGround);
    case 11: return Pictures(Shape::Armour, kArmour, kGround, kGround);
    case 12: return Pictures(Shape::Boots, kBoots, kGround, kGround);
    case 13: return Pictures(Shape::Bow, kBows, kGround, kGround);
    case 14: return Pictures(Shape::Necklace, kNecklaces, kGround, kGround);
    case 15: return Pictures(Shape::Ring, kRings, kGround, kGround);
    case 16: return Pictures(Shape::Buff, kBuffs, kGround, kGround);
    case 17: return Pictures(Shape::Potion, kPotions, kGround, kGround);
    case 18: return Pictures(Shape::Pills, kPills, kGround, kGround);
    case 19: return Pictures(Shape::Special, kSpecials, kGround, kGround);
    case 20: return Pictures(Shape::Talisman, kTalismans, kGround, kGround);
    case 21: return Pictures(Shape::Quest, kQuests, kIcon, kIcon);
    default: return Pictures(Shape::Quest, kQuests, kGround, kGround);
    }
}

}  // namespace data
