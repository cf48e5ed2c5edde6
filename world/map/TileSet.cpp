// The tile-set cache: the pages of one tile set stay loaded until a map of
// another set becomes current.
#include "engine/Display.h"
#include "platform/DataFiles.h"
#include "world/map/TileMap.h"

// Shared by all maps. The pages must point to surfaces before LoadTileSet, which fills them but
// creates none.
platform::Surface* g_apTilePages[kTilePageCount];
int32_t g_nLoadedTileSet = -1;

int KtTileMap::LoadTileSet(std::string_view path, int number, int convert) {
    for (auto* page : g_apTilePages)
        if (!page) return 0;
    // A set already loaded is neither read nor converted again, whatever convert says.
    if (number == g_nLoadedTileSet) return 1;
    platform::MappedFile file;
    if (!file.Open(path)) return 0;
    const auto bytes = file.Bytes();
    if (bytes.size() < kTileSetFileSize) return 0;
    for (int p = 0; p < kTilePageCount; ++p) {
        platform::Surface& page = *g_apTilePages[p];
        const auto src = TilePageBytes(bytes, p);
        const int rows = std::min(page.Height(), kTilePageHeight);
        const int cols = std::min(page.Width(), kTilePageWidth);
        for (int y = 0; y < rows; ++y) {
            uint16_t* row = page.Row(y);
            // The source stride is the file's full page width, even when a narrower surface takes
            // fewer columns.
            const uint8_t* s = src.data() + size_t(y) * kTilePageWidth * 2;
            for (int x = 0; x < cols; ++x) row[x] = uint16_t(s[2 * x] | (s[2 * x + 1] << 8));
        }
        if (convert) ConvertPageTo555(page);
    }
    // Recorded only after all pages are filled, so a failed open or a short file keeps the old
    // number with the old pages.
    g_nLoadedTileSet = number;
    return 1;
}

// Turns 5-6-5 pixels into 5-5-5 by dropping the lowest green bit: 0x07E0 becomes 0x03E0. A second
// pass would shift the colours again.
void KtTileMap::ConvertPageTo555(platform::Surface& page) {
    uint16_t* p = page.Pixels();
    const size_t n = size_t(page.Width()) * page.Height();
    for (size_t i = 0; i < n; ++i) p[i] = uint16_t((p[i] & 31) | ((p[i] >> 1) & 32736));
}
