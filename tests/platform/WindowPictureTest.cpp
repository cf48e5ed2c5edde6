/*
 * Checks how WindowPicture finds what to redraw and how it writes pixels into window memory.
 * Change compares a picture with the one given before, so the order of calls matters; its
 * rectangles exclude their right and bottom edges. Write needs no earlier Change, as it gets
 * target and colour table as arguments.
 */
#include "platform/WindowPicture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace platform {
namespace {

TEST(WindowPictureTest, FirstShowIsWholeThenOnlyChangedBands) {
    Surface picture(640, 480, PixelLayout::Rgb565);
    picture.Fill(0x1234);
    WindowPicture shown;
    EXPECT_EQ(shown.Change(picture), (std::vector<Rect>{{0, 0, 640, 480}}));
    EXPECT_TRUE(shown.Change(picture).empty());

    // A cursor's corner and, further down, two pixels far apart in one row.
    picture.Fill({630, 470, 640, 480}, 0xFFFF);
    picture.Fill({100, 10, 132, 42}, 0xFFFF);
    // The result runs from top to bottom, although the lower part was filled first.
    EXPECT_EQ(shown.Change(picture), (std::vector<Rect>{{100, 10, 132, 42}, {630, 470, 640, 480}}));
    EXPECT_TRUE(shown.Change(picture).empty());

    picture.Row(200)[3] = 1;
    picture.Row(200)[600] = 1;
    picture.Row(201)[50] = 1;
    // Rows 200 and 201 touch and form one band: left 3, right 600 + 1, bottom 201 + 1.
    EXPECT_EQ(shown.Change(picture), (std::vector<Rect>{{3, 200, 601, 202}}));

    shown.Invalidate();
    EXPECT_EQ(shown.Change(picture), (std::vector<Rect>{{0, 0, 640, 480}}));
}

TEST(WindowPictureTest, ManyBandsBecomeOne) {
    Surface picture(64, 48, PixelLayout::Rgb565);
    WindowPicture shown;
    shown.Change(picture);
    // Changing only odd rows gives kMaxRects + 1 separate bands, one over the limit, so their
    // bounding rectangle comes back. The last row, 2 * kMaxRects + 1, must stay below the
    // picture's 48.
    for (int i = 0; i <= WindowPicture::kMaxRects; ++i) picture.Row(2 * i + 1)[i + 5] = 7;
    EXPECT_EQ(shown.Change(picture), (std::vector<Rect>{{5, 1, 6 + WindowPicture::kMaxRects, 2 * WindowPicture::kMaxRects + 2}}));
}

// Each picture pixel becomes a scale x scale square of its table colour at the
// picture's place in the window; the rest of the window is left alone.
TEST(WindowPictureTest, WriteConvertsAndEnlarges) {
    std::vector<uint32_t> colours(0x10000);
    for (uint32_t p = 0; p < colours.size(); ++p) colours[p] = 0xAB000000u | p;
    Surface picture(4, 3, PixelLayout::Rgb565);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) picture.Row(y)[x] = uint16_t(y * 16 + x);

    for (const int bytes : {4, 2}) {
        SCOPED_TRACE(bytes);
        constexpr int kWidth = 12, kHeight = 9;
        std::vector<uint8_t> window(size_t(kWidth) * kHeight * 4, 0);
        const int pitch = kWidth * bytes;
        // With the picture at (2, 1) and scale 2, pixel (1, 1) covers window columns 4 and 5, rows
        // 3 and 4.
        WindowPicture::Write(picture, {1, 1, 3, 3}, {window.data(), pitch, bytes, 2, 1, 2, colours.data()});
        for (int wy = 0; wy < kHeight; ++wy)
            for (int wx = 0; wx < kWidth; ++wx) {
                // Two-byte pixels fill only the low half on a little-endian machine, so the rest
                // must start at zero.
                uint32_t got = 0;
                std::memcpy(&got, &window[size_t(wy) * pitch + size_t(wx) * bytes], size_t(bytes));
                const int px = (wx - 2) / 2, py = (wy - 1) / 2;
                const bool inside = wx >= 2 && wy >= 1 && px >= 1 && px < 3 && py >= 1 && py < 3;
                const uint32_t want = inside ? colours[size_t(py * 16 + px)] : 0;
                EXPECT_EQ(got, bytes == 4 ? want : (want & 0xFFFF)) << wx << "," << wy;
            }
    }
}

}  // namespace
}  // namespace platform
