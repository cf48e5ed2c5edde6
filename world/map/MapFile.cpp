/*
 * Turns the raw bytes of map and tile-set files into checked data. ParseMapFile reads in file
 * order: size, cell grid, then placements. A bad size or cell fails the whole file, while a bad
 * placement is only emptied and listed. Tile attributes and pages are taken from fixed offsets
 * instead.
 */
#include "world/map/MapFile.h"

#include <cstring>

#include "platform/ByteReader.h"
#include "world/map/MapInfo.h"

namespace {

constexpr size_t kMapRowBytes = kMapSide * 4;

// Assembled byte by byte, so neither the host's byte order nor the alignment of p matters. The
// casts come before the shifts, since a byte promoted to int could overflow when shifted by 24.
uint32_t LittleEndianU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool IsTile(int t) { return t >= 0 && t < kTileCount; }

// Both halves are signed. An overlay of 0..2699 or 10000..12699 passes and -1 means none; 2700 or
// -2 fails the cell.
bool IsValidCell(uint32_t cell) {
    const int ground = GroundOf(cell), overlay = OverlayOf(cell);
    if (ground != kNoTile && !IsTile(ground)) return false;
    if (overlay == kNoTile) return true;
    return IsTile(overlay >= kLowerOverlayBase ? overlay - kLowerOverlayBase : overlay);
}

bool IsPicture(int pictureplus1, int capacity) { return pictureplus1 >= 1 && pictureplus1 <= capacity; }

bool IsAcceptedPlacement(const Placement& p, int width, int height) {
    if (p.x >= width || p.y >= height) return false;
    switch (p.kind) {
    case kPlaceMonster:
        return true;  // rows outside 1..47 place nothing
    case kPlacePassageOrChest:
        if (p.a < 98) return true;  // the passage checks its own monster code
        // From 98 up, b is a picture number counted from 1. Only a = 99 has c checked too, so c =
        // 255 is refused there but passes with a = 98.
        if (!IsPicture(p.b, kSpritePictures)) return false;
        return p.a != 99 || p.c <= kMaxItemNumber;
    case kPlaceEventObject:
        return p.a == 0 || (p.b <= kEventPictures && p.c < kEventCount);  // a = 0 only blocks its cell
    case kPlaceDecoration:
        return p.a > 2 || IsPicture(p.b, kBackPictures);  // other layers place nothing
    case kPlaceLinkPoint:
        return IsPicture(p.b, kSpritePictures);
    case kPlacePowerGate:
        // The last two decimal digits of b are the picture: 112 tests picture 12, while 200 gives
        // 0 and is refused.
        return IsPicture(p.b % 100, kSpritePictures);
    }
    return false;
}

}  // namespace

int DestinationMapIndex(int code, bool surfaceWorld) {
    // The last decimal digit does not affect the map: in the underworld, code 37 gives number 3,
    // which is index 28.
    return MapIndexOfNumber(code / 10, surfaceWorld);
}

int ParseMapFile(std::span<const uint8_t> bytes, MapFileData& out) {
    platform::ByteReader in(bytes);
    if (!in.Require(kMapFileSize)) return 0;
    out.width = in.U8();
    out.height = in.U8();
    if (out.width < 1 || out.width > kMapSide || out.height < 1 || out.height > kMapSide) return 0;
    // A row of cells at a time, one bounds check each: a map is read whole for
    // every map the game enters, and cell by cell the checks cost far more
    // than the cells.
    for (int y = 0; y < kMapSide; ++y) {
        const auto row = in.Bytes(kMapRowBytes);
        if (row.size() != kMapRowBytes) return 0;
        uint32_t* cells = out.cells[y];
        // Rows below the map get width 0: their bytes are still consumed, to keep the reader in
        // step, but not checked, and the memset empties the whole row.
        const int width = y < out.height ? out.width : 0;
        for (int x = 0; x < width; ++x) {
            const uint32_t cell = LittleEndianU32(&row[size_t(x) * 4]);
            if (!IsValidCell(cell)) return 0;
            cells[x] = cell;
        }
        static_assert(kEmptyCell == 0xFFFFFFFFu, "the rest of a row is emptied bytewise");
        std::memset(cells + width, 0xFF, size_t(kMapSide - width) * sizeof *cells);
    }
    // Six arrays of 200 bytes: kind, x, y, a, b, c.
    uint8_t Placement::*const fields[] = {&Placement::kind, &Placement::x, &Placement::y,
                                          &Placement::a,    &Placement::b, &Placement::c};
    for (auto field : fields) {
        const auto values = in.Bytes(kPlacementCount);
        if (values.size() != kPlacementCount) return 0;
        for (int i = 0; i < kPlacementCount; ++i) out.placements[i].*field = values[i];
    }
    out.refused.clear();
    // Runs after all six arrays are in, because accepting an entry needs several of its fields
    // together. Entries of unused kinds are skipped without being listed.
    for (int i = 0; i < kPlacementCount; ++i) {
        Placement& p = out.placements[i];
        if (!IsPlacementUsed(p) || IsAcceptedPlacement(p, out.width, out.height)) continue;
        out.refused.push_back({i, p});
        p = {};
    }
    return 1;
}

int ParseTileAttributes(std::span<const uint8_t> bytes, uint8_t out[kTileCount]) {
    platform::ByteReader in(bytes);
    // The attributes follow the pages directly: 27 * 204800 = 5529600, and 2700 more bytes make
    // the full 5532300.
    if (!in.Require(kTileSetFileSize) || !in.Seek(kTileAttrOffset)) return 0;
    return in.Read(out, kTileCount) ? 1 : 0;
}

// Page 2 starts at byte 409600. The returned span owns nothing, so the file's bytes have to
// outlive it.
std::span<const uint8_t> TilePageBytes(std::span<const uint8_t> file, int page) {
    return platform::ByteReader(file).Slice(size_t(page) * kTilePageBytes, kTilePageBytes).All();
}
