// The inventory's pictures: the belt over the map view and the two info
// lines of an item row.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/SpriteDraw.h"
#include "platform/Cp949.h"
#include "world/items/Inventory.h"

namespace {

using SpriteCall = void (*)(OMBREL_SPRITE_ARGS);

// Index into g_aGosItem of the box drawn behind each belt icon; the numbers that follow are its
// frames.
constexpr int kBeltFrameAnimation = 0;  // g_aGosItem: 0 without count, 1 with
constexpr int kDigitAnimation = 11;     // g_aGosIcon1

// A frame outside the animation, or one that GosFrameAt does not give, draws nothing. The range
// test also rules out negative numbers before the cast to unsigned.
void DrawSprite(SpriteCall draw, const GosAnimation& animation, int frame, int x, int y, uint16_t* buffer) {
    if (frame < 0 || frame >= animation.m_nFrames) return;
    if (const GosFrame* f = GosFrameAt(animation, uint32_t(frame)))
        draw(x, y, f->m_pRows, buffer, animation.m_nWidth, animation.m_nHeight, 0);
}

// An icon set outside the table gives null, and DrawBelt then leaves the icon out but still draws
// the box and the count.
const GosAnimation* ItemAnimation(int set) {
    return set >= 0 && set < int(std::size(g_aGosItem)) ? &g_aGosItem[set] : nullptr;
}

// The fixed texts of the info lines, in CP949.
struct InfoTexts {
    std::string sword = platform::Utf8ToCp949("공격력      속도     무게");
    std::string bow = platform::Utf8ToCp949("공격력      속도     거리     무게");
    std::string guard = platform::Utf8ToCp949("방어력     무게");
    std::string level = platform::Utf8ToCp949("레벨 ");
};

const InfoTexts& Texts() {
    // Built at the first call and kept until the program ends, so the conversion runs once and the
    // c_str() pointers taken from it stay valid.
    static const InfoTexts texts;
    return texts;
}

void Text(platform::DeviceContext& dc, int x, int y, uint32_t colour, const char* text) {
    dc.SetTextColour(colour);
    dc.TextOut(x, y, text);
}

void Number(platform::DeviceContext& dc, int x, int y, int value) {
    // The longest int, -2147483648, takes 11 characters and the closing zero, so 16 bytes are
    // enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    Text(dc, x, y, platform::Rgb(200, 200, 200), text);
}

}  // namespace

void KtInventory::DrawBelt(int selected) const {
    uint16_t* buffer = g_Display.LockBackBuffer();
    // Without a buffer there is nothing to unlock. After a successful lock the loop only skips
    // slots and never returns, so the unlock at the end is reached.
    if (!buffer) return;
    for (int slot = 0; slot < kBeltSlots; ++slot) {
        const KtStackItem* stack = m_apBag[slot];
        if (!stack) continue;
        // Slots are 38 pixels apart: slot 0 starts at 86 and slot 9 at 428.
        const int x = 86 + 38 * slot;
        const int row = stack->GetRow();
        const bool showCount = row != kMoneyRow && !IsUnlevelledMagicRow(row);
        // The selected slot is drawn with the unblended call; in the others the box, the icon and
        // the digits each use a blend of their own.
        const bool plain = slot == selected;
        DrawSprite(plain ? MapViewDrawRle : MapViewDrawRleBlend25, g_aGosItem[kBeltFrameAnimation], showCount ? 1 : 0,
                   x - 3, 16, buffer);
        if (const GosAnimation* icon = ItemAnimation(stack->m_nIconSet))
            DrawSprite(plain ? MapViewDrawRle : MapViewDrawRleBlend75, *icon, stack->m_nIconFrame, x, 19, buffer);
        if (!showCount) continue;
        const SpriteCall digit = plain ? MapViewDrawRle : MapViewDrawRleBlend50;
        const GosAnimation& digits = g_aGosIcon1[kDigitAnimation];
        // Only the last three digits fit: 1234 shows as 234. A negative count would give negative
        // digit frames, so it is raised to 0.
        const int shown = std::max(stack->GetCount(), 0) % 1000;
        const int hundreds = shown / 100, tens = shown / 10 % 10, ones = shown % 10;
        if (hundreds) DrawSprite(digit, digits, hundreds, x + 2, 38, buffer);
        // The tens are drawn after a hundreds digit even when they are zero, so 105 keeps its
        // middle 0, while 5 shows a single digit in the right-hand column.
        if (hundreds || tens) DrawSprite(digit, digits, tens, x + 9, 38, buffer);
        DrawSprite(digit, digits, ones, x + 16, 38, buffer);
    }
    g_Display.UnlockBackBuffer();
}

