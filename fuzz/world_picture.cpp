// The world-map picture loader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "ui/play/BackgroundLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::Surface surface(800, 600, platform::PixelLayout::Rgb565);
    KtBackgroundLoader::CopyWorldPicture({data, size}, surface);
    return 0;
}
