#pragma once
// The single-player save slots as the load pages list them: one 70-byte line
// per slot, built from the 36-byte header at the start of the slot's file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

constexpr int kSaveSlotCount = 9;
constexpr int kSlotLineSize = 70;

using SlotLine = char[kSlotLineSize];

// "OMBRESAV.001" to "OMBRESAV.009" for slots 0 to 8.
std::string SingleSaveFileName(int slot);

// The line of a slot whose file holds these bytes (nullopt: no file): the
// calendar count, the place name of the saved map and the three heroes'
// levels, or "비어있음" for a missing, short or foreign file. A map byte
// outside the map table gives an empty place name.
void FormatSlotLine(const std::optional<std::span<const uint8_t>>& file, SlotLine& line);

// Reads the header of the slot's file and formats its line.
void BuildSlotLine(int slot, SlotLine& line);

// The line of a slot without a save: such a slot cannot be loaded.
bool IsEmptySlotLine(const SlotLine& line);
