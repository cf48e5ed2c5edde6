/*
 * Reads animation files into fixed tables of GosAnimation. LoadGosFile maps a file, Parse walks
 * its records and has ValidRleFrame check each frame's rows, and GosFrameAt later picks a frame by
 * a running counter. Pixel rows are not copied: frames point into the file's bytes, so those bytes
 * and the frame arrays must outlive the tables, which is why LoadGosFile puts both in one store.
 */
#include "engine/Gos.h"

#include <algorithm>
#include <new>
#include <vector>

#include "platform/ByteReader.h"
#include "platform/DataFiles.h"

GosAnimation g_aGosHero1[kGosHeroCapacity];
GosAnimation g_aGosHero2[kGosHeroCapacity];
GosAnimation g_aGosHero3[kGosHeroCapacity];
GosAnimation g_aGosArms[20];
GosAnimation g_aGosItem[23];
GosAnimation g_aGosIcon1[32];
GosAnimation g_aGosMenuIcon[13];
GosAnimation g_aGosArrow[4];
GosAnimation g_aGosMgcEff[43];
GosAnimation g_aGosFlyA1[16];
GosAnimation g_aGosFlyF1[16];
GosAnimation g_aGosFlyC1[16];
GosAnimation g_aGosFlyG[16];
GosAnimation g_aGosFlyS1[16];
GosAnimation g_aGosBack[70];
GosAnimation g_aGosSprite[70];
GosAnimation g_aGosBlood[18];
GosAnimation g_aGosStory[47];
GosAnimation g_aGosHero1Shadow[kGosHeroCapacity];
GosAnimation g_aGosHero2Shadow[kGosHeroCapacity];
GosAnimation g_aGosHero3Shadow[kGosHeroCapacity];

namespace {

// The capacity is deduced from the array, so it can't disagree with the table: g_aGosItem gives
// 23.
template <size_t N>
constexpr GosSetEntry Set(const char* name, GosAnimation (&table)[N]) {
    return {name, table, int(N)};
}

const GosSetEntry kMainSets[] = {
    Set("kajuna", g_aGosHero1), Set("neya", g_aGosHero2),      Set("tobena", g_aGosHero3),
    Set("arms", g_aGosArms),    Set("item", g_aGosItem),       Set("icon1", g_aGosIcon1),
    Set("menuicon", g_aGosMenuIcon), Set("arrow", g_aGosArrow), Set("mgc-eff", g_aGosMgcEff),
    Set("fly-a1", g_aGosFlyA1), Set("fly-f1", g_aGosFlyF1),    Set("fly-c1", g_aGosFlyC1),
    Set("fly-g", g_aGosFlyG),   Set("fly-s1", g_aGosFlyS1),    Set("back", g_aGosBack),
    Set("sprite", g_aGosSprite), Set("blood", g_aGosBlood),    Set("story", g_aGosStory),
};

const GosSetEntry kShadowSets[] = {
    Set("kajuna-d", g_aGosHero1Shadow),
    Set("neya-d", g_aGosHero2Shadow),
    Set("tobena-d", g_aGosHero3Shadow),
};

// The frame arrays and mappings of the loaded sets live until the process ends.
struct GosStore {
    GosFrameStore frames;
    std::vector<platform::MappedFile> files;
};
GosStore& Store() {
    static GosStore store;
    return store;
}

constexpr size_t kRecordHeader = 28;  // frame count, size, hot point, 19 unread bytes
// Each frame: u16 length, 2 unread bytes, u8 display time, then its rows.

int Parse(std::span<const uint8_t> file, GosAnimation* table, int capacity, GosFrameStore& frames) {
    // A table without room counts as loaded, and the file is not looked at.
    if (capacity <= 0) return 1;
    // Read into a copy so that a failed file leaves the table as it was.
    std::vector<GosAnimation> read(static_cast<size_t>(capacity));
    platform::ByteReader in(file);
    in.Skip(2);
    // Stops at capacity, ignoring further records, or at a frame count of 0xFF. That entry keeps
    // the 0xFF, which GosFrameAt treats as no animation.
    for (int i = 0; i < capacity; ++i) {
        const size_t start = in.Position();
        GosAnimation& a = read[size_t(i)];
        a.m_nFrames = in.U8();
        if (!in.ok()) return 0;
        if (a.m_nFrames == 0xFF) break;
        a.m_nWidth = in.U16();
        a.m_nHeight = in.U16();
        a.m_nHotX = in.U16();
        a.m_nHotY = in.U16();
        // Counted from the record's start: 9 bytes have been read, and the seek passes over the
        // other 19.
        in.Seek(start + kRecordHeader);
        if (!in.ok()) return 0;
        // A record with no frames is just its header; the next one follows at once.
        if (a.m_nFrames) {
            auto array = std::unique_ptr<GosFrame[]>(new (std::nothrow) GosFrame[a.m_nFrames]);
            if (!array) return 0;
            for (int f = 0; f < a.m_nFrames; ++f) {
                const uint16_t length = in.U16();
                in.Skip(2);
                array[f].m_nTime = in.U8();
                const auto rows = in.Bytes(length);
                // The rows are checked here, once, against the record's width and height; a single
                // bad frame rejects the whole file.
                if (!in.ok() || !ValidRleFrame(rows, a.m_nWidth, a.m_nHeight)) return 0;
                array[f].m_pRows = rows.data();
            }
            // The pointer stays good after the move, as only ownership passes to the list and the
            // array itself stays where it is.
            a.m_pFrames = array.get();
            frames.push_back(std::move(array));
        }
    }
    // Replaces the whole table, so entries past the file's last record are reset too.
    std::copy(read.begin(), read.end(), table);
    return 1;
}

}  // namespace

