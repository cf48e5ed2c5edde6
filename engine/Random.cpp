/*
 * Steps one shared state per call; equal seeds replay equal sequences.
 */
#include "engine/Random.h"

namespace {
uint32_t g_nRandState = 1;
}

void Srand(uint32_t seed) { g_nRandState = seed; }

int Rand() {
    g_nRandState = g_nRandState * 214013u + 2531011u;
    return int((g_nRandState >> 16) & kRandMax);
}
