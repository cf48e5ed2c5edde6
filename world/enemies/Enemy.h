#pragma once
// KtEnemy: what every monster on a map shares - its monster-table row and the
// statistics rolled from it, its sprite tables, its AI state, the cell it
// occupies, the network command waiting for it, petrification, fade-in and
// loot. The five classes differ in their decision, hurt group, attack range
// and (the flyer) stepping and drawing.
#include <cstdint>
#include <vector>

#include "engine/Gos.h"
#include "world/characters/Character.h"

class KtMapBase;
class KtHeroBase;
struct MonsterRecord;

// The action byte of an enemy.
enum EnemyAction : uint8_t {
    kEnemyWait = 1,
    kEnemyIdle = 2,
    kEnemyWalk = 3,
    kEnemyFirstAttack = 5,
    kEnemySecondAttack = 6,
    kEnemyHurt = 11,
    kEnemyDying = 13,
    kEnemyDead = 14,
};

// The AI state byte.
enum EnemyAiState : uint8_t {
    kAiDead = 0,
    kAiWatch = 1,
    kAiChase = 2,
    kAiWander = 3,
    kAiWasHit = 4,
    kAiWasHitNoDamage = 5,
    kAiFlee = 6,
    kAiCornered = 7,
};

// The monster-table death types.
enum DeathType : uint8_t {
    kDeathCorpseFades = 1,
    kDeathFlash1 = 2,
    kDeathFlash2 = 3,
    kDeathFlash3 = 4,
    kDeathFlash4 = 5,
    kDeathCorpseFades2 = 6,
    kDeathCorpseStays = 7,
};

// Who dealt the last blow, for the blood splash.
enum AttackerCode : uint8_t { kAttackerBlow = 0, kAttackerMissile = 1, kAttackerSpell = 3 };

// Levels any path brings in are held to this range so that no statistic wraps.
constexpr int kMinEnemyLevel = 1, kMaxEnemyLevel = 99;
constexpr int kCorpseLift = 84;  // a corpse sorts this many pixels higher than it lies

// A client's blow that reached the host, applied at the enemy's next Update.
struct PendingHit {
    uint8_t nDirection = 0, nDamage = 0, nAttacker = 0;
};
constexpr size_t kMaxPendingHits = 64;  // a flood of reports cannot grow without bound

class KtEnemy : public KtCharacter {
public:
    // The three forms every class offers: placed by a map (random loot),
    // restored from a record or a network spawn, levelled by a spawner.
    struct Placed {};
    struct Restored {
        int life;  // 0xFFFF for the rolled maximum
        int dexterity, speed, rate, facing;
        int fadeIn;  // 0 shows the enemy at once
    };
    struct Levelled {
        int speedVariation, rateVariation;
    };
    KtEnemy(int x, int y, int kind, int level, Placed);
    KtEnemy(int x, int y, int kind, int level, int dropCode, const Restored& r);
    KtEnemy(int x, int y, int kind, int level, int dropCode, const Levelled& l);
    void Draw() override;
    // Draws into a 640-pixel-wide target (the locked back buffer).
    void DrawInto(uint16_t* buffer);
    // Pixels above the ground the sprite and life bar are drawn (the flyer).
    virtual int Altitude() const { return 0; }
    int CanAttack(int tileX, int tileY) override { return 0; }
    int CombatLevel() const override { return m_nLevel; }
    // A blow, missile or spell: 0 damage only startles. On a network client
    // the blow goes to the host instead.
    virtual int TakeHit(int direction, int damage, int attacker);
    // Starts a step to the neighbour in that direction when its cell is free:
    // moves the occupied cell, the step target and the facing. The caller then
    // starts the walk (StartWalk).
    virtual int TryStep(int direction);

    // Binds the enemy to its map and marks its cell occupied; the map calls it
    // when it takes the enemy into its list.
    void AttachToMap(KtMapBase& map);
    void SetListIndex(int slot) { m_nListSlot = slot; }
    int GetListIndex() const { return m_nListSlot; }
    int WouldDie(int damage) const { return m_nLife - damage <= 0; }
    const MonsterRecord& Row() const;

