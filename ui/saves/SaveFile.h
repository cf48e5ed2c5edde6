#pragma once
// The single-player save file: a 36-byte header, the saved maps' state and
// explored buffers, each hero's save record, inventory and number set, and
// the quest table. The writer builds the whole file in memory; the reader
// checks the whole file into a StagedSave without touching the running game,
// so that a refused file changes nothing and the load screen only applies.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/ByteReader.h"
#include "ui/saves/Quests.h"
#include "world/characters/HeroRecords.h"
#include "world/items/Inventory.h"
#include "world/items/NumSet.h"
#include "world/level/MapState.h"

constexpr size_t kSingleSaveHeaderSize = 36;
constexpr int kSavedHeroes = 3;

struct SingleSaveHeader {
    uint8_t nWorld = 0;  // 0 surface world, 1 underworld
    uint8_t nMap = 0;
    uint32_t nClock = 0;
    std::array<uint8_t, kSavedHeroes> aLevels{};
    uint8_t nViewLeft = 0, nViewTop = 0;
};

// Reads the header; false, with the reason, when the bytes are shorter than
// it or its magic is not the single-player one. The fields are not checked.
bool ReadSingleSaveHeader(platform::ByteReader& in, SingleSaveHeader& out, std::string& reason);

struct StagedHero {
    HeroSaveRecord record;
    InventoryBlock inventory;
    std::array<uint8_t, KtNumSet::kSaveSize> numbers{};
};

// A save file read and checked whole, ready for the load screen.
struct StagedSave {
    SingleSaveHeader header;
    MapStates states;
    std::vector<std::vector<uint8_t>> explored;
    std::array<StagedHero, kSavedHeroes> heroes;
    QuestTable quests{};
};

// The file of the running single-player game; empty when it cannot be saved
// (a hero or a saved map missing).
std::vector<uint8_t> BuildSingleSave();

// Reads the sizes of a world's maps from their map files, in map order;
// false when a map file is missing or broken.
bool ReadWorldMapBounds(bool surfaceWorld, std::vector<MapBounds>& out);

// Checks a whole file: the magic, the header's world, map, levels and view,
// every block against the maps of the saved world (worldBounds gives the
// sizes of both worlds' maps, indexed by map number; a world whose maps are
// not given fails), the heroes on maps of that world, bag slots, and no byte
// left over. On refusal, reason names what was wrong and out is untouched.
bool ParseSingleSave(std::span<const uint8_t> file, std::span<const MapBounds> worldBounds, StagedSave& out,
                     std::string& reason);
