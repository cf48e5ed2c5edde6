/*
 * Packs drawn pictures into the bytes of a sprite set. Pictures start out filled with the
 * transparent key; each frame is turned into rows of runs, built in full first because their byte
 * length goes ahead of them. Pixels stay RGB565, so that they can be compared with the key, and
 * take the target layout only as they are written.
 */
#include "tools/data/GosEncoder.h"

#include <stdexcept>

#include "tools/data/Writers.h"

namespace data {

platform::Surface BlankSprite(int width, int height) {
    platform::Surface s(width, height, platform::PixelLayout::Rgb565);
    s.Fill(kSpriteKey);
    return s;
}

namespace {

uint16_t InLayout(uint16_t rgb565, platform::PixelLayout layout) {
    if (layout == platform::PixelLayout::Rgb565) return rgb565;
    return platform::PackColour(layout, platform::UnpackColour(platform::PixelLayout::Rgb565, rgb565));
}

}  // namespace

std::vector<uint8_t> EncodeRleRows(const platform::Surface& picture, platform::PixelLayout layout) {
    std::vector<uint8_t> out;
    for (int y = 0; y < picture.Height(); ++y) {
        const uint16_t* row = picture.Row(y);
        const int width = picture.Width();
        int x = 0;
        for (;;) {
            int gap = 0;
            while (x + gap < width && row[x + gap] == kSpriteKey) ++gap;
            // A wholly transparent row leaves here at once and is just its end mark.
            if (x + gap == width) break;  // the rest of the row is transparent
            // A skip byte of 255 would read as the end of the row, hence 254: a gap of 300 becomes
            // (254, 0), then 46 with its pixels.
            while (gap > 254) {
                PutU8(out, 254);
                PutU8(out, 0);
                gap -= 254;
            }
            x += gap;
            int count = 0;
            while (x + count < width && count < 255 && row[x + count] != kSpriteKey) ++count;
            PutU8(out, uint32_t(gap));
            PutU8(out, uint32_t(count));
            for (int i = 0; i < count; ++i) PutU16(out, InLayout(row[x + i], layout));
            x += count;
        }
        PutU8(out, 0xFF);
    }
    return out;
}

std::vector<uint8_t> EncodeGosFile(const std::vector<GosAnim>& animations, int capacity,
                                   platform::PixelLayout layout) {
    std::vector<uint8_t> out;
    PutU16(out, 0);
    for (const GosAnim& a : animations) {
        PutU8(out, uint32_t(a.frames.size()));
        PutU16(out, uint32_t(a.width));
        PutU16(out, uint32_t(a.height));
        PutU16(out, uint32_t(a.hotX));
        PutU16(out, uint32_t(a.hotY));
        // The fields above take 1 + 4 * 2 = 9 bytes; 19 zeros fill the record to 28.
        out.resize(out.size() + 19, 0);
        for (const platform::Surface& frame : a.frames) {
            const std::vector<uint8_t> rows = EncodeRleRows(frame, layout);
            if (rows.size() > 0xFFFF) throw std::runtime_error("sprite frame too large");
            PutU16(out, uint32_t(rows.size()));
            PutU16(out, 0);
            PutU8(out, a.time);
            out.insert(out.end(), rows.begin(), rows.end());
        }
    }
    // The mark stands where the next frame count would, so an animation must have fewer than 255
    // frames.
    if (int(animations.size()) < capacity) PutU8(out, 0xFF);
    return out;
}

}  // namespace data