    // Rolls every statistic from the row and level (seeding the random source
    // from the tick count first); the two variations replace the speed and
    // rate rolls when given (the levelled form).
    void RollStats();
    void ApplyStats(int speedVariation, int rateVariation);
    // What the enemy leaves when it dies, by its drop code.
    void DropLoot();
    void Petrify(int duration) override;
    int IsCentred() const;
    // After a successful TryStep: the walk action from the current position.
    void StartWalk();
    // Releases the occupied cell (a flyer's obstacle gets its attribute back).
    void LeaveCell() { m_Cell.Release(); }
    // Releases the occupied cell and takes that one, when walkable (a flyer
    // also hovers over an obstacle).
    virtual void OccupyCell(int tileX, int tileY);
    // On a network client: carries out the host's pending command in place of
    // a decision and clears it.
    void ApplyCommand();
    // Which of the host's attack commands (first, second attack, first cast)
    // this class carries out: most have two attacks and no cast.
    virtual bool TakesAttackCommand(int type) const;

    // Senses.
    int IsNeighbourFree(int direction) const;
    int IsNeighbourPassable(int direction) const;
    int FindNearestHero(int range) const;
    int FindNearestHeroFlying(int range) const;
    int FindWeakestHero(int range) const;
    int FindHeroInFront(int range) const;
    int TargetLost(int range) const;
    // The hero in a slot of the enemy's map, when occupied and alive.
    KtHeroBase* LivingHero(int slot) const;
    // CanAttack forms shared by the classes.
    int CanAttackAdjacent(int tileX, int tileY);
    int CanAttackRing(int tileX, int tileY, int minSquared, int maxSquared, bool maxInclusive);
    // Step orders: TryStep on each direction of the order until one succeeds
    // (then the walk starts); 0 when all fail.
    int StepToward(int direction);
    int StepTowardMirrored(int direction);
    int StepTowardRandom(int direction);
    int StepAway(int direction, bool wide);
    int WanderTurn();
    // The direction toward a tile by the signs of the offset from the enemy's tile.
    int DirectionToTile(int tileX, int tileY) const;

    // The class's choice of the next action; runs in single play and on the
    // host, and acts only when the enemy is ready.
    virtual void Decide() {}

    uint8_t m_nKnockDown = 1;
    int32_t m_nWaitLength = 0;
    int32_t m_nAge = 0;
    int32_t m_bCommandPending = 0;
    uint8_t m_nCommandType = 0, m_nCommandFacing = 0, m_nCommandDamage = 0, m_nCommandAttacker = 0;
    int32_t m_nCommandTileX = 0, m_nCommandTileY = 0, m_nCommandLife = 0;
    // Every hit report that arrives before the next Update applies, in order.
    std::vector<PendingHit> m_aPendingHits;
    int32_t m_bPetrified = 0, m_nPetrifyTimer = 0;
    uint8_t m_nDropCode = 0;
    int32_t m_nListSlot = 0;
    GosAnimation* m_pSprites = nullptr;
    GosAnimation* m_pShadows = nullptr;
    KtMapBase* m_pMap = nullptr;
    int32_t m_nMapIndex = -1;
    int32_t m_nTarget = -1;
    int32_t m_bReady = 1;
    uint8_t m_nLastAttacker = kAttackerBlow;
    uint8_t m_nLevel = 1;
    int32_t m_nMaxLife = 0, m_nLife = 0, m_nResistance = 0;
    uint8_t m_nAttack = 0, m_nDefence = 0, m_nDexterity = 0, m_nSpeed = 0, m_nAttackRate = 0;
    int32_t m_nAttackAccum = 0, m_nAttackIncrement = 0;
    int32_t m_bStrikePending = 0;
    uint8_t m_nFadeStage = 0;
    uint8_t m_nLastAttackKind = 2;
    uint8_t m_nHitDirection = 0;
    int32_t m_bLootDropped = 0;  // an enemy leaves its loot once

protected:
    // The base constructor: row (0..46, checked by the makers), drop code and level.
    KtEnemy(int x, int y, int kind, int dropCode, int level);

