/*
 * Builds the map table once from constant rows and offers it read-only. MapTable's constructor
 * copies each MapRow into a MapInfo and converts the place name from UTF-8 to CP949 on the way.
 * Readers then use g_aMapInfo directly or go through GetMapPlaceName, which checks the index.
 */
#include "world/map/MapInfo.h"

#include <cstring>
#include <string>

#include "platform/Cp949.h"

namespace {

// kRows fills these members by position. The eight numbers share one type, so swapping two of them
// would still compile and only show up as wrong map data.
struct MapRow {
    const char* map;
    const char* tiles;
    const char* name;  // UTF-8 here; the table holds CP949
    int32_t world, kind, hidden, markerX, markerY, icon, dark, set;
};

// A row's position is its map index, so rows can't be reordered freely. The surface maps fill
// 0..25 and b1.map must stay at 26 to match kFirstUnderworldMap. Rows with hidden set have their
// marker at 0, 0.
constexpr MapRow kRows[kMapCount] = {
    {"a1.map", "st1.til", "비선계곡", 1, 1, 0, 361, 222, 0, 1, 1},
    {"a2.map", "st1.til", "가람골", 1, 1, 0, 319, 318, 0, 1, 1},
    {"a3.map", "st1.til", "자라계곡", 1, 1, 0, 474, 182, 0, 1, 1},
    {"a4.map", "st1.til", "태룡강", 1, 1, 0, 584, 216, 0, 1, 1},
    {"a5.map", "st1.til", "공룡계곡", 1, 1, 0, 638, 310, 0, 1, 1},
    {"a6.map", "st1.til", "광명자리", 1, 1, 0, 454, 372, 0, 1, 1},
    {"a7.map", "st1.til", "장사주", 1, 1, 0, 579, 465, 0, 1, 1},
    {"a8.map", "st1.til", "용등계곡", 1, 1, 0, 742, 210, 0, 1, 1},
    {"a9.map", "st1.til", "황천강", 1, 1, 0, 239, 249, 0, 1, 1},
    {"a10.map", "st1.til", "소동강", 1, 1, 0, 562, 322, 0, 1, 1},
    {"a11.map", "st1.til", "거친자리", 1, 1, 0, 655, 432, 0, 1, 1},
    {"a12.map", "st1.til", "차울림골", 1, 1, 0, 761, 370, 0, 1, 1},
    {"a13.map", "st1.til", "도림계곡", 1, 1, 0, 35, 381, 0, 1, 1},
    {"a14.map", "st1.til", "세못", 1, 1, 0, 379, 509, 0, 1, 1},
    {"t1.map", "st1.til", "서역마을", 1, 3, 0, 118, 226, 1, 0, 1},
    {"t2.map", "st1.til", "비선마을", 1, 3, 0, 305, 518, 1, 0, 1},
    {"t3.map", "st1.til", "북괴성마을", 1, 3, 0, 407, 299, 1, 0, 1},
    {"t4.map", "st1.til", "동방마을", 1, 3, 0, 696, 242, 1, 0, 1},
    {"c1.map", "st3.til", "북괴성굴", 1, 0, 0, 732, 147, 2, 1, 3},
    {"c2.map", "st3.til", "선마귀성굴", 1, 0, 0, 300, 101, 0, 1, 3},
    {"d8.map", "st3.til", "개골동굴", 1, 2, 0, 182, 150, 0, 1, 3},
    {"d9.map", "st3.til", "부여동굴", 1, 2, 0, 588, 126, 0, 1, 3},
    {"a15.map", "st1.til", "구룡골", 1, 1, 1, 0, 0, 0, 1, 1},
    {"d11.map", "st3.til", "사왕동굴", 1, 2, 1, 0, 0, 0, 1, 3},
    {"d12.map", "st3.til", "개미동굴", 1, 2, 1, 0, 0, 0, 1, 3},
    {"d13.map", "st3.til", "미사동굴", 1, 2, 1, 0, 0, 0, 1, 3},
    {"b1.map", "st2.til", "저울마왕 언덕", 2, 4, 0, 512, 536, 0, 1, 2},
    {"b2.map", "st2.til", "마성봉우리", 2, 4, 0, 475, 417, 0, 1, 2},
    {"b3.map", "st2.til", "우마왕골", 2, 4, 0, 274, 511, 0, 1, 2},
    {"b4.map", "st2.til", "도마룡 계곡", 2, 4, 0, 235, 352, 0, 1, 2},
    {"b5.map", "st2.til", "통곡의 계곡", 2, 4, 0, 445, 283, 0, 1, 2},
    {"b6.map", "st2.til", "마물 묘지", 2, 4, 0, 346, 216, 0, 1, 2},
    {"b7.map", "st2.til", "비성골", 2, 4, 0, 648, 200, 0, 1, 2},
    {"t5.map", "st2.til", "사주 마을", 2, 5, 0, 611, 367, 1, 0, 2},
    {"t6.map", "st2.til", "곰바위 마을", 2, 5, 0, 74, 233, 1, 0, 2},
    {"c4.map", "st3.til", "천귀성", 2, 0, 0, 744, 193, 2, 1, 3},
    {"c3.map", "st3.til", "마신성굴", 2, 2, 0, 72, 375, 0, 1, 3},
    {"d1.map", "st3.til", "마성굴", 2, 2, 0, 475, 328, 0, 1, 3},
    {"d2.map", "st3.til", "주역마왕굴", 2, 2, 0, 354, 386, 0, 1, 3},
    {"d3.map", "st3.til", "귀떼기 동굴", 2, 2, 0, 188, 385, 0, 1, 3},
    {"d4.map", "st3.til", "곰바위굴", 2, 2, 0, 163, 285, 0, 1, 3},
    {"d5.map", "st3.til", "묘성동굴", 2, 2, 0, 270, 247, 0, 1, 3},
    {"d6.map", "st3.til", "웅담동굴", 2, 2, 0, 551, 214, 0, 1, 3},
    {"d7.map", "st3.til", "천사왕굴", 2, 2, 0, 637, 282, 0, 1, 3},
    {"c5.map", "st3.til", "비륵굴", 2, 2, 0, 215, 170, 0, 1, 3},
    {"d10.map", "st3.til", "감자동굴", 2, 2, 0, 450, 189, 0, 1, 3},
    {"b8.map", "st2.til", "휘로계곡", 2, 4, 1, 0, 0, 0, 1, 2},
    {"d14.map", "st3.til", "돌막동굴", 2, 2, 1, 0, 0, 0, 1, 3},
};

// Clears all 20 bytes first and copies at most 19, so the field always ends in a zero. A text of
// 19 bytes fits whole; one of 20 loses its last byte.
void CopyField(char (&field)[20], const std::string& text) {
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.data(), text.size() < sizeof field ? text.size() : sizeof field - 1);
}

