/*
 * Plays a back picture with a display time for each frame and keeps its ambient sound requested.
 * The constructor loads the first frame's time, Update counts it down and moves on, and Draw shows
 * the frame at the counter. Update always answers 1, so a decoration never ends itself.
 */
#include "world/objects/Decoration.h"

#include "engine/Gos.h"
#include "engine/Sound.h"
#include "world/map/MapBase.h"
#include "world/map/MapObjectDraw.h"

namespace {
int DisplayTime(const GosAnimation& animation, int counter) {
    // A negative counter or a frame that is not found gives time 0, so the next update moves on.
    const GosFrame* frame = counter >= 0 ? GosFrameAt(animation, uint32_t(counter)) : nullptr;
    return frame ? frame->m_nTime : 0;
}
}  // namespace

KtDecoration::KtDecoration(int x, int y, int picture, int blendMode) : m_nPicture(picture), m_nBlendMode(blendMode) {
    m_nX = x;
    m_nY = y;
    m_nTileX = x / 32;
    m_nTileY = y / 32;
    m_nFrameTimer = DisplayTime(AnimationOf(g_aGosBack, m_nPicture), 0);
}

int KtDecoration::AmbientSoundOf(int picture) {
    switch (picture) {
    case 4:
    case 6: return 160;
    case 5:
    case 7: return 159;
    case 9: return 164;
    case 10: return 165;
    case 13:
    case 14:
    case 16:
    case 19:
    case 67: return 157;
    case 64: return 161;
    case 65: return 162;
    case 66: return 163;
    default: return -1;
    }
}

int KtDecoration::Update() {
    // A frame shown for 0 steps passes at the next step.
    if (--m_nFrameTimer <= 0) {
        ++m_nCounter;
        // A time of 3 lasts three updates: the timer falls to 2, 1, then 0, and the next frame's
        // time is loaded.
        m_nFrameTimer = DisplayTime(AnimationOf(g_aGosBack, m_nPicture), m_nCounter);
    }
    const int sound = AmbientSoundOf(m_nPicture);
    // Requested anew on every step, with the tile that places the sound.
    if (sound >= 0) g_Sound.RequestAmbient(sound, m_nMapIndex, m_nTileX, m_nTileY);
    return 1;
}

void KtDecoration::Draw() {
    if (!m_pMap) return;
    Blit(PlaceAtHot(AnimationOf(g_aGosBack, m_nPicture), m_nCounter, ScreenX(*m_pMap, m_nX), ScreenY(*m_pMap, m_nY),
                    m_bMirror),
         m_nBlendMode == 0 ? MapViewDrawRle : BlitOfBlendMode(m_nBlendMode));
}
