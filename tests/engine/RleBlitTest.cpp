#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

#include "engine/Gos.h"
#include "engine/PixelOps.h"
#include "engine/RleBlit.h"

namespace {

constexpr int kW = 5, kH = 3;

// A 5x3 frame. Row 0: skip 1, three pixels. Row 1: two pixels, a run of count 0
// that only skips one column, one pixel, and the row ends before the width.
// Row 2: five pixels (an odd run for the pair walkers).
const std::vector<uint8_t> kRows = {
    0x01, 0x03, 0x01, 0xF8, 0x22, 0x07, 0x1F, 0x00, 0xFF,
    0x00, 0x02, 0xE0, 0x07, 0x55, 0x55, 0x01, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF,
    0x00, 0x05, 0x34, 0x12, 0xDE, 0x7B, 0x00, 0x80, 0x10, 0x84, 0xAA, 0xAA, 0xFF,
};

struct Opaque {
    int c, r;
    uint16_t v;
};
const Opaque kPixels[] = {
    {1, 0, 0xF801}, {2, 0, 0x0722}, {3, 0, 0x001F},
    {0, 1, 0x07E0}, {1, 1, 0x5555}, {3, 1, 0xFFFF},
    {0, 2, 0x1234}, {1, 2, 0x7BDE}, {2, 2, 0x8000}, {3, 2, 0x8410}, {4, 2, 0xAAAA},
};

constexpr int kBufferRows = 40;

uint16_t Background(int x, int y) { return uint16_t(x * 0x0841 + y * 0x1863 + 0x0421); }

struct Buffer {
    std::vector<uint16_t> pixels = std::vector<uint16_t>(640 * kBufferRows);
    Buffer() {
        for (int y = 0; y < kBufferRows; ++y)
            for (int x = 0; x < 640; ++x) pixels[y * 640 + x] = Background(x, y);
    }
    uint16_t* At(int x, int y) { return &pixels[y * 640 + x]; }
};

using Draw = std::function<void(int left, int top, int right, int bottom, int x, int y, const uint8_t* rows,
                                int width, int height, uint16_t* dst, int mirrored)>;

struct Family {
    const char* name;
    Draw draw;
    std::function<uint16_t(uint16_t s, uint16_t d)> op;
};

template <RleDispatcher D>
Draw Plain() {
    return [](int l, int t, int r, int b, int x, int y, const uint8_t* rows, int w, int h, uint16_t* dst, int m) {
        D(l, t, r, b, x, y, rows, dst, w, h, m);
    };
}
template <class Op>
std::function<uint16_t(uint16_t, uint16_t)> OpOf() {
    return [](uint16_t s, uint16_t d) { return Op{}(s, d); };
}

std::vector<Family> Families() {
    return {
        {"plain", Plain<DrawRlePlain>(), [](uint16_t s, uint16_t) { return s; }},
        {"solid",
         [](int l, int t, int r, int b, int x, int y, const uint8_t* rows, int w, int h, uint16_t* dst, int m) {
             DrawRleSolid(l, t, r, b, x, y, rows, dst, w, h, m, 0x3C0F3C0F);
         },
         [](uint16_t, uint16_t) { return uint16_t(0x3C0F); }},
        {"gray 555", Plain<DrawRleGray_555>(), OpOf<GrayOp<Rgb555>>()},
        {"gray 565", Plain<DrawRleGray_565>(), OpOf<GrayOp<Rgb565>>()},
        {"blend50 555", Plain<DrawRleBlend50_555>(), OpOf<Blend50Op<Rgb555>>()},
        {"blend50 565", Plain<DrawRleBlend50_565>(), OpOf<Blend50Op<Rgb565>>()},
        {"blend75 555", Plain<DrawRleBlend75_555>(), OpOf<Blend75Op<Rgb555>>()},
        {"blend75 565", Plain<DrawRleBlend75_565>(), OpOf<Blend75Op<Rgb565>>()},
        {"blend25 555", Plain<DrawRleBlend25_555>(), OpOf<Blend25Op<Rgb555>>()},
        {"blend25 565", Plain<DrawRleBlend25_565>(), OpOf<Blend25Op<Rgb565>>()},
        {"add 555", Plain<DrawRleAdd_555>(), OpOf<AddOp<Rgb555>>()},
        {"add 565", Plain<DrawRleAdd_565>(), OpOf<AddOp<Rgb565>>()},
        {"addhalf 555", Plain<DrawRleAddHalf_555>(), OpOf<AddHalfOp<Rgb555>>()},
        {"addhalf 565", Plain<DrawRleAddHalf_565>(), OpOf<AddHalfOp<Rgb565>>()},
        {"addquarter 555", Plain<DrawRleAddQuarter_555>(), OpOf<AddQuarterOp<Rgb555>>()},
        {"addquarter 565", Plain<DrawRleAddQuarter_565>(), OpOf<AddQuarterOp<Rgb565>>()},
        {"addscaled 555",
         [](int l, int t, int r, int b, int x, int y, const uint8_t* rows, int w, int h, uint16_t* dst, int m) {
             DrawRleAddScaled_555(l, t, r, b, x, y, rows, dst, w, h, m, 12);
         },
         [](uint16_t s, uint16_t d) { return AddScaledOp<Rgb555>{12}(s, d); }},
        {"addscaled 565",
         [](int l, int t, int r, int b, int x, int y, const uint8_t* rows, int w, int h, uint16_t* dst, int m) {
             DrawRleAddScaled_565(l, t, r, b, x, y, rows, dst, w, h, m, 5);
         },
         [](uint16_t s, uint16_t d) { return AddScaledOp<Rgb565>{5}(s, d); }},
        {"shadow 555", Plain<DrawRleShadow_555>(), OpOf<ShadowOp<Rgb555>>()},
        {"shadow 565", Plain<DrawRleShadow_565>(), OpOf<ShadowOp<Rgb565>>()},
    };
}

}  // namespace

