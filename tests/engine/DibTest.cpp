#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/Dib.h"
#include "platform/Platform.h"
#include "tests/support/DataSet.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A BMP with the given info fields, colour table and bits; bfSize is the real size
// unless given.
Bytes Bmp(int32_t w, int32_t h, uint16_t bits, uint32_t clrUsed, const Bytes& table, const Bytes& pixels,
          uint32_t fileSize = 0) {
    Bytes b{'B', 'M'};
    Put32(b, fileSize ? fileSize : uint32_t(14 + 40 + table.size() + pixels.size()));
    Put32(b, 0);
    Put32(b, 14 + 40 + uint32_t(table.size()));
    Put32(b, 40);
    Put32(b, uint32_t(w));
    Put32(b, uint32_t(h));
    Put16(b, 1);
    Put16(b, bits);
    Put32(b, 0);
    Put32(b, uint32_t(pixels.size()));
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, clrUsed);
    Put32(b, 0);
    b.insert(b.end(), table.begin(), table.end());
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

class DibTest : public ::testing::Test {
protected:
    void SetUp() override { platform::StartHeadless(); }
    void TearDown() override { platform::Shutdown(); }
    uint16_t Drawn(KtDib& dib, int x, int y) {
        platform::Surface s(640, 480, platform::PixelLayout::Rgb565);
        platform::DeviceContext dc(s);
        EXPECT_EQ(dib.Draw(&dc, 0, 0), 1);
        return s.Row(y)[x];
    }
};

TEST_F(DibTest, TwentyFourBitBmpHasNoTableAndBottomUpRows) {
    // 2x2: bottom row blue, white; top row red, green; rows padded to 8 bytes.
    const Bytes pixels{0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0};
    const Bytes file = Bmp(2, 2, 24, 0, {}, pixels);
    KtDib dib;
    ASSERT_EQ(dib.ParseBmp(file), 1);
    EXPECT_TRUE(dib.ColourTable().empty());
    EXPECT_EQ(dib.Bits().data(), file.data() + 54);
    EXPECT_EQ(Drawn(dib, 0, 0), 0xF800);
    EXPECT_EQ(Drawn(dib, 1, 0), 0x07E0);
    EXPECT_EQ(Drawn(dib, 0, 1), 0x001F);
    EXPECT_EQ(Drawn(dib, 1, 1), 0xFFFF);
}

TEST_F(DibTest, FourBitBmpWithoutCountHasSixteenColours) {
    Bytes table(16 * 4, 0);
    table[15 * 4 + 2] = 0xFF;  // colour 15 is red
    const Bytes pixels{0xF0, 0, 0, 0};  // one row: pixel 0 colour 15, pixel 1 colour 0
    const Bytes file = Bmp(2, 1, 4, 0, table, pixels);  // the picture points into it
    KtDib dib;
    ASSERT_EQ(dib.ParseBmp(file), 1);
    EXPECT_EQ(dib.ColourTable().size(), 64u);
    EXPECT_EQ(Drawn(dib, 0, 0), 0xF800);
    EXPECT_EQ(Drawn(dib, 1, 0), 0x0000);
}

TEST_F(DibTest, BadBmpsAreRefused) {
    const Bytes pixels(16, 0);
    Bytes wrongMark = Bmp(2, 2, 24, 0, {}, pixels);
    wrongMark[0] = 'X';
    Bytes shortBits = Bmp(2, 2, 24, 0, {}, Bytes(12, 0));
    Bytes truncated = Bmp(2, 2, 24, 0, {}, pixels);
    truncated.resize(truncated.size() - 1);
    const Bytes tooManyColours = Bmp(2, 2, 8, 300, Bytes(300 * 4, 0), Bytes(8, 0));
    const Bytes hugeSide = Bmp(100000, 1, 24, 0, {}, pixels);
    const Bytes headerOnly(20, 'B');
    for (const Bytes* file : std::initializer_list<const Bytes*>{&wrongMark, &shortBits, &truncated, &tooManyColours, &hugeSide, &headerOnly}) {
        KtDib dib;
        EXPECT_EQ(dib.ParseBmp(*file), 0);
    }
}

// A PCX header for an image of w x h with the given line length.
Bytes PcxHeader(int w, int h, int line) {
    Bytes b{10, 5, 1, 8};
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, uint32_t(w - 1));
    Put16(b, uint32_t(h - 1));
    b.resize(65, 0);
    b.push_back(1);
    Put16(b, uint32_t(line));
    b.resize(128, 0);
    return b;
}

Bytes WithPalette(Bytes b) {
    b.push_back(12);
    for (int i = 0; i < 256; ++i) {
        b.push_back(uint8_t(i));  // red = index
        b.push_back(0);
        b.push_back(uint8_t(255 - i));
    }
    return b;
}

