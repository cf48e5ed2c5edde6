/*
 * Holds the ten quest records and converts them to and from a fixed-size byte block. A slot's life
 * runs through its key: AddQuest takes the first record with key 0 and returns its index,
 * SetQuestLine fills lines by that index, and RemoveQuest finds the record by key and zeroes it,
 * which frees it again. Text fields go through SetText or ReadText on the way in, so QuestText
 * finds an end in each.
 */
#include "ui/saves/Quests.h"

#include <algorithm>
#include <cstring>

#include "engine/LittleEndian.h"

QuestTable g_aQuests;

namespace {

// Zeroing the whole record both frees the slot (key 0) and blanks the old title, lines and line
// count. AddQuest relies on this, as it writes just the key and the title.
void ClearSlot(QuestRecord& q) { std::memset(&q, 0, sizeof q); }

// Zeroes the field, then copies at most 69 bytes so that a NUL always ends it.
void SetText(char (&field)[kQuestTextSize], std::string_view text) {
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.data(), std::min(text.size(), kQuestTextSize - 1));
}

void ReadText(platform::ByteReader& in, char (&field)[kQuestTextSize]) {
    in.Read(field, sizeof field);
    // A file may fill all 70 bytes without a NUL; the last byte is given up for one.
    field[kQuestTextSize - 1] = 0;
}

}  // namespace

void ClearQuests() {
    for (QuestRecord& q : g_aQuests) ClearSlot(q);
}

int HasFreeQuestSlot() {
    return std::any_of(g_aQuests.begin(), g_aQuests.end(), [](const QuestRecord& q) { return q.nKey == 0; });
}

// The key must not be 0, or the slot would still count as free. An equal key already in the table
// is not looked for.
int AddQuest(int32_t key, std::string_view title) {
    for (int slot = 0; slot < kQuestSlots; ++slot) {
        QuestRecord& q = g_aQuests[size_t(slot)];
        if (q.nKey != 0) continue;
        q.nKey = key;
        SetText(q.szTitle, title);
        return slot;
    }
    return -1;
}

int SetQuestLine(int slot, int line, std::string_view text) {
    if (slot < 0 || slot >= kQuestSlots || line < 0 || line >= kQuestLines) return 0;
    QuestRecord& q = g_aQuests[size_t(slot)];
    q.nLineCount = std::max(q.nLineCount, line + 1);
    SetText(q.aszLines[line], text);
    return 1;
}

int RemoveQuest(int32_t key) {
    for (QuestRecord& q : g_aQuests) {
        if (q.nKey == key) {
            ClearSlot(q);
            return 1;
        }
    }
    return 0;
}

int HasQuest(int32_t key) {
    return std::any_of(g_aQuests.begin(), g_aQuests.end(), [key](const QuestRecord& q) { return q.nKey == key; });
}

std::string_view QuestText(const char (&field)[kQuestTextSize]) {
    return {field, strnlen(field, kQuestTextSize)};
}

// Fields are written at full width, so a record is 8 * 70 + 2 * 4 = 568 bytes whatever its texts
// hold.
void SaveQuests(const QuestTable& table, std::vector<uint8_t>& out) {
    for (const QuestRecord& q : table) {
        out.insert(out.end(), q.szTitle, q.szTitle + kQuestTextSize);
        for (const auto& line : q.aszLines) out.insert(out.end(), line, line + kQuestTextSize);
        PutI32(out, q.nKey);
        PutI32(out, q.nLineCount);
    }
}

bool LoadQuests(platform::ByteReader& in, QuestTable& table) {
    if (!in.Require(kQuestBlockSize)) return false;
    // Filled apart from the caller's table, which is replaced once the whole block has been read.
    QuestTable read;
    for (QuestRecord& q : read) {
        ReadText(in, q.szTitle);
        for (auto& line : q.aszLines) ReadText(in, line);
        q.nKey = in.I32();
        q.nLineCount = std::clamp(in.I32(), 0, kQuestLines);
    }
    if (!in.ok()) return false;
    table = read;
    return true;
}
