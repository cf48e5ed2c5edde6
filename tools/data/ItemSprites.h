#pragma once
// The item pictures of the data set: the inventory icons of the equipment
// (img/arms.gos) and the goods icons, ground pictures, belt frame and buff
// icons (img/item.gos), one frame per table row of each group.
#include "tools/data/GosEncoder.h"

namespace data {

// Whether animation `index` of the arms set is an item icon set.
bool IsArmsIconSet(int index);
GosAnim ArmsIconSet(int index);
GosAnim ItemSet(int index);

}  // namespace data
