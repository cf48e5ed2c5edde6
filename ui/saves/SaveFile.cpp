/*
 * Turns the running single-player game into one byte image and reads such an image back into a
 * staged copy. Writer and reader walk the same order: header, map states, explored buffers, the
 * three heroes (record, inventory, number set), quest table. A change to one side therefore needs
 * the same change on the other. The header's world byte steers the rest, since it decides which
 * maps the later blocks cover. A refusal comes back as false with a reason text, and results leave
 * through the out parameter at the very end.
 */
#include "ui/saves/SaveFile.h"

#include <cstring>
#include <memory>

#include "engine/LittleEndian.h"
#include "platform/DataFiles.h"
#include "world/characters/Characters.h"
#include "world/characters/HeroRecordIo.h"
#include "world/level/Map.h"
#include "world/map/GameState.h"
#include "world/map/MapFile.h"
#include "world/map/MapInfo.h"

namespace {

constexpr char kSingleMagic[] = "VESKA_SINGLE";
// The magic text takes 12 characters and a NUL; the writer zeroes the other 7 bytes and the reader
// does not compare them.
constexpr size_t kMagicSize = 20;

// Fixes the hero order for the header's levels and the hero blocks. The pointer can be null, so
// BuildSingleSave tests all three before it uses one.
KtHeroBase* SavedHero(int n) {
    KtHeroBase* const heroes[kSavedHeroes] = {g_pHero1, g_pHero2, g_pHero3};
    return heroes[n];
}

// Layout: magic at 0, world at 20, map at 21, two zero bytes, clock at 24, three levels at 28,
// view corner at 31 and 32, three zero bytes, 36 in all. The zero bytes match the Skip calls in
// ReadSingleSaveHeader.
void PutHeader(std::vector<uint8_t>& out, const SingleSaveHeader& h) {
    const size_t start = out.size();
    out.resize(start + kMagicSize, 0);
    std::memcpy(out.data() + start, kSingleMagic, sizeof kSingleMagic - 1);
    out.insert(out.end(), {h.nWorld, h.nMap, 0, 0});
    PutU32(out, h.nClock);
    out.insert(out.end(), h.aLevels.begin(), h.aLevels.end());
    out.insert(out.end(), {h.nViewLeft, h.nViewTop, 0, 0, 0});
}

bool InWorld(int map, bool surfaceWorld) {
    return map >= FirstMapOfWorld(surfaceWorld) && map <= LastMapOfWorld(surfaceWorld);
}

// Returns false so that a failed check can set the reason and leave in one statement.
bool Refuse(std::string& reason, std::string text) {
    reason = std::move(text);
    return false;
}

// The view's tiles stay inside the map's cell arrays (the game itself may
// show a view reaching past a narrow map's edge).
bool ViewFits(int left, int top) { return left + kViewTiles <= kMapSide && top + kViewTiles <= kMapSide; }

// Reads one hero's record, inventory and number set in the order BuildSingleSave wrote them. The
// index n is used for the reason text alone, where hero 0 is called "hero 1". The parts gather in
// a local that moves into out after the last check.
bool ParseHero(platform::ByteReader& in, bool surfaceWorld, std::span<const MapBounds> bounds, int n, StagedHero& out,
               std::string& reason) {
    const std::string who = "hero " + std::to_string(n + 1);
    StagedHero hero;
    if (!ReadHeroSaveRecord(in, hero.record))
        return Refuse(reason, who + ": save record short or out of range (map, facing, level, buffs)");
    const HeroSaveRecord& r = hero.record;
    // Must stay ahead of the tile check, which uses the map number as an index into bounds.
    if (!InWorld(r.nMap, surfaceWorld)) return Refuse(reason, who + ": map " + std::to_string(r.nMap) + " off the world");
    if (r.nTileX >= bounds[r.nMap].width || r.nTileY >= bounds[r.nMap].height)
        return Refuse(reason, who + ": tile off its map");
    if (!KtInventory::ReadBlock(in, hero.inventory)) return Refuse(reason, who + ": inventory short or out of range");
    // The slot number is checked for bag records (kind 1); for other kinds it is let through as it
    // is.
    for (const InventorySaveRecord& item : hero.inventory.records)
        if (item.nKind == 1 && (item.nSlot < 0 || item.nSlot >= KtInventory::kBagSlots))
            return Refuse(reason, who + ": bag slot " + std::to_string(item.nSlot) + " out of range");
    if (!in.Read(hero.numbers.data(), hero.numbers.size())) return Refuse(reason, who + ": number set short");
    out = std::move(hero);
    return true;
}

}  // namespace

bool ReadSingleSaveHeader(platform::ByteReader& in, SingleSaveHeader& out, std::string& reason) {
    SingleSaveHeader h;
    const auto magic = in.Bytes(kMagicSize);
    h.nWorld = in.U8();
    h.nMap = in.U8();
    in.Skip(2);
    h.nClock = in.U32();
    for (uint8_t& level : h.aLevels) level = in.U8();
    h.nViewLeft = in.U8();
    h.nViewTop = in.U8();
    in.Skip(3);
    // One test covers all the reads above, and it comes before the magic's bytes are compared.
    if (!in.ok()) return Refuse(reason, "shorter than its header");
    // Compared up to the magic's NUL: "VESKA_SINGLEX" is not a save.
    if (std::memcmp(magic.data(), kSingleMagic, sizeof kSingleMagic) != 0) return Refuse(reason, "wrong magic");
    out = h;
    return true;
}

