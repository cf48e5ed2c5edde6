// The quest journal's save block on arbitrary bytes: whatever it reads, every
// text stays terminated within its field, every line count within 0..7, and
// the panel opens each quest with an offset inside its seven rows.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "ui/play/QuestPanel.h"
#include "ui/saves/Quests.h"

namespace {
void Check(bool holds) {
    if (!holds) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QuestTable table{};
    platform::ByteReader raw(std::span<const uint8_t>(data, size));
    const bool whole = LoadQuests(raw, table);
    Check(whole == (size >= kQuestBlockSize));
    // Short inputs also fill a zeroed block from its start, so that every
    // field sees the fuzzer's bytes.
    std::vector<uint8_t> block(kQuestBlockSize, 0);
    std::copy_n(data, std::min(size, kQuestBlockSize), block.begin());
    platform::ByteReader in(block);
    Check(LoadQuests(in, table));
    Check(in.Position() == kQuestBlockSize);
    for (const QuestRecord& q : table) {
        Check(q.nLineCount >= 0 && q.nLineCount <= kQuestLines);
        Check(QuestText(q.szTitle).size() < kQuestTextSize);
        for (const auto& line : q.aszLines) Check(QuestText(line).size() < kQuestTextSize);
    }
    g_aQuests = table;
    KtQuestPanel panel;
    for (int row = 1; row <= kQuestSlots; ++row) {
        panel.Reset();
        panel.OnMouseMove(100, 80 + 32 * row);
        panel.OnClick(0, 0);
        Check(panel.m_nLineOffset >= 0 && panel.m_nLineOffset <= 3);
    }
    return 0;
}
