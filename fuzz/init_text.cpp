// init.txt's reader on arbitrary text: every line it gives is within its
// buffer, neither a comment nor the end line, and each takes input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/Shell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TextLineReader reader(text);
    size_t lines = 0;
    while (reader.ReadLine()) {
        if (std::strlen(reader.Line()) > 119 || reader.IsComment() || reader.Contains("END")) __builtin_trap();
        if (++lines > size) __builtin_trap();
    }
    ReadInitText(text);
    return 0;
}
