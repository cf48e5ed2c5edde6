/*
 * Draws text, single pixels and bitmaps onto the surface a context points to. Text passes to the
 * shared TextRenderer with the context's font and colour, after being copied to the log if one is
 * set. Colours are converted to and from the surface's pixel layout at each access, and drawing
 * pixels or bitmaps is clipped to the surface.
 */
#include "platform/DeviceContext.h"

#include <cstdlib>

#include "platform/TextRenderer.h"

namespace platform {

namespace {
// Shared by all contexts and not owned: the vector must outlive its time as the log.
std::vector<TextCall>* g_pTextCallLog = nullptr;
}

void SetTextCallLog(std::vector<TextCall>* log) { g_pTextCallLog = log; }

void DeviceContext::TextOut(int x, int y, std::string_view cp949) {
    if (g_pTextCallLog) g_pTextCallLog->push_back({x, y, std::string(cp949), textColour_});
    TextRenderer::Get().Draw(*surface_, x, y, cp949, font_, textColour_);
}

uint32_t DeviceContext::GetPixel(int x, int y) const {
    if (!surface_->Bounds().Contains(x, y)) return 0xFFFFFFFF;  // CLR_INVALID
    return UnpackColour(surface_->Layout(), surface_->Row(y)[x]);
}

void DeviceContext::SetPixel(int x, int y, uint32_t colour) {
    if (surface_->Bounds().Contains(x, y)) surface_->Row(y)[x] = PackColour(surface_->Layout(), colour);
}

bool DeviceContext::DrawDib(const DibImage& dib) {
    const int64_t width = dib.width;
    const int64_t height = std::llabs(int64_t(dib.height));
    const unsigned bpp = dib.bitCount;
    if (width <= 0 || height <= 0 || dib.compression != 0) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
    // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4 words, so
    // 16 bytes.
    const uint64_t stride = dib.rowBytes ? dib.rowBytes : ((uint64_t(width) * bpp + 31) / 32) * 4;
    if (stride * uint64_t(height) > dib.bits.size()) return false;
    const size_t colours = dib.colourTable.size() / 4;
    if (bpp <= 8 && colours == 0) return false;

    // An index past the end of a short colour table draws as black.
    auto tableColour = [&](unsigned index) -> uint32_t {
        if (index >= colours) return 0;
        const uint8_t* q = &dib.colourTable[index * 4];
        return Rgb(q[2], q[1], q[0]);
    };
    const Rect clip = surface_->Bounds();
    const PixelLayout layout = surface_->Layout();
    for (int64_t row = 0; row < height && row < clip.bottom; ++row) {
        // Bottom-up bitmaps store their last row first: with height 10, screen row 0 reads file
        // row 9.
        const int64_t fileRow = dib.height > 0 ? height - 1 - row : row;
        const uint8_t* src = dib.bits.data() + fileRow * stride;
        uint16_t* dst = surface_->Row(int(row));
        for (int64_t x = 0; x < width && x < clip.right; ++x) {
            uint32_t colour;
            switch (bpp) {
            // The leftmost pixel sits in the highest bit, and at 4 bits in the high half of the
            // byte.
            case 1: colour = tableColour((src[x >> 3] >> (7 - (x & 7))) & 1); break;
            case 4: colour = tableColour((src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15); break;
            case 8: colour = tableColour(src[x]); break;
            case 16: {
                unsigned p = src[x * 2] | (src[x * 2 + 1] << 8);
                // Repeats the top bits in the low ones so that the full range is reached: 31
                // becomes 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
                auto widen = [](unsigned v) { return uint8_t((v << 3) | (v >> 2)); };
                colour = Rgb(widen((p >> 10) & 31), widen((p >> 5) & 31), widen(p & 31));
                break;
            }
            case 24: colour = Rgb(src[x * 3 + 2], src[x * 3 + 1], src[x * 3]); break;
            default: colour = Rgb(src[x * 4 + 2], src[x * 4 + 1], src[x * 4]); break;
            }
            dst[x] = PackColour(layout, colour);
        }
    }
    return true;
}

}  // namespace platform
