// The settings file's reader on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "CdFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const movrel::RegistryLookup found = movrel::FindStringValue(text, movrel::kGameKey, movrel::kCdFolderValue);
    if (found.text && !found.keyFound) __builtin_trap();  // a value can only come from under the key
    return 0;
}
