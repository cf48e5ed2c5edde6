/*
 * Converts colours between 32-bit references and raw 16-bit pixels, and copies and fills
 * rectangles of those pixels. Copies and fills clip first, so their row loops need no bounds
 * checks. Raw values move unconverted, so both surfaces of a copy need the same layout.
 */
#include "platform/Surface.h"

#include <algorithm>
#include <cstring>

namespace platform {

uint16_t PackColour(PixelLayout layout, uint32_t colour) {
    unsigned r = RedOf(colour), g = GreenOf(colour), b = BlueOf(colour);
    if (layout == PixelLayout::Rgb565) return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    return uint16_t(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

uint32_t UnpackColour(PixelLayout layout, uint16_t p) {
    // The top bits repeat in the empty low bits so that full intensity reaches 255: 31 gives 248 |
    // 7 = 255, and 16 gives 128 | 4 = 132.
    auto widen5 = [](unsigned v) { return uint8_t((v << 3) | (v >> 2)); };
    auto widen6 = [](unsigned v) { return uint8_t((v << 2) | (v >> 4)); };
    if (layout == PixelLayout::Rgb565)
        return Rgb(widen5((p >> 11) & 31), widen6((p >> 5) & 63), widen5(p & 31));
    return Rgb(widen5((p >> 10) & 31), widen5((p >> 5) & 31), widen5(p & 31));
}

Surface::Surface(int width, int height, PixelLayout layout)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), layout_(layout),
      pixels_(size_t(width_) * height_, 0) {}

void Surface::CopyFrom(int x, int y, const Surface& src, const Rect& srcRect, bool useSourceKey) {
    Rect from = srcRect.Intersect(src.Bounds());
    if (from.Empty()) return;
    // What clipping cuts from the source shifts the destination: a srcRect.left of -3 becomes 0,
    // so x grows by 3.
    x += from.left - srcRect.left;
    y += from.top - srcRect.top;
    Rect to = Rect{x, y, x + from.Width(), y + from.Height()}.Intersect(Bounds());
    if (to.Empty()) return;
    // The reverse shift: x = -5 starts writing at column 0, five source columns further in. From
    // here on only to gives the size.
    from.left += to.left - x;
    from.top += to.top - y;
    const int w = to.Width();
    const bool keyed = useSourceKey && src.colourKey_;
    for (int row = 0; row < to.Height(); ++row) {
        const uint16_t* s = src.Row(from.top + row) + from.left;
        uint16_t* d = Row(to.top + row) + to.left;
        if (!keyed) {
            std::memmove(d, s, size_t(w) * 2);
            continue;
        }
        for (int i = 0; i < w; ++i)
            if (s[i]) d[i] = s[i];
    }
}

void Surface::Fill(const Rect& rect, uint16_t raw) {
    Rect r = rect.Intersect(Bounds());
    for (int y = r.top; y < r.bottom; ++y) std::fill_n(Row(y) + r.left, r.Width(), raw);
}

}  // namespace platform
