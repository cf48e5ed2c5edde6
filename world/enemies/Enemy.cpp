/*
 * Builds enemies, scales their statistics by level and settles what they drop. Every constructor
 * runs through the first one, which picks the table row, clamps the level and rolls the
 * variations; the restoring and levelled ones then overwrite parts of that result. AttachToMap
 * later ties the enemy to a map, which DropLoot needs before RollLoot's answer can become an event
 * or a placed item.
 */
#include "world/enemies/Enemy.h"

#include <algorithm>

#include "engine/Random.h"
#include "platform/Platform.h"
#include "world/characters/MonsterTable.h"
#include "world/enemies/EnemySeams.h"
#include "world/enemies/EnemySprites.h"
#include "world/map/MapBase.h"

int ClampEnemyLevel(int level) { return std::clamp(level, kMinEnemyLevel, kMaxEnemyLevel); }

namespace {
uint8_t Saturate(int value) { return uint8_t(std::clamp(value, 0, 255)); }
constexpr int kMaxSpeed = 50;
}  // namespace

// The kind must be a valid table row and is set before Row() is used. The level likewise precedes
// RollStats, which scales by it.
KtEnemy::KtEnemy(int x, int y, int kind, int dropCode, int level) {
    m_bAlive = 1;
    m_pListNext = nullptr;
    m_nAge = 0;
    m_nDropCode = uint8_t(dropCode);
    m_nKind = kind;
    const MonsterRecord& row = Row();
    m_pSprites = g_aEnemySprites[row.nSpriteSet];
    m_pShadows = g_aEnemyShadows[row.nShadowSet];
    PlaceAtPixel(x, y);
    m_nLastAttacker = kAttackerBlow;
    m_bReady = 1;
    m_nKnockDown = 1;
    m_bCommandPending = 0;
    m_nLevel = uint8_t(ClampEnemyLevel(level));
    RollStats();
    m_nFacing = uint8_t(Rand() % 5);
    m_nAnimation = m_nFacing;
    m_bMirror = 0;
    m_nLastAttackKind = 2;
}

KtEnemy::KtEnemy(int x, int y, int kind, int level, Placed) : KtEnemy(x, y, kind, 0, level) {
    m_nFrameCounter = 0;
    m_nShownFrame = 0;
    m_nAction = kEnemyIdle;
    m_nState = kAiWatch;
}

KtEnemy::KtEnemy(int x, int y, int kind, int level, int dropCode, const Restored& r)
    : KtEnemy(x, y, kind, dropCode, level) {
    if (!r.fadeIn) m_nAge = 25;
    m_nFrameCounter = m_nShownFrame = 0;
    m_nAction = kEnemyIdle;
    m_nState = kAiWatch;
    m_nFacing = uint8_t(r.facing & 7);
    ShowGroup(5);
    // Low 16 bits all set stand for full life. The maximum is known by now because the delegated
    // constructor has computed it.
    m_nLife = (r.life & 0xFFFF) == 0xFFFF ? m_nMaxLife : r.life;
    // Restored dying: it dropped its loot when it first died.
    if (m_nLife <= 0) {
        m_nLife = 0;
        m_bAlive = 0;
        m_bLootDropped = 1;
        SetAction(kEnemyDying);
    }
    // The stored values replace those just rolled, so the step speed and attack increment have to
    // be derived again.
    m_nDexterity = Saturate(r.dexterity);
    m_nSpeed = uint8_t(std::min(Saturate(r.speed), uint8_t(kMaxSpeed)));
    m_nAttackRate = Saturate(r.rate);
    m_nStepSpeedX = m_nStepSpeedY = 12 * m_nSpeed + 650;
    m_nAttackIncrement = 3 * m_nAttackRate + 110;
}

KtEnemy::KtEnemy(int x, int y, int kind, int level, int dropCode, const Levelled& l)
    : KtEnemy(x, y, kind, dropCode, level) {
    m_nFrameCounter = m_nShownFrame = 0;
    m_nAction = kEnemyIdle;
    m_nState = kAiWatch;
    // Repeats the scaling with the given variations, which makes the result independent of the
    // roll in the first constructor.
    ApplyStats(l.speedVariation, l.rateVariation);
}

const MonsterRecord& KtEnemy::Row() const { return g_aMonsterTable[m_nKind]; }

void KtEnemy::RollStats() {
    Srand(platform::GetTickCount());
    // Rolled into separate variables because the order in which call arguments are evaluated is
    // not fixed.
    const int speedRoll = Rand() % 5;
    const int rateRoll = Rand() % 5;
    ApplyStats(speedRoll, rateRoll);
}

