#pragma once
// Which darkening kernel the darkness pass applies to a 16x16 cell of the view,
// by the cell's light level and the step of its edge mask.
#include <cstdint>

enum class DarkRoutine : uint8_t {
    None,
    Cell14, Cell10, Cell8, Cell6, Cell4, Cell3, Cell0,
    Edge16_14, Edge16_10, Edge14_10, Edge14_8, Edge10_8, Edge10_6, Edge8_6,
    Edge8_4, Edge6_4, Edge6_3, Edge4_3, Edge4_0, Edge3_0,
};

// step: ladder steps between the cell and its lightest lighter neighbour (0 none).
DarkRoutine ChooseDarkRoutine(uint8_t level, int step);
// Runs the kernel on the cell (top-left pixel of a buffer of 640-pixel rows).
void ApplyDarkRoutine(DarkRoutine routine, uint16_t* cell, const uint16_t* mask);
