#pragma once
// 16-byte identifiers of applications, service providers, address parts and
// session instances, in the usual layout: a 32-bit, two 16-bit fields
// (little-endian) and eight bytes.
#include <array>
#include <cstdint>

namespace platform {

struct Guid {
    std::array<uint8_t, 16> bytes{};

    friend bool operator==(const Guid&, const Guid&) = default;
    bool IsNull() const { return *this == Guid{}; }
    // A fresh random identifier (session instances).
    static Guid Random();
};

constexpr Guid MakeGuid(uint32_t d1, uint16_t d2, uint16_t d3, std::array<uint8_t, 8> d4) {
    Guid g;
    for (int i = 0; i < 4; ++i) g.bytes[i] = uint8_t(d1 >> (8 * i));
    for (int i = 0; i < 2; ++i) g.bytes[4 + i] = uint8_t(d2 >> (8 * i));
    for (int i = 0; i < 2; ++i) g.bytes[6 + i] = uint8_t(d3 >> (8 * i));
    for (int i = 0; i < 8; ++i) g.bytes[8 + i] = d4[i];
    return g;
}

}  // namespace platform
