#pragma once
// Conversion between the game's CP949 bytes and UTF-8 (glibc iconv).
#include <string>
#include <string_view>

namespace platform {

// Invalid sequences are replaced by '?'.
std::string Cp949ToUtf8(std::string_view cp949);
std::string Utf8ToCp949(std::string_view utf8);

}  // namespace platform
