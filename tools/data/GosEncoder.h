#pragma once
// Sprite-set files: run-length-encoded rows and the animation list around them.
#include <cstdint>
#include <vector>

#include "platform/Surface.h"

namespace data {

// The raw RGB565 value that marks transparent pixels in the pictures of a set;
// no drawn colour packs to it.
constexpr uint16_t kSpriteKey = 0xF81F;

// A picture for a sprite frame: RGB565, kSpriteKey where transparent.
platform::Surface BlankSprite(int width, int height);

struct GosAnim {
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;
    uint8_t time = 2;  // display time of each frame, in steps
    std::vector<platform::Surface> frames;
};

// One frame's rows in the given layout: per row, runs of (transparent pixels
// to skip, opaque pixel count, the pixels), ended by 0xFF. Gaps longer than
// 254 go out as runs without pixels, runs longer than 255 are split.
std::vector<uint8_t> EncodeRleRows(const platform::Surface& picture, platform::PixelLayout layout);

// A whole set: two unread bytes, each animation's 28-byte record and its
// frames (length, two unread bytes, display time, rows), and 0xFF after the
// list when it is shorter than capacity.
std::vector<uint8_t> EncodeGosFile(const std::vector<GosAnim>& animations, int capacity,
                                   platform::PixelLayout layout);

}  // namespace data
