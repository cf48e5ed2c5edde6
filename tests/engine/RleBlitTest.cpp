#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <random>
#include <vector>

#include "engine/Gos.h"
#include "engine/PixelOps.h"
#include "engine/RleBlit.h"
#include "engine/RleWalker.h"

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

// An effect family: its dispatcher (drawing in the widest blocks this
// processor has), its walkers in SSE2 blocks (what processors without AVX2
// run) and the rule for one pixel.
struct Family {
    const char* name;
    Draw draw, narrow;
    std::function<uint16_t(uint16_t s, uint16_t d)> op;
};

template <class Op>
Family Make(const char* name, Op op, Draw draw) {
    return {name, std::move(draw),
            [op](int l, int t, int r, int b, int x, int y, const uint8_t* rows, int w, int h, uint16_t* dst, int m) {
                rle::DrawClipped<PixelBlock>(op, l, t, r, b, x, y, rows, dst, w, h, m);
            },
            [op](uint16_t s, uint16_t d) { return op(s, d); }};
}
template <class Op, RleDispatcher D>
Family Make(const char* name) {
    return Make(name, Op{}, [](int l, int t, int r, int b, int x, int y, const uint8_t* rows, int w, int h,
                               uint16_t* dst, int m) { D(l, t, r, b, x, y, rows, dst, w, h, m); });
}

