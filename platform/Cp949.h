#pragma once
// Conversion between the game's CP949 bytes and UTF-8 (glibc iconv).
#include <string>
#include <string_view>

namespace platform {

// Invalid sequences are replaced by '?'.
std::string Cp949ToUtf8(std::string_view cp949);
std::string Utf8ToCp949(std::string_view utf8);

// The CP949 form of a fixed UTF-8 text, converted on first use and kept for
// the program's life (the reference stays valid): for the few texts that are
// drawn or shown again and again. Looked up by the text itself.
const std::string& Cp949Text(std::string_view utf8);

}  // namespace platform