TEST(RleBlit, FixtureIsWellFormed) { EXPECT_TRUE(ValidRleFrame(kRows, kW, kH)); }

// Every family, at every position around a clip rectangle, forward and
// mirrored, must change exactly the pixels that the placement rule puts inside
// the rectangle: column c of row r lands on (x + c, y + r) forward and on
// (x - c, y + r) mirrored.
TEST(RleBlit, EveryFamilyClipsOnEverySideForwardAndMirrored) {
    struct Clip {
        int left, top, right, bottom;
    };
    const Clip clips[] = {{20, 10, 30, 20}, {22, 12, 25, 14}};  // the second is narrower than the frame
    for (const Family& family : Families()) {
        for (const Clip& clip : clips) {
            for (int mirrored = 0; mirrored < 2; ++mirrored) {
                for (int y = clip.top - kH - 2; y <= clip.bottom + 1; ++y) {
                    for (int x = clip.left - kW - 2; x <= clip.right + kW + 1; ++x) {
                        Buffer buffer, expected;
                        family.draw(clip.left, clip.top, clip.right, clip.bottom, x, y, kRows.data(), kW, kH,
                                    buffer.At(clip.left, clip.top), mirrored);
                        for (const Opaque& p : kPixels) {
                            const int px = mirrored ? x - p.c : x + p.c, py = y + p.r;
                            if (px >= clip.left && px < clip.right && py >= clip.top && py < clip.bottom)
                                *expected.At(px, py) = family.op(p.v, Background(px, py));
                        }
                        ASSERT_EQ(buffer.pixels, expected.pixels)
                            << family.name << " clip " << clip.left << "," << clip.top << "-" << clip.right << ","
                            << clip.bottom << " at " << x << "," << y << (mirrored ? " mirrored" : "");
                    }
                }
            }
        }
    }
}

