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

inline uint16_t Load16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// Pixels per block of the effect loops: one vector of eight lanes.
constexpr int kBlock = 8;

inline PixelBlock LoadBlock(const void* p) {
    PixelBlock v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void StoreBlock(uint16_t* p, PixelBlock v) { std::memcpy(p, &v, sizeof v); }

// The block's lanes in reverse order: each half reversed, then the halves
// swapped, which needs only shuffles that every x86-64 processor has (a single
// 16-bit shuffle over the whole block would need SSSE3 or lane moves).
inline PixelBlock Reversed(PixelBlock v) {
    using Halves = uint64_t __attribute__((vector_size(16)));
    const Halves h = reinterpret_cast<Halves>(__builtin_shufflevector(v, v, 3, 2, 1, 0, 7, 6, 5, 4));
    return reinterpret_cast<PixelBlock>(__builtin_shufflevector(h, h, 1, 0));
}

// Applies op to n sprite pixels landing from p on, rightwards or leftwards.
template <class Op, bool kMirror>
inline void DrawSpan(const Op op, uint16_t* p, const uint8_t* pixels, int n) {
    if constexpr (Op::kCopy && !kMirror) {
        std::memcpy(p, pixels, size_t(n) * 2);
    } else if constexpr (Op::kPairs && !kMirror) {
        // A lone first pixel, then whole pairs (the silhouette's low half first).
        if (n & 1) {
            *p = op(Load16(pixels), *p);
            ++p;
            pixels += 2;
            --n;
        }
        for (; n > 0; n -= 2, p += 2, pixels += 4) {
            uint32_t s, d;
            std::memcpy(&s, pixels, 4);
            std::memcpy(&d, p, 4);
            const uint32_t r = op(s, d);
            std::memcpy(p, &r, 4);
        }
    } else {
        // Every other operation works on each pixel alone, so whole blocks run
        // as vectors. Mirrored, a block's sprite pixels are reversed first and
        // land on the eight buffer pixels ending at p.
#pragma GCC unroll 2
        for (; n >= kBlock; n -= kBlock, pixels += 2 * kBlock) {
            PixelBlock s = LoadBlock(pixels);
            if constexpr (kMirror) {
                s = Reversed(s);
                p -= kBlock - 1;
            }
            if constexpr (Op::kCopy)
                StoreBlock(p, s);
            else
                StoreBlock(p, op(s, LoadBlock(p)));
            p += kMirror ? -1 : kBlock;
        }
        constexpr int kStep = kMirror ? -1 : 1;
        for (int i = 0; i < n; ++i, p += kStep) *p = op(Load16(pixels + 2 * i), *p);
    }
}

// Draws n encoded rows into consecutive buffer rows. start is the buffer pixel
// on which sprite column lead lands; with kLead the first lead columns are left
// out, with kLimit only columns below limit are drawn.
template <class Op, bool kMirror, bool kLead, bool kLimit>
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
            DrawSpan<Op, kMirror>(op, start + kStep * (from - origin), pixels, to - from);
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
// corner; mirrored, sprite column c lands on column x - c.
template <class Op>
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
                WalkRows<Op, false, true, true>(op, rows, row + left, n, left - x, right - x);
            else
                WalkRows<Op, false, true, false>(op, rows, row + left, n, left - x, 0);
        } else if (x + width >= right) {
            WalkRows<Op, false, false, true>(op, rows, row + x, n, 0, right - x);
        } else {
            WalkRows<Op, false, false, false>(op, rows, row + x, n, 0, 0);
        }
    } else {
        if (x - width < left) {
            if (x >= right)
                WalkRows<Op, true, true, true>(op, rows, row + right - 1, n, x - right + 1, x - left + 1);
            else
                WalkRows<Op, true, false, true>(op, rows, row + x, n, 0, x - left + 1);
        } else if (x >= right) {
            WalkRows<Op, true, true, false>(op, rows, row + right - 1, n, x - right + 1, 0);
        } else {
            WalkRows<Op, true, false, false>(op, rows, row + x, n, 0, 0);
        }
    }
}

}  // namespace rle