// The counter may grow without limit: with 4 frames, 10 gives frame 2. The test above the modulo
// also keeps it from dividing by zero.
const GosFrame* GosFrameAt(const GosAnimation& animation, uint32_t counter) {
    if (!animation.m_pFrames || animation.m_nFrames == 0 || animation.m_nFrames == 0xFF) return nullptr;
    return &animation.m_pFrames[counter % animation.m_nFrames];
}

// A row is a series of runs, each a skip, a count and two bytes per pixel, ended by a skip of
// 0xFF. With width 10, skip 3 and count 4 reach column 7; skip 2 and count 2 would then reach 11
// and fail. Bytes after the last row are accepted.
bool ValidRleFrame(std::span<const uint8_t> rows, int width, int height) {
    platform::ByteReader in(rows);
    for (int row = 0; row < height; ++row) {
        int column = 0;
        for (;;) {
            const uint8_t skip = in.U8();
            if (!in.ok()) return false;
            if (skip == 0xFF) break;
            const uint8_t count = in.U8();
            column += skip;
            // A run without pixels may skip past the right edge, since it covers no column.
            if (count && column + count > width) return false;
            column += count;
            if (!in.Skip(size_t(count) * 2)) return false;
        }
    }
    return true;
}

int ParseGosFile(std::span<const uint8_t> file, GosAnimation* table, int capacity, GosFrameStore& store) {
    // Collected apart from store, so a failed file frees its arrays and adds nothing.
    GosFrameStore frames;
    if (!Parse(file, table, capacity, frames)) return 0;
    for (auto& array : frames) store.push_back(std::move(array));
    return 1;
}

int LoadGosFile(std::string_view path, GosAnimation* table, int capacity) {
    platform::MappedFile file;
    if (!file.Open(path)) return 0;
    if (!ParseGosFile(file.Bytes(), table, capacity, Store().frames)) return 0;
    // Moved in only after a successful parse; a file that fails is dropped with the local object.
    Store().files.push_back(std::move(file));
    return 1;
}

std::span<const GosSetEntry> GosMainSets() { return kMainSets; }
std::span<const GosSetEntry> GosShadowSets() { return kShadowSets; }
