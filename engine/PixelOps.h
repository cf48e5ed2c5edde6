#pragma once
// The pixel arithmetic of the sprite effects and the darkness levels, on packed
// 16-bit pixels of either layout. The effects are written once for a word W: a
// pixel (uint16_t), a block of eight or sixteen pixels (PixelBlock,
// WidePixelBlock: one lane each, which compiles to vector code), and for the
// operations that keep every channel apart also a 32-bit word holding two
// pixels (low half = left pixel).
#include <immintrin.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

// Eight pixels, one per lane: an SSE2 register.
using PixelBlock = uint16_t __attribute__((vector_size(16)));
// Sixteen pixels: an AVX2 register, worked on by walkers compiled for AVX2
// (engine/RleBlit.cpp chooses them at run time). Every function that takes or
// returns a block is always inlined or compiled for AVX2 itself, so that none
// is ever called between code compiled with and without AVX, which would pass
// a block differently.
using WidePixelBlock = uint16_t __attribute__((vector_size(32)));

// a + b in each pixel, at most 0xFFFF; and the high 16 bits of each pixel
// times m.
[[gnu::always_inline]] constexpr uint16_t SaturatingSum(uint16_t a, uint16_t b) {
    return uint16_t(a + b > 0xFFFF ? 0xFFFF : a + b);
}
[[gnu::always_inline]] constexpr uint16_t HighProduct(uint16_t a, uint16_t m) {
    return uint16_t((uint32_t(a) * m) >> 16);
}
[[gnu::always_inline]] inline PixelBlock SaturatingSum(PixelBlock a, PixelBlock b) {
    return PixelBlock(_mm_adds_epu16(__m128i(a), __m128i(b)));
}
[[gnu::always_inline]] inline PixelBlock HighProduct(PixelBlock a, uint16_t m) {
    return PixelBlock(_mm_mulhi_epu16(__m128i(a), _mm_set1_epi16(short(m))));
}
// GCC finds neither instruction in plain vector code: it takes the AVX2
// intrinsics, compiled for AVX2 and inlined into the AVX2 walkers by their
// flatten. Clang refuses a call into AVX2 code from the walkers' templates,
// which are not compiled for AVX2 themselves, and finds both in plain code.
#if defined(__clang__)
template <class W>
    requires(sizeof(W) == sizeof(WidePixelBlock))
[[gnu::always_inline]] inline W SaturatingSum(W a, W b) {
    const W t = W(a + b);
    return W(t | W(t < a));
}
template <class W>
    requires(sizeof(W) == sizeof(WidePixelBlock))
[[gnu::always_inline]] inline W HighProduct(W a, uint16_t m) {
    using Products = uint32_t __attribute__((vector_size(2 * sizeof(W))));
    return __builtin_convertvector((__builtin_convertvector(a, Products) * m) >> 16, W);
}
#else
template <class W>
    requires(sizeof(W) == sizeof(WidePixelBlock))
[[gnu::target("avx2")]] inline W SaturatingSum(W a, W b) {
    return W(_mm256_adds_epu16(__m256i(a), __m256i(b)));
}
template <class W>
    requires(sizeof(W) == sizeof(WidePixelBlock))
[[gnu::target("avx2")]] inline W HighProduct(W a, uint16_t m) {
    return W(_mm256_mulhi_epu16(__m256i(a), _mm256_set1_epi16(short(m))));
}
#endif

// The masks of a layout: H halves each channel after a shift by 1, Q keeps the
// top 3 bits (RGB565 green: 4) for shifts by 1 and 2, E the top 2 (green: 3),
// S the top bit (green: 2), A every colour bit but the lowest of red and green,
// which catch the carries of blue and green in the additive effects.
struct Rgb555 {
    static constexpr uint16_t kHalf = 0x7BDE, kQuarter = 0x739C, kEighth = 0x6318, kTop = 0x4210,
                              kAdd = 0x7BDF;

    // Grey from the top three bits of each channel, blue counted twice (0-28).
    template <class W>
    [[gnu::always_inline]] static constexpr W Gray(W s) {
        const W g = W(((s >> 12) & 7) + ((s >> 7) & 7) + 2 * ((s >> 2) & 7));
        return W(g + (g << 5) + (g << 10));
    }
    // a + b of two masked pixels: a carry into the lowest bit of green (bit 5),
    // of red (bit 10) or out of red (bit 15) saturates the channel below it;
    // bit 15 stays as the sum left it. One high product turns each carry bit
    // into the five bits below it, the whole channel it carried out of: times
    // 0xF800, bit 5 lands on 0x1F, bit 10 on 0x3E0, bit 15 on 0x7C00.
    template <class W>
    [[gnu::always_inline]] static W AddSaturate(W a, W b) {
        const W t = W(a + b);
        return W(t | HighProduct(W(t & 0x8420), 0xF800));
    }
};

struct Rgb565 {
    static constexpr uint16_t kHalf = 0xF7DE, kQuarter = 0xE79C, kEighth = 0xC718, kTop = 0x8610,
                              kAdd = 0xF7DF;

    template <class W>
    [[gnu::always_inline]] static constexpr W Gray(W s) {
        const W g = W(((s >> 13) & 7) + ((s >> 8) & 7) + 2 * ((s >> 2) & 7));
        return W(g + (g << 6) + (g << 11));
    }
    // A carry out of bit 15 sets bits 15-12 (red's lowest bit stays): with
    // bit 11 clear in both, nothing from below reaches bit 12, so the sum
    // overflows, and its saturated form is 0xFFFF, exactly when red's top four
    // bits do. A carry into bit 5 saturates blue, one into bit 11 green: times
    // 0xFC00, the high product of bit 5 is 0x1F and that of bit 11 is 0x7E0.
    template <class W>
    [[gnu::always_inline]] static W AddSaturate(W a, W b) {
        const W t = W(a + b);
        return W(t | W(SaturatingSum(a, b) & 0xF000) | HighProduct(W(t & 0x0820), 0xFC00));
    }
};

