/*
 * Draws a runner's talk box, with its face, choices or shop, onto the back buffer in two passes.
 * The first locks the buffer and draws the sprites; the second, after the unlock, writes the text
 * through a device context. Positions are counted up from a fixed bottom edge at 32 pixels a line,
 * so a box with more lines grows upwards. Shop rows take their columns from the lists that
 * RefreshShop keeps up, with prices from the same functions Trade uses. The runner's state is just
 * read, except that TakeShopArrowFrames may use up an arrow press.
 */
#include "script/TalkBox.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/Shell.h"
#include "engine/SpriteDraw.h"
#include "platform/Cp949.h"
#include "platform/DeviceContext.h"
#include "script/Script.h"
#include "script/Shops.h"
#include "world/characters/Characters.h"
#include "world/items/Item.h"
#include "world/items/ItemTables.h"

namespace {

// Animations of g_aGosIcon1.
constexpr int kBoxPieces = 7;  // frame = box colour + piece
constexpr int kArrows = 22;    // 0-2 up, 3-5 down: normal, hovered, pressed
constexpr int kFaces = 24;

// Added to m_nBoxColour to get the frame: the top edge is frame 4 in a red box and 12 + 4 = 16 in
// a blue one.
enum BoxPiece : int {
    kTopLeft = 0, kTopRight = 1, kBottomLeft = 2, kBottomRight = 3,
    kTopEdge = 4, kBottomEdge = 6, kLeftEdge = 8, kRightEdge = 10,
};

// kInfoY lies below the last box line, whose text stands at 424 - 32 = 392.
constexpr int kNameX = 112, kChoiceX = 120, kTalkX = 40, kExitX = 87, kInfoY = 420;

// Frame n of an animation with its top-left corner at (x, y); nothing for a
// frame the animation does not hold.
void DrawFrame(uint16_t* buffer, int animation, int frame, int x, int y) {
    const GosAnimation& a = g_aGosIcon1[animation];
    if (frame < 0 || frame >= a.m_nFrames) return;
    if (const GosFrame* f = GosFrameAt(a, uint32_t(frame)))
        MapViewDrawRle(x, y, f->m_pRows, buffer, a.m_nWidth, a.m_nHeight, 0);
}

uint32_t Colour(const ScriptColour& c) { return platform::Rgb(c.r, c.g, c.b); }


// The length is capped at the line size, so a line that fills its whole array without a terminator
// is not read past its end.
void Text(platform::DeviceContext& dc, int x, int y, const char* text) {
    dc.TextOut(x, y, std::string_view(text, strnlen(text, kScriptTextSize)));
}

// The arguments go to snprintf unchecked, so they must match the format; callers cast table fields
// to int for %d. Longer text is cut to 95 characters.
template <typename... Args>
void Format(platform::DeviceContext& dc, int x, int y, const char* format, Args... args) {
    char text[96];
    std::snprintf(text, sizeof text, format, args...);
    dc.TextOut(x, y, text);
}

std::string MoneyFormat() {
    return platform::Cp949Text("가지고 있는 돈 : %7d");
}

void DrawFrameAndArrows(const KtScript& r, uint16_t* buffer) {
    const int lines = r.m_nBoxLines, top = 384 - 32 * lines, colour = r.m_nBoxColour;
    // Darkened before the border is drawn, so the border frames keep their full brightness.
    MapViewDarkenRect(31, 394 - 32 * lines, 418, 32 * lines + 44, buffer);
    DrawFrame(buffer, kBoxPieces, colour + kTopLeft, 16, top);
    DrawFrame(buffer, kBoxPieces, colour + kTopRight, 432, top);
    DrawFrame(buffer, kBoxPieces, colour + kBottomLeft, 16, 416);
    DrawFrame(buffer, kBoxPieces, colour + kBottomRight, 432, 416);
    for (int x = 48; x <= 400; x += 32) {
        DrawFrame(buffer, kBoxPieces, colour + kTopEdge, x, top);
        DrawFrame(buffer, kBoxPieces, colour + kBottomEdge, x, 416);
    }
    for (int i = 0; i < lines; ++i) {
        // The side pieces fill the gap between the corners: with 5 lines the top corner is at 224
        // and the sides run from 256 to 384, just above the bottom corner at 416.
        DrawFrame(buffer, kBoxPieces, colour + kLeftEdge, 16, 416 - 32 * (lines - i));
        DrawFrame(buffer, kBoxPieces, colour + kRightEdge, 432, 416 - 32 * (lines - i));
    }
}

void DrawArrows(KtScript& r, uint16_t* buffer) {
    // These frames stand unless the runner replaces them; KtScript's own TakeShopArrowFrames
    // leaves them as they are.
    int up = 1, down = 4;
    r.TakeShopArrowFrames(up, down);
    // The same height as LineBandTop of the title line, so the arrows sit where the title is
    // hovered.
    const int y = 420 - 32 * (r.m_nBoxLines - r.m_Shop.nTitleLine);
    DrawFrame(buffer, kArrows, up, 336, y);
    DrawFrame(buffer, kArrows, down, 368, y);
}

bool IsShop(const KtScript& r) { return r.m_nMode >= kModeBuyItem && r.m_nMode <= kModeLearnMagic; }

// The list entry of a shop row line, or -1 for the other lines.
int EntryIndex(const KtScript& r, int line) {
    const ScriptShopState& s = r.m_Shop;
    // With nothing hovered the line is -1, which is above any title, so it ends here too.
    if (line <= s.nTitleLine || line >= r.m_nBoxLines - 1) return -1;
    const int e = s.nScroll + line - s.nTitleLine - 1;
    return e >= 0 && e < kShopEntries ? e : -1;
}

// The modes whose rows light under the mouse only when they can be used.
bool LightsWhenEnabled(int mode) {
    return mode == kModeBuyItem || mode == kModeBuyWeapon || mode == kModeRepair || mode == kModeLearnMagic;
}

void DrawRowColumns(platform::DeviceContext& dc, const KtScript& r, int e, int y) {
    const ScriptShopState& s = r.m_Shop;
    const int entry = s.anList[e];
    // The cast holds because RebuildList puts only equipment into apItems; in the modes that do
    // not fill it, the entries are null.
    const KtEquipItem* piece = static_cast<const KtEquipItem*>(s.apItems[e]);
    switch (r.m_nMode) {
    case kModeBuyItem: Format(dc, 320, y, "%7d", int(StackRow(entry).nPrice)); break;
    case kModeSellItem:
        if (const KtStackItem* stack = r.m_pHero ? r.m_pHero->GetBagItem(entry) : nullptr) {
            Format(dc, 320, y, "%7d", GoodsSellPrice(stack->GetPrice()));
            Format(dc, 380, y, "%3d", stack->GetCount());
        }
        break;
    case kModeBuyWeapon:
        Format(dc, 320, y, "%7d", EquipRow(entry).nPrice);
        Format(dc, 380, y, "%3d", int(EquipRow(entry).nWeight));
        break;
    case kModeSellWeapon:
        // In this mode and in kModeRepair the entry is the amount of money itself, not a row.
        Format(dc, 320, y, "%7d", entry);
        if (piece) Format(dc, 380, y, "%3d", piece->GetWeight());
        break;
    case kModeRepair:
        if (piece) Format(dc, 220, y, "%3d/%3d", piece->GetDurability(), piece->GetMaxDurability());
        Format(dc, 320, y, "%7d", entry);
        break;
    case kModeLearnMagic: {
        // The temporary string lives until the end of the full statement, so its c_str is valid
        // throughout the call.
        Format(dc, 250, y, platform::Cp949Text("시간%4d").c_str(), s.anLearningTimes[e]);
        Format(dc, 340, y, platform::Cp949Text("가격%6d").c_str(), r.m_pHero ? LessonPriceOf(*r.m_pHero, entry) : 0);
        break;
    }
    default: break;
    }
}

void DrawExitColumns(platform::DeviceContext& dc, const KtScript& r, int y) {
    const int money = r.m_pHero ? r.m_pHero->GetMoney() : 0;
    // The equipment shops are the modes in which RebuildList renews nFreeWeight, so the weight is
    // shown just for them.
    if (r.m_nMode == kModeBuyWeapon || r.m_nMode == kModeSellWeapon) {
        Format(dc, 160, y, platform::Cp949Text("보유가능 무게 : %5d").c_str(), r.m_Shop.nFreeWeight);
        Format(dc, 330, y, platform::Cp949Text("돈 : %7d").c_str(), money);
        return;
    }
    Format(dc, 240, y, MoneyFormat().c_str(), money);
}

void DrawHoveredInfo(platform::DeviceContext& dc, const KtScript& r) {
    const int e = EntryIndex(r, r.m_nHovered);
    if (e < 0 || r.m_Shop.anList[e] == -1) return;
    const int entry = r.m_Shop.anList[e];
    const KtEquipItem* piece = static_cast<const KtEquipItem*>(r.m_Shop.apItems[e]);
    switch (r.m_nMode) {
    case kModeBuyItem: KtInventory::DrawStackInfo(dc, kInfoY, entry, nullptr); break;
    case kModeSellItem:
        if (const KtStackItem* stack = r.m_pHero ? r.m_pHero->GetBagItem(entry) : nullptr)
            KtInventory::DrawStackInfo(dc, kInfoY, stack->GetRow(), nullptr);
        break;
    case kModeBuyWeapon: KtInventory::DrawEquipInfo(dc, kInfoY, entry, nullptr); break;
    case kModeSellWeapon:
    case kModeRepair:
        if (piece) KtInventory::DrawEquipInfo(dc, kInfoY, piece->GetRow(), piece);
        break;
    case kModeLearnMagic:
        KtInventory::DrawStackInfo(dc, kInfoY, entry, r.m_pHero ? r.m_pHero->FindStack(entry) : nullptr);
        break;
    default: break;
    }
}

void DrawLines(platform::DeviceContext& dc, const KtScript& r) {
    const int lines = r.m_nBoxLines;
    const bool shop = IsShop(r);
    for (int i = 0; i < r.m_nLineCount && i < kBoxMaxLines; ++i) {
        // The text stands 4 pixels below the top of the band in which the line is hovered.
        const int y = 424 - 32 * (lines - i);
        const bool selectable = r.m_abSelectable[i] != 0;
        const bool exitRow = shop && i == lines - 1;
        const int e = shop ? EntryIndex(r, i) : -1;
        bool lit = i == r.m_nHovered && selectable;
        // The exit row lights even when no goods can be had. The two buyers skip this test, so
        // their rows light whenever hovered.
        if (lit && LightsWhenEnabled(r.m_nMode)) lit = exitRow || (e >= 0 && r.m_Shop.abEnabled[e]);
        dc.SetTextColour(lit ? Colour(r.m_Highlight) : Colour(r.m_aLineColours[i]));
        if (!shop || !selectable) {
            // Answers to a choice are indented to kChoiceX; plain talk and a shop's title start at
            // kTalkX.
            Text(dc, selectable && !shop ? kChoiceX : kTalkX, y, r.m_aszLines[i]);
            continue;
        }
        if (exitRow) {
            Text(dc, kExitX, y, r.m_aszLines[i]);
            // Back to the line's own colour, so hovering lights the exit word but not the money.
            // The columns of a goods row keep the lit colour.
            dc.SetTextColour(Colour(r.m_aLineColours[i]));
            DrawExitColumns(dc, r, y);
            continue;
        }
        Text(dc, kChoiceX, y, r.m_aszLines[i]);
        if (e >= 0 && r.m_Shop.anList[e] != -1) DrawRowColumns(dc, r, e, y);
    }
}

}  // namespace

