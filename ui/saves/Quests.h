#pragma once
// The quest journal's table: ten quests that the game's people have asked of
// the party, each with a title and up to seven lines. Scripts add, fill and
// remove them; the single-player save keeps the table as one block.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ByteReader.h"

constexpr int kQuestSlots = 10;
constexpr int kQuestLines = 7;
constexpr size_t kQuestTextSize = 70;
constexpr size_t kQuestRecordSize = 568;
constexpr size_t kQuestBlockSize = kQuestSlots * kQuestRecordSize;

// One slot. Every text field keeps a NUL within its 70 bytes, however long a
// text a script or a file brings (the longest text kept is 69 bytes).
struct QuestRecord {
    char szTitle[kQuestTextSize];
    char aszLines[kQuestLines][kQuestTextSize];
    int32_t nKey;        // the script's quest number; 0 = free slot
    int32_t nLineCount;  // one more than the highest line set, 0..7
};

using QuestTable = std::array<QuestRecord, kQuestSlots>;
extern QuestTable g_aQuests;

// Every slot free. Run where a game starts, is loaded or is joined, not per hero.
void ClearQuests();
int HasFreeQuestSlot();
// The first free slot gets the key and the title; the slot, or -1 when all ten
// are used.
int AddQuest(int32_t key, std::string_view title);
// 0 for a slot outside 0..9 or a line outside 0..6 (nothing written), else 1.
int SetQuestLine(int slot, int line, std::string_view text);
// Frees the first slot holding the key; 0 when none does.
int RemoveQuest(int32_t key);
int HasQuest(int32_t key);

// The text of a field, up to its first NUL and never past its width.
std::string_view QuestText(const char (&field)[kQuestTextSize]);

// The save block: ten records of 568 bytes, appended to out.
void SaveQuests(const QuestTable& table, std::vector<uint8_t>& out);
// Reads a block into table; false (table untouched) when the bytes run out.
// Line counts are clamped to 0..7 and every text field is terminated.
bool LoadQuests(platform::ByteReader& in, QuestTable& table);