// Needs a current map and all three heroes; with one of them absent, or no map state block, it
// returns an empty vector and the caller writes no file.
std::vector<uint8_t> BuildSingleSave() {
    if (!g_pCurMap) return {};
    for (int n = 0; n < kSavedHeroes; ++n)
        if (!SavedHero(n)) return {};
    const bool surface = g_bSurfaceWorld != 0;
    std::vector<uint8_t> mapState = BuildMapStateBlock(surface, g_nGameClock);
    if (mapState.empty()) return {};

    SingleSaveHeader header;
    // The file's world byte is the reverse of the surface flag: surface gives 0, underworld 1.
    header.nWorld = surface ? 0 : 1;
    header.nMap = uint8_t(g_pCurMap->m_nMapIndex);
    header.nClock = g_nGameClock;
    for (int n = 0; n < kSavedHeroes; ++n) header.aLevels[size_t(n)] = uint8_t(SavedHero(n)->m_nLevel);
    header.nViewLeft = uint8_t(g_pCurMap->m_nViewLeft);
    header.nViewTop = uint8_t(g_pCurMap->m_nViewTop);

    // The heroes and quests are written apart first, so that the whole file is
    // reserved once: growing it would copy the explored buffers again.
    std::vector<uint8_t> tail;
    for (int n = 0; n < kSavedHeroes; ++n) {
        const KtHeroBase& hero = *SavedHero(n);
        PutHeroSaveRecord(tail, MakeHeroSaveRecord(hero));
        // The hero inherits both an inventory and a number set, so the qualified names pick which
        // Save runs.
        hero.KtInventory::Save(tail);
        hero.KtNumSet::Save(tail);
    }
    SaveQuests(g_aQuests, tail);

    std::vector<uint8_t> out;
    out.reserve(kSingleSaveHeaderSize + mapState.size() + size_t(SavedMapCount(surface)) * kExploredSize + tail.size());
    PutHeader(out, header);
    out.insert(out.end(), mapState.begin(), mapState.end());
    PutMapExplored(surface, out);
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

// The table has room for all kMapCount maps so that it can be indexed by map number, but only the
// asked world's entries are filled. One map file that cannot be opened or parsed fails the whole
// call and leaves out as it was.
bool ReadWorldMapBounds(bool surfaceWorld, std::vector<MapBounds>& out) {
    std::vector<MapBounds> bounds(kMapCount);
    auto file = std::make_unique<MapFileData>();
    for (int n = FirstMapOfWorld(surfaceWorld); n <= LastMapOfWorld(surfaceWorld); ++n) {
        platform::MappedFile mapped;
        if (!mapped.Open(std::string("map\\") + g_aMapInfo[n].szMapFile) || !ParseMapFile(mapped.Bytes(), *file))
            return false;
        bounds[size_t(n)] = {file->width, file->height};
    }
    out = std::move(bounds);
    return true;
}

// The checks build on each other: the world byte is checked before it selects a map range, the
// size of worldBounds before it is indexed, and the header's values before the large blocks are
// read.
bool ParseSingleSave(std::span<const uint8_t> file, std::span<const MapBounds> worldBounds, StagedSave& out,
                     std::string& reason) {
    platform::ByteReader in(file);
    // Staged apart, so a refusal in a late block, even the quest table, leaves out unchanged.
    auto staged = std::make_unique<StagedSave>();
    SingleSaveHeader& h = staged->header;
    if (!ReadSingleSaveHeader(in, h, reason)) return false;
    if (h.nWorld > 1) return Refuse(reason, "world " + std::to_string(h.nWorld) + " out of range");
    const bool surface = h.nWorld == 0;
    // A caller that could not read the map files passes an empty span, which is refused here
    // before any lookup.
    if (worldBounds.size() != size_t(kMapCount)) return Refuse(reason, "the saved world's maps cannot be read");
    for (int n = FirstMapOfWorld(surface); n <= LastMapOfWorld(surface); ++n)
        if (worldBounds[size_t(n)].width <= 0 || worldBounds[size_t(n)].height <= 0)
            return Refuse(reason, "the saved world's maps cannot be read");
    if (!InWorld(h.nMap, surface)) return Refuse(reason, "current map " + std::to_string(h.nMap) + " off the world");
    if (!ViewFits(h.nViewLeft, h.nViewTop)) return Refuse(reason, "view off the map");
    for (uint8_t level : h.aLevels)
        if (level < 1 || level > kMaxLevel) return Refuse(reason, "hero level " + std::to_string(level) + " out of range");

    // Entry 0 of this span is the world's first saved map, whereas ParseHero gets the full table,
    // indexed by map number. Mixing the two would check tiles against the wrong map.
    const std::span<const MapBounds> saved = worldBounds.subspan(size_t(FirstSavedMap(surface)),
                                                                 size_t(SavedMapCount(surface)));
    if (!ParseMapStateBlock(in, surface, saved, staged->states))
        return Refuse(reason, "map state short, mis-sized or out of range");
    if (!ParseMapExplored(in, surface, staged->explored)) return Refuse(reason, "explored buffers short");
    for (int n = 0; n < kSavedHeroes; ++n)
        if (!ParseHero(in, surface, worldBounds, n, staged->heroes[size_t(n)], reason)) return false;
    if (!LoadQuests(in, staged->quests)) return Refuse(reason, "quest table short");
    // The blocks must use up the file exactly; leftover bytes mean that it does not have this
    // layout.
    if (in.Remaining() != 0) return Refuse(reason, std::to_string(in.Remaining()) + " bytes after the quest table");
    out = std::move(*staged);
    return true;
}
