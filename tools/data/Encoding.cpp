#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/DeviceContext.h"
#include "tools/data/Writers.h"

namespace data {

// Written beside the file and renamed over it: the replays and the soak play
// in hard-linked copies of the data set, and a build during their run must not
// truncate a file that a game has mapped.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::filesystem::path part = p;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out.flush()) throw std::runtime_error("cannot write " + path);
    }
    std::filesystem::rename(part, p);
}

void PutU8(std::vector<uint8_t>& out, uint32_t v) { out.push_back(uint8_t(v)); }
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// BITMAPFILEHEADER (14 bytes), BITMAPINFOHEADER (40 bytes), then rows from the
// bottom up, three bytes a pixel (blue, green, red), each row padded to 4 bytes.
std::vector<uint8_t> EncodeBmp24(const platform::Surface& picture) {
    const int w = picture.Width(), h = picture.Height();
    const uint32_t stride = uint32_t((w * 3 + 3) & ~3);
    const uint32_t bitsSize = stride * uint32_t(h);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    PutU32(out, 14 + 40 + bitsSize);
    PutU32(out, 0);
    PutU32(out, 14 + 40);
    PutU32(out, 40);
    PutU32(out, uint32_t(w));
    PutU32(out, uint32_t(h));
    PutU16(out, 1);
    PutU16(out, 24);
    PutU32(out, 0);
    PutU32(out, bitsSize);
    PutU32(out, 2835);
    PutU32(out, 2835);
    PutU32(out, 0);
    PutU32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const size_t rowStart = out.size();
        for (int x = 0; x < w; ++x) {
            const uint32_t c = platform::UnpackColour(picture.Layout(), picture.Row(y)[x]);
            out.push_back(platform::BlueOf(c));
            out.push_back(platform::GreenOf(c));
            out.push_back(platform::RedOf(c));
        }
        out.resize(rowStart + stride, 0);
    }
    return out;
}

// The 128-byte header (manufacturer 10, version 5, RLE, 8 bits, window, one
// plane, the line length), the run-length body (runs of up to 63; a pixel with
// its top two bits set always goes out as a run), then 12 and the palette.
std::vector<uint8_t> EncodePcx(int width, int height, const std::vector<uint8_t>& indexes,
                               const std::vector<uint8_t>& paletteRgb) {
    const int line = width + (width & 1);  // lines are of an even length
    std::vector<uint8_t> out;
    PutU8(out, 10);
    PutU8(out, 5);
    PutU8(out, 1);
    PutU8(out, 8);
    PutU16(out, 0);
    PutU16(out, 0);
    PutU16(out, uint32_t(width - 1));
    PutU16(out, uint32_t(height - 1));
    PutU16(out, 72);
    PutU16(out, 72);
    out.resize(out.size() + 48, 0);
    PutU8(out, 0);
    PutU8(out, 1);
    PutU16(out, uint32_t(line));
    PutU16(out, 1);
    out.resize(128, 0);
    for (int y = 0; y < height; ++y) {
        std::vector<uint8_t> row(indexes.begin() + size_t(y) * width, indexes.begin() + size_t(y + 1) * width);
        row.resize(size_t(line), 0);
        for (size_t x = 0; x < row.size();) {
            size_t run = 1;
            while (x + run < row.size() && run < 63 && row[x + run] == row[x]) ++run;
            if (run > 1 || (row[x] & 0xC0) == 0xC0) PutU8(out, 0xC0 | uint32_t(run));
            PutU8(out, row[x]);
            x += run;
        }
    }
    PutU8(out, 12);
    std::vector<uint8_t> palette = paletteRgb;
    palette.resize(768, 0);
    out.insert(out.end(), palette.begin(), palette.end());
    return out;
}

void FillGradient(platform::Surface& s, const platform::Rect& r, uint32_t top, uint32_t bottom) {
    const int h = std::max(r.Height(), 1);
    for (int y = r.top; y < r.bottom; ++y) {
        const int t = y - r.top;
        auto mix = [&](uint8_t a, uint8_t b) { return uint8_t(a + (int(b) - int(a)) * t / h); };
        const uint32_t c = platform::Rgb(mix(platform::RedOf(top), platform::RedOf(bottom)),
                                         mix(platform::GreenOf(top), platform::GreenOf(bottom)),
                                         mix(platform::BlueOf(top), platform::BlueOf(bottom)));
        FillRect(s, {r.left, y, r.right, y + 1}, c);
    }
}

void FillRect(platform::Surface& s, const platform::Rect& r, uint32_t colour) {
    s.Fill(r, platform::PackColour(s.Layout(), colour));
}

void FrameRect(platform::Surface& s, const platform::Rect& r, uint32_t colour) {
    FillRect(s, {r.left, r.top, r.right, r.top + 1}, colour);
    FillRect(s, {r.left, r.bottom - 1, r.right, r.bottom}, colour);
    FillRect(s, {r.left, r.top, r.left + 1, r.bottom}, colour);
    FillRect(s, {r.right - 1, r.top, r.right, r.bottom}, colour);
}

}  // namespace data
