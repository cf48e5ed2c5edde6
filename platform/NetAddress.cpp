/*
 * Turns lists of typed address elements into one byte block and back, makes random identifiers and
 * names the connections on offer. Both directions of the codec apply the same bounds and write the
 * caller's output only once everything has succeeded.
 */
#include "platform/NetAddress.h"

#include <random>

#include "platform/ByteReader.h"

namespace platform {

Guid Guid::Random() {
    std::random_device device;
    Guid g;
    for (size_t i = 0; i < g.bytes.size(); i += 4) {
        // Each draw fills four bytes, so four draws make up the 16.
        const uint32_t value = device();
        for (size_t k = 0; k < 4; ++k) g.bytes[i + k] = uint8_t(value >> (8 * k));
    }
    return g;
}

std::vector<NetConnection> NetConnections() {
    return {{kNetProviderTcpIp, "TCP/IP"}, {kNetProviderModem, "Modem"}};
}

std::vector<std::string> NetModemNames() { return {}; }

// Layout: u8 element count, then per element the 16-byte type, u16 data size
// and the data.
bool EncodeNetAddress(std::span<const NetAddressElement> elements, std::vector<uint8_t>& out) {
    if (elements.size() > kNetAddressMaxElements) return false;
    std::vector<uint8_t> bytes{uint8_t(elements.size())};
    for (const auto& element : elements) {
        if (element.data.size() > kNetAddressMaxData) return false;
        bytes.insert(bytes.end(), element.type.bytes.begin(), element.type.bytes.end());
        // Low byte first: a size of 256 goes out as 0, 1. One element with 16 data bytes packs
        // into 1 + 16 + 2 + 16 = 35 bytes.
        bytes.push_back(uint8_t(element.data.size()));
        bytes.push_back(uint8_t(element.data.size() >> 8));
        bytes.insert(bytes.end(), element.data.begin(), element.data.end());
    }
    out = std::move(bytes);
    return true;
}

bool DecodeNetAddress(std::span<const uint8_t> bytes, std::vector<NetAddressElement>& out) {
    ByteReader reader(bytes);
    const uint8_t count = reader.U8();
    if (count > kNetAddressMaxElements) return false;
    std::vector<NetAddressElement> elements(count);
    for (auto& element : elements) {
        reader.Read(element.type.bytes.data(), element.type.bytes.size());
        const uint16_t size = reader.U16();
        if (size > kNetAddressMaxData) return false;
        const auto data = reader.Bytes(size);
        element.data.assign(data.begin(), data.end());
    }
    // Short input is caught here, after the loop, and bytes left over make the block malformed
    // too.
    if (!reader.ok() || reader.Remaining() != 0) return false;
    out = std::move(elements);
    return true;
}

}  // namespace platform