void KtEnemy::ApplyStats(int speedVariation, int rateVariation) {
    const MonsterRecord& row = Row();
    const int level = m_nLevel;
    // At level 6 a row life of 100 gives 6 * 100 / 6 + 25 * 100 / 10 = 350. Life starts full.
    m_nMaxLife = m_nLife = level * row.nLife / 6 + 25 * row.nLife / 10;
    m_nResistance = row.nResistance + row.nResistance * level / 20;
    m_nAttack = Saturate(row.nAttack + level * (row.nAttack + 3) / 8);
    m_nDefence = std::max<uint8_t>(1, Saturate(row.nDefence + (row.nDefence + 4) * (level + 3) / 12 + 4));
    m_nDexterity = Saturate(row.nDexterity + 9 * level / 10);
    m_nSpeed = uint8_t(std::min<int>(Saturate(row.nSpeed + speedVariation + level / 6 + 1), kMaxSpeed));
    m_nAttackRate = Saturate(row.nAttackRate + rateVariation + level / 5 + 4);
    m_nStepSpeedX = m_nStepSpeedY = 12 * m_nSpeed + 650;
    m_nAttackIncrement = 3 * m_nAttackRate + 110;
}

void KtEnemy::AttachToMap(KtMapBase& map) {
    m_pMap = &map;
    m_nMapIndex = map.GetMapIndex();
    // A wall or obstacle it was placed on (map data, a save, a peer) stays one.
    OccupyCell(m_nX / 32, m_nY / 32);
}

// The cell's middle is at 16, and two pixels either way are accepted.
int KtEnemy::IsCentred() const {
    const int cx = m_Cell.X() * 32, cy = m_Cell.Y() * 32;
    return m_nX >= cx + 14 && m_nX <= cx + 18 && m_nY >= cy + 14 && m_nY <= cy + 18;
}

// Higher resistance shortens the longest petrification: at 250 a duration of 100 becomes 75, at
// 400 it becomes 25. Below 200 it is taken as given.
void KtEnemy::Petrify(int duration) {
    if (m_nResistance >= 400) duration = std::min(duration, 25);
    else if (m_nResistance >= 300) duration = std::min(duration, 50);
    else if (m_nResistance >= 200) duration = std::min(duration, 75);
    m_nPetrifyTimer = duration;
    m_bPetrified = 1;
}

// --- loot -----------------------------------------------------------------------

namespace {
constexpr int kFirstEventCode = 34, kLastEventCode = 40;
constexpr int kLastEquipmentNumber = 150;

LootDrop ItemDrop(int number, int count) {
    LootDrop d;
    d.kind = number <= kLastEquipmentNumber ? LootDrop::kEquipment : LootDrop::kGoods;
    d.number = number;
    d.count = d.kind == LootDrop::kGoods ? count : 0;
    return d;
}
}  // namespace

// A code in 34..40 starts an event and any other nonzero code names a fixed item; code 0 alone
// leads to the random roll, half of which yields nothing.
LootDrop RollLoot(int level, int dropCode) {
    if (dropCode >= kFirstEventCode && dropCode <= kLastEventCode) return {LootDrop::kEvent, dropCode, 0};
    if (dropCode != 0) return ItemDrop(dropCode, 1);
    const int first = Rand() % 10 + 3;
    const int t = first * level + Rand() % 20 + 1;
    if (Rand() & 1) return {};
    if (t >= 354) return {};
    // Every fourth value is money: 40 gives 50.
    if (t % 4 == 0 || t == 2) return {LootDrop::kMoney, 0, t + 10};
    // The bound of 354 above fits the table: 353 gives 347 / 4 = 86, the last of its 87 entries.
    const int i = (t - 6) / 4;
    if (i < 0 || i >= kLootEntries) return {};
    const int v = g_aLootTable[i];
    if (v >= 10001) return {LootDrop::kMoney, 0, v - 10000};
    return ItemDrop(v, 1);
}

// The flag is set before rolling, so an enemy drops once even if the roll is empty. Without a map
// it stays clear and a later call can still drop.
void KtEnemy::DropLoot() {
    if (!m_pMap || m_bLootDropped) return;
    m_bLootDropped = 1;
    const LootDrop drop = RollLoot(m_nLevel, m_nDropCode);
    if (drop.kind == LootDrop::kEvent) {
        if (KtEventStarter* events = g_EventStarter.Get()) events->StartNumberedEvent(drop.number);
    } else if (drop.kind != LootDrop::kNothing) PlaceLoot(*m_pMap, m_nX / 32, m_nY / 32, drop);
}
