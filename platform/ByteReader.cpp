/*
 * Copies bytes out of the bounded input and cuts sub-readers from it, checking the range before
 * touching a byte.
 */
#include "platform/ByteReader.h"

#include <cstring>

namespace platform {

bool ByteReader::Read(void* out, size_t n) {
    auto src = Bytes(n);
    if (src.size() != n) {
        std::memset(out, 0, n);
        return false;
    }
    if (n) std::memcpy(out, src.data(), n);
    return true;
}

ByteReader ByteReader::Slice(size_t offset, size_t n) const {
    ByteReader r;
    // Subtracting after the offset test cannot wrap, whereas offset + n could.
    if (offset > bytes_.size() || n > bytes_.size() - offset) {
        r.ok_ = false;
        return r;
    }
    r.bytes_ = bytes_.subspan(offset, n);
    return r;
}

}  // namespace platform
