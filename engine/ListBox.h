#pragma once
// The rows of a dialog's list or combo box as the network fills them: CP949
// text and an optional item datum that stays with its row.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/NetGuid.h"

struct KtRowData {
    platform::Guid guid;  // a connection's service provider, or a session's instance
    uint8_t world = 0;    // session rows: 0 surface world, 1 underworld
};

class KtListBox {
public:
    // The new row's index.
    int AddString(std::string text);
    int SetItemData(int row, const KtRowData& data);
    // Null for a row without item data or past the end.
    const KtRowData* ItemData(int row) const;
    const std::string& Text(int row) const { return m_rows.at(size_t(row)).text; }
    int Count() const { return int(m_rows.size()); }
    void ResetContent() { m_rows.clear(); }

private:
    struct Row {
        std::string text;
        std::optional<KtRowData> data;
    };
    std::vector<Row> m_rows;
};
