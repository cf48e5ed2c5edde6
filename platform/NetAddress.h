#pragma once
// Connections of the session service and their compound addresses: a list of
// typed elements (service provider, host address, modem name, telephone
// number) packed into one byte block that opens a connection.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/NetGuid.h"

namespace platform {

// Service providers.
inline constexpr Guid kNetProviderTcpIp =
    MakeGuid(0x36E95EE0, 0x8577, 0x11CF, {0x96, 0x0C, 0x00, 0x80, 0xC7, 0x53, 0x4E, 0x82});
inline constexpr Guid kNetProviderModem =
    MakeGuid(0x44EAA760, 0xCB68, 0x11CF, {0x9C, 0x4E, 0x00, 0xA0, 0xC9, 0x05, 0x42, 0x5E});

// Element types of a compound address.
inline constexpr Guid kNetAddressProvider =  // data: the provider's 16 bytes
    MakeGuid(0x07D916C0, 0xE0AF, 0x11CF, {0x9C, 0x4E, 0x00, 0xA0, 0xC9, 0x05, 0x42, 0x5E});
inline constexpr Guid kNetAddressInet =  // data: NUL-terminated host address
    MakeGuid(0xC4A54DA0, 0xE0AF, 0x11CF, {0x9C, 0x4E, 0x00, 0xA0, 0xC9, 0x05, 0x42, 0x5E});
inline constexpr Guid kNetAddressModem =  // data: NUL-terminated names, ended by an empty one
    MakeGuid(0xF6DCC200, 0xA2FE, 0x11D0, {0x9C, 0x4F, 0x00, 0xA0, 0xC9, 0x05, 0x42, 0x5E});
inline constexpr Guid kNetAddressPhone =  // data: NUL-terminated telephone number
    MakeGuid(0x78EC89A0, 0xE0AF, 0x11CF, {0x9C, 0x4E, 0x00, 0xA0, 0xC9, 0x05, 0x42, 0x5E});

struct NetAddressElement {
    Guid type;
    std::vector<uint8_t> data;
};

// Largest element data and element count a compound address may carry.
inline constexpr size_t kNetAddressMaxData = 256;
inline constexpr size_t kNetAddressMaxElements = 8;

struct NetConnection {
    Guid provider;
    std::string shortName;
};

// The connections this system offers, in the order the lobby lists them.
std::vector<NetConnection> NetConnections();
// The modems this system can dial (none: the modem connection cannot be opened).
std::vector<std::string> NetModemNames();

// Packs elements into a compound address; false when one is out of bounds.
bool EncodeNetAddress(std::span<const NetAddressElement> elements, std::vector<uint8_t>& out);
// Unpacks a compound address; false (and nothing kept) when it is malformed.
bool DecodeNetAddress(std::span<const uint8_t> bytes, std::vector<NetAddressElement>& out);

}  // namespace platform
