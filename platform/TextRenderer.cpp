/*
 * Draws and measures CP949 text by converting it to UTF-8 for SDL_ttf. One shared instance opens
 * the fonts when first asked for, and if the regular one fails to open, Draw does nothing and
 * Measure returns 0. Draw uses the rendered glyphs only as a mask and writes the packed colour
 * into the target itself.
 */
#include "platform/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

#include "platform/Cp949.h"

namespace platform {

TextRenderer& TextRenderer::Get() {
    static TextRenderer renderer;
    return renderer;
}

TextRenderer::TextRenderer() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        std::fprintf(stderr, "text: %s\n", TTF_GetError());
        return;
    }
    const std::string dir = OMBREL_FONT_DIR;
    regular_ = TTF_OpenFont((dir + "/NanumGothicCoding.ttf").c_str(), 12);
    bold_ = TTF_OpenFont((dir + "/NanumGothicCodingBold.ttf").c_str(), 12);
    // Both pointers may now name the same font, so code that closes them must not close it twice.
    if (!bold_) bold_ = regular_;
    for (TTF_Font* f : {regular_, bold_}) {
        if (!f) continue;
        // Hinting for monochrome output suits the unantialiased rendering, and without kerning the
        // character cells keep their fixed widths.
        TTF_SetFontHinting(f, TTF_HINTING_MONO);
        TTF_SetFontKerning(f, 0);
    }
    ready_ = regular_ != nullptr;
    if (!ready_) std::fprintf(stderr, "text: cannot open the NanumGothicCoding font in %s\n", dir.c_str());
}

TTF_Font* TextRenderer::Font(FontFace face) { return face == FontFace::Game ? bold_ : regular_; }

void TextRenderer::Draw(Surface& target, int x, int y, std::string_view cp949, FontFace face,
                        uint32_t colour) {
    if (!ready_ || cp949.empty()) return;
    // GDI draws up to the first NUL of a counted string only when asked; the
    // game passes NUL-terminated fields, so stop there.
    cp949 = cp949.substr(0, cp949.find('\0'));
    // Checked again because a text that starts with NUL becomes empty only at the cut above.
    if (cp949.empty()) return;
    const std::string utf8 = Cp949ToUtf8(cp949);
    // Solid rendering gives one byte per pixel, 0 for background, so the white passed here never
    // reaches the target.
    SDL_Surface* glyphs = TTF_RenderUTF8_Solid(Font(face), utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return;
    const uint16_t pixel = PackColour(target.Layout(), colour);
    SDL_LockSurface(glyphs);
    const Rect clip = target.Bounds();
    for (int row = 0; row < glyphs->h; ++row) {
        const int ty = y + row;
        if (ty < clip.top || ty >= clip.bottom) continue;
        // Rows are pitch bytes apart, which can be more than the width.
        const auto* src = static_cast<const uint8_t*>(glyphs->pixels) + row * glyphs->pitch;
        uint16_t* dst = target.Row(ty);
        for (int col = 0; col < glyphs->w; ++col) {
            const int tx = x + col;
            if (tx >= clip.left && tx < clip.right && src[col]) dst[tx] = pixel;
        }
    }
    SDL_UnlockSurface(glyphs);
    SDL_FreeSurface(glyphs);
}

int TextRenderer::Measure(std::string_view cp949, FontFace face) {
    if (!ready_) return 0;
    // The same cut as in Draw, so bytes after a NUL add no width.
    cp949 = cp949.substr(0, cp949.find('\0'));
    int w = 0, h = 0;
    TTF_SizeUTF8(Font(face), Cp949ToUtf8(cp949).c_str(), &w, &h);
    return w;
}

}  // namespace platform
