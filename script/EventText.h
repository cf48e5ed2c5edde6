#pragma once
// The text scanner of the event scripts. The mapped script text is addressed by
// cursors (byte offsets from its start), never by pointers. Every operation
// returns 1 on success and 0 on failure, leaves the cursor unchanged when it
// fails, and reads no byte at or beyond the end of the text.
#include <cstdint>
#include <span>

class KtEventText {
public:
    KtEventText() = default;
    explicit KtEventText(std::span<const uint8_t> text) : m_text(text) {}

    // Moves the cursor past the first byte equal to c at or after it.
    int SkipPast(int32_t& cursor, char c) const;
    // Moves the cursor past the last byte equal to c at or before it, searching
    // back as far as offset 0.
    int SkipBackTo(int32_t& cursor, char c) const;
    // Zero-fills the buffer; skips spaces, CR and LF; copies the token up to the
    // next space, CR or LF and leaves the cursor on that separator. Fails at the
    // end of the text and when the token would fill the buffer (it holds at most
    // buffer.size() - 1 bytes). TAB is no separator.
    int ReadToken(int32_t& cursor, std::span<char> buffer) const;
    // Zero-fills the buffer; finds the first '"' at or after the cursor and
    // copies the bytes up to the next '"' (no escapes; line ends stay); the
    // cursor moves past the closing quote. Fails without both quotes and when
    // the text would fill the buffer.
    int ReadQuoted(int32_t& cursor, std::span<char> buffer) const;

    int32_t Size() const { return int32_t(m_text.size()); }

private:
    int32_t Find(int32_t from, int32_t to, char c) const;

    std::span<const uint8_t> m_text;
};

// The number at the start of a token, read like atoi (leading blanks, an
// optional sign, digits; the rest ignored) but clamped to the range of int32
// instead of overflowing.
int32_t TokenToInt(const char* token);
