// Actions on every enemy or spawner of a map (scripts and magic), and the
// monsters a passage lets out.
#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/Sound.h"
#include "engine/Shell.h"
#include "engine/SoundNumbers.h"
#include "world/enemies/EnemyRecords.h"
#include "world/enemies/EnemySeams.h"
#include "world/level/Map.h"
#include "world/magic/SpellObjects.h"

void KtMap::PetrifyAllEnemies(int duration) {
    // Each tile's first living enemy in slot order, column by column. Sorting
    // the enemies by tile gives that order without asking every tile of the
    // map for its enemy, a walk of all slots per tile.
    struct TiledEnemy {
        int x, y;
        const KtEnemy* enemy;
    };
    std::vector<TiledEnemy> found;
    for (const KtEnemy* enemy : KtEnemyList::Slots()) {
        if (!enemy || !enemy->IsAlive()) continue;
        const int x = enemy->m_nX / 32, y = enemy->m_nY / 32;
        if (x >= 0 && x < m_nWidth && y >= 0 && y < m_nHeight) found.push_back({x, y, enemy});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const TiledEnemy& a, const TiledEnemy& b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
    for (size_t i = 0; i < found.size(); ++i) {
        const auto [x, y, enemy] = found[i];
        if (i > 0 && found[i - 1].x == x && found[i - 1].y == y) continue;  // one mark a tile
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