void DrawTalkBox(KtScript& r) {
    const int lines = r.m_nBoxLines;
    if (uint16_t* buffer = g_Display.LockBackBuffer()) {
        // Drawn before the box, so the frame covers the face where they overlap.
        if (r.m_bFaceShown) DrawFrame(buffer, kFaces, r.m_nFace, 32, 306 - 32 * lines);
        if (r.m_bBoxShown) {
            DrawFrameAndArrows(r, buffer);
            if (IsShop(r)) DrawArrows(r, buffer);
        }
        g_Display.UnlockBackBuffer();
    }
    // Tested apart from the lock above: when that fails the sprites are missing, but the text can
    // still be drawn.
    if (!r.m_bTextShown || !g_Display.m_lpBackBuffer) return;
    platform::DeviceContext dc(*g_Display.m_lpBackBuffer);
    dc.SelectFont(g_hFont);
    if (r.m_bFaceShown) {
        dc.SetTextColour(Colour(r.m_NameColour));
        Text(dc, kNameX, 370 - 32 * lines, r.m_szFaceName);
        // A second copy one pixel to the right makes the name look bold.
        Text(dc, kNameX + 1, 370 - 32 * lines, r.m_szFaceName);
    }
    DrawLines(dc, r);
    if (IsShop(r)) DrawHoveredInfo(dc, r);
}
