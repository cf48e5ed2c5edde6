#pragma once
// Registers the makers of the map objects of this family: chests, monster
// passages, decorations, link points and power gates for the map's
// placements, and the blood, the blended pictures and the thaw glow the
// enemies ask for.
void RegisterMapObjectMakers();
