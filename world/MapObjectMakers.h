#pragma once
// Registers the makers of the map objects of this family: chests, monster
// passages, decorations, link points and power gates for the map's
// placements, and the blood and blended pictures the enemies ask for.
void RegisterMapObjectMakers();
