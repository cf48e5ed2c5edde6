/*
 * Finds enemies by place and settles what a hero's blow, missile or splash does to them. Place
 * queries walk the slots and compare pixel positions, so a walking enemy is found where it is
 * drawn. The three hit methods share one path: find a living enemy, work out the damage, ask
 * WouldDie for the experience, then call TakeHit. That question must come before TakeHit, because
 * it needs the enemy as it was before the blow.
 */
#include "world/enemies/EnemyList.h"

#include "engine/Random.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "world/characters/Experience.h"
#include "world/characters/MonsterTable.h"
#include "world/enemies/EnemySeams.h"
#include "world/map/MapBase.h"
#include "world/map/ShortAnims.h"

namespace {

bool OnTile(const KtEnemy& e, int x, int y) { return e.m_nX / 32 == x && e.m_nY / 32 == y; }

bool Lit(const KtEnemy& e) {
    const int hx = e.m_nX / 16, hy = e.m_nY / 16;
    // An enemy without a map or outside the 256 by 256 light grid counts as unlit.
    if (!e.m_pMap || hx < 0 || hy < 0 || hx > 255 || hy > 255) return false;
    return (e.m_pMap->m_aLight[hy][hx] & 1) != 0;
}

int Experience(const KtEnemy& e, int heroLevel) {
    return CalcExperience(heroLevel, e.m_nLevel, e.m_nAttack, e.m_nDefence, e.m_nDexterity);
}

}  // namespace

// The list owns its enemies. The old one must leave its cell while it still exists, or the map
// would keep the cell taken; storing the same pointer again deletes nothing.
int KtEnemyList::SetAt(KtEnemy* enemy, int slot) {
    if (slot < 0 || slot >= kSlots) return 0;
    KtEnemy* old = GetAt(slot);
    if (old && old != enemy) {
        old->LeaveCell();
        delete old;
    }
    return KtSlotList::SetAt(enemy, slot);
}

int KtEnemyList::CountOfKind(int row) const {
    int n = 0;
    for (KtEnemy* e : Slots()) n += e && e->m_nKind == row;
    return n;
}

KtEnemy* KtEnemyList::EnemyAtTile(int x, int y) const {
    for (KtEnemy* e : Slots())
        if (e && e->IsAlive() && OnTile(*e, x, y)) return e;
    return nullptr;
}

int KtEnemyList::EnemyIndexAtTile(int x, int y) const {
    const KtEnemy* e = EnemyAtTile(x, y);
    return e ? e->GetListIndex() : -1;
}

KtEnemy* KtEnemyList::VisibleEnemyAtTile(int x, int y) const {
    for (KtEnemy* e : Slots())
        if (e && e->IsAlive() && OnTile(*e, x, y) && Lit(*e)) return e;
    return nullptr;
}

KtEnemy* KtEnemyList::VisibleFlyerAtTile(int x, int y) const {
    for (KtEnemy* e : Slots())
        if (e && e->IsAlive() && e->Row().nAiType == kAiFlying && OnTile(*e, x, y) && Lit(*e)) return e;
    return nullptr;
}

int KtEnemyList::EnemyNextTo(int x, int y, int direction) const {
    // A direction that is no step is refused here, not masked into the table as elsewhere.
    if (!IsStepDirection(direction)) return -1;
    const DirectionStep s = kDirectionSteps[direction];
    for (int slot = 0; slot < kSlots; ++slot)
        if (KtEnemy* e = GetAt(slot); e && OnTile(*e, x + s.dx, y + s.dy)) return slot;
    return -1;
}

// Compares squared tile distances in long long, so far-off points do not overflow. A negative
// limit means no limit. The limit itself is excluded: with radius 5, an enemy 3 and 4 tiles away
// has 25 >= 25 and is passed over. Equal distances keep the lower slot.
int KtEnemyList::Nearest(int x, int y, long long limitSquared) const {
    int best = -1;
    long long bestDistance = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        const KtEnemy* e = GetAt(slot);
        if (!e || !e->IsAlive()) continue;
        const long long dx = e->m_nX / 32 - x, dy = e->m_nY / 32 - y, d = dx * dx + dy * dy;
        if (limitSquared >= 0 && d >= limitSquared) continue;
        if (best < 0 || d < bestDistance) {
            best = slot;
            bestDistance = d;
        }
    }
    return best;
}

