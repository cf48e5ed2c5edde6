#pragma once
// The seams of the game: each small interface by which a lower part asks a
// higher one, given once at start-up by RegisterGameSeams. (The play screen
// builds its own inventory views.)
#include <vector>

void RegisterGameSeams();
// The play window and its panels as the heroes and the present see them (a
// part of RegisterGameSeams; the play screen's tests give them alone).
void GivePlayScreenSeams();
// The names of the seams still empty, in a fixed order; start-up refuses to
// go on while any is.
std::vector<const char*> UnfilledSeams();
