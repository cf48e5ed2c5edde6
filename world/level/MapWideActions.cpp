// Actions on every enemy or spawner of a map (scripts and magic), and the
// monsters a passage lets out.
#include "engine/Sound.h"
#include "engine/Shell.h"
#include "engine/SoundNumbers.h"
#include "world/enemies/EnemyRecords.h"
#include "world/enemies/EnemySeams.h"
#include "world/level/Map.h"
#include "world/magic/SpellObjects.h"

void KtMap::PetrifyAllEnemies(int duration) {
    for (int x = 0; x < m_nWidth; ++x)
        for (int y = 0; y < m_nHeight; ++y) {
            const KtEnemy* enemy = EnemyAtTile(x, y);
            if (!enemy) continue;
            const CharacterRef target = RefToEnemy(*this, enemy->GetListIndex());
            AddObject(new KtPetrifyMark(enemy->m_nX, enemy->m_nY, target, duration), kListEffects);
            g_Sound.PlayAt(kSoundPetrify, m_nMapIndex, x, y, 0);
        }
}

int KtMap::SpawnMonster(int x, int y, int row, int level, int speedVariation, int rateVariation) {
    KtEnemy* enemy = MakeLevelledEnemy(x, y, row, level, speedVariation, rateVariation, 0);
    if (!enemy || !AddObject(enemy, kListEnemies)) return 0;
    if (g_bMultiPlay) SendEnemyChange(*enemy, kChangeSpawn);
    return 1;
}
