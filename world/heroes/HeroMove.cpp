// Hero movement: routes from the path finder, one cell at a time, each step
// reserving its destination cell at once.
#include <span>

#include "world/heroes/Hero.h"
#include "world/map/MapBase.h"
#include "world/map/PathFinder.h"

namespace {
// Passes the route buffer along with its length, so that the path finder knows how many codes fit.
std::span<uint8_t> Route(KtCharacter& c) { return {c.m_aRoute, size_t(kRouteLength)}; }
}  // namespace

// Brings the stored tile up to date from the pixels, since the route starts there. With no map an
// end code is put first, so FollowRoute does not walk an old route.
void KtHero::PlanRoute() {
    m_nTileX = m_nX / 32;
    m_nTileY = m_nY / 32;
    if (m_pMap) FindPath(m_nTileX, m_nTileY, m_nTargetTileX, m_nTargetTileY, Route(*this), m_pMap->Cells());
    else m_aRoute[0] = DIR_END_OF_ROUTE;
    m_nRoutePos = 0;
    m_bStepReady = 1;
}

// As PlanRoute, but for a target whose own cell is occupied.
void KtHero::PlanRouteToObject() {
    m_nTileX = m_nX / 32;
    m_nTileY = m_nY / 32;
    if (m_pMap) FindPathToOccupied(m_nTileX, m_nTileY, m_nTargetTileX, m_nTargetTileY, Route(*this), m_pMap->Cells());
    else m_aRoute[0] = DIR_END_OF_ROUTE;
    m_nRoutePos = 0;
    m_bStepReady = 1;
}

// Asks without changing the hero: the route, its position and the stored tile stay as they are.
int KtHero::RouteExists() const {
    return m_pMap && PathExists(m_nX / 32, m_nY / 32, m_nTargetTileX, m_nTargetTileY, kRouteBudget, m_pMap->Cells());
}

int KtHero::RouteToObjectExists() const {
    return m_pMap &&
           PathExistsToOccupied(m_nX / 32, m_nY / 32, m_nTargetTileX, m_nTargetTileY, kRouteBudget, m_pMap->Cells());
}

// Callers check that the cell is walkable first. It is taken before the hero moves, so that no
// other walker picks it meanwhile.
void KtHero::StepInto(int direction) {
    const DirectionStep step = kDirectionSteps[direction & 7];
    const int nx = m_nX / 32 + step.dx, ny = m_nY / 32 + step.dy;
    m_Cell.Take(m_pMap, nx, ny);
    // Adding a whole cell to the pixel position keeps the hero's offset within its cell.
    m_nStepTargetX = m_nX + 32 * step.dx;
    m_nStepTargetY = m_nY + 32 * step.dy;
    m_nFacing = uint8_t(direction & 7);
}

uint8_t KtHero::FollowRoute() {
    // The route is read only within its 500 codes.
    if (m_nRoutePos < 0 || m_nRoutePos >= kRouteLength) return kStepDone;
    const uint8_t code = m_aRoute[m_nRoutePos];
    if (!IsStepDirection(code)) return kStepDone;
    const DirectionStep step = kDirectionSteps[code];
    if (!m_pMap || !m_pMap->IsWalkable(m_nX / 32 + step.dx, m_nY / 32 + step.dy)) return kStepBlocked;
    StepInto(code);
    // Advances only after a step was taken, so a blocked hero reads the same code again next time.
    ++m_nRoutePos;
    return kStepWalk;
}

uint8_t KtHero::StepTowardEnemy() { return TrackEnemy() ? StepNextToTarget() : uint8_t(kStepDone); }

uint8_t KtHero::StepTowardHero() { return TrackHero() ? StepNextToTarget() : uint8_t(kStepDone); }

// Needs a successful TrackEnemy or TrackHero just before it: they set the target tile and make
// sure of the map used here unchecked.
uint8_t KtHero::StepNextToTarget() {
    m_nTileX = m_nX / 32;
    m_nTileY = m_nY / 32;
    uint8_t direction = DIR_END_OF_ROUTE;
    FirstStepNextTo(m_nTileX, m_nTileY, m_nTargetTileX, m_nTargetTileY, direction, kRouteBudget, m_pMap->Cells());
    if (!IsStepDirection(direction)) return kStepDone;
    const DirectionStep step = kDirectionSteps[direction];
    // The way is known but its first cell is taken for now, hence wait and not done.
    if (!m_pMap->IsWalkable(m_nTileX + step.dx, m_nTileY + step.dy)) return kStepWait;
    StepInto(direction);
    return kStepWalk;
}

int KtHero::TrackEnemy() {
    if (!m_pMap) return 0;
    const KtCharacter* e = m_pMap->EnemyInSlot(m_nTargetId);
    if (!e || !e->IsAlive()) return 0;
    // Light cells are 16 pixels wide, two to a tile: an enemy at 100, 40 is on tile 3, 1 and reads
    // m_aLight[2][6]. One on an unlit cell is lost as a target.
    const int lx = e->m_nX / 16, ly = e->m_nY / 16;
    if (lx < 0 || ly < 0 || lx > 255 || ly > 255 || !(m_pMap->m_aLight[ly][lx] & 1)) return 0;
    m_nTargetTileX = e->m_nX / 32;
    m_nTargetTileY = e->m_nY / 32;
    return 1;
}

// Unlike an enemy, a hero is followed whether its cell is lit or not.
int KtHero::TrackHero() {
    if (!m_pMap) return 0;
    const KtHeroBase* h = m_pMap->HeroInSlot(m_nTargetId);
    if (!h || !h->IsAlive()) return 0;
    m_nTargetTileX = h->m_nX / 32;
    m_nTargetTileY = h->m_nY / 32;
    return 1;
}

int KtHero::FindEnemyAhead() {
    if (!m_pMap) return 0;
    const int slot = m_pMap->EnemyNextTo(m_nTileX, m_nTileY, m_nFacing);
    if (slot < 0) return 0;
    // Only the slot is stored; the target tile is left for TrackEnemy to fill.
    m_nTargetId = slot;
    return 1;
}
