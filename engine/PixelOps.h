#pragma once
// The pixel arithmetic of the sprite effects and the darkness levels, on packed
// 16-bit pixels of either layout. Operations that keep every channel apart also
// work on a 32-bit word holding two pixels (low half = left pixel).
#include <cstdint>
#include <type_traits>

// The masks of a layout: H halves each channel after a shift by 1, Q keeps the
// top 3 bits (RGB565 green: 4) for shifts by 1 and 2, E the top 2 (green: 3),
// S the top bit (green: 2), A every colour bit but the lowest of red and green,
// which catch the carries of blue and green in the additive effects.
struct Rgb555 {
    static constexpr uint16_t kHalf = 0x7BDE, kQuarter = 0x739C, kEighth = 0x6318, kTop = 0x4210,
                              kAdd = 0x7BDF;

    // Grey from the top three bits of each channel, blue counted twice (0-28).
    static constexpr uint16_t Gray(uint16_t s) {
        const unsigned g = ((s >> 12) & 7) + ((s >> 7) & 7) + 2 * ((s >> 2) & 7);
        return uint16_t(g + (g << 5) + (g << 10));
    }
    // A carry into the lowest bit of green (bit 5), red (bit 10) or out of red
    // (bit 15) saturates the channel below it; bit 15 stays as the sum left it.
    static constexpr uint16_t Saturate(uint32_t sum) {
        const uint32_t t = sum & 0xFFFF;
        return uint16_t(t | ((t >> 5) & 1) * 0x001F | ((t >> 10) & 1) * 0x03E0 | ((t >> 15) & 1) * 0x7C00);
    }
};

struct Rgb565 {
    static constexpr uint16_t kHalf = 0xF7DE, kQuarter = 0xE79C, kEighth = 0xC718, kTop = 0x8610,
                              kAdd = 0xF7DF;

    static constexpr uint16_t Gray(uint16_t s) {
        const unsigned g = ((s >> 13) & 7) + ((s >> 8) & 7) + 2 * ((s >> 2) & 7);
        return uint16_t(g + (g << 6) + (g << 11));
    }
    // A carry out of bit 15 sets bits 15-12 (red's lowest bit stays); a carry
    // into bit 5 saturates blue, one into bit 11 saturates green.
    static constexpr uint16_t Saturate(uint32_t sum) {
        const uint32_t t = sum & 0xFFFF;
        return uint16_t(t | ((sum >> 16) & 1) * 0xF000 | ((t >> 5) & 1) * 0x001F | ((t >> 11) & 1) * 0x07E0);
    }
};

// A mask for a word of one pixel or of a pair.
template <class W>
constexpr W Both(uint16_t mask) {
    if constexpr (sizeof(W) == 4)
        return W(mask) | (W(mask) << 16);
    else
        return W(mask);
}

// Effect operations: result = op(sprite pixel, buffer pixel). kPairs: forward
// walkers may apply it to two pixels at once. kCopy: the result is the sprite.
struct PlainOp {
    static constexpr bool kPairs = true, kCopy = true;
    template <class W>
    W operator()(W s, W) const { return s; }
};

// The silhouette colour pair: a lone pixel gets the low half.
struct SolidOp {
    static constexpr bool kPairs = true, kCopy = false;
    uint32_t colour;
    uint16_t operator()(uint16_t, uint16_t) const { return uint16_t(colour); }
    uint32_t operator()(uint32_t, uint32_t) const { return colour; }
};

template <class L>
struct GrayOp {
    static constexpr bool kPairs = false, kCopy = false;
    uint16_t operator()(uint16_t s, uint16_t) const { return L::Gray(s); }
};

template <class L>
struct Blend50Op {
    static constexpr bool kPairs = true, kCopy = false;
    template <class W>
    W operator()(W s, W d) const {
        constexpr W h = Both<W>(L::kHalf);
        return W(((d & h) >> 1) + ((s & h) >> 1));
    }
};

// Sprite 3/4, background 1/4.
template <class L>
struct Blend75Op {
    static constexpr bool kPairs = true, kCopy = false;
    template <class W>
    W operator()(W s, W d) const {
        constexpr W q = Both<W>(L::kQuarter);
        return W(((d & q) >> 2) + ((s & q) >> 1) + ((s & q) >> 2));
    }
};

// Sprite 1/4, background 3/4.
template <class L>
struct Blend25Op {
    static constexpr bool kPairs = true, kCopy = false;
    template <class W>
    W operator()(W s, W d) const {
        constexpr W q = Both<W>(L::kQuarter);
        return W(((s & q) >> 2) + ((d & q) >> 1) + ((d & q) >> 2));
    }
};

template <class L>
struct AddOp {
    static constexpr bool kPairs = false, kCopy = false;
    uint16_t operator()(uint16_t s, uint16_t d) const {
        return L::Saturate(uint32_t(s & L::kAdd) + uint32_t(d & L::kAdd));
    }
};

template <class L>
struct AddHalfOp {
    static constexpr bool kPairs = false, kCopy = false;
    uint16_t operator()(uint16_t s, uint16_t d) const {
        return L::Saturate(uint32_t(((s & L::kHalf) >> 1) & L::kAdd) + uint32_t(d & L::kAdd));
    }
};

template <class L>
struct AddQuarterOp {
    static constexpr bool kPairs = false, kCopy = false;
    uint16_t operator()(uint16_t s, uint16_t d) const {
        return L::Saturate(uint32_t(((s & L::kQuarter) >> 2) & L::kAdd) + uint32_t(d & L::kAdd));
    }
};

// The sprite's top bits times k eighths, over the whole word: a channel whose
// product outgrows it spills into the next one.
template <class L>
struct AddScaledOp {
    static constexpr bool kPairs = false, kCopy = false;
    uint16_t k;
    uint16_t operator()(uint16_t s, uint16_t d) const {
        const uint32_t a = ((uint32_t((s & L::kEighth) >> 3) * k) & 0xFFFF) & L::kAdd;
        return L::Saturate(a + uint32_t(d & L::kAdd));
    }
};

// The background halved; the sprite's values are not read.
template <class L>
struct ShadowOp {
    static constexpr bool kPairs = true, kCopy = false;
    template <class W>
    W operator()(W, W d) const {
        constexpr W h = Both<W>(L::kHalf);
        return W((d & h) >> 1);
    }
};

// The brightness levels of the darkness kernels, in sixteenths of the pixel kept.
template <class L, int kLevel, class W>
constexpr W Darken(W p) {
    constexpr W h = Both<W>(L::kHalf), q = Both<W>(L::kQuarter), e = Both<W>(L::kEighth),
                s = Both<W>(L::kTop);
    static_assert(kLevel == 16 || kLevel == 14 || kLevel == 10 || kLevel == 8 || kLevel == 6 ||
                  kLevel == 4 || kLevel == 3 || kLevel == 0);
    if constexpr (kLevel == 16) return p;
    if constexpr (kLevel == 14) return W(((p & q) >> 2) + ((p & h) >> 1) + ((((p & h) >> 1) & q) >> 2));
    if constexpr (kLevel == 10) return W(((p & e) >> 3) + ((p & h) >> 1));
    if constexpr (kLevel == 8) return W((p & h) >> 1);
    if constexpr (kLevel == 6) return W(((p & e) >> 3) + ((p & q) >> 2));
    if constexpr (kLevel == 4) return W((p & q) >> 2);
    if constexpr (kLevel == 3) return W(((p & e) >> 3) + ((p & s) >> 4));
    if constexpr (kLevel == 0) return W(0);
}
