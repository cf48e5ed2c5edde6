// The three tile-set files: 27 pages of 640x160 RGB565 pixels (tile t on page
// t / 100, column t % 20, row (t % 100) / 20, 32x32 pixels each), then one
// attribute byte per tile index 0..2699 (0 walkable, 1 wall, 2 obstacle).
#include <cstdint>

#include "tools/data/Writers.h"
#include "tools/data/WorldLayout.h"

namespace data {
namespace {

constexpr int kPageWidth = 640, kPageHeight = 160, kPages = 27, kTiles = 2700;

struct Palette {
    uint32_t ground, groundAlt, path, water, wall, wallLine, obstacle, obstacleDark, floor, bridge, flower, canopy;
};

// Surface (grass, river, trees), underworld (ash, lava, dead trees), caves and
// castles (stone floor, chasm, rock).
constexpr Palette kPalettes[3] = {
    {0x3C8C3C, 0x4A9A40, 0xB09060, 0x2850C0, 0x707070, 0x404040, 0x5A3A1A, 0x1E5A1E, 0xA07848, 0x8A6A3A, 0xE8D040, 0x2A7A2A},
    {0x5A4A48, 0x625048, 0x8A7060, 0xD04010, 0x504048, 0x282028, 0x3A2A20, 0x2A1A18, 0x7A6050, 0x6A5040, 0xC06090, 0x403030},
    {0x6A6058, 0x726860, 0x8A8070, 0x101018, 0x4A4038, 0x2A2420, 0x5A5048, 0x3A342E, 0x8A7A60, 0x7A6A50, 0xA0A0C0, 0x3A3A3A},
};

uint16_t To565(uint32_t rgb) {
    const unsigned r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
    return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

uint32_t Shade(uint32_t rgb, int delta) {
    auto ch = [&](int shift) {
        int v = int((rgb >> shift) & 255) + delta;
        return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

// A small deterministic texture noise in -12..12.
int Noise(int x, int y, int salt) {
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return int(h % 25) - 12;
}

// The colour of pixel (x, y) of a tile; 0 (transparent black) is allowed only
// for the overlay tiles.
uint32_t TilePixel(const Palette& p, int tile, int x, int y) {
    const int n = Noise(x, y, tile);
    switch (tile) {
    case kTileGround: return Shade(p.ground, n);
    case kTileGroundAlt: return Shade((x + y) % 7 ? p.groundAlt : p.ground, n);
    case kTilePath: return Shade(p.path, n / 2);
    case kTileWater: return Shade(p.water, ((x + 2 * y) / 6) % 2 ? 10 : -6);
    case kTileWall: return (y % 8 == 0 || (x + (y / 8) * 8) % 16 == 0) ? p.wallLine : Shade(p.wall, n / 2);
    case kTileObstacle: {
        const int dx = x - 16, dy = y - 16;
        if (dx * dx + dy * dy < 150) return Shade(p.obstacleDark, n);
        return Shade(p.ground, n);
    }
    case kTileFloor: return y % 8 == 7 ? Shade(p.floor, -40) : Shade(p.floor, n / 3);
    case kTileBridge: return x % 8 == 0 ? Shade(p.bridge, -30) : Shade(p.bridge, n / 3);
    case kTileFlowers: return (Noise(x / 3, y / 3, 7) > 8) ? Shade(p.flower, n) : 0;
    case kTileCanopy: {
        const int dx = x - 16, dy = y - 28;
        return dx * dx + dy * dy < 260 ? Shade(p.canopy, n) : 0;
    }
    default: return 0;
    }
}

uint8_t TileAttribute(int tile) {
    switch (tile) {
    case kTileWall: return 1;
    case kTileWater:
    case kTileObstacle: return 2;
    default: return 0;
    }
}

void WriteTileSet(int set) {
    const Palette& palette = kPalettes[set - 1];
    std::vector<uint8_t> out;
    out.reserve(size_t(kPages) * kPageWidth * kPageHeight * 2 + kTiles);
    for (int page = 0; page < kPages; ++page)
        for (int py = 0; py < kPageHeight; ++py)
            for (int px = 0; px < kPageWidth; ++px) {
                const int tile = page * 100 + (py / 32) * 20 + px / 32;
                PutU16(out, To565(TilePixel(palette, tile, px % 32, py % 32)));
            }
    for (int tile = 0; tile < kTiles; ++tile) PutU8(out, TileAttribute(tile));
    WriteFile("map/st" + std::to_string(set) + ".til", out);
}

}  // namespace

void WriteTileSets() {
    for (int set = 1; set <= 3; ++set) WriteTileSet(set);
}

}  // namespace data
