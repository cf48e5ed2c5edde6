#pragma once
// What enemies ask of parts of the game that register themselves later: the
// event manager, the map effects of blood, flashes and thaw, and the network
// records. With nothing registered the ask does nothing.
class KtEnemy;
class KtMapObject;

// Starts the numbered event (a monster that drops codes 34..40).
using EventStarter = void (*)(int number);
void SetEventStarter(EventStarter starter);
EventStarter GetEventStarter();
void StartNumberedEvent(int number);

// Effect objects an enemy adds to its map's effects; each maker answers null
// when it cannot make one.
struct EnemyEffectMakers {
    // Blood at (x, y) thrown toward direction; variant = attacker code; enemy
    // flag 1 for an enemy's blood.
    KtMapObject* (*bloodSplash)(int x, int y, int direction, int variant, int enemyFlag) = nullptr;
    // A magic-effect animation played once over (x, y) with its steps per
    // frame and blend mode (the death flashes).
    KtMapObject* (*blendedAnim)(int animation, int stepsPerFrame, int blend, int x, int y) = nullptr;
    // The glow of a thawing petrified enemy at (x, y).
    KtMapObject* (*reverseGlow)(int x, int y) = nullptr;
};
void SetEnemyEffectMakers(const EnemyEffectMakers& makers);
const EnemyEffectMakers& GetEnemyEffectMakers();

// The network side of an enemy in a multiplayer game.
struct EnemyNetHooks {
    // On the host: queues a change record of that type for the change stream.
    void (*sendChange)(KtEnemy& enemy, int type) = nullptr;
    // On a client: sends a blow on the enemy to the host instead of applying it.
    void (*sendHitReport)(KtEnemy& enemy, int direction, int damage, int attacker) = nullptr;
    // On a client: applies the host's pending command (and clears it).
    void (*applyCommand)(KtEnemy& enemy) = nullptr;
};
void SetEnemyNetHooks(const EnemyNetHooks& hooks);
const EnemyNetHooks& GetEnemyNetHooks();

// The change types of the change stream.
enum EnemyChange : int {
    kChangeSpawn = 0,
    kChangeWalk = 1,
    kChangeHurt = 2,
    kChangeFirstAttack = 3,
    kChangeSecondAttack = 4,
    kChangeDie = 5,
    kChangeLife = 6,
    kChangeFirstCast = 7,
};
// The pending-command type of a hit report that reached the host.
constexpr int kCommandHitReport = 5;
