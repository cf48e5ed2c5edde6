/*
 * Turns a monster row into an enemy object of the matching class. The three makers differ only in
 * the constructor arguments they forward: each hands a generic lambda to one shared helper, which
 * checks the row number, picks the class from the row's AI type and calls the lambda with that
 * class as its template argument.
 */
#include "world/enemies/EnemyClasses.h"

#include "world/characters/MonsterTable.h"

namespace {

// The class of a row; every maker goes through it.
template <class Make>
KtEnemy* MakeByRow(int kind, Make make) {
    // Tested before the table is read; a caller must expect nullptr.
    if (kind < 0 || kind >= kMonsterRows) return nullptr;
    const MonsterRecord& row = g_aMonsterTable[kind];
    switch (row.nAiType) {
    case kAiShooter: return make.template operator()<KtShooterEnemy>();
    case kAiCaster: return make.template operator()<KtCasterEnemy>();
    case kAiFlying: return make.template operator()<KtFlyingEnemy>();
    default:
        // AI types without a case of their own are split by the row's attack groups.
        return row.bSingleAttack ? make.template operator()<KtHunterEnemy>()
                                 : make.template operator()<KtMeleeEnemy>();
    }
}

}  // namespace

KtEnemy* MakePlacedEnemy(int x, int y, int kind, int level) {
    return MakeByRow(kind, [&]<class T>() -> KtEnemy* { return new T(x, y, kind, level); });
}

KtEnemy* MakeRestoredEnemy(int x, int y, int kind, int level, int life, int dexterity, int speed, int rate,
                           int facing, int dropCode, int fadeIn) {
    return MakeByRow(kind, [&]<class T>() -> KtEnemy* {
        return new T(x, y, kind, level, dropCode, KtEnemy::Restored{life, dexterity, speed, rate, facing, fadeIn});
    });
}

KtEnemy* MakeLevelledEnemy(int x, int y, int kind, int level, int speedVariation, int rateVariation, int dropCode) {
    return MakeByRow(kind, [&]<class T>() -> KtEnemy* {
        return new T(x, y, kind, level, dropCode, KtEnemy::Levelled{speedVariation, rateVariation});
    });
}