std::vector<Family> Families() {
    return {
        Make<PlainOp, DrawRlePlain>("plain"),
        Make("solid", SolidOp{0x3C0F3C0F},
             [](int l, int t, int r, int b, int x, int y, const uint8_t* rows, int w, int h, uint16_t* dst, int m) {
                 DrawRleSolid(l, t, r, b, x, y, rows, dst, w, h, m, 0x3C0F3C0F);
             }),
        Make<GrayOp<Rgb555>, DrawRleGray_555>("gray 555"),
        Make<GrayOp<Rgb565>, DrawRleGray_565>("gray 565"),
        Make<Blend50Op<Rgb555>, DrawRleBlend50_555>("blend50 555"),
        Make<Blend50Op<Rgb565>, DrawRleBlend50_565>("blend50 565"),
        Make<Blend75Op<Rgb555>, DrawRleBlend75_555>("blend75 555"),
        Make<Blend75Op<Rgb565>, DrawRleBlend75_565>("blend75 565"),
        Make<Blend25Op<Rgb555>, DrawRleBlend25_555>("blend25 555"),
        Make<Blend25Op<Rgb565>, DrawRleBlend25_565>("blend25 565"),
        Make<AddOp<Rgb555>, DrawRleAdd_555>("add 555"),
        Make<AddOp<Rgb565>, DrawRleAdd_565>("add 565"),
        Make<AddHalfOp<Rgb555>, DrawRleAddHalf_555>("addhalf 555"),
        Make<AddHalfOp<Rgb565>, DrawRleAddHalf_565>("addhalf 565"),
        Make<AddQuarterOp<Rgb555>, DrawRleAddQuarter_555>("addquarter 555"),
        Make<AddQuarterOp<Rgb565>, DrawRleAddQuarter_565>("addquarter 565"),
        Make("addscaled 555", AddScaledOp<Rgb555>{12},
             [](int l, int t, int r, int b, int x, int y, const uint8_t* rows, int w, int h, uint16_t* dst, int m) {
                 DrawRleAddScaled_555(l, t, r, b, x, y, rows, dst, w, h, m, 12);
             }),
        Make("addscaled 565", AddScaledOp<Rgb565>{5},
             [](int l, int t, int r, int b, int x, int y, const uint8_t* rows, int w, int h, uint16_t* dst, int m) {
                 DrawRleAddScaled_565(l, t, r, b, x, y, rows, dst, w, h, m, 5);
             }),
        Make<ShadowOp<Rgb555>, DrawRleShadow_555>("shadow 555"),
        Make<ShadowOp<Rgb565>, DrawRleShadow_565>("shadow 565"),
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
        for (const Draw* draw : {&family.draw, &family.narrow})
            for (const Clip& clip : clips)
                for (int mirrored = 0; mirrored < 2; ++mirrored) {
                    const int x = mirrored ? 100 + kWidth - 1 : 100, y = 2;
                    Buffer buffer, expected;
                    (*draw)(clip.left, 0, clip.right, kBufferRows, x, y, rows.data(), kWidth, height,
                            buffer.At(clip.left, 0), mirrored);
                    for (const Opaque& p : pixels) {
                        const int px = mirrored ? x - p.c : x + p.c, py = y + p.r;
                        if (px >= clip.left && px < clip.right)
                            *expected.At(px, py) = family.op(p.v, Background(px, py));
                    }
                    ASSERT_EQ(buffer.pixels, expected.pixels)
                        << family.name << (draw == &family.narrow ? " in SSE2 blocks" : "") << " clip " << clip.left
                        << "-" << clip.right << (mirrored ? " mirrored" : "");
                }
}

// The block arithmetic of every family against its rule for one pixel, on
// random sprite and buffer pixels: rows of runs of every length from 1 to 255
// (odd and even, each block size's tails), forward and mirrored, in both block
// sizes.
TEST(RleBlit, BlocksFollowThePixelRuleOnRandomPixels) {
    std::mt19937 random(31);
    const auto pixel = [&] { return uint16_t(random()); };
    constexpr int kWidth = 600;
    std::vector<uint8_t> rows;
    std::vector<Opaque> opaque;
    for (int r = 0, count = 1; r < kBufferRows - 1; ++r) {
        for (int column = 0;;) {
            const int skip = int(random() % 4);
            if (column + skip + count > kWidth) break;
            rows.insert(rows.end(), {uint8_t(skip), uint8_t(count)});
            column += skip;
            for (int i = 0; i < count; ++i, ++column) {
                const uint16_t v = pixel();
                rows.insert(rows.end(), {uint8_t(v), uint8_t(v >> 8)});
                opaque.push_back({column, r, v});
            }
            count = count % 255 + 1;
        }
        rows.push_back(0xFF);
    }
    const int height = kBufferRows - 1;
    ASSERT_TRUE(ValidRleFrame(rows, kWidth, height));
    Buffer background;
    for (uint16_t& p : background.pixels) p = pixel();
    for (const Family& family : Families())
        for (const Draw* draw : {&family.draw, &family.narrow})
            for (int mirrored = 0; mirrored < 2; ++mirrored) {
                const int x = mirrored ? 20 + kWidth - 1 : 20;
                Buffer buffer = background, expected = background;
                (*draw)(0, 0, 640, kBufferRows, x, 0, rows.data(), kWidth, height, buffer.At(0, 0), mirrored);
                for (const Opaque& p : opaque) {
                    uint16_t* const at = expected.At(mirrored ? x - p.c : x + p.c, p.r);
                    *at = family.op(p.v, *at);
                }
                ASSERT_EQ(buffer.pixels, expected.pixels)
                    << family.name << (draw == &family.narrow ? " in SSE2 blocks" : "")
                    << (mirrored ? " mirrored" : "");
            }
}

// Forward, a Solid run of odd length starts with a lone pixel of the pair's
// low half and goes on in whole pairs (low half on the left); mirrored, every
// pixel gets the low half. Counted over the part of a run that is drawn.
TEST(RleBlit, SolidWritesItsColourPairAfterALoneFirstPixel) {
    constexpr uint32_t kPair = 0xF81F07E0;
    constexpr uint16_t kLow = 0x07E0, kHigh = 0xF81F;
    for (const int count : {1, 2, 3, 8, 9, 16, 17, 31, 40}) {
        std::vector<uint8_t> rows = {0, uint8_t(count)};
        rows.resize(2 + 2 * size_t(count), 0x11);
        rows.push_back(0xFF);
        for (const int lead : {0, 1}) {  // columns cut off by the left edge
            for (int mirrored = 0; mirrored < 2; ++mirrored) {
                const Draw direct = [](int l, int t, int r, int b, int x, int y, const uint8_t* rows, int w, int h,
                                       uint16_t* dst, int m) { DrawRleSolid(l, t, r, b, x, y, rows, dst, w, h, m, kPair); };
                const Draw narrow = [](int l, int t, int r, int b, int x, int y, const uint8_t* rows, int w, int h,
                                       uint16_t* dst, int m) {
                    rle::DrawClipped<PixelBlock>(SolidOp{kPair}, l, t, r, b, x, y, rows, dst, w, h, m);
                };
                for (const Draw* draw : {&direct, &narrow}) {
                    const int x = mirrored ? 100 + count - 1 - lead : 100 - lead;
                    Buffer buffer;
                    (*draw)(100, 0, 640, kBufferRows, x, 1, rows.data(), count, 1, buffer.At(100, 0), mirrored);
                    const int drawn = count - lead;
                    for (int i = 0; i < drawn; ++i) {
                        const bool high = !mirrored && (i - drawn % 2) % 2 == 1;
                        EXPECT_EQ(*buffer.At(100 + i, 1), high ? kHigh : kLow)
                            << "count " << count << " lead " << lead << " pixel " << i
                            << (mirrored ? " mirrored" : "") << (draw == &narrow ? " in SSE2 blocks" : "");
                    }
                    EXPECT_EQ(*buffer.At(100 + drawn, 1), Background(100 + drawn, 1));
                }
            }
        }
    }
}

TEST(RleBlit, MirroredPictureMovesByOnePixelAcrossAnEdge) {
    // The first column lands on x whether or not the draw is clipped.
    for (int x = 19; x <= 23; ++x) {
        Buffer buffer;
        DrawRlePlain(20, 0, 40, 30, x, 2, kRows.data(), buffer.At(20, 0), kW, kH, 1);
        if (x >= 20) {
            EXPECT_EQ(*buffer.At(x, 4), 0x1234) << x;
        }
        if (x - 4 >= 20) {
            EXPECT_EQ(*buffer.At(x - 4, 4), 0xAAAA) << x;
        }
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
