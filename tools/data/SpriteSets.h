#pragma once
// The drawn sprite sets beside the generic ones of Sprites.cpp: each maker
// returns animation i of its set.
#include "tools/data/GosEncoder.h"

namespace data {

// kajuna, neya, tobena and their shadow sets, all files written.
void WriteHeroSprites();

GosAnim MagicEffect(int i);            // mgc-eff, 43
GosAnim ArrowPicture(int i);           // arrow, 4
GosAnim BloodSplash(int i);            // blood, 18
GosAnim FireballFlight(int i);         // fly-a1, 16 directions
GosAnim FireStrikeFlight(int i);       // fly-f1
GosAnim SpiritBallFlight(int i);       // fly-c1
GosAnim OrbFlight(int i);              // fly-g
GosAnim BoltFlight(int i);             // fly-s1
GosAnim ObjectPicture(int i);          // sprite, 70
GosAnim DecorationPicture(int i);      // back, 70

// The inventory view's pictures.
GosAnim BodyPictures();                // arms 0
GosAnim ArmOverlay(int index);         // arms 12-15
GosAnim PlusButtons();                 // icon1 9
GosAnim TabMarkers();                  // icon1 5
GosAnim ListArrows();                  // icon1 6
void AddGridBeltCells(GosAnim& belt);  // item 0, frames 2 and 3

}  // namespace data
