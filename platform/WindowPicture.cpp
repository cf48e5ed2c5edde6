/*
 * Finds which parts of a 16-bit picture changed since the last call and writes such parts,
 * enlarged, into the window's pixels. Change updates its copy as it compares, so a caller must
 * write every rectangle it returns: the next call will not report them again. Write leaves that
 * copy alone and does no clipping, so the rectangle must lie inside the picture and its enlarged
 * place inside the window.
 */
#include "platform/WindowPicture.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

template <class Pixel>
void WriteScaled(const Surface& picture, const Rect& rect, const WindowPixels& target) {
    const int scale = target.scale;
    const size_t rowBytes = size_t(rect.Width()) * size_t(scale) * sizeof(Pixel);
    for (int y = rect.top; y < rect.bottom; ++y) {
        const uint16_t* from = picture.Row(y) + rect.left;
        // line stays at the row's start for the copies below while to moves on. With left 10,
        // scale 2 and rect.left 3, it begins at window column 16.
        uint8_t* const line = target.pixels + size_t(target.top + y * scale) * size_t(target.pitch) +
                              size_t(target.left + rect.left * scale) * sizeof(Pixel);
        Pixel* to = reinterpret_cast<Pixel*>(line);
        if (scale == 1) {
            for (int x = 0; x < rect.Width(); ++x) to[x] = Pixel(target.colours[from[x]]);
        } else {
            for (int x = 0; x < rect.Width(); ++x) {
                const Pixel colour = Pixel(target.colours[from[x]]);
                for (int k = 0; k < scale; ++k) *to++ = colour;
            }
        }
        // The first enlarged line is repeated scale - 1 times; rowBytes covers only the rectangle,
        // so pixels beside it stay untouched.
        for (int k = 1; k < scale; ++k) std::memcpy(line + size_t(k) * size_t(target.pitch), line, rowBytes);
    }
}

}  // namespace

std::vector<Rect> WindowPicture::Change(const Surface& picture) {
    const int width = picture.Width(), height = picture.Height();
    const size_t count = size_t(width) * size_t(height);
    // The size of shown_ is tested too because Invalidate empties it but keeps the old width and
    // height.
    if (width != width_ || height != height_ || shown_.size() != count) {
        width_ = width;
        height_ = height;
        shown_.assign(picture.Pixels(), picture.Pixels() + count);
        return {picture.Bounds()};
    }
    // Runs of changed rows become bands as wide as their changed columns.
    std::vector<Rect> rects;
    for (int y = 0; y < height;) {
        if (std::memcmp(picture.Row(y), &shown_[size_t(y) * size_t(width)], size_t(width) * 2) == 0) {
            ++y;
            continue;
        }
        // Left and right start inside out so that the first changed row sets both. Changes in row
        // 4 at columns 10 to 12 and row 5 at column 20 give the band {10, 4, 21, 6}.
        Rect band{width, y, 0, y};
        for (; y < height; ++y) {
            const uint16_t* now = picture.Row(y);
            uint16_t* was = &shown_[size_t(y) * size_t(width)];
            int first = 0;
            while (first < width && now[first] == was[first]) ++first;
            if (first == width) break;
            // This needs no lower bound, since it stops at first at the latest, a column known to
            // differ.
            int last = width - 1;
            while (now[last] == was[last]) --last;
            std::copy(now + first, now + last + 1, was + first);
            band.left = std::min(band.left, first);
            band.right = std::max(band.right, last + 1);
        }
        band.bottom = y;
        rects.push_back(band);
    }
    // Bands were found from top to bottom, so the first gives the top and the last the bottom;
    // only the sides need a search.
    if (rects.size() > size_t(kMaxRects)) {
        Rect all = rects.front();
        for (const Rect& r : rects) {
            all.left = std::min(all.left, r.left);
            all.right = std::max(all.right, r.right);
        }
        all.bottom = rects.back().bottom;
        rects.assign(1, all);
    }
    return rects;
}

void WindowPicture::Write(const Surface& picture, const Rect& rect, const WindowPixels& target) {
    // Any size other than 4 is written as 16-bit pixels, which keep the low half of each table
    // entry.
    if (target.bytesPerPixel == 4)
        WriteScaled<uint32_t>(picture, rect, target);
    else
        WriteScaled<uint16_t>(picture, rect, target);
}

}  // namespace platform
