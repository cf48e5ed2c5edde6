/*
 * Writes a 16-bit surface to a PNG file through libpng, unpacking one row at a time into a reused
 * RGB buffer, and reports success only once the file has closed without error.
 */
#include "platform/Png.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace platform {

bool WritePng(const std::string& path, const Surface& surface) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // With no error handler given, libpng reports a failure by jumping back to this point, where
    // setjmp then returns nonzero.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, surface.Width(), surface.Height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Three bytes a pixel: a 640-pixel row takes 1,920.
    std::vector<png_byte> row(size_t(surface.Width()) * 3);
    for (int y = 0; y < surface.Height(); ++y) {
        const uint16_t* src = surface.Row(y);
        for (int x = 0; x < surface.Width(); ++x) {
            const uint32_t c = UnpackColour(surface.Layout(), src[x]);
            row[x * 3] = RedOf(c);
            row[x * 3 + 1] = GreenOf(c);
            row[x * 3 + 2] = BlueOf(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what stdio still holds, so a full disk may show only here.
    return std::fclose(file) == 0;
}

}  // namespace platform
