#pragma once
// Pictures: BMP files (read into memory or mapped) and 256-colour PCX files,
// kept as device-independent bitmaps and drawn into a device context.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/DataFiles.h"
#include "platform/DeviceContext.h"

class KtDib {
public:
    KtDib() = default;
    KtDib(const KtDib&) = delete;
    KtDib& operator=(const KtDib&) = delete;
    virtual ~KtDib() { Release(); }

    int LoadBmp(std::string_view path);
    int MapBmp(std::string_view path);
    int LoadPcx(std::string_view path);
    int CreatePalette();
    void Release();
    int32_t GetWidth() const { return m_image.width; }
    int32_t GetHeight() const { return m_image.height; }
    // Draws the whole picture at (0,0) of the context; x and y are not used.
    int Draw(platform::DeviceContext* dc, int x, int y);

    // The parsers, over bytes already in memory (the files' formats).
    int ParseBmp(std::span<const uint8_t> file);
    int ParsePcx(std::span<const uint8_t> file);

    const platform::DibImage& Image() const { return m_image; }
    std::span<const uint8_t> ColourTable() const { return m_image.colourTable; }
    std::span<const uint8_t> Bits() const { return m_image.bits; }

private:
    // Parses the info header, colour table and bits of a BMP that start at offset
    // 14 of file; the bytes must stay alive while the picture is held.
    int ParseInfo(std::span<const uint8_t> block);

    std::vector<uint8_t> m_block;  // the heap block of a loaded picture
    platform::MappedFile m_view;   // the view of a mapped picture
    platform::DibImage m_image;
    bool m_bPalette = false;
};
