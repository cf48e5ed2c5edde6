#pragma once
// Direction quantisers of missiles and spells, and an exact integer square
// root. Sprite indexes count clockwise from north in 16 or 32 equal steps
// (0 north, 4 or 8 east); the 8-step code counts clockwise from north too
// (0 N .. 7 NW, the Direction code plus 4 modulo 8) and is the direction of
// the blow the hit tests pass on.
#include <cstdint>

// Slopes s = dy * 100 / dx (truncated) pick the step; dx = 0 or a slope too
// steep for the table is vertical: north when dy < 0, else south.
int QuantiseDirection16(int fromX, int fromY, int toX, int toY, int& code8);
int QuantiseDirection32(int fromX, int fromY, int toX, int toY, int& code8);
// As QuantiseDirection16 on a vector; dx <= 0 counts as leftwards.
int QuantiseVector16(int dx, int dy, int& code8);

// The 8-step code of a 16-step or 32-step index (0 for indexes outside).
int Code8Of16(int index);
int Code8Of32(int index);

// The integer part of the square root of n, exact for every 64-bit value.
uint32_t IntSqrt(uint64_t n);
