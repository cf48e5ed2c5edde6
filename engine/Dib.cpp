#include "engine/Dib.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ByteReader.h"

namespace {

constexpr int32_t kMaxSide = 8192;
constexpr uint32_t kInfoHeaderSize = 40;

uint64_t DibStride(int64_t width, unsigned bits) { return ((uint64_t(width) * bits + 31) / 32) * 4; }

// Hands each run of a PCX body to take(value, count), the last one cut at the
// picture's total bytes; false when the body ends before them.
template <class Take>
bool ForEachPcxRun(std::span<const uint8_t> body, size_t total, Take take) {
    size_t produced = 0, pos = 0;
    while (produced < total) {
        if (pos >= body.size()) return false;
        const uint8_t b = body[pos++];
        if ((b & 0xC0) == 0xC0) {
            if (pos >= body.size()) return false;
            const size_t count = std::min<size_t>(b & 0x3F, total - produced);
            take(body[pos++], count);
            produced += count;
        } else {
            take(b, 1);
            ++produced;
        }
    }
    return true;
}

}  // namespace

void KtDib::Release() {
    m_view.Close();
    m_block.clear();
    m_block.shrink_to_fit();
    m_image = {};
    m_bPalette = false;
}

int KtDib::ParseInfo(std::span<const uint8_t> block) {
    platform::ByteReader in(block);
    const uint32_t infoSize = in.U32();
    const int32_t width = in.I32();
    const int32_t height = in.I32();
    in.U16();  // planes
    const uint16_t bits = in.U16();
    const uint32_t compression = in.U32();
    in.Skip(12);  // image size, resolution
    const uint32_t clrUsed = in.U32();
    if (!in.ok() || infoSize < kInfoHeaderSize || infoSize > block.size()) return 0;
    if (width <= 0 || width > kMaxSide || height == 0 || std::abs(height) > kMaxSide) return 0;

    const uint32_t colours = clrUsed ? clrUsed : (bits <= 8 ? 1u << bits : 0u);
    if (colours > 256) return 0;
    const size_t tableEnd = size_t(infoSize) + colours * 4;
    if (tableEnd > block.size()) return 0;
    const auto bitsBytes = block.subspan(tableEnd);
    // Uncompressed bits must hold every row they announce.
    if (compression == 0 && DibStride(width, bits) * uint64_t(std::abs(height)) > bitsBytes.size()) return 0;

    m_image.width = width;
    m_image.height = height;
    m_image.bitCount = bits;
    m_image.compression = compression;
    m_image.colourTable = block.subspan(infoSize, colours * 4);
    m_image.bits = bitsBytes;
    m_image.rowBytes = 0;
    return colours > 0 ? CreatePalette() : 1;
}

int KtDib::ParseBmp(std::span<const uint8_t> file) {
    platform::ByteReader in(file);
    const uint16_t type = in.U16();
    const uint32_t fileSize = in.U32();
    if (!in.ok() || type != 0x4D42) return 0;
    // The block is the file size less its 14-byte header; a file shorter than it
    // says it is, is refused.
    if (fileSize < 14 + kInfoHeaderSize || fileSize > file.size()) return 0;
    return ParseInfo(file.subspan(14, fileSize - 14));
}

int KtDib::LoadBmp(std::string_view path) {
    Release();
    auto bytes = platform::ReadDataFile(path);
    if (!bytes) return 0;
    m_block = std::move(*bytes);
    if (ParseBmp(m_block)) return 1;
    Release();
    return 0;
}

int KtDib::MapBmp(std::string_view path) {
    Release();
    if (!m_view.Open(path)) return 0;
    const auto file = m_view.Bytes();
    if (file.size() >= 14 + kInfoHeaderSize && file[0] == 'B' && file[1] == 'M' && ParseInfo(file.subspan(14)))
        return 1;
    Release();
    return 0;
}

int KtDib::ParsePcx(std::span<const uint8_t> file) {
    platform::ByteReader in(file);
    in.Skip(3);
    const uint8_t bitsPerPixel = in.U8();
    const uint16_t xMin = in.U16(), yMin = in.U16(), xMax = in.U16(), yMax = in.U16();
    in.Seek(65);
    const uint8_t planes = in.U8();
    const uint16_t bytesPerLine = in.U16();
    if (!in.ok() || file.size() < 128 + 768) return 0;
    if (bitsPerPixel != 8 || planes != 1 || xMax < xMin || yMax < yMin) return 0;
    const int32_t width = xMax - xMin + 1;
    const int32_t height = yMax - yMin + 1;
    // Rows are decoded by the stored line length (at least the width); only the
    // width's pixels of each row are kept.
    if (width > kMaxSide || height > kMaxSide || bytesPerLine < width) return 0;

    const auto body = file.subspan(128, file.size() - 128 - 768);
    const size_t line = bytesPerLine;
    const size_t total = line * size_t(height);
    // A body too short for the picture is refused before the picture is
    // allocated: a few bytes must not cost megabytes.
    if (!ForEachPcxRun(body, total, [](uint8_t, size_t) {})) return 0;

    const size_t tableOffset = 0;
    const size_t bitsOffset = 256 * 4;
    m_block.assign(bitsOffset + size_t(width) * height, 0);
    const auto palette = file.subspan(file.size() - 768);
    for (int i = 0; i < 256; ++i) {
        m_block[tableOffset + i * 4 + 0] = palette[i * 3 + 2];
        m_block[tableOffset + i * 4 + 1] = palette[i * 3 + 1];
        m_block[tableOffset + i * 4 + 2] = palette[i * 3 + 0];
    }

    // The file's first row becomes the last row of the bottom-up bitmap.
    size_t row = 0, col = 0;
    ForEachPcxRun(body, total, [&](uint8_t value, size_t count) {
        while (count > 0) {
            const size_t span = std::min(count, line - col);
            if (col < size_t(width)) {
                uint8_t* out = &m_block[bitsOffset + (size_t(height) - 1 - row) * width];
                std::fill(out + col, out + std::min(col + span, size_t(width)), value);
            }
            col += span;
            count -= span;
            if (col == line) col = 0, ++row;
        }
    });

    m_image.width = width;
    m_image.height = height;
    m_image.bitCount = 8;
    m_image.compression = 0;
    m_image.colourTable = std::span<const uint8_t>(m_block).subspan(tableOffset, 1024);
    m_image.bits = std::span<const uint8_t>(m_block).subspan(bitsOffset);
    m_image.rowBytes = uint32_t(width);  // packed rows, drawn as such
    return CreatePalette();
}

int KtDib::LoadPcx(std::string_view path) {
    Release();
    auto bytes = platform::ReadDataFile(path);
    if (!bytes) return 0;
    if (ParsePcx(*bytes)) return 1;
    Release();
    return 0;
}

int KtDib::CreatePalette() {
    m_bPalette = !m_image.colourTable.empty();
    return m_bPalette ? 1 : 0;
}

int KtDib::Draw(platform::DeviceContext* dc, int x, int y) {
    if (!dc || m_image.bits.empty()) return 0;
    return dc->DrawDib(m_image) ? 1 : 0;
}
