#pragma once
// The multiplayer hero files "MULTISAV.001" to "MULTISAV.009": a 68-byte
// header (magic, name, kind, level, base attributes), the hero's 40-byte short
// record and its inventory block. A file is checked whole before a hero is
// made of it; one that fails any check lists as an empty slot.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "world/characters/HeroRecords.h"
#include "world/items/Inventory.h"

class KtHeroBase;

constexpr int kMultiSlotCount = 9;
constexpr int kMultiSaveHeaderSize = 68;
constexpr int kMultiSaveNameSize = 20;

// The slot the own hero of a network game was chosen from; the in-game menu
// saves the hero there.
extern int32_t g_nMultiSlot;
// The own hero is new: it was made for the empty slot g_nMultiSlot and has no
// file yet.
extern int32_t g_bMultiSlotNew;

struct MultiSaveHeaderRecord {
    char szName[kMultiSaveNameSize + 1] = {};  // at most 20 bytes and a NUL
    int32_t nKind = 0;                          // 1..3; 0 an empty slot
    uint8_t nLevel = 0;
    std::array<int32_t, 5> aBase{};             // HEALTH, STRENGTH, MAGIC, DEXTERITY, BRAIN
};

// A whole hero file, checked.
struct MultiSaveFile {
    MultiSaveHeaderRecord header;
    HeroShortRecord record;
    InventoryBlock inventory;
};

// "MULTISAV.001" to "MULTISAV.009" for slots 0 to 8.
std::string MultiSaveFileName(int slot);

void PutMultiSaveHeader(std::vector<uint8_t>& out, const MultiSaveHeaderRecord& header);
// The header, short record and inventory of a hero; ends its running effects
// first so the base attributes carry no temporary bonus.
std::vector<uint8_t> MakeMultiSave(KtHeroBase& hero);

// Refuses (nullopt) a file of the wrong size, another magic, a kind outside
// 1..3, a level outside 1..99, attributes outside 0..200 or differing from the
// record's, a bad short record or a bad or oversized inventory block.
std::optional<MultiSaveFile> ReadMultiSave(std::span<const uint8_t> bytes);
// The slot's file, read and checked.
std::optional<MultiSaveFile> LoadMultiSave(int slot);
// Writes the hero's file for the slot; false when nothing could be written.
bool SaveMultiHero(int slot, KtHeroBase& hero);
// Writes the own hero into g_nMultiSlot. A new hero takes its slot when it is
// first written: the chosen one while it is still empty, else the first empty
// one then, since another game on the same data folder may have filled the
// chosen slot meanwhile; false when every slot holds a hero.
bool SaveOwnMultiHero(KtHeroBase& hero);
