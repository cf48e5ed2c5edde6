#include "ui/play/BackgroundLoader.h"

#include "engine/Dib.h"
#include "engine/Display.h"
#include "platform/ByteReader.h"
#include "platform/DataFiles.h"
#include "platform/DeviceContext.h"
#include "world/map/GameState.h"

namespace {
constexpr int kModeInventory = 2, kModeWorld = 3;
}

const char* KtBackgroundLoader::WorldPicturePath(int surfaceWorld, int rgb555) {
    if (surfaceWorld) return rgb555 ? "img\\world1.sf5" : "img\\world1.sf6";
    return rgb555 ? "img\\world2.sf5" : "img\\world2.sf6";
}

bool KtBackgroundLoader::CopyWorldPicture(std::span<const uint8_t> bytes, platform::Surface& surface) {
    // A short or long file is no world picture: showing a part of one would
    // show stale rows below it.
    if (bytes.size() != kWorldPictureBytes || surface.Width() < kWorldWidth || surface.Height() < kWorldHeight)
        return false;
    platform::ByteReader reader(bytes);
    // Row by row: the surface's rows need not lie 1600 bytes apart.
    for (int y = 0; y < kWorldHeight; ++y) {
        uint16_t* row = surface.Row(y);
        for (int x = 0; x < kWorldWidth; ++x) row[x] = reader.U16();
    }
    return reader.ok();
}

void KtBackgroundLoader::LoadBackground(int mode) {
    platform::Surface* view = g_lpViewBuffer;
    if (!view) return;
    if (mode == kModeInventory) {
        KtDib picture;
        if (!picture.LoadBmp(kInventoryPicture)) return;
        platform::DeviceContext dc(*view);
        picture.Draw(&dc, 0, 0);
    } else if (mode == kModeWorld) {
        const auto bytes = platform::ReadDataFile(WorldPicturePath(g_bSurfaceWorld, g_bRgb555));
        if (bytes) CopyWorldPicture(*bytes, *view);
    }
}
