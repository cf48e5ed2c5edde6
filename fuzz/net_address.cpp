// Compound addresses of connections: what decodes must encode back the same.
#include <cstdlib>
#include <cstring>

#include "platform/NetAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<platform::NetAddressElement> elements;
    if (!platform::DecodeNetAddress({data, size}, elements)) return 0;
    std::vector<uint8_t> encoded;
    if (!platform::EncodeNetAddress(elements, encoded)) std::abort();
    if (encoded.size() != size || std::memcmp(encoded.data(), data, size) != 0) std::abort();
    return 0;
}