int KtEnemyList::NearestEnemy(int x, int y) const { return Nearest(x, y, -1); }
int KtEnemyList::NearestEnemyWithin(int x, int y, int radius) const {
    return Nearest(x, y, (long long)radius * radius);
}

// The box is half open: with half 18 an enemy is struck from 18 pixels before its position to 17
// after it, on both axes.
KtEnemy* KtEnemyList::LivingInBox(int x, int y, int half) const {
    for (KtEnemy* e : Slots())
        if (e && e->IsAlive() && e->m_nX - half <= x && x < e->m_nX + half && e->m_nY - half <= y &&
            y < e->m_nY + half)
            return e;
    return nullptr;
}

int KtEnemyList::HitByBlow(int tileX, int tileY, int direction, int attack, int roll, int skill, int mapIndex,
                           int heroLevel) {
    KtEnemy* e = EnemyAtTile(tileX, tileY);
    if (!e) return 0;
    // The roll of 20..39 is scaled by skill against dexterity, and 20 is needed to hit. With skill
    // 10 and dexterity 14 the factor is 24/30, so a 24 gives 19 and misses while a 25 gives 20 and
    // hits.
    const int f = (Rand() % 20 + 20) * (skill + 14) / (e->m_nDexterity + 16);
    if (f < 20) {
        // A miss is still passed on, with damage 0, so TakeHit learns of the attack.
        e->TakeHit(direction, 0, kAttackerBlow);
        g_Sound.PlayAt((Rand() & 1) ? 154 : 153, mapIndex, tileX, tileY, 0);
        return 0;
    }
    // Multiplying first keeps the fractions: attack 10, roll 5, f 25 and defence 20 give 3900 / 10
    // / 20 = 19. A defence of 0 or less divides by 1.
    int damage = attack * (roll + f) * 13 / 10 / (e->m_nDefence > 0 ? e->m_nDefence : 1);
    if (damage < 1) damage = 1;
    const int experience = e->WouldDie(damage) ? Experience(*e, heroLevel) : 0;
    g_Sound.PlayAt(149 + Rand() % 4, mapIndex, tileX, tileY, 0);
    e->TakeHit(direction, damage, kAttackerBlow);
    return experience;
}

int KtEnemyList::HitByMissile(int x, int y, int direction, int attack, int accuracy, int heroLevel, int apply) {
    KtEnemy* e = LivingInBox(x, y, 18);
    if (!e) return -1;
    // In a multiplayer game the caller's apply decides whether the enemy is really hit; the dodge
    // roll, the blood and the returned experience are the same either way.
    const bool applies = !g_bMultiPlay || apply;
    // With accuracy equal to dexterity, rolls 1 to 5 of 20 miss, a quarter of the shots.
    if ((Rand() % 20 + 1) * (accuracy + 12) / (e->m_nDexterity + 12) < 6) {
        if (applies) e->TakeHit(direction, 0, kAttackerMissile);
        return -1;
    }
    // The final + 1 keeps the damage at 1 or more: attack 5, roll 20 and defence 30 give 600 / 30
    // + 1 = 21.
    const int damage = attack * (Rand() % 10 + 15) * 6 / (e->m_nDefence > 0 ? e->m_nDefence : 1) + 1;
    const int experience = e->WouldDie(damage) ? Experience(*e, heroLevel) : 0;
    if (e->m_pMap) e->m_pMap->AddObject(new KtBloodSplash(e->m_nX, e->m_nY, direction, kAttackerMissile, 1), kListEffects);
    if (applies) e->TakeHit(direction, damage, kAttackerMissile);
    return experience;
}

// A splash cannot be dodged, but resistance adds to defence: power 300 against 25 + 15 gives 7. A
// kill earns half the usual experience, which is returned even where DecidesWorld() keeps the hit
// from being applied.
int KtEnemyList::HitBySplash(int x, int y, int direction, int power, int heroLevel) {
    KtEnemy* e = LivingInBox(x, y, 24);
    if (!e) return -1;
    const int guard = e->m_nDefence + e->m_nResistance;
    int damage = power / (guard > 0 ? guard : 1);
    if (damage < 1) damage = 1;
    const int experience = e->WouldDie(damage) ? Experience(*e, heroLevel) / 2 : 0;
    if (DecidesWorld()) e->TakeHit(direction, damage, kAttackerSpell);
    return experience;
}
