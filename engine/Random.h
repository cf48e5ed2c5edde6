#pragma once
// The game's one random source, with the C library's rand() semantics that the
// game's masks and moduli assume: 15-bit values from a linear congruential rule.
#include <cstdint>

constexpr int kRandMax = 0x7FFF;

void Srand(uint32_t seed);
int Rand();