TEST_F(DibTest, PcxRunCrossingTheEndIsCut) {
    Bytes body = PcxHeader(640, 480, 640);
    // 4799 runs of 64 ... simpler: runs of 63 of colour 7 until past the end.
    const size_t total = 640 * 480;
    for (size_t n = 0; n < total + 63; n += 63) {
        body.push_back(0xC0 | 63);
        body.push_back(7);
    }
    KtDib dib;
    ASSERT_EQ(dib.ParsePcx(WithPalette(body)), 1);
    EXPECT_EQ(dib.GetWidth(), 640);
    EXPECT_EQ(dib.GetHeight(), 480);
    EXPECT_EQ(dib.Bits().size(), total);
}

TEST_F(DibTest, PcxOddWidthDecodesByLineLength) {
    // 3x2 image, lines of 4 bytes: row 0 = 1 2 3 (pad 9), row 1 = 0xC1 run of 4 x 200.
    Bytes body = PcxHeader(3, 2, 4);
    for (uint8_t b : {1, 2, 3, 9, 0xC4, 200}) body.push_back(b);
    KtDib dib;
    ASSERT_EQ(dib.ParsePcx(WithPalette(body)), 1);
    // Bottom-up packed rows: the file's last row first.
    const Bytes expected{200, 200, 200, 1, 2, 3};
    EXPECT_EQ(Bytes(dib.Bits().begin(), dib.Bits().end()), expected);
    EXPECT_EQ(Drawn(dib, 2, 0), platform::PackColour(platform::PixelLayout::Rgb565, platform::Rgb(3, 0, 252)));
    EXPECT_EQ(Drawn(dib, 0, 1), platform::PackColour(platform::PixelLayout::Rgb565, platform::Rgb(200, 0, 55)));
}

TEST_F(DibTest, PcxRunCrossesThePadIntoTheNextRow) {
    // 3x3 image, lines of 4 bytes: row 0 = 1 2 then a run of 6 x 7 (row 0's
    // last pixel and pad, all of row 1 and its pad), row 2 = 4 5 6 (pad 0).
    Bytes body = PcxHeader(3, 3, 4);
    for (uint8_t b : {1, 2, 0xC6, 7, 4, 5, 6, 0}) body.push_back(b);
    KtDib dib;
    ASSERT_EQ(dib.ParsePcx(WithPalette(body)), 1);
    const Bytes expected{4, 5, 6, 7, 7, 7, 1, 2, 7};
    EXPECT_EQ(Bytes(dib.Bits().begin(), dib.Bits().end()), expected);
}

TEST_F(DibTest, BadPcxFilesAreRefused) {
    Bytes shortBody = PcxHeader(4, 4, 4);
    shortBody.push_back(0xC0 | 10);
    shortBody.push_back(1);
    Bytes lineTooShort = PcxHeader(4, 1, 2);
    for (int i = 0; i < 4; ++i) lineTooShort.push_back(1);
    Bytes backwards = PcxHeader(4, 1, 4);
    backwards[8] = 0;  // xMax below xMin
    backwards[4] = 5;
    const Bytes noPalette = PcxHeader(1, 1, 2);
    for (const Bytes& file : {WithPalette(shortBody), WithPalette(lineTooShort), WithPalette(backwards), noPalette}) {
        KtDib dib;
        EXPECT_EQ(dib.ParsePcx(file), 0);
    }
}

// The data set's play-screen frame: a whole 640x480 picture with the view black
// and a gold edge around it.
TEST_F(DibTest, DataSetPlayFrameLoads) {
    const char* data = DataSetDir();
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(data);
    KtDib dib;
    const int loaded = dib.LoadPcx("img\\pan01-4.pcx");
    std::filesystem::current_path(old);
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(dib.GetWidth(), 640);
    EXPECT_EQ(dib.GetHeight(), 480);
    EXPECT_EQ(Drawn(dib, 200, 200), 0);
    EXPECT_EQ(Drawn(dib, 465, 200), platform::PackColour(platform::PixelLayout::Rgb565, platform::Rgb(220, 180, 90)));
    EXPECT_NE(Drawn(dib, 4, 4), 0);
}

TEST_F(DibTest, EmptyPictureDrawsNothing) {
    KtDib dib;
    platform::Surface s(4, 4, platform::PixelLayout::Rgb565);
    platform::DeviceContext dc(s);
    EXPECT_EQ(dib.Draw(&dc, 0, 0), 0);
    EXPECT_EQ(dib.LoadBmp("no-such-picture.bmp"), 0);
}

}  // namespace