    // The six-step cycle every class runs as its Update; 0 when the enemy is
    // to be deleted.
    int RunCycle();
    // Terms the decisions share.
    // Whether the decision may act this step: alive, ready and not petrified
    // (petrified, a searching or fighting enemy goes back to watching).
    bool MayDecide();
    // The row's alert sound with chance 1/4.
    void Alert();
    void TurnAround() { m_nFacing = uint8_t((m_nFacing + 4) % 8); }
    // An attack or cast that delivers at its middle frame, or a pause of that
    // many steps; both restart the attack timing and clear ready.
    void BeginStrike(int action, int lastKind);
    void BeginPause(int waitLength);
    // TryStep along an order toward the target's tile; 0 when every try failed.
    enum class StepOrder { Standard, Mirrored, Random };
    int StepTowardTarget(StepOrder order);
    // The wandering turn; back to watching when boxed in.
    void WanderOrWatch();
    // The shapes the decision variants share. A hero found (slot >= 0) becomes
    // the target and is chased; answers whether one was.
    bool Pursue(int hero);
    // Watching: a hero found is chased (with the alert sound when `alert`),
    // else one chance in wanderMask + 1 to start wandering.
    void WatchFor(int hero, int wanderMask, bool alert);
    // Chasing: the target, or nullptr once it is lost beyond range (watching).
    const KtHeroBase* ChasedHero(int range);
    // The chase of the walking fighters: the target once it is within reach
    // (the caller strikes or pauses); before that, nullptr after the approach:
    // one chance in breakOffMask + 1 (no draw for 0) to turn away and wander,
    // else a step toward the target, watching when no step is free.
    const KtHeroBase* ChaseToReach(int range, int breakOffMask, StepOrder order);
    // Wandering on, with one chance in eight of stopping to watch.
    void WanderOn();
    // A hero found is chased, else the enemy watches.
    void ChaseOrWatch(int hero);
    // Turning its back on a blow to flee.
    void FleeFromBlow() {
        m_nState = kAiFlee;
        TurnAround();
    }
    // Fleeing or cornered: the hero to keep away from, or nullptr (watching).
    const KtHeroBase* Threat(int hero);
    // A pause after the first attack with chance 3/4, after another with
    // chance 1/2; else the first attack.
    void StrikeOrPause(int pauseAfterFirst, int pause);
    // The first animation of the hurt group: 20 (melee, caster) or 15.
    virtual int HurtGroup() const = 0;
    // Delivers a pending strike at the half-way frame of an attack: the melee
    // blow on the strike target; casters and shooters cast and shoot instead.
    virtual void DeliverStrike();
    virtual void UpdateDying();
    int UpdateDead();
    int DyingGroup() const;

    virtual void RunAction();
    // Start-of-action work of walks and attacks (sounds and host changes).
    virtual void BeginWalk();
    virtual void BeginAttack();
    // The first animation of an attack's group: 10 first, 15 second.
    virtual int AttackGroup(bool first) const { return first ? 10 : 15; }
    void UpdateWait();
    void UpdateIdle();
    void UpdateWalk();
    void UpdateAttack();
    void UpdateHurt();
    void PlaySound(int which) const;
    // On a network host: queues a change record of that type.
    void QueueChange(int type);
    // Whether this machine decides for enemies (single play or the host).
    static bool Decides();
    void AddDeathFlash(int animation);
};

// What a dying enemy leaves, decided by its drop code and level.
struct LootDrop {
    enum Kind : uint8_t { kNothing, kMoney, kEquipment, kGoods, kEvent } kind = kNothing;
    int number = 0;  // item number or event number
    int count = 0;   // money amount, or 1 goods item
};
// The drop code's decision; code 0 draws its three or more rolls in order.
LootDrop RollLoot(int level, int dropCode);
// Makes the item of a money, equipment or goods drop and lays it down near
// the tile (the map's drop search); a failed allocation drops nothing.
void PlaceLoot(KtMapBase& map, int tileX, int tileY, const LootDrop& drop);

// The enemy of a monster row by its AI type: 6 shooter, 7 caster, 8 flyer,
// else the single-attack class when the row has one attack group, else melee.
// Rows outside 0..46 make nothing.
KtEnemy* MakePlacedEnemy(int x, int y, int kind, int level);
KtEnemy* MakeRestoredEnemy(int x, int y, int kind, int level, int life, int dexterity, int speed, int rate,
                           int facing, int dropCode, int fadeIn);
KtEnemy* MakeLevelledEnemy(int x, int y, int kind, int level, int speedVariation, int rateVariation, int dropCode);

int ClampEnemyLevel(int level);
