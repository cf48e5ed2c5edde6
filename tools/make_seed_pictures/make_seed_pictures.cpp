// Writes a small BMP and a small PCX, with the data set's own encoders, as
// seeds of the picture readers' fuzz target: the data set's pictures are whole
// screens, too large for a fuzzer to try thousands a second. Both are a little
// larger than the target's drawing surface, and the PCX has an odd width, so
// that its lines carry a pad byte. Usage: make_seed_pictures FOLDER
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/Surface.h"
#include "tools/data/Writers.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seed_pictures FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    constexpr int kWidth = 67, kHeight = 50;
    try {
        platform::Surface bmp(kWidth, kHeight, platform::PixelLayout::Rgb565);
        data::FillGradient(bmp, bmp.Bounds(), platform::Rgb(200, 40, 0), platform::Rgb(0, 40, 200));
        data::FillRect(bmp, {8, 8, 40, 30}, platform::Rgb(250, 250, 250));
        data::WriteFile((folder / "small.bmp").string(), data::EncodeBmp24(bmp));

        std::vector<uint8_t> indexes(size_t(kWidth) * kHeight), palette(256 * 3);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) indexes[size_t(y) * kWidth + x] = uint8_t(x < 30 ? y : 200 + x % 3);
        for (int i = 0; i < 256; ++i) palette[size_t(i) * 3] = palette[size_t(i) * 3 + 2] = uint8_t(i);
        data::WriteFile((folder / "small.pcx").string(), data::EncodePcx(kWidth, kHeight, indexes, palette));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_seed_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
