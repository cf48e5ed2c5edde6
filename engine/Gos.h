#pragma once
// Sprite sets: files of run-length-encoded animations in the folder img, read
// once at start-up into global tables of fixed capacity. The files stay mapped
// for the life of the process and the frames point into the mapping.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

struct GosFrame {
    uint8_t m_nTime = 0;              // display time in steps
    const uint8_t* m_pRows = nullptr;  // the frame's encoded rows, inside the mapping
};

struct GosAnimation {
    uint8_t m_nFrames = 0;  // 0xFF in the entry after the last animation of a short list
    uint16_t m_nWidth = 0;
    uint16_t m_nHeight = 0;
    uint16_t m_nHotX = 0;
    uint16_t m_nHotY = 0;
    GosFrame* m_pFrames = nullptr;
};

// The frame shown for a frame counter (counter modulo the frame count), or null
// for an animation without frames: frame count 0, the end-of-list entry, or an
// entry past the end of a short list.
const GosFrame* GosFrameAt(const GosAnimation& animation, uint32_t counter);

// Reads a set into table[0..capacity); 1 on success, 0 when the file cannot be
// mapped or does not hold what it announces.
int LoadGosFile(std::string_view path, GosAnimation* table, int capacity);

// The frame arrays of parsed sets; the start-up tables keep theirs for the run.
using GosFrameStore = std::vector<std::unique_ptr<GosFrame[]>>;

// The parser behind LoadGosFile over bytes that outlive the table; the frame
// arrays go into store. Every frame must hold its animation's height rows
// within its length, each row ending in 0xFF with no opaque pixel beyond the
// animation's width, so that the blitters walk the rows without further
// checks. A file that fails leaves the table unchanged.
int ParseGosFile(std::span<const uint8_t> file, GosAnimation* table, int capacity, GosFrameStore& store);

// Checks that rows hold height well-formed rows of at most width columns.
bool ValidRleFrame(std::span<const uint8_t> rows, int width, int height);

constexpr int kGosHeroCapacity = 110;

extern GosAnimation g_aGosHero1[kGosHeroCapacity];
extern GosAnimation g_aGosHero2[kGosHeroCapacity];
extern GosAnimation g_aGosHero3[kGosHeroCapacity];
extern GosAnimation g_aGosArms[20];
extern GosAnimation g_aGosItem[23];
extern GosAnimation g_aGosIcon1[32];
extern GosAnimation g_aGosMenuIcon[13];
extern GosAnimation g_aGosArrow[4];
extern GosAnimation g_aGosMgcEff[43];
extern GosAnimation g_aGosFlyA1[16];
extern GosAnimation g_aGosFlyF1[16];
extern GosAnimation g_aGosFlyC1[16];
extern GosAnimation g_aGosFlyG[16];
extern GosAnimation g_aGosFlyS1[16];
extern GosAnimation g_aGosBack[70];
extern GosAnimation g_aGosSprite[70];
extern GosAnimation g_aGosBlood[18];
extern GosAnimation g_aGosStory[47];
extern GosAnimation g_aGosHero1Shadow[kGosHeroCapacity];
extern GosAnimation g_aGosHero2Shadow[kGosHeroCapacity];
extern GosAnimation g_aGosHero3Shadow[kGosHeroCapacity];

// The sets of the start-up loader in its order: the name (file name without
// the layout digit and extension), the table and its capacity.
struct GosSetEntry {
    const char* name;
    GosAnimation* table;
    int capacity;
};
std::span<const GosSetEntry> GosMainSets();
std::span<const GosSetEntry> GosShadowSets();
