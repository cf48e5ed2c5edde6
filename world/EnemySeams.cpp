/*
 * Keeps the registered event starter, effect makers and network hooks for enemies to fetch. Each
 * setter replaces its whole set, so a caller adding some makers must start from a copy of the
 * current ones.
 */
#include "world/EnemySeams.h"

namespace {
EventStarter g_pfnEventStarter = nullptr;
EnemyEffectMakers g_EffectMakers;
EnemyNetHooks g_NetHooks;
}  // namespace

void SetEventStarter(EventStarter starter) { g_pfnEventStarter = starter; }
EventStarter GetEventStarter() { return g_pfnEventStarter; }
void StartNumberedEvent(int number) {
    if (g_pfnEventStarter) g_pfnEventStarter(number);
}
void SetEnemyEffectMakers(const EnemyEffectMakers& makers) { g_EffectMakers = makers; }
const EnemyEffectMakers& GetEnemyEffectMakers() { return g_EffectMakers; }
void SetEnemyNetHooks(const EnemyNetHooks& hooks) { g_NetHooks = hooks; }
const EnemyNetHooks& GetEnemyNetHooks() { return g_NetHooks; }
