/*
 * Holds the missiles' hero hooks, null until set, so callers must test them.
 */
#include "world/MissileSeams.h"

namespace {
MissileHeroHooks g_Hooks;
}  // namespace

void SetMissileHeroHooks(const MissileHeroHooks& hooks) { g_Hooks = hooks; }
const MissileHeroHooks& GetMissileHeroHooks() { return g_Hooks; }