void KtInventory::DrawEquipInfo(platform::DeviceContext& dc, int y, int row, const KtEquipItem* item) {
    if (!IsEquipRow(row)) return;
    const EquipRecord& r = EquipRow(row);
    const uint32_t nameColour = platform::Rgb(200, 200, 40);
    char line[96];
    // Rows from kFirstRingRow on are handled first and show only a name and a description. The
    // tests below then split the remaining rows in order: swords, bows, and the rest as guards.
    if (row >= kFirstRingRow) {
        std::snprintf(line, sizeof line, "%s ", r.szName);
        Text(dc, 30, y + 20, nameColour, line);
        Text(dc, 158, y + 20, platform::Rgb(190, 190, 190), r.szDescription);
        return;
    }
    int nameY = y;
    // With a description the name line stays at y and the description goes 20 pixels below;
    // without one the name line moves down to y + 20. A text of one character counts as none.
    if (std::strlen(r.szDescription) > 1) Text(dc, 176, y + 20, platform::Rgb(255, 160, 0), r.szDescription);
    else nameY = y + 20;
    // The table holds tenths, so 250 reads as 25. Without an item the row is shown at full
    // durability, as 25/25.
    const int full = r.nDurability / 10;
    std::snprintf(line, sizeof line, "%s (%d/%d)", r.szName, item ? item->GetDurability() : full, full);
    Text(dc, 30, nameY, nameColour, line);
    const uint32_t headerColour = platform::Rgb(170, 170, 170);
    if (row <= kLastSwordRow) {
        Text(dc, 176, nameY, headerColour, Texts().sword.c_str());
        Number(dc, 220, nameY, r.aStats[0]);
        Number(dc, 285, nameY, r.aStats[1]);
        Number(dc, 348, nameY, r.nWeight);
    } else if (row <= kLastBowRow) {
        Text(dc, 176, nameY, headerColour, Texts().bow.c_str());
        // A bow's stats stand in another order than a sword's: power is in 1, speed in 2 and range
        // in 0, matching the header text.
        Number(dc, 220, nameY, r.aStats[1]);
        Number(dc, 285, nameY, r.aStats[2]);
        Number(dc, 348, nameY, r.aStats[0]);
        Number(dc, 408, nameY, r.nWeight);
    } else {
        Text(dc, 176, nameY, headerColour, Texts().guard.c_str());
        Number(dc, 220, nameY, r.aStats[0]);
        Number(dc, 281, nameY, r.nWeight);
    }
}

void KtInventory::DrawStackInfo(platform::DeviceContext& dc, int y, int row, const KtStackItem* stack) {
    if (!IsStackRow(row)) return;
    const StackRecord& r = StackRow(row);
    const bool magic = r.nKind == kItemMagic;
    char line[64];
    // A count of 1 is not written out, and a magic's count appears as a level further down
    // instead.
    if (stack && stack->GetCount() != 1 && !magic) std::snprintf(line, sizeof line, "%s (%d)", r.szName, stack->GetCount());
    else std::snprintf(line, sizeof line, "%s", r.szName);
    Text(dc, 30, y, platform::Rgb(200, 200, 40), line);
    const uint32_t textColour = platform::Rgb(190, 190, 190);
    if (!magic) {
        Text(dc, 158, y, textColour, r.szDescription);
        return;
    }
    Text(dc, 120, y, textColour, r.szDescription);
    if (IsUnlevelledMagicRow(row)) return;
    // The level shown is one above the count: a stack of 2 reads as level 3, and a magic without a
    // stack as level 1.
    const std::string level = Texts().level + std::to_string(stack ? stack->GetCount() + 1 : 1);
    Text(dc, 320, y, textColour, level.c_str());
}
