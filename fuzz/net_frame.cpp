// The session service's frame decoder: any bytes a peer may send. What
// decodes must encode back to the very same bytes (one encoding per frame).
#include <cstdlib>
#include <cstring>

#include "platform/NetFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::net::Frame frame;
    if (!platform::net::DecodeFrame({data, size}, frame)) return 0;
    const auto encoded = platform::net::EncodeFrame(frame);
    if (encoded.size() != size || std::memcmp(encoded.data(), data, size) != 0) std::abort();
    return 0;
}
