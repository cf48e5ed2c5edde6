#include "ui/lobby/Cp949Text.h"

size_t Cp949CharLength(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    const auto lead = uint8_t(text[pos]);
    return lead >= 0x81 && lead <= 0xFE && pos + 1 < text.size() ? 2 : 1;
}

std::string_view Cp949Fit(std::string_view text, size_t maxBytes) {
    size_t end = 0;
    while (end < text.size()) {
        const size_t next = end + Cp949CharLength(text, end);
        if (next > maxBytes) break;
        end = next;
    }
    return text.substr(0, end);
}

// Trail bytes share their range with single characters, so the boundaries
// are found by walking from the start.
bool Cp949PopChar(std::string& text) {
    if (text.empty()) return false;
    size_t last = 0;
    for (size_t pos = 0; pos < text.size(); pos += Cp949CharLength(text, pos)) last = pos;
    text.resize(last);
    return true;
}
