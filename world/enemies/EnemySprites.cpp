/*
 * Fills two global animation tables from the files named in one list and checks that they fit
 * together. For each set LoadSet maps the file and ParseEnemySet reads it into a local table,
 * which reaches the global row only if the set holds an end mark. The mappings and frame arrays
 * then move into a static store, because the animations point into them. LoadEnemySpriteSets fills
 * both tables first and only then runs ShadowFits on the sprite and shadow pair of each monster
 * row.
 */
#include "world/enemies/EnemySprites.h"

#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Shell.h"
#include "platform/DataFiles.h"

GosAnimation g_aEnemySprites[kEnemySpriteSets][kEnemySetCapacity];
GosAnimation g_aEnemyShadows[kEnemyShadowSets][kEnemySetCapacity];

// The order fixes the table rows: sprite set 16 is entries 32 and 33, enemy-a1.gos and
// enemy-a10.gos, and shadow set 0 is entry 58, enemy-ad.gos. No shadow name exists for the letter
// m, so enemy-nd.gos is shadow row 12.
const char g_aszEnemyGosNames[2 * kEnemySpriteSets + kEnemyShadowSets][20] = {
    "enemy-a.gos",  "enemy-a0.gos",  "enemy-b.gos",  "enemy-b0.gos",  "enemy-c.gos",  "enemy-c0.gos",
    "enemy-d.gos",  "enemy-d0.gos",  "enemy-e.gos",  "enemy-e0.gos",  "enemy-f.gos",  "enemy-f0.gos",
    "enemy-g.gos",  "enemy-g0.gos",  "enemy-h.gos",  "enemy-h0.gos",  "enemy-i.gos",  "enemy-i0.gos",
    "enemy-j.gos",  "enemy-j0.gos",  "enemy-k.gos",  "enemy-k0.gos",  "enemy-l.gos",  "enemy-l0.gos",
    "enemy-m.gos",  "enemy-m0.gos",  "enemy-n.gos",  "enemy-n0.gos",  "enemy-o.gos",  "enemy-o0.gos",
    "enemy-p.gos",  "enemy-p0.gos",  "enemy-a1.gos", "enemy-a10.gos", "enemy-b1.gos", "enemy-b10.gos",
    "enemy-b2.gos", "enemy-b20.gos", "enemy-e1.gos", "enemy-e10.gos", "enemy-f1.gos", "enemy-f10.gos",
    "enemy-g1.gos", "enemy-g10.gos", "enemy-g2.gos", "enemy-g20.gos", "enemy-j1.gos", "enemy-j10.gos",
    "enemy-j2.gos", "enemy-j20.gos", "enemy-m1.gos", "enemy-m10.gos", "enemy-n1.gos", "enemy-n10.gos",
    "enemy-n2.gos", "enemy-n20.gos", "enemy-n3.gos", "enemy-n30.gos", "enemy-ad.gos", "enemy-bd.gos",
    "enemy-cd.gos", "enemy-dd.gos", "enemy-ed.gos", "enemy-fd.gos", "enemy-gd.gos", "enemy-hd.gos",
    "enemy-id.gos", "enemy-jd.gos", "enemy-kd.gos", "enemy-ld.gos", "enemy-nd.gos", "enemy-od.gos",
    "enemy-pd.gos",
};

namespace {

constexpr uint8_t kEndMark = 0xFF;
constexpr size_t kFrameHeader = 5;

// The mappings and frame arrays stay for the run.
struct EnemyStore {
    GosFrameStore frames;
    std::vector<platform::MappedFile> files;
};
EnemyStore& Store() {
    static EnemyStore store;
    return store;
}

// A frame's rows with their length, read back from the frame record in front
// of them (the parser has checked the record lies within the file).
std::span<const uint8_t> FrameRows(const GosFrame& frame) {
    // The first two of the five header bytes are the length, low byte first: 0x34 0x01 gives
    // 0x0134, or 308 bytes.
    const uint8_t* header = frame.m_pRows - kFrameHeader;
    return {frame.m_pRows, size_t(header[0] | header[1] << 8)};
}

// The end mark counts as no frames, so it is not taken for an animation of 255.
int Frames(const GosAnimation& a) { return a.m_nFrames == kEndMark ? 0 : a.m_nFrames; }

int LoadSet(const char* name, GosAnimation (&table)[kEnemySetCapacity], bool shadow) {
    platform::MappedFile file;
    if (!file.Open(std::string("img\\") + name)) return 0;
    if (!ParseEnemySet(file.Bytes(), table, shadow, Store().frames)) return 0;
    // The parsed animations refer to this mapping's bytes, so it has to outlive the call.
    Store().files.push_back(std::move(file));
    return 1;
}

}  // namespace

int ParseEnemySet(std::span<const uint8_t> file, GosAnimation (&table)[kEnemySetCapacity], bool shadow,
                  GosFrameStore& store) {
    // Parsing goes into locals, so a file that fails leaves both table and store as they were.
    GosAnimation read[kEnemySetCapacity] = {};
    GosFrameStore frames;
    if (!ParseGosFile(file, read, kEnemySetCapacity, frames)) return 0;
    bool ended = false;
    for (GosAnimation& a : read) {
        if (a.m_nFrames == kEndMark) {
            ended = true;
            break;
        }
        if (shadow) a.m_nWidth = a.m_nHeight = a.m_nHotX = a.m_nHotY = 0;
    }
    // All 50 entries were animations or blank: without a mark, later walks would not know where
    // the set stops.
    if (!ended) return 0;
    std::copy(std::begin(read), std::end(read), table);
    for (auto& array : frames) store.push_back(std::move(array));
    return 1;
}

bool ShadowFits(const GosAnimation (&sprites)[kEnemySetCapacity], const GosAnimation (&shadows)[kEnemySetCapacity]) {
    bool shadowEnded = false;
    for (int i = 0; i < kEnemySetCapacity; ++i) {
        const GosAnimation& sprite = sprites[i];
        if (sprite.m_nFrames == kEndMark) return true;
        // Stays true once set, since entries behind the shadow set's mark are no animations of it.
        shadowEnded = shadowEnded || shadows[i].m_nFrames == kEndMark;
        const int frames = Frames(sprite);
        if (frames == 0) continue;
        // Spare shadow frames are accepted, missing ones are not: 8 sprite frames pass with 10
        // shadow frames and fail with 7.
        if (shadowEnded || Frames(shadows[i]) < frames) return false;
        for (int f = 0; f < frames; ++f)
            if (!ValidRleFrame(FrameRows(shadows[i].m_pFrames[f]), sprite.m_nWidth, sprite.m_nHeight)) return false;
    }
    return true;
}

int LoadEnemySpriteSets() {
    DrawLoadingProgress();
    for (int i = 0; i < kEnemySpriteSets; ++i) {
        g_Display.KtDirectDraw::Present();
        // The pixel layout picks one name of the pair: set 3 is entry 6, or entry 7 for RGB555.
        if (!LoadSet(g_aszEnemyGosNames[2 * i + (g_bRgb555 ? 1 : 0)], g_aEnemySprites[i], false)) return 0;
    }
    DrawLoadingProgress();
    for (int j = 0; j < kEnemyShadowSets; ++j)
        if (!LoadSet(g_aszEnemyGosNames[2 * kEnemySpriteSets + j], g_aEnemyShadows[j], true)) return 0;
    for (const MonsterRecord& row : g_aMonsterTable)
        if (!ShadowFits(g_aEnemySprites[row.nSpriteSet], g_aEnemyShadows[row.nShadowSet])) return 0;
    return 1;
}