struct MapTable {
    MapInfo rows[kMapCount];
    MapTable() {
        for (int i = 0; i < kMapCount; ++i) {
            const MapRow& r = kRows[i];
            MapInfo& m = rows[i];
            CopyField(m.szMapFile, r.map);
            CopyField(m.szTileFile, r.tiles);
            // Converted before it is copied, so the field's limit counts CP949 bytes: a name of
            // four Hangul syllables takes 8 bytes here, against 12 in UTF-8.
            CopyField(m.szPlaceName, platform::Utf8ToCp949(r.name));
            m.nWorld = r.world;
            m.nMapKind = r.kind;
            m.bHidden = r.hidden;
            m.nMarkerX = r.markerX;
            m.nMarkerY = r.markerY;
            m.nMarkerIcon = r.icon;
            m.bDark = r.dark;
            m.nTileSet = r.set;
        }
    }
};

// The table is built on the first call and lives until the program ends, so references into it
// stay valid.
const MapTable& Table() {
    static const MapTable table;
    return table;
}

}  // namespace

// Binding this reference is what first calls Table(), during start-up. Initialisers of globals in
// other files have no fixed order against it, so they must not rely on it.
const MapInfo (&g_aMapInfo)[kMapCount] = Table().rows;

const char* GetMapPlaceName(int mapIndex) {
    // Indexing g_aMapInfo checks nothing, so the range is tested first. The returned pointer leads
    // into the table and is not the caller's to free.
    if (mapIndex < 0 || mapIndex >= kMapCount) return nullptr;
    return g_aMapInfo[mapIndex].szPlaceName;
}
