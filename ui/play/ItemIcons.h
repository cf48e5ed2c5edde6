#pragma once
// The inventory view's item pictures: equipment icons from the arms set (the
// third hero's helmets, armour and boots four animations on), goods icons
// from the item set, the count digits and the four-copy outline.
#include <cstdint>

#include "engine/Gos.h"
#include "engine/SpriteDraw.h"

class KtItem;

using SpriteCall = void (*)(OMBREL_SPRITE_ARGS);
using SolidSpriteCall = void (*)(OMBREL_SPRITE_ARGS, uint32_t colour);

inline constexpr uint32_t kItemOutlineColour = 0xC70FC70F;

// The frame's rows, or null when the animation has no such frame.
const uint8_t* AnimationFrame(const GosAnimation& animation, int frame);

// The icon animation and rows of an item; null animation when the data set
// lacks it. thirdHero picks the third hero's pictures of worn-on-body pieces.
struct ItemIcon {
    const GosAnimation* animation = nullptr;
    const uint8_t* rows = nullptr;
    int Width() const { return animation ? animation->m_nWidth : 0; }
    int Height() const { return animation ? animation->m_nHeight : 0; }
};
ItemIcon IconOf(const KtItem& item, bool thirdHero);
// The sound of a piece put on the doll or into the equipment list (the press
// sound for what is no equipment).
int EquipSound(const KtItem& item);
// The equipment animation for a worn piece's icon set.
int ArmsSetFor(int iconSet, int itemKind, bool thirdHero);

void DrawIcon(SpriteCall call, const ItemIcon& icon, int x, int y, uint16_t* buffer);
// Four copies one pixel left, right, up and down of (x, y).
void DrawOutline(SolidSpriteCall call, const GosAnimation& animation, const uint8_t* rows, int x, int y,
                 uint16_t* buffer, uint32_t colour);
// A count as digits at x, x + 8 and x + 16: hundreds only when not 0, tens
// when they or the hundreds are not 0, units always.
void DrawCount(SpriteCall call, int count, int x, int y, uint16_t* buffer);
