#pragma once
// The one bounded reader for every file, save and network message.
// Reads are little-endian. A read past the end fails, returns zero, and leaves
// the reader failed for good, so a parser reads its fields and checks ok() once.
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    size_t Size() const { return bytes_.size(); }
    size_t Position() const { return pos_; }
    size_t Remaining() const { return ok_ ? bytes_.size() - pos_ : 0; }
    std::span<const uint8_t> All() const { return bytes_; }

    // Fails the reader unless n more bytes are there.
    bool Require(size_t n) {
        if (!ok_ || n > bytes_.size() - pos_) ok_ = false;
        return ok_;
    }
    bool Skip(size_t n) {
        if (Require(n)) pos_ += n;
        return ok_;
    }
    bool Seek(size_t pos) {
        if (!ok_ || pos > bytes_.size()) ok_ = false;
        else pos_ = pos;
        return ok_;
    }
    std::span<const uint8_t> Bytes(size_t n) {
        if (!Require(n)) return {};
        auto out = bytes_.subspan(pos_, n);
        pos_ += n;
        return out;
    }
    // Copies n bytes into out; zero-fills it when they are not all there.
    bool Read(void* out, size_t n);

    uint8_t U8() { return Require(1) ? bytes_[pos_++] : 0; }
    uint16_t U16() { return static_cast<uint16_t>(Fetch(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Fetch(4)); }
    int8_t I8() { return static_cast<int8_t>(U8()); }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    int32_t I32() { return static_cast<int32_t>(U32()); }

    // A reader over [offset, offset + n) of the whole input; failed when out of range.
    ByteReader Slice(size_t offset, size_t n) const;

private:
    uint64_t Fetch(size_t n) {
        if (!Require(n)) return 0;
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= uint64_t(bytes_[pos_ + i]) << (8 * i);
        pos_ += n;
        return v;
    }

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace platform
