#pragma once
// The game messages' framing: the type bytes, each type's least size, and
// the writers and checked readers of the world snapshot, chat, hero join and
// clock messages. A reader fills a staged value only from a whole message
// whose every field is in range; the caller applies it or drops the message.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/characters/HeroRecordIo.h"
#include "world/level/MapState.h"

enum NetMessageType : uint8_t {
    kMsgSnapshot = 0x10,
    kMsgChat = 0x20,
    kMsgHero = 0x30,  // low nibble 0: join; 0xB: clock; else a hero action
    kMsgClock = 0x3B,
    kMsgEnemy = 0x40,
    kMsgChangeStream = 0x60,
};
constexpr uint8_t NetMessageKind(uint8_t type) { return type & 0xF0; }

constexpr size_t kMinMessageSize = 3;
constexpr size_t kMinChatSize = 3;  // type, one byte of text, NUL
constexpr size_t kChatTextLimit = 49;
constexpr size_t kJoinSize = 20;
constexpr size_t kClockSize = 8;

// The world of this machine as a newcomer receives it: the clock, then each
// map's enemy blocks, item blocks, state bits and event-object blocks.
std::vector<uint8_t> BuildSnapshot(bool surfaceWorld, uint32_t clock);
struct Snapshot {
    uint32_t nClock = 0;
    MapStates maps;
};
// The whole message against the maps in g_apMaps: no byte short or left
// over, every block valid for its map, event numbers below 200.
bool ParseSnapshot(std::span<const uint8_t> message, bool surfaceWorld, Snapshot& out);
// Rebuilds the world's maps from a parsed snapshot and sets the clock.
void ApplySnapshot(bool surfaceWorld, const Snapshot& snapshot);

// The text up to 49 bytes (whole characters), NUL-terminated.
std::vector<uint8_t> BuildChat(std::string_view text);
// The text to its NUL or the message's end, cut to 49 bytes at a character.
bool ParseChat(std::span<const uint8_t> message, std::string& text);

std::vector<uint8_t> BuildJoin(const NetPlayerRecord& record);
bool ParseJoin(std::span<const uint8_t> message, NetPlayerRecord& out);
// Whether a peer's record can make a hero here: kind 1..3, a map of the
// current world, a tile inside it, level 1..99, weapon kind 0..2.
bool IsPlayerRecordUsable(const NetPlayerRecord& record);

bool ParseClock(std::span<const uint8_t> message, int32_t& clock);

// The name of a player as a hero carries it: whole characters within limit bytes.
std::string FitName(std::string_view name, size_t limit);
