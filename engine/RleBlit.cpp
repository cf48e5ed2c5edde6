/*
 * Makes one clipped blitter per effect and pixel layout by handing an operation object to the
 * shared dispatcher in RleWalker.h. These blitters take one path: Draw chooses the block width,
 * DrawClipped chooses the clip case, and WalkRows decodes the runs. DrawRleUnclipped goes straight
 * to the walker, and HitTestRle reads the runs of a single row itself without drawing.
 */
#include "engine/RleBlit.h"

#include "engine/PixelOps.h"
#include "engine/RleWalker.h"

uint32_t g_dwSolidColor = 0xFFFFFFFF;

// Forwards the parameters declared by OMBREL_RLE_ARGS by name, so the two lists must keep the same
// names and the same order.
#define OMBREL_RLE_PASS left, top, right, bottom, x, y, rows, dst, width, height, mirrored

namespace {

// Processors with AVX2 draw in blocks of sixteen pixels: a copy of the walkers
// compiled for AVX2 (flatten inlines every walker into it, so none of them is
// compiled for AVX2 outside it), chosen once at start-up. Every other x86-64
// draws in blocks of eight with SSE2.
template <class Op>
[[gnu::target("avx2"), gnu::flatten]] void DrawWide(const Op op, OMBREL_RLE_ARGS) {
    rle::DrawClipped<WidePixelBlock>(op, OMBREL_RLE_PASS);
}

// The comma makes the processor detection run before the query that depends on it.
const bool kWideBlocks = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));

template <class Op>
void Draw(const Op op, OMBREL_RLE_ARGS) {
    if (kWideBlocks)
        DrawWide(op, OMBREL_RLE_PASS);
    else
        rle::DrawClipped<PixelBlock>(op, OMBREL_RLE_PASS);
}

}  // namespace

void DrawRlePlain(OMBREL_RLE_ARGS) { Draw(PlainOp{}, OMBREL_RLE_PASS); }

void DrawRleSolid(OMBREL_RLE_ARGS, uint32_t colour) {
    g_dwSolidColor = colour;
    Draw(SolidOp{g_dwSolidColor}, OMBREL_RLE_PASS);
}

void DrawRleGray_555(OMBREL_RLE_ARGS) { Draw(GrayOp<Rgb555>{}, OMBREL_RLE_PASS); }
void DrawRleGray_565(OMBREL_RLE_ARGS) { Draw(GrayOp<Rgb565>{}, OMBREL_RLE_PASS); }
void DrawRleBlend50_555(OMBREL_RLE_ARGS) { Draw(Blend50Op<Rgb555>{}, OMBREL_RLE_PASS); }
void DrawRleBlend50_565(OMBREL_RLE_ARGS) { Draw(Blend50Op<Rgb565>{}, OMBREL_RLE_PASS); }
void DrawRleBlend75_555(OMBREL_RLE_ARGS) { Draw(Blend75Op<Rgb555>{}, OMBREL_RLE_PASS); }
void DrawRleBlend75_565(OMBREL_RLE_ARGS) { Draw(Blend75Op<Rgb565>{}, OMBREL_RLE_PASS); }
void DrawRleBlend25_555(OMBREL_RLE_ARGS) { Draw(Blend25Op<Rgb555>{}, OMBREL_RLE_PASS); }
void DrawRleBlend25_565(OMBREL_RLE_ARGS) { Draw(Blend25Op<Rgb565>{}, OMBREL_RLE_PASS); }
void DrawRleAdd_555(OMBREL_RLE_ARGS) { Draw(AddOp<Rgb555>{}, OMBREL_RLE_PASS); }
void DrawRleAdd_565(OMBREL_RLE_ARGS) { Draw(AddOp<Rgb565>{}, OMBREL_RLE_PASS); }
void DrawRleAddHalf_555(OMBREL_RLE_ARGS) { Draw(AddHalfOp<Rgb555>{}, OMBREL_RLE_PASS); }
void DrawRleAddHalf_565(OMBREL_RLE_ARGS) { Draw(AddHalfOp<Rgb565>{}, OMBREL_RLE_PASS); }
void DrawRleAddQuarter_555(OMBREL_RLE_ARGS) { Draw(AddQuarterOp<Rgb555>{}, OMBREL_RLE_PASS); }
void DrawRleAddQuarter_565(OMBREL_RLE_ARGS) { Draw(AddQuarterOp<Rgb565>{}, OMBREL_RLE_PASS); }
void DrawRleAddScaled_555(OMBREL_RLE_ARGS, uint16_t k) { Draw(AddScaledOp<Rgb555>{k}, OMBREL_RLE_PASS); }
void DrawRleAddScaled_565(OMBREL_RLE_ARGS, uint16_t k) { Draw(AddScaledOp<Rgb565>{k}, OMBREL_RLE_PASS); }
void DrawRleShadow_555(OMBREL_RLE_ARGS) { Draw(ShadowOp<Rgb555>{}, OMBREL_RLE_PASS); }
void DrawRleShadow_565(OMBREL_RLE_ARGS) { Draw(ShadowOp<Rgb565>{}, OMBREL_RLE_PASS); }

const uint8_t* SkipRleRows(const uint8_t* rows, int n) { return rle::SkipRows(rows, n); }

// The three false arguments mean forward, no leading columns cut and no right limit, so the two
// zeros at the end are ignored. It uses PixelBlock whatever kWideBlocks says.
void DrawRleUnclipped(int x, int y, const uint8_t* rows, uint16_t* buffer, int n) {
    rle::WalkRows<PixelBlock, PlainOp, false, false, false>(PlainOp{}, rows, buffer + y * kBufferPitch + x, n, 0, 0);
}

int HitTestRle(const uint8_t* rows, int width, int height, int x, int y) {
    // This comes before the row skip, because a y outside the frame would send SkipRows past the
    // encoded rows.
    if (x < 0 || x >= width || y < 0 || y >= height) return 0;
    rows = rle::SkipRows(rows, y);
    // Counts the columns still to pass before x. In a row with skip 3 and count 4, x = 2 goes
    // negative at the skip and is transparent, x = 5 goes negative at the count and is opaque, and
    // x = 7 reaches 0 and goes on to the next run.
    int remaining = x;
    for (;;) {
        const uint8_t skip = *rows++;
        // The row ended before x was reached, so x lies in the transparent rest of the row.
        if (skip == 0xFF) return 0;
        remaining -= skip;
        if (remaining < 0) return 0;
        const uint8_t count = *rows++;
        remaining -= count;
        if (remaining < 0) return 1;
        rows += 2 * size_t(count);
    }
}
