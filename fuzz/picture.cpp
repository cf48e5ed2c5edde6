// The BMP and PCX readers on arbitrary bytes: files starting with 'B' go to the
// BMP reader, the rest to the PCX reader.
#include <cstddef>
#include <cstdint>

#include "engine/Dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::span<const uint8_t> file(data, size);
    KtDib dib;
    const int ok = data[0] == 'B' ? dib.ParseBmp(file) : dib.ParsePcx(file);
    if (ok) {
        platform::Surface surface(64, 48, platform::PixelLayout::Rgb565);
        platform::DeviceContext dc(surface);
        dib.Draw(&dc, 0, 0);
    }
    return 0;
}
