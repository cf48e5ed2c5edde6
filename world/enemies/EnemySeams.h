#pragma once
// What enemies ask of the event scripts above the world: given once at
// start-up (app/GameSeams.cpp).
#include "engine/Seam.h"

class KtEventStarter {
public:
    virtual ~KtEventStarter() = default;
    // Starts the numbered event (a monster that drops codes 34..40).
    virtual void StartNumberedEvent(int number) = 0;
};
inline KtSeam<KtEventStarter> g_EventStarter;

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
