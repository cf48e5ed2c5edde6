/*
 * Scales a kill's worth by enemy level over hero level, with dexterity counted from seven tenths
 * and scaling dropped from equality.
 */
#include "world/characters/Experience.h"

int CalcExperience(int heroLevel, int enemyLevel, int attack, int defence, int dexterity) {
    if (heroLevel < 1) heroLevel = 1;
    const int r = enemyLevel * 10 / heroLevel;
    if (r < 7) return enemyLevel * (attack + defence) / heroLevel;
    if (r > 9) return attack + defence + dexterity;
    return enemyLevel * (attack + defence + dexterity) / heroLevel;
}
