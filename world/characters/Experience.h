#pragma once
// The experience a kill is worth to a hero of a level.
int CalcExperience(int heroLevel, int enemyLevel, int attack, int defence, int dexterity);
