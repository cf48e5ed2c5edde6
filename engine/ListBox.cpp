/*
 * Text and optional datum share one vector element, so the index from AddString serves both until
 * ResetContent.
 */
#include "engine/ListBox.h"

int KtListBox::AddString(std::string text) {
    m_rows.push_back({std::move(text), std::nullopt});
    return int(m_rows.size()) - 1;
}

int KtListBox::SetItemData(int row, const KtRowData& data) {
    if (row < 0 || row >= Count()) return 0;
    m_rows[size_t(row)].data = data;
    return 1;
}

// The pointer goes stale once AddString grows the vector or ResetContent clears it.
const KtRowData* KtListBox::ItemData(int row) const {
    if (row < 0 || row >= Count() || !m_rows[size_t(row)].data) return nullptr;
    return &*m_rows[size_t(row)].data;
}
