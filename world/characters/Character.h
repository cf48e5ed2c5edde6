#pragma once
// KtCharacter: the common base of heroes and enemies - the animation state,
// the action byte with its restart rule, the facing, the fixed-point stepping
// from cell centre to cell centre and the route.
#include <cstdint>

#include "world/characters/CellReservation.h"
#include "world/map/Direction.h"
#include "world/map/Object.h"

constexpr int kRouteLength = 500;

// A number no other character of this run carries (0 is never given), so that
// a handle of list slot and serial finds out when its slot changed hands.
uint32_t NextCharacterSerial();

class KtCharacter : public KtObject {
public:
    int IsAlive() const { return m_bAlive; }

    // Starts an action: stores it, restarts the frame counter and flags the
    // change for the action's first run.
    virtual void SetAction(int action);
    // Whether a blow can reach the tile now, turning toward it when it can.
    virtual int CanAttack(int tileX, int tileY) { return 0; }
    // Where heroes and enemies meet in combat: the character's level, and the
    // experience a kill or a spell earns it (only heroes keep any).
    virtual int CombatLevel() const = 0;
    virtual void GainExperience(int n) {}
    // A petrify mark's hold on the character for the duration (only enemies
    // are held).
    virtual void Petrify(int duration) {}

    // Turns toward a tile by the slope of the line to it; reads only the tile
    // fields and writes only the facing.
    void FaceToward(int tileX, int tileY);
    // Shows animation group + facing: facings 0..4 as they are, 5..7 as the
    // mirror images of 3, 2 and 1.
    void ShowGroup(int group);
    // Puts the character on a pixel: position, tile, fine position and step target.
    void PlaceAtPixel(int x, int y);
    // One run of a step toward the step target along the facing, in 1/256
    // pixels; 1 (snapped onto the target) when the moving coordinate reached it.
    int AdvanceStep();

    const uint32_t m_nSerial = NextCharacterSerial();
    int32_t m_nFrameCounter = 0;
    int32_t m_bMirror = 0;
    int32_t m_nAnimation = 0;
    int32_t m_bHighlight = 0;
    int32_t m_bActionChanged = 0;
    int32_t m_nKind = 0;  // hero kind 1..3, or the monster-table row
    int32_t m_bAlive = 1;
    uint8_t m_nState = 0;
    uint8_t m_nAction = 0;
    uint8_t m_nFacing = 0;
    int32_t m_nOrderX = 0, m_nOrderY = 0, m_nOrderArg = 0;  // heroes
    int32_t m_nTargetTileX = 0, m_nTargetTileY = 0;
    int32_t m_nTargetId = 0;  // heroes
    int32_t m_nShownFrame = 0;
    int32_t m_nRoutePos = 0;  // heroes
    int32_t m_nFrameDelay = 0;
    int32_t m_nStepTargetX = 0, m_nStepTargetY = 0;
    int32_t m_nFineX = 0, m_nFineY = 0;
    int32_t m_nStepSpeedX = 0, m_nStepSpeedY = 0;
    int32_t m_nWalkMarkX = 0, m_nWalkMarkY = 0;
    uint8_t m_aRoute[kRouteLength] = {DIR_END_OF_ROUTE};  // heroes
    // The cell marked occupied for the character: stood on, or walked to.
    CellReservation m_Cell;
};

// The facing rule: the direction of a tile offset by the slope dy * 100 / dx.
Direction FacingToward(int dx, int dy);

// A character's life bar over the map view: the darkened 34x5 back and a bar
// of 32 * life / maximum pixels, green above 7/10, amber above 3/10, else red.
// (sx, sy) is the anchor's screen position; minOne keeps one pixel of bar.
void DrawLifeBar(uint16_t* buffer, int sx, int sy, int life, int maxLife, bool minOne);
