/*
 * Finds the picture of an item and draws it, its outline or its count through a sprite routine the
 * caller passes in. IconOf picks the table and animation, AnimationFrame checks the frame, and the
 * draw functions skip what has no rows, so a missing picture leaves the buffer untouched. The
 * choice of sound for equipment sits here too.
 */
#include "ui/play/ItemIcons.h"

#include <iterator>

#include "engine/SoundNumbers.h"
#include "world/items/Item.h"
#include "world/items/ItemTables.h"

namespace {
constexpr int kDigitAnimation = 11;
}

const uint8_t* AnimationFrame(const GosAnimation& animation, int frame) {
    // A frame count of 0xFF means no animation. It is tested apart because the range check alone
    // would let frames 0 to 254 through.
    if (!animation.m_pFrames || animation.m_nFrames == 0xFF || frame < 0 || frame >= animation.m_nFrames) return nullptr;
    return animation.m_pFrames[frame].m_pRows;
}

int ArmsSetFor(int iconSet, int itemKind, bool thirdHero) {
    const bool body = itemKind == kItemHelmet || itemKind == kItemArmour || itemKind == kItemBoots;
    // A helmet with icon set 2 becomes set 6 for the third hero; weapons, shields and necklaces
    // keep their set.
    return iconSet + (thirdHero && body ? 4 : 0);
}

ItemIcon IconOf(const KtItem& item, bool thirdHero) {
    const bool equipment = item.GetCategory() == kKindEquipItem;
    const int set = equipment ? ArmsSetFor(item.m_nIconSet, item.GetKind(), thirdHero) : item.m_nIconSet;
    GosAnimation* table = equipment ? g_aGosArms : g_aGosItem;
    const int size = equipment ? int(std::size(g_aGosArms)) : int(std::size(g_aGosItem));
    if (set < 0 || set >= size) return {};
    const GosAnimation& animation = table[set];
    if (animation.m_nFrames == 0xFF) return {};
    // The rows may still be null here while the animation's width and height stay usable for
    // layout.
    return {&animation, AnimationFrame(animation, item.m_nIconFrame)};
}

void DrawIcon(SpriteCall call, const ItemIcon& icon, int x, int y, uint16_t* buffer) {
    if (icon.rows) call(x, y, icon.rows, buffer, icon.Width(), icon.Height(), 0);
}

void DrawOutline(SolidSpriteCall call, const GosAnimation& animation, const uint8_t* rows, int x, int y,
                 uint16_t* buffer, uint32_t colour) {
    if (!rows) return;
    static constexpr int kOffsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& d : kOffsets)
        call(x + d[0], y + d[1], rows, buffer, animation.m_nWidth, animation.m_nHeight, 0, colour);
}

void DrawCount(SpriteCall call, int count, int x, int y, uint16_t* buffer) {
    const GosAnimation& digits = g_aGosIcon1[kDigitAnimation];
    auto digit = [&](int value, int dx) {
        if (const uint8_t* rows = AnimationFrame(digits, value))
            call(x + dx, y, rows, buffer, digits.m_nWidth, digits.m_nHeight, 0);
    };
    const int hundreds = (count / 100) % 10, tens = (count / 10) % 10;
    if (hundreds) digit(hundreds, 0);
    // 105 gives 1, 0 and 5; 50 gives 5 at x + 8 and 0 at x + 16; 7 gives one digit at x + 16.
    if (hundreds || tens) digit(tens, 8);
    digit(count % 10, 16);
}

int EquipSound(const KtItem& item) {
    switch (item.GetKind()) {
    case kItemHelmet: return 65;
    case kItemArmour: return 71;
    case kItemBoots:
    case kItemShield: return 69;
    case kItemWeapon: return item.GetEquipClass() == kClassBow ? 68 : 70;
    case kItemNecklace: return kSoundJewel;
    default: return kSoundClick;
    }
}
