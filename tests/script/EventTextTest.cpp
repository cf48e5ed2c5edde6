/*
 * Checks the cursor-based reading of event text and the conversion of tokens to numbers. Searches
 * and reads take a cursor by reference, move it on success, and return 0 with the cursor unmoved
 * on failure. A caller can therefore try a read and go on from the same place.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "script/EventText.h"

namespace {

// The length comes from the view, so a literal's ending zero is not part of the text.
KtEventText Over(std::string_view s) { return KtEventText({reinterpret_cast<const uint8_t*>(s.data()), s.size()}); }

}  // namespace

TEST(EventText, SkipPastAndBackToMoveBehindTheCharacterOrNotAtAll) {
    const std::string_view s = "ab*cd*ef";
    const KtEventText text = Over(s);
    int32_t c = 0;
    EXPECT_EQ(text.SkipPast(c, '*'), 1);
    // The '*' characters stand at 2 and 5, so the cursor lands on 3 and then 6.
    EXPECT_EQ(c, 3);
    EXPECT_EQ(text.SkipPast(c, '*'), 1);
    EXPECT_EQ(c, 6);
    EXPECT_EQ(text.SkipPast(c, '*'), 0);
    EXPECT_EQ(c, 6);

    c = 8;  // the end of the text: the search starts at the last byte
    EXPECT_EQ(text.SkipBackTo(c, '*'), 1);
    EXPECT_EQ(c, 6);
    c = 4;  // at or before the cursor
    EXPECT_EQ(text.SkipBackTo(c, '*'), 1);
    EXPECT_EQ(c, 3);
    c = 1;
    EXPECT_EQ(text.SkipBackTo(c, '*'), 0);
    EXPECT_EQ(c, 1);
    c = -1;  // a runner stepping back before a '*' at offset 0
    EXPECT_EQ(text.SkipBackTo(c, '*'), 0);
    // A negative cursor is refused, not taken as 0: there is a '*' ahead, yet nothing is found.
    EXPECT_EQ(text.SkipPast(c, '*'), 0);
}

TEST(EventText, TokensEndAtSpaceOrLineEndAndFitTheBuffer) {
    const struct {
        std::string_view text;
        int size;
        int ok;
        std::string_view token;
        int32_t cursor;  // after success
    } cases[] = {
        {"  \r\nBASIC\r\n", 30, 1, "BASIC", 9},
        {"12#34 ", 30, 1, "12#34", 5},         // '#' is no separator
        {"a\tb ", 30, 1, "a\tb", 3},           // nor is TAB
        {"END", 30, 0, "", 0},                 // no separator before the end
        {"   ", 30, 0, "", 0},                 // the end while skipping
        {"abcd ", 5, 1, "abcd", 4},            // size - 1 bytes fit
        {"abcde ", 5, 0, "", 0},               // size bytes do not
    };
    for (const auto& c : cases) {
        char buffer[30];
        // The filler shows that a failed read really writes an empty string; an untouched buffer
        // would not compare equal to one.
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        int32_t cursor = 0;
        // The span is cut to the case's size, so the limit under test is smaller than the real
        // buffer in the 5-byte cases. On success the cursor stays on the separator: in the first
        // case 4 skipped bytes and 5 letters give 9.
        EXPECT_EQ(Over(c.text).ReadToken(cursor, {buffer, size_t(c.size)}), c.ok) << c.text;
        EXPECT_EQ(std::string_view(buffer), c.token) << c.text;
        EXPECT_EQ(cursor, c.ok ? c.cursor : 0) << c.text;
    }
}

TEST(EventText, QuotedTextsKeepLineEndsAndFitTheBuffer) {
    const struct {
        std::string_view text;
        int size;
        int ok;
        std::string_view quoted;
        int32_t cursor;
    } cases[] = {
        {"x \"two\r\nlines\" y", 30, 1, "two\r\nlines", 14},
        {"\"\"", 30, 1, "", 2},
        {"\"abcd\"", 5, 1, "abcd", 6},
        {"\"abcde\"", 5, 0, "", 0},
        {"no quote", 30, 0, "", 0},
        {"\"unclosed", 30, 0, "", 0},
    };
    for (const auto& c : cases) {
        char buffer[30];
        int32_t cursor = 0;
        // Unlike a token, a quoted text leaves the cursor behind its closing mark: in the first
        // case that mark is at 13, so the cursor is 14.
        EXPECT_EQ(Over(c.text).ReadQuoted(cursor, {buffer, size_t(c.size)}), c.ok) << c.text;
        EXPECT_EQ(std::string_view(buffer), c.quoted) << c.text;
        EXPECT_EQ(cursor, c.ok ? c.cursor : 0) << c.text;
    }
}

TEST(EventText, NumbersReadLikeAtoiWithoutOverflow) {
    EXPECT_EQ(TokenToInt("42abc"), 42);
    EXPECT_EQ(TokenToInt("-7"), -7);
    EXPECT_EQ(TokenToInt("+3"), 3);
    EXPECT_EQ(TokenToInt("x1"), 0);
    EXPECT_EQ(TokenToInt("5#3"), 5);
    EXPECT_EQ(TokenToInt("99999999999999999999"), 2147483647);
    // Values out of range stop at the int limits. The lowest is written as a subtraction because
    // 2147483648 does not fit an int.
    EXPECT_EQ(TokenToInt("-99999999999999999999"), -2147483647 - 1);
}
