/*
 * Answers map lookups through the functions registered in g_Directory, so both give null until
 * SetMapDirectory has run. The sound listener is filled from the current map, or reset when there
 * is none.
 */
#include "world/map/MapBase.h"

#include "engine/Sound.h"

namespace {
KtMapDirectory g_Directory;
}  // namespace

void SetMapDirectory(KtMapDirectory directory) { g_Directory = directory; }

KtMapBase* CurrentMap() { return g_Directory.current ? g_Directory.current() : nullptr; }

KtMapBase* MapAt(int n) { return g_Directory.entry && n >= 0 && n < kMapCount ? g_Directory.entry(n) : nullptr; }

void UpdateSoundListener() {
    const KtMapBase* map = CurrentMap();
    if (!map) {
        g_SoundListener = SoundListener{};
        return;
    }
    g_SoundListener = {map->m_nMapIndex, map->m_nViewLeft, map->m_nViewTop};
}

bool IsPointInDark(const LightGrid& light, int x, int y) {
    // Pixel 4095 falls in half tile 255, the last one; -1 stays -1 and counts as dark.
    const int col = x >> 4, row = y >> 4;  // arithmetic shift keeps negatives off the grid
    if (col < 0 || col > 255 || row < 0 || row > 255) return true;
    return light[row][col] > 8;
}
