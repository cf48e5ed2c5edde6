#pragma once
// The one row walker and clip dispatcher behind every sprite effect: the
// effect's pixel operation and the direction and clip limits are template
// parameters, so each case compiles to its own loop and the unclipped walks
// carry no column limits.
//
// Encoded rows: per row, runs of (skip u8, count u8, count pixels u16), ended
// by a skip byte of 0xFF. Rows reach the walkers only after ValidRleFrame
// (engine/Gos.h) accepted them for the size they are drawn at.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/PixelOps.h"

constexpr int kBufferPitch = 640;  // pixels in a row of every drawing target

namespace rle {

// Pixels in a block (1 for a lone pixel).
template <class Block>
constexpr int kLanes = int(sizeof(Block)) / 2;

// The next smaller block a shorter span falls back to.
template <class Block>
struct NarrowerBlock {
    using Type = PixelBlock;
};
template <>
struct NarrowerBlock<PixelBlock> {
    using Type = uint16_t;
};

template <class Block>
[[gnu::always_inline]] inline Block LoadBlock(const void* p) {
    Block v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class Block>
[[gnu::always_inline]] inline void StoreBlock(uint16_t* p, Block v) {
    std::memcpy(p, &v, sizeof v);
}

// The block's lanes in reverse order. SSE2 has no 16-bit shuffle over a whole
// register: each half is reversed, then the halves swapped. With AVX2 the
// compiler reverses within each 128-bit lane by one byte shuffle and then
// swaps the lanes.
[[gnu::always_inline]] inline uint16_t Reversed(uint16_t v) { return v; }
[[gnu::always_inline]] inline PixelBlock Reversed(PixelBlock v) {
    using Halves = uint64_t __attribute__((vector_size(16)));
    const Halves h = reinterpret_cast<Halves>(__builtin_shufflevector(v, v, 3, 2, 1, 0, 7, 6, 5, 4));
    return reinterpret_cast<PixelBlock>(__builtin_shufflevector(h, h, 1, 0));
}
template <class Block>
    requires(sizeof(Block) == sizeof(WidePixelBlock))
[[gnu::always_inline]] inline Block Reversed(Block v) {
    return __builtin_shufflevector(v, v, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
}

// Applies op to n >= kLanes<Block> sprite pixels in blocks, landing from p on
// rightwards or, mirrored, leftwards (block i's reversed pixels then land on
// the buffer pixels ending at p - i). The last block may overlap the one
// before it: its result is taken from the buffer before any block is stored
// and stored last, so an overlapped pixel gets the same value twice and no
// span needs a pixel-by-pixel tail.
template <class Block, class Op, bool kMirror>
inline void DrawBlocks(const Op op, uint16_t* p, const uint8_t* pixels, int n) {
    constexpr int kSize = kLanes<Block>;
    const auto target = [p](int i) { return kMirror ? p - i - (kSize - 1) : p + i; };
    const auto result = [&](int i) __attribute__((always_inline)) {
        Block s = LoadBlock<Block>(pixels + 2 * i);
        if constexpr (kMirror) s = Reversed(s);
        if constexpr (Op::kCopy)
            return s;
        else
            return op(s, LoadBlock<Block>(target(i)));
    };
    const int last = n - kSize;
    const Block tail = result(last);
#pragma GCC unroll 2
    for (int i = 0; i < last; i += kSize) StoreBlock(target(i), result(i));
    StoreBlock(target(last), tail);
}

// Applies op to n sprite pixels landing from p on, rightwards or leftwards, in
// blocks of Block or, when the span is shorter, of the narrower blocks. Plain
// copies take the blocks too: GCC inlines a memcpy of a run as rep movsq,
// slow on runs this short.
template <class Block, class Op, bool kMirror>
inline void DrawSpan(const Op op, uint16_t* p, const uint8_t* pixels, int n) {
    if constexpr (Op::kPairs && !kMirror) {
        // A lone first pixel, then whole pairs (the low half on the left).
        if (n & 1) {
            *p = op(uint16_t{}, *p);
            ++p;
            --n;
        }
        if (n >= kLanes<Block>) {
            const Block pairs = op.template Pairs<Block>();
            for (int i = 0; i < n - kLanes<Block>; i += kLanes<Block>) StoreBlock(p + i, pairs);
            StoreBlock(p + n - kLanes<Block>, pairs);
        } else {
            const uint32_t pair = op.template Pairs<uint32_t>();
            for (int i = 0; i < n; i += 2) std::memcpy(p + i, &pair, 4);
        }
    } else if (n >= kLanes<Block>) {
        DrawBlocks<Block, Op, kMirror>(op, p, pixels, n);
    } else if constexpr (kLanes<Block> > 1) {
        DrawSpan<typename NarrowerBlock<Block>::Type, Op, kMirror>(op, p, pixels, n);
    }
}

// Draws n encoded rows into consecutive buffer rows. start is the buffer pixel
// on which sprite column lead lands; with kLead the first lead columns are left
// out, with kLimit only columns below limit are drawn.
template <class Block, class Op, bool kMirror, bool kLead, bool kLimit>
const uint8_t* WalkRows(const Op op, const uint8_t* rows, uint16_t* start, int n, int lead, int limit) {
    constexpr int kStep = kMirror ? -1 : 1;
    const int origin = kLead ? lead : 0;
    for (; n > 0; --n, start += kBufferPitch) {
        int column = 0;
        for (;;) {
            const uint8_t skip = *rows++;
            if (skip == 0xFF) break;
            const int count = *rows++;
            const uint8_t* pixels = rows;
            rows += 2 * count;
            int from = column + skip;
            int to = from + count;
            column = to;
            if constexpr (kLead) {
                if (to <= lead) continue;
                if (from < lead) {
                    pixels += 2 * (lead - from);
                    from = lead;
                }
            }
            if constexpr (kLimit) {
                if (to > limit) to = limit;
                if (from >= to) continue;
            }
            DrawSpan<Block, Op, kMirror>(op, start + kStep * (from - origin), pixels, to - from);
        }
    }
    return rows;
}

inline const uint8_t* SkipRows(const uint8_t* rows, int n) {
    for (; n > 0; --n) {
        for (;;) {
            const uint8_t skip = *rows++;
            if (skip == 0xFF) break;
            rows += 1 + 2 * size_t(*rows);
        }
    }
    return rows;
}

// The clip dispatch of every family: dst is the buffer pixel (left, top);
// right and bottom are exclusive. Forward, (x, y) is the frame's top-left
// corner; mirrored, sprite column c lands on column x - c. Spans are drawn in
// blocks of Block.
template <class Block, class Op>
void DrawClipped(const Op op, int left, int top, int right, int bottom, int x, int y, const uint8_t* rows,
                 uint16_t* dst, int width, int height, int mirrored) {
    if (y + height < top || y >= bottom) return;
    if (!mirrored ? (x + width < left || x >= right) : (x < left || x - width >= right)) return;
    if (y < top) rows = SkipRows(rows, top - y);
    const int n = std::min(y + height, bottom) - std::max(y, top);
    uint16_t* const row = dst + (std::max(y, top) - top) * kBufferPitch - left;
    if (!mirrored) {
        if (x < left) {
            if (x + width > right)
                WalkRows<Block, Op, false, true, true>(op, rows, row + left, n, left - x, right - x);
            else
                WalkRows<Block, Op, false, true, false>(op, rows, row + left, n, left - x, 0);
        } else if (x + width >= right) {
            WalkRows<Block, Op, false, false, true>(op, rows, row + x, n, 0, right - x);
        } else {
            WalkRows<Block, Op, false, false, false>(op, rows, row + x, n, 0, 0);
        }
    } else {
        if (x - width < left) {
            if (x >= right)
                WalkRows<Block, Op, true, true, true>(op, rows, row + right - 1, n, x - right + 1, x - left + 1);
            else
                WalkRows<Block, Op, true, false, true>(op, rows, row + x, n, 0, x - left + 1);
        } else if (x >= right) {
            WalkRows<Block, Op, true, true, false>(op, rows, row + right - 1, n, x - right + 1, 0);
        } else {
            WalkRows<Block, Op, true, false, false>(op, rows, row + x, n, 0, 0);
        }
    }
}

}  // namespace rle
