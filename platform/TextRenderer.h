#pragma once
// Draws CP949 text into 16-bit surfaces with the NanumGothicCoding face at 12
// pixels, unantialiased, so Latin bytes take 6-pixel cells and Hangul syllables 12.
#include <cstdint>
#include <string_view>

#include "platform/DeviceContext.h"
#include "platform/Surface.h"

struct _TTF_Font;

namespace platform {

class TextRenderer {
public:
    static TextRenderer& Get();

    void Draw(Surface& target, int x, int y, std::string_view cp949, FontFace face, uint32_t colour);
    // Width in pixels of the text as Draw would draw it.
    int Measure(std::string_view cp949, FontFace face);

private:
    TextRenderer();
    _TTF_Font* Font(FontFace face);

    _TTF_Font* regular_ = nullptr;
    _TTF_Font* bold_ = nullptr;
    bool ready_ = false;
};

}  // namespace platform
