#pragma once
// The drawing context of a surface, in place of a GDI device context: text in
// CP949 with a transparent background, single pixels, and device-independent
// bitmaps copied at their own size.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Surface.h"

namespace platform {

// The game font (12-pixel semibold fixed-pitch Hangul face) and a context's
// default font (the loading line).
enum class FontFace : uint8_t { Default, Game };

// A device-independent bitmap as the picture loader lays it out.
struct DibImage {
    int32_t width = 0;
    int32_t height = 0;  // positive: bottom-up rows; negative: top-down
    uint16_t bitCount = 0;
    uint32_t compression = 0;  // only uncompressed bitmaps draw
    std::span<const uint8_t> colourTable;  // RGBQUAD entries (blue, green, red, 0)
    std::span<const uint8_t> bits;         // rows padded to 4 bytes, or packed when rowBytes says so
    uint32_t rowBytes = 0;                 // 0: the DIB rule, ((width * bits + 31) / 32) * 4
};

// A text call as a context received it: tests read the bytes, place and
// colour instead of glyph pixels.
struct TextCall {
    int x = 0, y = 0;
    std::string text;
    uint32_t colour = 0;
    bool operator==(const TextCall&) const = default;
};
// While a log is set every context's TextOut also appends to it; null stops.
void SetTextCallLog(std::vector<TextCall>* log);

class DeviceContext {
public:
    explicit DeviceContext(Surface& surface) : surface_(&surface) {}

    void SetTextColour(uint32_t colour) { textColour_ = colour; }
    void SelectFont(FontFace face) { font_ = face; }
    // Draws the text with the top-left corner of its first cell at (x, y).
    void TextOut(int x, int y, std::string_view cp949);

    uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t colour);

    // Draws the whole bitmap at (0,0) in its own size; false when it cannot
    // (empty, compressed, an unknown depth, or fewer bits than it announces).
    bool DrawDib(const DibImage& dib);

    Surface& Target() { return *surface_; }

private:
    Surface* surface_;
    uint32_t textColour_ = 0;
    FontFace font_ = FontFace::Default;
};

}  // namespace platform
