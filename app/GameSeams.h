#pragma once
// The seams of the game: each hook and maker by which a lower part asks a
// higher one, filled once at start-up. The screens and the message window
// fill their own as they are built (the loader hands the message window's
// lines to the network game); RegisterGameSeams fills the rest.
#include <vector>

void RegisterGameSeams();
// The names of the seams still empty, in a fixed order; start-up refuses to
// go on while any is.
std::vector<const char*> UnfilledSeams();
