/*
 * Keeps a character's position in 1/256 pixels while it walks: with facing, step target and speeds
 * set, AdvanceStep is run until it returns 1, and PlaceAtPixel then rewrites pixel, tile and fine
 * position together. Facing, mirroring and the life bar use integer arithmetic alone.
 */
#include "world/characters/Character.h"

#include "engine/SpriteDraw.h"

uint32_t NextCharacterSerial() {
    static uint32_t s_nLast = 0;
    if (++s_nLast == 0) ++s_nLast;  // after a wrap 0 still means nobody
    return s_nLast;
}

void KtCharacter::SetAction(int action) {
    m_nAction = uint8_t(action);
    m_nFrameCounter = 0;
    m_bActionChanged = 1;
}

Direction FacingToward(int dx, int dy) {
    if (dx == 0) return dy < 0 ? DIR_NORTH : DIR_SOUTH;
    // The quotient is the same for opposite directions, so the sign of dx picks between them: (2,
    // 1) gives 50, south-east, and (-2, -1) also 50, north-west.
    const int s = dy * 100 / dx;
    if (s >= 240 || s <= -240) return dy < 0 ? DIR_NORTH : DIR_SOUTH;
    if (s > 40) return dx > 0 ? DIR_SOUTH_EAST : DIR_NORTH_WEST;
    if (s > -40) return dx > 0 ? DIR_EAST : DIR_WEST;
    return dx > 0 ? DIR_NORTH_EAST : DIR_SOUTH_WEST;
}

void KtCharacter::FaceToward(int tileX, int tileY) { m_nFacing = FacingToward(tileX - m_nTileX, tileY - m_nTileY); }

void KtCharacter::ShowGroup(int group) {
    const int facing = m_nFacing & 7;
    m_bMirror = facing > 4;
    m_nAnimation = group + (facing > 4 ? 8 - facing : facing);
}

void KtCharacter::PlaceAtPixel(int x, int y) {
    m_nX = m_nStepTargetX = x;
    m_nY = m_nStepTargetY = y;
    m_nTileX = x / 32;
    m_nTileY = y / 32;
    m_nFineX = x * 256;
    m_nFineY = y * 256;
}

int KtCharacter::AdvanceStep() {
    const DirectionStep step = kDirectionSteps[m_nFacing & 7];
    m_nFineX += step.dx * m_nStepSpeedX;
    m_nFineY += step.dy * m_nStepSpeedY;
    m_nX = m_nFineX / 256;
    m_nY = m_nFineY / 256;
    auto reached = [](int moving, int pos, int target) {
        return moving > 0 ? pos >= target : moving < 0 ? pos <= target : false;
    };
    // A diagonal step moves both coordinates by the same amount; either one tells.
    const bool done = step.dx ? reached(step.dx, m_nX, m_nStepTargetX) : reached(step.dy, m_nY, m_nStepTargetY);
    if (!done) return 0;
    // Snapping drops any overshoot, so no error carries into the next step; until then the tile
    // fields still name the cell being left.
    PlaceAtPixel(m_nStepTargetX, m_nStepTargetY);
    return 1;
}

void DrawLifeBar(uint16_t* buffer, int sx, int sy, int life, int maxLife, bool minOne) {
    if (maxLife < 1) maxLife = 1;
    int width = life * 32 / maxLife;
    if (minOne && width < 1) width = 1;
    // Life 50 of 200 gives 8 pixels in red, since 50 is not above 60.
    const uint32_t colour = life > maxLife * 7 / 10 ? 0x07E0 : life > maxLife * 3 / 10 ? 0xD6A0 : 0xD000;
    MapViewDarkenRect(sx - 17, sy - 63, 34, 5, buffer);
    MapViewFillRect(sx - 16, sy - 62, width, 3, buffer, colour | colour << 16);
}
