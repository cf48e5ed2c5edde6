// What an enemy sees and how it chooses its steps: neighbour and reachability
// tests, the hero searches, the attack ranges and the step orders.
#include <algorithm>
#include <cstdlib>

#include "engine/Random.h"
#include "world/characters/Characters.h"
#include "world/enemies/Enemy.h"
#include "world/map/MapBase.h"

namespace {

// Adding 8 keeps the remainder from going negative for turns down to -8: direction 0 turned by -1
// is 7.
int Turn(int direction, int by) { return (direction + by + 8) % 8; }

// The direction toward a hero by the signs of the offset.
int DirectionToward(int dx, int dy) {
    // Only the signs count, so an offset of (1, -9) is north-east, not north. A hero on the
    // enemy's own tile gives north.
    if (dx == 0) return dy > 0 ? DIR_SOUTH : DIR_NORTH;
    if (dy == 0) return dx > 0 ? DIR_EAST : DIR_WEST;
    if (dy < 0) return dx < 0 ? DIR_NORTH_WEST : DIR_NORTH_EAST;
    return dx < 0 ? DIR_SOUTH_WEST : DIR_SOUTH_EAST;
}

// Whether (dx, dy) lies in the closed half-plane a facing looks into.
bool InFront(int facing, int dx, int dy) {
    // An offset of (0, 0) passes for every facing. On the diagonals the border line counts too:
    // facing south-west accepts (2, 2) but not (3, 2). The default case is south-east.
    switch (facing & 7) {
    case DIR_SOUTH: return dy >= 0;
    case DIR_SOUTH_WEST: return dy >= dx;
    case DIR_WEST: return dx <= 0;
    case DIR_NORTH_WEST: return dy <= -dx;
    case DIR_NORTH: return dy <= 0;
    case DIR_NORTH_EAST: return dx >= dy;
    case DIR_EAST: return dx >= 0;
    default: return dy >= -dx;
    }
}

// The standard order toward a direction: straight on, then the two
// neighbouring directions in the order of the table.
struct Order {
    int first, second, third;
};
// Which side comes second is a fixed preference: west for north and south, south for east and
// west, and the vertical direction for the diagonals. StepTowardMirrored relies on it to try the
// other side first.
Order StandardOrder(int d) {
    switch (d & 7) {
    case DIR_SOUTH: return {DIR_SOUTH, DIR_SOUTH_WEST, DIR_SOUTH_EAST};
    case DIR_NORTH: return {DIR_NORTH, DIR_NORTH_WEST, DIR_NORTH_EAST};
    case DIR_EAST: return {DIR_EAST, DIR_SOUTH_EAST, DIR_NORTH_EAST};
    case DIR_WEST: return {DIR_WEST, DIR_SOUTH_WEST, DIR_NORTH_WEST};
    case DIR_NORTH_WEST: return {DIR_NORTH_WEST, DIR_NORTH, DIR_WEST};
    case DIR_NORTH_EAST: return {DIR_NORTH_EAST, DIR_NORTH, DIR_EAST};
    case DIR_SOUTH_WEST: return {DIR_SOUTH_WEST, DIR_SOUTH, DIR_WEST};
    default: return {DIR_SOUTH_EAST, DIR_SOUTH, DIR_EAST};
    }
}

}  // namespace

int KtEnemy::DirectionToTile(int tileX, int tileY) const {
    return DirectionToward(tileX - m_nTileX, tileY - m_nTileY);
}

// Without a map no neighbour is free.
int KtEnemy::IsNeighbourFree(int direction) const {
    const DirectionStep s = kDirectionSteps[direction & 7];
    return m_pMap && m_pMap->IsWalkable(m_nTileX + s.dx, m_nTileY + s.dy);
}

// Looser than IsNeighbourFree: any cell inside the map will do unless it is a wall or occupied.
// The flying search uses it. The inside test must come before the cell is read.
int KtEnemy::IsNeighbourPassable(int direction) const {
    const DirectionStep s = kDirectionSteps[direction & 7];
    const int x = m_nTileX + s.dx, y = m_nTileY + s.dy;
    if (!m_pMap || !m_pMap->IsInside(x, y)) return 0;
    const uint8_t cell = m_pMap->CellAttribute(x, y);
    return cell != kCellWall && cell != kCellOccupied;
}

// No map, an empty slot and a dead hero all give null, so callers need a single test.
KtHeroBase* KtEnemy::LivingHero(int slot) const {
    if (!m_pMap) return nullptr;
    KtHeroBase* hero = m_pMap->HeroInSlot(slot);
    return hero && hero->IsAlive() ? hero : nullptr;
}

namespace {

enum class Search { Nearest, NearestFlying, Weakest, InFront };

// Returns the best slot or -1. Distance is the larger of the two offsets, so a hero 3 and 5 tiles
// away is at 5, and a hero exactly at the range still counts.
int FindHero(const KtEnemy& enemy, int range, Search search) {
    const int ex = enemy.m_nX / 32, ey = enemy.m_nY / 32;
    int best = -1, bestValue = 0;
    for (int slot = 0; slot < KtMapBase::kHeroSlots; ++slot) {
        const KtHeroBase* hero = enemy.LivingHero(slot);
        if (!hero) continue;
        const int distance = std::max(std::abs(hero->m_nTileX - ex), std::abs(hero->m_nTileY - ey));
        if (distance > range) continue;
        const int dx = hero->m_nTileX - enemy.m_nTileX, dy = hero->m_nTileY - enemy.m_nTileY;
        if (search == Search::InFront && !InFront(enemy.m_nFacing, dx, dy)) continue;
        const int d = DirectionToward(dx, dy);
        auto open = [&](int direction) {
            return search == Search::NearestFlying ? enemy.IsNeighbourPassable(direction)
                                                   : enemy.IsNeighbourFree(direction);
        };
        // A hero is passed over when the step toward it and both neighbouring steps are blocked.
        // This looks one tile ahead and is no path search.
        if (!open(d) && !open(Turn(d, -1)) && !open(Turn(d, 1))) continue;
        const int value = search == Search::Weakest ? hero->m_nLife : distance;
        // Only a strictly smaller value replaces the best, so on a tie the lower slot stays
        // chosen.
        if (best < 0 || value < bestValue) {
            best = slot;
            bestValue = value;
        }
    }
    return best;
}

}  // namespace

