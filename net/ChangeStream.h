#pragma once
// The change-stream message (0x60): a map byte, then records of a 16-bit
// header and a payload whose length the header decides, ended by 0xFFFF. The
// reader checks the whole message into staged records before one is applied.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/NetSession.h"

struct StreamRecord {
    NetRecordHeader header = 0;
    std::span<const uint8_t> payload;
};

struct ChangeStream {
    int nMap = 0;
    std::vector<StreamRecord> records;
};

// The payload length after a header (the skip table); -1 for none known.
int StreamPayloadSize(NetRecordHeader header);

// False for a message that runs short, lacks its end marker or has bytes
// after it, names a map outside the current world or carries enemy records
// from anyone but the host. A record whose values are out of range (a map
// outside the world, a tile off the map, a slot above 127, an unknown item
// row or monster type, a level outside 1..99, an event number of 200 or
// more, a picture outside -1..69) takes its bytes and is left out. A message
// longer than a batch (10002 bytes) is dropped with a line to the debugger
// output.
bool ParseChangeStream(std::span<const uint8_t> message, bool fromHost, ChangeStream& out);
// Applies parsed records in order: spawns and commands to the enemy slots,
// items, event-object changes and map-wide commands. Items and event objects
// beyond what a map may hold (an item a cell, 255 event objects) are left
// out, with a line to the debugger output.
void ApplyChangeStream(const ChangeStream& stream);
