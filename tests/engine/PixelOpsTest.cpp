/*
 * Checks the arithmetic of the pixel effects in the 555 and 565 layouts. A table fixes single
 * results, random pixels show that two pixels packed in one 32-bit word come out as they do one by
 * one, and the saturating add is compared with a plain shifted form over all masked pairs. The
 * same operator objects take a 16-bit pixel or a 32-bit pair, so a carry or shifted bit that
 * crosses between pixels shows up as a difference.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/PixelOps.h"
#include "engine/Random.h"

namespace {

struct Case {
    const char* name;
    uint16_t (*op)(uint16_t s, uint16_t d);
    uint16_t s, d, expected;
};

// Turns an operator type into a plain function, so that different types fit the one function
// pointer in Case.
template <class Op>
uint16_t Apply(uint16_t s, uint16_t d) {
    return Op{}(s, d);
}
// The factor is a template argument because a plain function pointer has no place to carry a
// value.
template <class L, uint16_t k>
uint16_t Scaled(uint16_t s, uint16_t d) {
    return AddScaledOp<L>{k}(s, d);
}

}  // namespace

TEST(PixelOps, EffectArithmeticInBothLayouts) {
    // The scaled cases multiply the top two bits of a five-bit channel and the top three of
    // six-bit green. White with factor 8 in 565 gives 3 x 8 = 24 for red and blue and 7 x 8 = 56
    // for green, which is 0xC718.
    const Case cases[] = {
        {"gray white 555", Apply<GrayOp<Rgb555>>, 0x7FFF, 0x1234, 0x739C},
        {"gray white 565", Apply<GrayOp<Rgb565>>, 0xFFFF, 0x1234, 0xE71C},
        {"gray pure blue counts double 565", Apply<GrayOp<Rgb565>>, 0x001F, 0, 14 + (14 << 6) + (14 << 11)},
        {"blend50 white over black 555", Apply<Blend50Op<Rgb555>>, 0x7FFF, 0x0000, 0x3DEF},
        {"blend50 white over black 565", Apply<Blend50Op<Rgb565>>, 0xFFFF, 0x0000, 0x7BEF},
        {"blend75 white over black 555: 21 each", Apply<Blend75Op<Rgb555>>, 0x7FFF, 0x0000, 0x56B5},
        {"blend25 white over black 565", Apply<Blend25Op<Rgb565>>, 0xFFFF, 0x0000, 0x39E7},
        {"add white over white 555 keeps bit 15", Apply<AddOp<Rgb555>>, 0x7FFF, 0x7FFF, 0xFFFF},
        {"add white over white 565", Apply<AddOp<Rgb565>>, 0xFFFF, 0xFFFF, 0xFFFF},
        {"add red over red 555", Apply<AddOp<Rgb555>>, 0x7C00, 0x7C00, 0xFC00},
        {"add red over red 565: red 30", Apply<AddOp<Rgb565>>, 0xF800, 0xF800, 0xF000},
        // Blue 16 + 16 carries into green's lowest bit, which stays set.
        {"add blue carry 555", Apply<AddOp<Rgb555>>, 0x0010, 0x0010, 0x003F},
        // Green 32 + 32 carries into red's lowest bit.
        {"add green carry 565", Apply<AddOp<Rgb565>>, 0x0400, 0x0400, 0x0FE0},
        {"add of nothing clears the low bits of red and green 555", Apply<AddOp<Rgb555>>, 0, 0x7FFF, 0x7BDF},
        {"addhalf white over black 565: red and green lose their low bit", Apply<AddHalfOp<Rgb565>>, 0xFFFF, 0, 0x73CF},
        {"addquarter white over black 555", Apply<AddQuarterOp<Rgb555>>, 0x7FFF, 0, 0x1CE7 & 0x7BDF},
        {"addscaled k 0 only clears low bits 565", Scaled<Rgb565, 0>, 0xFFFF, 0xFFFF, 0xF7DF},
        {"addscaled white over black k 8 555", Scaled<Rgb555, 8>, 0x7FFF, 0, 0x6318},
        {"addscaled white over black k 8 565", Scaled<Rgb565, 8>, 0xFFFF, 0, 0xC718},
        // 565 green top bits 7 x 10 = 70 spill out of six bits; A masks the spill.
        {"addscaled green spill k 10 565", Scaled<Rgb565, 10>, 0x07E0, 0, 0x00C0},
        {"addscaled green k 9 565", Scaled<Rgb565, 9>, 0x07E0, 0, 0x07C0},
        // Blue 3 x 11 = 33 spills into green's lowest bit, which A clears.
        {"addscaled blue spill k 11 555", Scaled<Rgb555, 11>, 0x001F, 0, 0x0001},
        {"shadow ignores the sprite 555", Apply<ShadowOp<Rgb555>>, 0x0000, 0x7FFF, 0x3DEF},
        {"shadow ignores the sprite 565", Apply<ShadowOp<Rgb565>>, 0xFFFF, 0xFFFF, 0x7BEF},
    };
    for (const Case& c : cases) EXPECT_EQ(c.op(c.s, c.d), c.expected) << c.name;
}

// The pair forms must give each half what the single form gives it: no carry
// may cross from one pixel into the other.
TEST(PixelOps, PairsEqualTwoSinglePixels) {
    // A fixed seed repeats the same pixels on each run, so a failure can be reproduced.
    Srand(7);
    auto word = [] { return uint16_t((Rand() << 1) ^ (Rand() << 9)); };
    auto check = [&](auto op, const char* name) {
        for (int i = 0; i < 4000; ++i) {
            const uint16_t s0 = word(), s1 = word(), d0 = word(), d1 = word();
            // The first pixel travels in the low half and the second in the high half, for sprite
            // and buffer alike.
            const uint32_t pair = op(uint32_t(s0) | uint32_t(s1) << 16, uint32_t(d0) | uint32_t(d1) << 16);
            ASSERT_EQ(uint16_t(pair), op(s0, d0)) << name;
            ASSERT_EQ(uint16_t(pair >> 16), op(s1, d1)) << name;
        }
    };
    check(Blend50Op<Rgb555>{}, "blend50 555");
    check(Blend50Op<Rgb565>{}, "blend50 565");
    check(Blend75Op<Rgb555>{}, "blend75 555");
    check(Blend75Op<Rgb565>{}, "blend75 565");
    check(Blend25Op<Rgb555>{}, "blend25 555");
    check(Blend25Op<Rgb565>{}, "blend25 565");
    check(ShadowOp<Rgb555>{}, "shadow 555");
    check(ShadowOp<Rgb565>{}, "shadow 565");
    // Darken takes one pixel and no background, so this adapter drops the second argument. The
    // level is a template argument, which is why each case is a generic lambda that accepts both
    // widths.
    auto dark = [&](auto level, const char* name) { check([=](auto s, auto) { return level(s); }, name); };
    dark([](auto p) { return Darken<Rgb555, 14>(p); }, "dark14 555");
    dark([](auto p) { return Darken<Rgb565, 14>(p); }, "dark14 565");
    dark([](auto p) { return Darken<Rgb555, 10>(p); }, "dark10 555");
    dark([](auto p) { return Darken<Rgb565, 6>(p); }, "dark6 565");
    dark([](auto p) { return Darken<Rgb555, 3>(p); }, "dark3 555");
    dark([](auto p) { return Darken<Rgb565, 3>(p); }, "dark3 565");
}

// A level counts sixteenths and is summed from halvings that each round down: 14 is 8 + 4 + 2, so
// 31 gives 15 + 7 + 3 = 25, less than the exact 27. Level 0 is black and level 16 leaves the pixel
// unchanged.
TEST(PixelOps, DarknessLevelsOfWhite) {
    EXPECT_EQ((Darken<Rgb555, 14>(uint16_t(0x7FFF))), 0x6739);  // 7 + 15 + 3 in each channel
    EXPECT_EQ((Darken<Rgb555, 3>(uint16_t(0x7FFF))), 0x1084);   // 3 + 1
    EXPECT_EQ((Darken<Rgb555, 8>(uint16_t(0x7FFF))), 0x3DEF);
    EXPECT_EQ((Darken<Rgb565, 4>(uint16_t(0xFFFF))), 0x39E7);
    EXPECT_EQ((Darken<Rgb565, 0>(uint16_t(0xFFFF))), 0);
    EXPECT_EQ((Darken<Rgb565, 16>(uint16_t(0x1234))), 0x1234);
}

namespace {

// The saturation of the additive effects spelt with shifts and a compare, the
// form the high product and the saturating sum must equal.
uint16_t ShiftedSaturation555(uint16_t a, uint16_t b) {
    // Bits 5, 10 and 15 catch the carry out of blue, green and red. Both inputs need bits 5 and 10
    // clear, or a colour bit would pass for a carry.
    const uint16_t t = uint16_t(a + b), carries = uint16_t(t & 0x8420);
    // Subtracting the carry shifted down by five fills the channel below it: blue 0x10 + 0x10 =
    // 0x20, and 0x20 - 0x01 = 0x1F, so the result is 0x3F.
    return uint16_t(t | (carries - (carries >> 5)));
}
uint16_t ShiftedSaturation565(uint16_t a, uint16_t b) {
    // Red's carry leaves the 16 bits here, so it is noticed by the sum wrapping below an input.
    // Bits 5 and 11 catch the carries of blue and green.
    const uint16_t t = uint16_t(a + b), inner = uint16_t(t & 0x0820);
    // Green has six bits, so the subtraction fills just its upper five, 0x0800 - 0x0040 = 0x07C0,
    // and the shift by six adds the lowest, 0x0020.
    return uint16_t(t | (t < a ? 0xF000 : 0) | (inner - (inner >> 5)) | (inner >> 6));
}

// Every pair of pixels masked by L::kAdd, each pixel alone and eight at a time.
template <class L>
void ExpectEveryMaskedPairSaturates(uint16_t (*shifted)(uint16_t, uint16_t), const char* name) {
    std::vector<uint16_t> masked;
    // Subtracting the mask and masking again steps to the next larger subset: mask 5 gives 0, 1,
    // 4, 5. The loop must stop at the full mask, because the next step wraps to 0.
    for (uint16_t p = 0;; p = uint16_t((p - L::kAdd) & L::kAdd)) {  // each subset of the mask's bits
        masked.push_back(p);
        if (p == L::kAdd) break;
    }
    // The loop below loads eight pixels at a time and would read past the end if the count were
    // not a multiple of eight.
    ASSERT_EQ(masked.size() % 8, 0u);
    long mismatches = 0;
    for (const uint16_t a : masked) {
        // Adding a single value to a zero block copies it into all eight lanes.
        const PixelBlock as = PixelBlock{} + a;
        for (size_t i = 0; i < masked.size(); i += 8) {
            PixelBlock bs;
            std::memcpy(&bs, &masked[i], sizeof bs);
            const PixelBlock sums = L::AddSaturate(as, bs);
            for (int lane = 0; lane < 8; ++lane) {
                const uint16_t expected = shifted(a, masked[i + lane]);
                // Mismatches are counted and reported once, since a check per pair would run over
                // the square of the list's size.
                mismatches += sums[lane] != expected;
                mismatches += L::AddSaturate(a, masked[i + lane]) != expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << name;
}

}  // namespace

TEST(PixelOps, AdditiveSaturationEqualsTheShiftedFormOnEveryPair) {
    ExpectEveryMaskedPairSaturates<Rgb555>(ShiftedSaturation555, "555");
    ExpectEveryMaskedPairSaturates<Rgb565>(ShiftedSaturation565, "565");
}
