#pragma once
// The picture on the window: a copy of the 16-bit picture last shown, and the
// writing of what changed since into the window's own pixels, each 16-bit pixel
// through a colour table and enlarged by a whole factor. A software display
// pays for every pixel it is given, so an unchanged picture costs nothing and a
// moving cursor only its own corner.
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Surface.h"

namespace platform {

// The window's pixels: rows of pitch bytes, 2 or 4 bytes a pixel. The picture
// lands at (left, top), each pixel as a scale x scale square of colours[pixel].
struct WindowPixels {
    uint8_t* pixels = nullptr;
    int pitch = 0;
    int bytesPerPixel = 4;
    int left = 0, top = 0, scale = 1;
    const uint32_t* colours = nullptr;  // 65536 entries
};

class WindowPicture {
public:
    // Up to this many changed bands are kept apart; more become one rectangle.
    static constexpr int kMaxRects = 8;

    // Forgets what the window shows: the next change covers the whole picture.
    void Invalidate() { shown_.clear(); }

    // Takes picture as the one now shown and returns the rectangles of it that
    // differ from the one shown before (the whole picture after Invalidate or a
    // size change; none when nothing changed).
    std::vector<Rect> Change(const Surface& picture);

    // Writes rect of picture into the window's pixels.
    static void Write(const Surface& picture, const Rect& rect, const WindowPixels& target);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint16_t> shown_;
};

}  // namespace platform