int KtEnemy::FindNearestHero(int range) const { return FindHero(*this, range, Search::Nearest); }
int KtEnemy::FindNearestHeroFlying(int range) const { return FindHero(*this, range, Search::NearestFlying); }
int KtEnemy::FindWeakestHero(int range) const { return FindHero(*this, range, Search::Weakest); }
int KtEnemy::FindHeroInFront(int range) const { return FindHero(*this, range, Search::InFront); }

// The range is inclusive as in FindHero, so a hero found at some range is not lost at once when
// the same range is tested here.
int KtEnemy::TargetLost(int range) const {
    if (m_nTarget < 0) return 1;
    const KtHeroBase* hero = LivingHero(m_nTarget);
    if (!hero) return 1;
    const int distance = std::max(std::abs(hero->m_nTileX - m_nX / 32), std::abs(hero->m_nTileY - m_nY / 32));
    return distance > range;
}

// More than a test: success also stores the target tile and turns the enemy, while failure changes
// nothing. Diagonal neighbours and the enemy's own tile count as adjacent.
int KtEnemy::CanAttackAdjacent(int tileX, int tileY) {
    const int dx = tileX - m_nTileX, dy = tileY - m_nTileY;
    if (std::abs(dx) > 1 || std::abs(dy) > 1) return 0;
    m_nTargetTileX = tileX;
    m_nTargetTileY = tileY;
    m_nFacing = DirectionBetween(m_nTileX, m_nTileY, tileX, tileY);
    return 1;
}

// The bounds are squared distances. With 4 and 25, a diagonal neighbour (2) is too near, and an
// offset of (3, 4) passes only if maxInclusive is set. Success turns the enemy but, unlike
// CanAttackAdjacent, leaves the target tile alone.
int KtEnemy::CanAttackRing(int tileX, int tileY, int minSquared, int maxSquared, bool maxInclusive) {
    const int dx = tileX - m_nTileX, dy = tileY - m_nTileY, d = dx * dx + dy * dy;
    if (d < minSquared || (maxInclusive ? d > maxSquared : d >= maxSquared)) return 0;
    m_nFacing = FacingToward(dx, dy);
    return 1;
}

// StartWalk may follow only a TryStep that succeeded; the first success ends the search and 0
// means all three ways were blocked.
int KtEnemy::StepToward(int direction) {
    const Order o = StandardOrder(direction);
    for (int d : {o.first, o.second, o.third})
        if (TryStep(d)) {
            StartWalk();
            return 1;
        }
    return 0;
}

// With south blocked, this tries south-east before south-west, so it rounds an obstacle on the
// other side from StepToward.
int KtEnemy::StepTowardMirrored(int direction) {
    const Order o = StandardOrder(direction);
    for (int d : {o.first, o.third, o.second})
        if (TryStep(d)) {
            StartWalk();
            return 1;
        }
    return 0;
}

int KtEnemy::StepTowardRandom(int direction) {
    const Order o = StandardOrder(direction);
    if (TryStep(o.first)) {
        StartWalk();
        return 1;
    }
    // The side is drawn only once the straight step has failed, so an open way uses up no random
    // number here.
    const bool swap = Rand() & 1;
    for (int d : {swap ? o.third : o.second, swap ? o.second : o.third})
        if (TryStep(d)) {
            StartWalk();
            return 1;
        }
    return 0;
}

// Four turns make the opposite direction. Retreating from a hero in the south tries north,
// north-west and north-east; wide adds east and west in random order.
int KtEnemy::StepAway(int direction, bool wide) {
    const int away = Turn(direction, 4);
    if (StepToward(away)) return 1;
    if (!wide) return 0;
    const bool plusFirst = Rand() & 1;
    for (int d : {Turn(away, plusFirst ? 2 : -2), Turn(away, plusFirst ? -2 : 2)})
        if (TryStep(d)) {
            StartWalk();
            return 1;
        }
    return 0;
}

int KtEnemy::WanderTurn() {
    const int original = m_nFacing;
    // 0 starts one turn on, 1 starts one turn back, and 2 tries the present facing first. The
    // search then goes round in that sense: facing 3 with a 1 tries 2, 1, 0, 7 and so on.
    const int r = Rand() % 3;
    const int sense = r == 1 ? -1 : 1;
    if (r != 2) m_nFacing = uint8_t(Turn(m_nFacing, sense));
    for (int tries = 0; tries < kDirectionCount; ++tries) {
        // The facing itself is the direction being tried, so on success the enemy already looks
        // the way it walks.
        if (TryStep(m_nFacing)) {
            StartWalk();
            return 1;
        }
        m_nFacing = uint8_t(Turn(m_nFacing, sense));
    }
    // Boxed in: it stays as it stood.
    m_nFacing = uint8_t(original);
    return 0;
}
