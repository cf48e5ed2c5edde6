#pragma once
// The story screens' data: the text rows of the story sprite set.
#include "tools/data/GosEncoder.h"

namespace data {

// Animation index of the story set: 0-10 the prologue, 11-22 the first
// ending, 23-35 the final ending (one line each, in two halves), 36-46 the
// credits (a block of lines each, one frame).
GosAnim StoryAnimation(int index);

}  // namespace data
