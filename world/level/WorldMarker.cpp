// A map's marker on the world map: its icon, a dot per hero and its place
// name, drawn into the locked back buffer and clipped to the view.
#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/SpriteDraw.h"
#include "world/level/Map.h"

namespace {

constexpr int kMarkerIcons = 13, kHeroDots = 14, kSurfaceLabels = 19, kUnderLabels = 20;
// Passed twice in one 32-bit value: 35921 is 0x8C51, which gives 0x8C518C51.
constexpr uint16_t kLabelGrey = 35921;
constexpr int kDotsPerRow = 3, kDotSpacing = 20;

// Null for an animation without frames (a frame count of 0xFF means none) or a frame out of range,
// so that callers skip the picture instead of reading past the table.
const uint8_t* FrameRows(const GosAnimation& a, int frame) {
    if (!a.m_pFrames || a.m_nFrames == 0xFF || frame < 0 || frame >= a.m_nFrames) return nullptr;
    return a.m_pFrames[frame].m_pRows;
}

}  // namespace

void KtMap::DrawWorldMarker(int viewX, int viewY, int mouseX, int mouseY, int highlight) const {
    uint16_t* buffer = g_Display.m_pPixels;
    if (!buffer) return;
    // The marker's corner relative to the view; every offset below counts from it.
    const int x = GetMarkerX() - viewX, y = GetMarkerY() - viewY;

    const GosAnimation& icons = g_aGosIcon1[kMarkerIcons];
    if (const uint8_t* rows = FrameRows(icons, g_aMapInfo[m_nMapIndex].nMarkerIcon))
        MapViewDrawRle(x + 16, y + 16, rows, buffer, icons.m_nWidth, icons.m_nHeight, 0);

    const GosAnimation& dots = g_aGosIcon1[kHeroDots];
    int n = 0;
    for (const KtHeroBase* hero : KtHeroList::Slots()) {
        // An empty slot takes no place in the dot grid.
        if (!hero) continue;
        const int frame = hero->m_nKind == 1 ? 0 : hero->m_nKind == 2 ? 1 : 2;
        // The fifth hero drawn has n = 4, so its dot stands at x + 20, y + 52: second column,
        // second row.
        const int dx = x + n % kDotsPerRow * kDotSpacing, dy = y + 32 + n / kDotsPerRow * kDotSpacing;
        // Counted before the picture is looked up, so a missing picture leaves a gap and does not
        // shift later dots.
        ++n;
        const uint8_t* rows = FrameRows(dots, frame);
        if (!rows) continue;
        if (hero->IsAlive())
            MapViewDrawRle(dx, dy, rows, buffer, dots.m_nWidth, dots.m_nHeight, 0);
        else
            MapViewDrawRleBlend50(dx, dy, rows, buffer, dots.m_nWidth, dots.m_nHeight, 0);
    }

    const bool surface = m_nMapIndex < kFirstUnderworldMap;
    const GosAnimation& labels = g_aGosIcon1[surface ? kSurfaceLabels : kUnderLabels];
    // The underworld labels have their own animation, whose frames start again at 0 with the first
    // underworld map.
    const uint8_t* rows = FrameRows(labels, surface ? m_nMapIndex : m_nMapIndex - kFirstUnderworldMap);
    if (!rows) return;
    // The mouse must be inside the view, 17 to 447 on both axes, and within the 61-pixel square
    // around the marker. Without the first test a marker partly outside the view could be pointed
    // at from there.
    const bool pointed = mouseX > 16 && mouseX < 448 && mouseY > 16 && mouseY < 448 && mouseX >= x - 4 &&
                         mouseX <= x + 56 && mouseY >= y - 4 && mouseY <= y + 56;
    if (highlight || pointed)
        MapViewDrawRle(x - 24, y - 10, rows, buffer, labels.m_nWidth, labels.m_nHeight, 0);
    else
        MapViewDrawRleSolid(x - 24, y - 10, rows, buffer, labels.m_nWidth, labels.m_nHeight, 0,
                            uint32_t(kLabelGrey) << 16 | kLabelGrey);
}