// Runs of 8 pixels and more go through the block loops, their rest through
// the tail: a table of run lengths, each run in a row of its own behind a skip,
// drawn unclipped and with both edges cutting into the runs, forward and mirrored.
TEST(RleBlit, LongRunsTakeTheBlockAndTailPathsOfEveryFamily) {
    struct Run {
        int skip, count;
    };
    const Run runs[] = {{0, 7}, {1, 8}, {0, 9}, {3, 15}, {0, 16}, {2, 17}, {5, 24}, {0, 33}};
    constexpr int kWidth = 40;
    const int height = int(std::size(runs));
    std::vector<uint8_t> rows;
    std::vector<Opaque> pixels;
    for (int r = 0; r < height; ++r) {
        rows.push_back(uint8_t(runs[r].skip));
        rows.push_back(uint8_t(runs[r].count));
        for (int i = 0; i < runs[r].count; ++i) {
            const uint16_t v = uint16_t(0x9E37 * (r * 64 + i + 1));
            rows.push_back(uint8_t(v));
            rows.push_back(uint8_t(v >> 8));
            pixels.push_back({runs[r].skip + i, r, v});
        }
        rows.push_back(0xFF);
    }
    ASSERT_TRUE(ValidRleFrame(rows, kWidth, height));
    struct Clip {
        int left, right;
    };
    // Unclipped, and edges at odd places inside the runs on both sides.
    const Clip clips[] = {{0, 640}, {103, 131}, {101, 126}};
    for (const Family& family : Families())
        for (const Clip& clip : clips)
            for (int mirrored = 0; mirrored < 2; ++mirrored) {
                const int x = mirrored ? 100 + kWidth - 1 : 100, y = 2;
                Buffer buffer, expected;
                family.draw(clip.left, 0, clip.right, kBufferRows, x, y, rows.data(), kWidth, height,
                            buffer.At(clip.left, 0), mirrored);
                for (const Opaque& p : pixels) {
                    const int px = mirrored ? x - p.c : x + p.c, py = y + p.r;
                    if (px >= clip.left && px < clip.right) *expected.At(px, py) = family.op(p.v, Background(px, py));
                }
                ASSERT_EQ(buffer.pixels, expected.pixels)
                    << family.name << " clip " << clip.left << "-" << clip.right << (mirrored ? " mirrored" : "");
            }
}

TEST(RleBlit, MirroredPictureMovesByOnePixelAcrossAnEdge) {
    // The first column lands on x whether or not the draw is clipped.
    for (int x = 19; x <= 23; ++x) {
        Buffer buffer;
        DrawRlePlain(20, 0, 40, 30, x, 2, kRows.data(), buffer.At(20, 0), kW, kH, 1);
        if (x >= 20) EXPECT_EQ(*buffer.At(x, 4), 0x1234) << x;
        if (x - 4 >= 20) EXPECT_EQ(*buffer.At(x - 4, 4), 0xAAAA) << x;
    }
}

TEST(RleBlit, SkipRowsAndUnclippedDraw) {
    EXPECT_EQ(SkipRleRows(kRows.data(), 0), kRows.data());
    EXPECT_EQ(SkipRleRows(kRows.data(), 2), kRows.data() + 22);
    EXPECT_EQ(SkipRleRows(kRows.data(), 3), kRows.data() + kRows.size());

    Buffer none, two;
    DrawRleUnclipped(3, 4, kRows.data(), none.At(0, 0), 0);
    EXPECT_EQ(none.pixels, Buffer().pixels);
    DrawRleUnclipped(3, 4, kRows.data(), two.At(0, 0), 2);
    EXPECT_EQ(*two.At(4, 4), 0xF801);
    EXPECT_EQ(*two.At(6, 5), 0xFFFF);
    EXPECT_EQ(*two.At(3, 6), Background(3, 6));  // the third row is not drawn
}

TEST(RleBlit, HitTest) {
    const struct {
        int x, y, hit;
    } cases[] = {
        {0, 0, 0},   // in the skip gap
        {1, 0, 1},   // first pixel of a run
        {3, 0, 1},   // last pixel of a run
        {4, 0, 0},   // beyond the row's last run
        {2, 1, 0},   // the column passed over by the count-0 run
        {3, 1, 1},
        {4, 2, 1},
        {0, 3, 0},   // y = height
        {-1, 0, 0},
        {5, 2, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(HitTestRle(kRows.data(), kW, kH, c.x, c.y), c.hit) << c.x << "," << c.y;
}