// A mask for a word of one pixel, of a pair or of a block.
template <class W>
[[gnu::always_inline]] constexpr W Both(uint16_t mask) {
    if constexpr (sizeof(W) == 4)
        return W(mask) | (W(mask) << 16);
    else if constexpr (sizeof(W) == 2)
        return W(mask);
    else
        return W{} + mask;
}

// Effect operations: result = op(sprite pixel, buffer pixel). kCopy: the
// result is the sprite. kPairs: the result is one colour pair whatever the
// pixels, which forward walkers write as a lone first pixel (the low half) and
// then whole pairs. Every other operation works on each pixel alone, so the
// walkers run it on blocks of pixels.
struct PlainOp {
    static constexpr bool kPairs = false, kCopy = true;
    template <class W>
    [[gnu::always_inline]] W operator()(W s, W) const { return s; }
};

// A block (or a word) holding value in every lane of type Lane.
template <class Word, class Lane>
[[gnu::always_inline]] inline Word Repeated(Lane value) {
    Lane lanes[sizeof(Word) / sizeof(Lane)];
    for (Lane& lane : lanes) lane = value;
    Word word;
    std::memcpy(&word, lanes, sizeof word);
    return word;
}

// The silhouette colour pair: a lone pixel, and every pixel of a block, gets
// the low half; Pairs() is a block of whole pairs.
struct SolidOp {
    static constexpr bool kPairs = true, kCopy = false;
    uint32_t colour;
    uint16_t operator()(uint16_t, uint16_t) const { return uint16_t(colour); }
    uint32_t operator()(uint32_t, uint32_t) const { return colour; }
    template <class Block>
    [[gnu::always_inline]] Block operator()(Block, Block) const { return Repeated<Block>(uint16_t(colour)); }
    template <class Block>
    [[gnu::always_inline]] Block Pairs() const { return Repeated<Block>(colour); }
};

template <class L>
struct GrayOp {
    static constexpr bool kPairs = false, kCopy = false;
    template <class W>
    [[gnu::always_inline]] W operator()(W s, W) const { return L::Gray(s); }
};

template <class L>
struct Blend50Op {
    static constexpr bool kPairs = false, kCopy = false;
    template <class W>
    [[gnu::always_inline]] W operator()(W s, W d) const {
        const W h = Both<W>(L::kHalf);
        return W(((d & h) >> 1) + ((s & h) >> 1));
    }
};

// Sprite 3/4, background 1/4.
template <class L>
struct Blend75Op {
    static constexpr bool kPairs = false, kCopy = false;
    template <class W>
    [[gnu::always_inline]] W operator()(W s, W d) const {
        const W q = Both<W>(L::kQuarter);
        return W(((d & q) >> 2) + ((s & q) >> 1) + ((s & q) >> 2));
    }
};

// Sprite 1/4, background 3/4.
template <class L>
struct Blend25Op {
    static constexpr bool kPairs = false, kCopy = false;
    template <class W>
    [[gnu::always_inline]] W operator()(W s, W d) const {
        const W q = Both<W>(L::kQuarter);
        return W(((s & q) >> 2) + ((d & q) >> 1) + ((d & q) >> 2));
    }
};

template <class L>
struct AddOp {
    static constexpr bool kPairs = false, kCopy = false;
    template <class W>
    [[gnu::always_inline]] W operator()(W s, W d) const {
        return L::AddSaturate(W(s & L::kAdd), W(d & L::kAdd));
    }
};

template <class L>
struct AddHalfOp {
    static constexpr bool kPairs = false, kCopy = false;
    template <class W>
    [[gnu::always_inline]] W operator()(W s, W d) const {
        return L::AddSaturate(W(((s & L::kHalf) >> 1) & L::kAdd), W(d & L::kAdd));
    }
};

template <class L>
struct AddQuarterOp {
    static constexpr bool kPairs = false, kCopy = false;
    template <class W>
    [[gnu::always_inline]] W operator()(W s, W d) const {
        return L::AddSaturate(W(((s & L::kQuarter) >> 2) & L::kAdd), W(d & L::kAdd));
    }
};

// The sprite's top bits times k eighths, over the whole word: a channel whose
// product outgrows it spills into the next one.
template <class L>
struct AddScaledOp {
    static constexpr bool kPairs = false, kCopy = false;
    uint16_t k;
    template <class W>
    [[gnu::always_inline]] W operator()(W s, W d) const {
        const W scaled = W(W((s & L::kEighth) >> 3) * k);
        return L::AddSaturate(W(scaled & L::kAdd), W(d & L::kAdd));
    }
};

// The background halved; the sprite's values are not read.
template <class L>
struct ShadowOp {
    static constexpr bool kPairs = false, kCopy = false;
    template <class W>
    [[gnu::always_inline]] W operator()(W, W d) const {
        const W h = Both<W>(L::kHalf);
        return W((d & h) >> 1);
    }
};

// The brightness levels of the darkness kernels, in sixteenths of the pixel kept.
template <class L, int kLevel, class W>
[[gnu::always_inline]] constexpr W Darken(W p) {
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
