#include "script/EventText.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Most bytes lie above the space: one comparison settles them.
bool IsSeparator(uint8_t b) { return b <= ' ' && (b == ' ' || b == '\r' || b == '\n'); }

}  // namespace

// The first byte equal to c in [from, to), or to when there is none. Comments
// run to the next '@' and texts to their closing quote, often far: one search
// of the C library costs less than a loop that pays its checks on every byte.
int32_t KtEventText::Find(int32_t from, int32_t to, char c) const {
    if (from >= to) return to;
    const auto* found = static_cast<const uint8_t*>(std::memchr(m_text.data() + from, c, size_t(to - from)));
    return found ? int32_t(found - m_text.data()) : to;
}

int KtEventText::SkipPast(int32_t& cursor, char c) const {
    if (cursor < 0) return 0;
    const int32_t i = Find(cursor, Size(), c);
    if (i >= Size()) return 0;
    cursor = i + 1;
    return 1;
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
    // A token that would fill the buffer fails like one that the text ends:
    // the search stops there rather than at the far end of a long one.
    const int32_t limit = int32_t(std::min<int64_t>(Size(), start + int64_t(buffer.size())));
    int32_t end = start;
    while (end < limit && !IsSeparator(m_text[size_t(end)])) ++end;
    if (end >= limit) return 0;  // no separator ends the token, or it does not fit
    const size_t length = size_t(end - start);
    std::memcpy(buffer.data(), m_text.data() + start, length);
    cursor = end;
    return 1;
}

int KtEventText::ReadQuoted(int32_t& cursor, std::span<char> buffer) const {
    std::fill(buffer.begin(), buffer.end(), '\0');
    if (cursor < 0 || buffer.empty()) return 0;
    const int32_t open = Find(cursor, Size(), '"');
    if (open >= Size()) return 0;
    // As with tokens, a text too long for the buffer fails without a search
    // for its end.
    const int32_t limit = int32_t(std::min<int64_t>(Size(), open + 1 + int64_t(buffer.size())));
    const int32_t close = Find(open + 1, limit, '"');
    if (close >= limit) return 0;
    const size_t length = size_t(close - open - 1);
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
