// The enemy sprite-set reader: the input splits into a sprite set and a
// shadow set; whatever loads and is accepted as fitting draws every frame
// with its shadow at the sprite's size, forward and mirrored, within bounds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/RleBlit.h"
#include "world/enemies/EnemySprites.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t split = 2 + (size_t(data[0] | data[1] << 8) % (size - 1));
    const std::span<const uint8_t> sprites(data + 2, split - 2), shadows(data + split, size - split);
    GosAnimation spriteTable[kEnemySetCapacity] = {}, shadowTable[kEnemySetCapacity] = {};
    GosFrameStore store;
    if (!ParseEnemySet(sprites, spriteTable, false, store)) return 0;
    if (!ParseEnemySet(shadows, shadowTable, true, store)) return 0;
    if (!ShadowFits(spriteTable, shadowTable)) return 0;
    static std::vector<uint16_t> buffer(640 * 480);
    for (int i = 0; i < kEnemySetCapacity; ++i) {
        const GosAnimation& a = spriteTable[i];
        if (a.m_nFrames == 0xFF) break;
        for (int f = 0; f < a.m_nFrames; ++f)
            for (int mirrored = 0; mirrored < 2; ++mirrored) {
                DrawRlePlain(16, 16, 464, 464, 20, 30, a.m_pFrames[f].m_pRows, &buffer[16 * 640 + 16], a.m_nWidth,
                             a.m_nHeight, mirrored);
                DrawRlePlain(16, 16, 464, 464, 20, 30, shadowTable[i].m_pFrames[f].m_pRows, &buffer[16 * 640 + 16],
                             a.m_nWidth, a.m_nHeight, mirrored);
            }
    }
    return 0;
}
