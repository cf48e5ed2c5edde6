#pragma once
// 16-bit pixel surfaces: the screen, the back buffer and every offscreen surface.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

enum class PixelLayout : uint8_t { Rgb565, Rgb555 };

// A Win32-style colour reference: red in the low byte, then green, then blue.
constexpr uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16);
}
constexpr uint8_t RedOf(uint32_t c) { return uint8_t(c); }
constexpr uint8_t GreenOf(uint32_t c) { return uint8_t(c >> 8); }
constexpr uint8_t BlueOf(uint32_t c) { return uint8_t(c >> 16); }

// Colour reference to a raw pixel, dropping the low bits of each channel.
uint16_t PackColour(PixelLayout layout, uint32_t colour);
// Raw pixel to a colour reference, each channel widened by bit replication.
uint32_t UnpackColour(PixelLayout layout, uint16_t pixel);

class Surface {
public:
    Surface(int width, int height, PixelLayout layout);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rect Bounds() const { return {0, 0, width_, height_}; }
    PixelLayout Layout() const { return layout_; }

    // Rows of Width() pixels, top row first.
    uint16_t* Pixels() { return pixels_.data(); }
    const uint16_t* Pixels() const { return pixels_.data(); }
    uint16_t* Row(int y) { return pixels_.data() + size_t(y) * width_; }
    const uint16_t* Row(int y) const { return pixels_.data() + size_t(y) * width_; }

    // Source colour key 0: a copy that asks for the key skips black pixels.
    void SetColourKey(bool on) { colourKey_ = on; }
    bool HasColourKey() const { return colourKey_; }

    // Copies srcRect of src to (x, y), clipped to both surfaces. With useSourceKey
    // and a source that has its colour key set, pixels of value 0 are not copied.
    void CopyFrom(int x, int y, const Surface& src, const Rect& srcRect, bool useSourceKey = false);
    void Fill(const Rect& rect, uint16_t raw);
    void Fill(uint16_t raw) { Fill(Bounds(), raw); }

private:
    int width_, height_;
    PixelLayout layout_;
    bool colourKey_ = false;
    std::vector<uint16_t> pixels_;
};

}  // namespace platform
