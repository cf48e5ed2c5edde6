#pragma once
// The backgrounds of the play window's other modes, loaded into the 800x600
// view surface g_lpViewBuffer: the inventory picture behind the character
// view (mode 2) and the raw picture of the current world (mode 3).
#include <cstdint>
#include <span>

#include "platform/Surface.h"

class KtBackgroundLoader {
public:
    static constexpr int kWorldWidth = 800, kWorldHeight = 600;
    static constexpr size_t kWorldPictureBytes = size_t(kWorldWidth) * kWorldHeight * 2;
    static constexpr const char* kInventoryPicture = "img\\PAN07.bmp";

    virtual ~KtBackgroundLoader() = default;

    // Loads the background of the mode into g_lpViewBuffer; nothing in map
    // mode. A missing picture leaves the surface as it was.
    virtual void LoadBackground(int mode);

    // The world picture's file for the world and the display's pixel layout.
    static const char* WorldPicturePath(int surfaceWorld, int rgb555);
    // Copies a raw world picture (800x600 little-endian 16-bit pixels, rows top
    // to bottom) into the surface row by row. Only a picture of exactly
    // kWorldPictureBytes onto a surface of at least 800x600 is taken; otherwise
    // the surface is left untouched and false returned.
    static bool CopyWorldPicture(std::span<const uint8_t> bytes, platform::Surface& surface);
};
