// The raw world-map pictures: 800x600 16-bit pixels without a header, rows
// top to bottom, RGB555 in the .sf5 files and RGB565 in the .sf6 files. Each
// world is a landmass in the sea with a road joining its places at their
// markers.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/data/Writers.h"
#include "world/map/MapInfo.h"

namespace data {
using platform::PixelLayout;
using platform::Rgb;

namespace {

constexpr int kWidth = 800, kHeight = 600;

// Pixel colour of a world at (x, y): sea, coast, land and the places' clearings,
// centred under the marker icons (24x24 at the marker).
uint32_t WorldColour(int first, int last, bool surface, int x, int y) {
    double nearest = 1e9;
    for (int n = first; n < last; ++n) {
        const double dx = x - (g_aMapInfo[n].nMarkerX + 12), dy = y - (g_aMapInfo[n].nMarkerY + 12);
        nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy));
    }
    // Roads between places in map order.
    for (int n = first + 1; n < last; ++n) {
        const double ax = g_aMapInfo[n - 1].nMarkerX + 12, ay = g_aMapInfo[n - 1].nMarkerY + 12;
        const double bx = g_aMapInfo[n].nMarkerX + 12, by = g_aMapInfo[n].nMarkerY + 12;
        const double len2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
        const double t = len2 > 0 ? std::clamp(((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / len2, 0.0, 1.0) : 0;
        const double px = ax + t * (bx - ax) - x, py = ay + t * (by - ay) - y;
        if (px * px + py * py < 4.0) return surface ? Rgb(170, 140, 90) : Rgb(150, 90, 60);
    }
    const double wave = 12 * std::sin(x * 0.031) + 10 * std::cos(y * 0.027 + x * 0.011);
    const double land = nearest + wave;
    if (land < 30) return surface ? Rgb(120, 150, 70) : Rgb(110, 70, 60);
    if (land < 110) {
        const int shade = int(land) % 9 < 2 ? 12 : 0;
        return surface ? Rgb(uint8_t(60 + shade), uint8_t(120 + shade), 50) : Rgb(uint8_t(80 + shade), 50, 45);
    }
    if (land < 120) return surface ? Rgb(210, 200, 140) : Rgb(60, 40, 40);
    const int swell = (x / 7 + y / 5) % 11 == 0 ? 14 : 0;
    return surface ? Rgb(30, uint8_t(70 + swell), uint8_t(140 + swell)) : Rgb(uint8_t(20 + swell), 10, uint8_t(30 + swell));
}

std::vector<uint8_t> Encode(const std::vector<uint32_t>& colours, PixelLayout layout) {
    std::vector<uint8_t> out;
    out.reserve(colours.size() * 2);
    for (uint32_t c : colours) PutU16(out, platform::PackColour(layout, c));
    return out;
}

}  // namespace

void WriteWorldPictures() {
    struct World {
        const char* name;
        int first, last;
        bool surface;
    };
    for (const World& w : {World{"world1", 0, kFirstUnderworldMap, true}, World{"world2", kFirstUnderworldMap, kMapCount, false}}) {
        std::vector<uint32_t> colours;
        colours.reserve(size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) colours.push_back(WorldColour(w.first, w.last, w.surface, x, y));
        WriteFile(std::string("img/") + w.name + ".sf5", Encode(colours, PixelLayout::Rgb555));
        WriteFile(std::string("img/") + w.name + ".sf6", Encode(colours, PixelLayout::Rgb565));
    }
}

}  // namespace data
