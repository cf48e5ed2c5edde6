#include "script/EventText.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

bool IsSeparator(uint8_t b) { return b == ' ' || b == '\r' || b == '\n'; }

}  // namespace

int KtEventText::SkipPast(int32_t& cursor, char c) const {
    if (cursor < 0) return 0;
    for (int32_t i = cursor; i < Size(); ++i)
        if (m_text[size_t(i)] == uint8_t(c)) {
            cursor = i + 1;
            return 1;
        }
    return 0;
}

int KtEventText::SkipBackTo(int32_t& cursor, char c) const {
    if (cursor < 0 || Size() == 0) return 0;
    for (int32_t i = std::min(cursor, Size() - 1); i >= 0; --i)
        if (m_text[size_t(i)] == uint8_t(c)) {
            cursor = i + 1;
            return 1;
        }
    return 0;
}

int KtEventText::ReadToken(int32_t& cursor, std::span<char> buffer) const {
    std::fill(buffer.begin(), buffer.end(), '\0');
    if (cursor < 0 || buffer.empty()) return 0;
    int32_t start = cursor;
    while (start < Size() && IsSeparator(m_text[size_t(start)])) ++start;
    int32_t end = start;
    while (end < Size() && !IsSeparator(m_text[size_t(end)])) ++end;
    if (end >= Size()) return 0;  // no separator ends the token
    const size_t length = size_t(end - start);
    if (length >= buffer.size()) return 0;
    std::memcpy(buffer.data(), m_text.data() + start, length);
    cursor = end;
    return 1;
}

int KtEventText::ReadQuoted(int32_t& cursor, std::span<char> buffer) const {
    std::fill(buffer.begin(), buffer.end(), '\0');
    if (cursor < 0 || buffer.empty()) return 0;
    int32_t open = cursor;
    while (open < Size() && m_text[size_t(open)] != '"') ++open;
    if (open >= Size()) return 0;
    int32_t close = open + 1;
    while (close < Size() && m_text[size_t(close)] != '"') ++close;
    if (close >= Size()) return 0;
    const size_t length = size_t(close - open - 1);
    if (length >= buffer.size()) return 0;
    std::memcpy(buffer.data(), m_text.data() + open + 1, length);
    cursor = close + 1;
    return 1;
}

int32_t TokenToInt(const char* token) {
    const char* p = token;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = std::min<int64_t>(value * 10 + (*p - '0'), int64_t(std::numeric_limits<int32_t>::max()) + 1);
    if (negative) value = -value;
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
