#pragma once
// CP949 text as the dialogs' edit fields keep it: a lead byte 0x81-0xFE and
// the byte after it form one character, any other byte is one. Limits are in
// bytes, and a character is never split by one.
#include <cstddef>
#include <string>
#include <string_view>

// The byte length of the character that starts at pos (0 at the end).
size_t Cp949CharLength(std::string_view text, size_t pos);
// The longest run of whole characters from the start of text within maxBytes.
std::string_view Cp949Fit(std::string_view text, size_t maxBytes);
// Removes the last whole character; false when the text is empty.
bool Cp949PopChar(std::string& text);
