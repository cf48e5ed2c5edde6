// KtPlayWnd::Draw: the map mode's drawing passes, the hot-bar frame, the
// selection rectangle, the message line, the quest list and the info line of
// what lies under the mouse.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "engine/Cursor.h"
#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/Primitives.h"
#include "engine/Shell.h"
#include "engine/SpriteDraw.h"
#include "platform/Cp949.h"
#include "platform/DeviceContext.h"
#include "ui/play/PlayWnd.h"
#include "world/characters/Characters.h"
#include "world/characters/MonsterTable.h"
#include "world/items/Item.h"
#include "world/items/ItemTables.h"
#include "world/level/Map.h"
#include "world/map/MapInfo.h"

using platform::DeviceContext;
using platform::Rgb;

namespace {

// The row of the info line. DrawEquipLine gives this row to a description and moves the name and
// numbers up to 405.
constexpr int kInfoY = 425;
// Indices into g_aGosIcon1, passed to DrawHotBarFrame; outside map mode the frame is drawn in its
// off form.
constexpr int kHotBarOn = 31, kHotBarOff = 30;
constexpr uint32_t kBandColour = 0xFFFFFFFFu;  // white in both layouts

void Out(DeviceContext& dc, int x, int y, uint32_t colour, const std::string& text) {
    dc.SetTextColour(colour);
    dc.TextOut(x, y, text);
}

// Output beyond 127 bytes is cut, still ending in a zero. The format is a run-time string, so each
// caller must match its specifiers to the arguments itself: text goes in as a char pointer, not as
// a std::string.
template <class... Args>
std::string Format(const std::string& format, Args... args) {
    char line[128];
    std::snprintf(line, sizeof line, format.c_str(), args...);
    return line;
}

std::string Number(int value) { return std::to_string(value); }

// A labelled number of the info line; widest is the most characters its
// value can take.
struct InfoField {
    // The label is source text that DrawInfoFields converts with Cp949Text; the value must come
    // already formatted.
    const char* label;
    std::string value;
    int widest;
};

// Labels and values from x on, each value right after its label and each
// label after the room the value before it may need: the game font gives
// every byte of a text a 6-pixel cell, so no value runs into the next label.
void DrawInfoFields(DeviceContext& dc, int x, uint32_t labelColour, uint32_t valueColour,
                    std::initializer_list<InfoField> fields) {
    constexpr int kCell = 6, kAfterLabel = 6, kAfterValue = 8;
    for (const InfoField& field : fields) {
        const std::string& label = platform::Cp949Text(field.label);
        if (!label.empty()) Out(dc, x, kInfoY, labelColour, label);
        // The size counts bytes, and a Hangul syllable takes two in code page 949. A
        // three-syllable label at 128 is 36 pixels wide, so its value starts at 170.
        x += int(label.size()) * kCell + kAfterLabel;
        if (!field.value.empty()) Out(dc, x, kInfoY, valueColour, field.value);
        // Advancing by the widest value, not the present one, keeps the columns still while
        // numbers change. Three digits take 18 + 8 pixels, so after a value at 170 the next label
        // starts at 196.
        x += field.widest * kCell + kAfterValue;
    }
}

// The info line of equipment: name and durability, the group's labels and
// values; a long description moves the line up.
void DrawEquipLine(DeviceContext& dc, int row, int durability, bool inventoryView) {
    const EquipRecord& r = EquipRow(row);
    int y = kInfoY;
    // A description of a single byte counts as none, and the line then stays on its normal row.
    if (std::strlen(r.szDescription) > 1) {
        Out(dc, 176, kInfoY, Rgb(255, 160, 0), r.szDescription);
        y = 405;
    }
    if (row >= 86) {  // rings and necklaces
        Out(dc, 30, kInfoY, Rgb(200, 200, 40), Format(platform::Cp949Text("%s "), r.szName));
        Out(dc, 158, kInfoY, Rgb(190, 190, 190), r.szDescription);
        return;
    }
    // The table's maximum is in tenths of the unit shown, while the current durability is printed
    // as passed in: a record with 400 and a durability of 25 gives (25/40).
    Out(dc, 30, y, Rgb(200, 200, 40), Format(platform::Cp949Text("%s (%d/%d)"), r.szName, durability, r.nDurability / 10));
    const uint32_t label = Rgb(170, 170, 170), value = Rgb(200, 200, 200);
    // The row alone picks the group, and each test relies on the ones before it: 0 to 32 here, 33
    // to 48 next, 49 to 85 last. The labels are one string with gaps and the values sit at fixed x
    // positions, so a change to one must be matched in the other.
    if (row < 33) {
        Out(dc, 176, y, label, platform::Cp949Text(" 공격력    속도    무게"));
        Out(dc, 224, y, value, Number(r.aStats[0]));
        Out(dc, 283, y, value, Number(r.aStats[1]));
        Out(dc, 336, y, value, Number(r.nWeight));
    } else if (row < 49) {
        Out(dc, 176, y, label, platform::Cp949Text(inventoryView ? " 공격력    속도    거리    무게" : " 공격력    속도    거리   무게"));
        // The meaning of aStats shifts in this group: attack is entry 1, speed entry 2, and entry
        // 0 holds the range shown in the third column.
        Out(dc, 224, y, value, Number(r.aStats[1]));
        Out(dc, 283, y, value, Number(r.aStats[2]));
        Out(dc, 336, y, value, Number(r.aStats[0]));
        Out(dc, 392, y, value, Number(r.nWeight));
    } else {
        Out(dc, 176, y, label, platform::Cp949Text(" 방어력    무게"));
        Out(dc, 224, y, value, Number(r.aStats[0]));
        Out(dc, 281, y, value, Number(r.nWeight));
    }
}

// Goods: on the ground (form 1) and in the hot-bar (form 3 goods, 2 magic).
void DrawGoodsLine(DeviceContext& dc, int row, int count, int form) {
    const StackRecord& r = StackRow(row);
    const uint32_t name = Rgb(200, 200, 40), text = Rgb(190, 190, 190);
    // For magic the count argument is the level. It gets its own column and is left out for rows
    // that have no levels.
    if (form == 2) {
        Out(dc, 30, kInfoY, name, r.szName);
        Out(dc, 120, kInfoY, text, r.szDescription);
        if (!IsUnlevelledMagicRow(row)) Out(dc, 320, kInfoY, text, Format(platform::Cp949Text("레벨 %d"), count));
        return;
    }
    // A single piece shows its bare name; larger counts follow in parentheses, set off by a space
    // only in the hot-bar.
    if (count == 1)
        Out(dc, 30, kInfoY, name, r.szName);
    else
        Out(dc, 30, kInfoY, name, Format(form == 3 ? platform::Cp949Text("%s (%d)") : platform::Cp949Text("%s(%d)"), r.szName, count));
    Out(dc, 158, kInfoY, text, r.szDescription);
}

}  // namespace

// One branch draws the view of the current mode, then DrawTexts runs for all modes, so the message
// and the quest list end up on top.
void KtPlayWnd::Draw() {
    if (m_nMode == kModeMap) {
        DrawMapMode();
    } else if (m_nMode == kModeInventory) {
        // The background is loaded only when the window was marked dirty. The hot-bar frame and
        // the views are drawn on every call.
        if (m_bDirty) {
            LoadBackground(kModeInventory);
            m_bDirty = 0;
        }
        DrawHotBarFrame(kHotBarOff);
        if (KtPlayViews* views = GetPlayViews()) {
            views->DrawInventoryView();
            if (const KtItem* item = views->ItemUnderMouse()) DrawItemInfo(*item);
        }
    } else {
        DrawWorldMap();
    }
    DrawTexts();
}

// The passes run from the ground upward, so moving one changes what covers what. Those that need
// the back buffer locked are grouped between lock and unlock; the other map calls run while it is
// unlocked. A failed lock drops only its own group.
void KtPlayWnd::DrawMapMode() {
    KtMap* map = g_pCurMap;
    if (!map) return;
    // The full view is drawn only after the window was marked dirty; other calls rely on
    // ScrollAndPresent to bring up what is there.
    if (m_bDirty) {
        map->DrawView();
        m_bDirty = 0;
    }
    map->UpdateLight();
    map->ScrollAndPresent();
    if (g_Display.LockBackBuffer()) {
        map->DrawEyeShadows();
        map->DrawHeroMarkers();
        map->DrawLowerDecorations();
        map->DrawObjects();
        g_Display.UnlockBackBuffer();
    }
    map->DrawUpperLayer();
    if (g_Display.LockBackBuffer()) {
        map->DrawUpperDecorations();
        map->DrawEyes();
        g_Display.UnlockBackBuffer();
    }
    map->DrawDarkness();
    map->DrawTitle();
    // The belt belongs to the character on show, so it needs one as well as the switch. The frame
    // below is drawn either way and only changes its animation.
    if (m_bHotBarShown && m_pCharacter) {
        if (g_Display.LockBackBuffer()) {
            m_pCharacter->DrawBelt(m_nHotBarSlot);
            g_Display.UnlockBackBuffer();
        }
    }
    DrawHotBarFrame(m_bHotBarShown ? kHotBarOn : kHotBarOff);
    if (m_bDragging)
        if (uint16_t* buffer = g_Display.LockBackBuffer()) {
            OutlineRect(buffer, m_nPressX, m_nPressY, m_nMouseX, m_nMouseY, kBandColour);
            g_Display.UnlockBackBuffer();
        }
    // The info line gives way to a running event script and to an open chat input. The window
    // pointer is tested first because there may be no chat window.
    const bool chatOpen = g_pChatWnd && g_pChatWnd->IsInputOpen();
    if (!IsEventRunning() && !chatOpen && m_nHoverKind != kHoverNothing) {
        g_Cursor.m_bGlow = 1;
        DrawInfoLine();
    }
}

// Takes its own lock, so callers must have released theirs: DrawMapMode unlocks after the belt
// before coming here. The two pieces are frames 0 and 1 of the animation, and a frame count of
// 0xFF is treated as having none.
void KtPlayWnd::DrawHotBarFrame(int animation) {
    const GosAnimation& frame = g_aGosIcon1[animation];
    uint16_t* buffer = g_Display.LockBackBuffer();
    if (!buffer) return;
    const int xs[2] = {95, 271};
    for (int f = 0; f < 2; ++f)
        if (f < frame.m_nFrames && frame.m_nFrames != 0xFF)
            if (const GosFrame* g = GosFrameAt(frame, uint32_t(f)); g && g->m_pRows)
                ScreenDrawRle(xs[f], 0, g->m_pRows, buffer, frame.m_nWidth, frame.m_nHeight, 0);
    g_Display.UnlockBackBuffer();
}

// The entries of m_aHoverValue change meaning with the kind: entry 0 is a monster row, an item row
// or a map index, and the numbers after it follow the kind too. Whatever fills them must keep to
// the order read here.
void KtPlayWnd::DrawInfoLine() {
    if (!g_Display.m_lpBackBuffer) return;
    DeviceContext dc(*g_Display.m_lpBackBuffer);
    dc.SelectFont(g_hFont);
    const int* v = m_aHoverValue;
    switch (m_nHoverKind) {
    case kHoverEnemy: {
        // A row outside the monster table falls back to row 0, so the lookup stays in range.
        const int row = v[0] >= 0 && v[0] < kMonsterRows ? v[0] : 0;
        Out(dc, 30, kInfoY, Rgb(208, 0, 0), Format(platform::Cp949Text("%s(%d)"), g_aMonsterTable[row].szName, v[1]));
        DrawInfoFields(dc, 128, Rgb(170, 170, 170), Rgb(200, 200, 200),
                       {{"공격력", Number(v[2]), 3}, {"방어력", Number(v[3]), 3}, {"기술", Number(v[4]), 3},
                        {"마법저항", Number(v[5]), 3}});
        break;
    }
    case kHoverHero: {
        // The cast is unchecked: with this kind m_pHoverObject must point to a hero that still
        // exists.
        const auto* hero = static_cast<const KtHeroBase*>(m_pHoverObject);
        Out(dc, 26, kInfoY, Rgb(0, 212, 0), Format(platform::Cp949Text("%s(%d)"), hero->GetName(), v[1]));
        // In multiplayer a hero that is not local shows only the name and the number behind it.
        if (g_bMultiPlay && !hero->IsLocal()) break;
        // The learning countdown follows the speeds, unlabelled.
        DrawInfoFields(dc, 154, Rgb(160, 160, 160), Rgb(210, 210, 210),
                       {{"공격력", Number(v[2]), 3}, {"방어력", Number(v[3]), 3}, {"기술", Number(v[4]), 3},
                        {"속도", Format(platform::Cp949Text("%d/%d"), v[5], v[6]), 5},
                        {"", v[7] > 0 ? Format(platform::Cp949Text("%6d"), v[7]) : std::string(), 6}});
        break;
    }
    case kHoverItem:
        // Form 0 is equipment and reads its durability from entry 2; the other forms read a count
        // or magic level from entry 1.
        if (m_nHoverForm == 0)
            DrawEquipLine(dc, v[0], v[2], false);
        else
            DrawGoodsLine(dc, v[0], v[1], m_nHoverForm);
        break;
    case kHoverLinkPoint:
        Out(dc, 30, kInfoY, Rgb(208, 212, 0), Format(platform::Cp949Text("%s 가는 길"), GetMapPlaceName(v[0])));
        break;
    case kHoverEventObject:
        if (m_pszHoverName) Out(dc, 30, kInfoY, Rgb(255, 255, 255), m_pszHoverName);
        break;
    case kHoverPowerGate:
        Out(dc, 30, kInfoY, Rgb(208, 212, 0), Format(platform::Cp949Text("%s 공력의 문과 연결"), GetMapPlaceName(v[0])));
        break;
    case kHoverEye:
        Out(dc, 30, kInfoY, Rgb(208, 212, 0), platform::Cp949Text("천리안"));
        break;
    // A chest ends up here: it has no text, though DrawMapMode has already set the cursor glow for
    // it.
    default:
        break;
    }
}

// The inventory view's line: the equipment line with the view's bow label;
// goods named with their count, magic with its level.
void KtPlayWnd::DrawItemInfo(const KtItem& item) {
    if (!g_Display.m_lpBackBuffer) return;
    DeviceContext dc(*g_Display.m_lpBackBuffer);
    dc.SelectFont(g_hFont);
    const int row = item.GetRow();
    // The category decides which cast below is valid, so it has to be tested before the item is
    // treated as a stack.
    if (item.GetCategory() == kKindEquipItem) {
        DrawEquipLine(dc, row, static_cast<const KtEquipItem&>(item).GetDurability(), true);
        return;
    }
    const auto& stack = static_cast<const KtStackItem&>(item);
    const StackRecord& r = StackRow(row);
    const bool magic = stack.GetKind() == kItemMagic;
    const uint32_t name = Rgb(200, 200, 40), text = Rgb(190, 190, 190);
    // For magic GetCount is the level, so it never appears as a quantity behind the name; it is
    // printed at 320 instead.
    if (stack.GetCount() == 1 || magic)
        Out(dc, 30, kInfoY, name, r.szName);
    else
        Out(dc, 30, kInfoY, name, Format(platform::Cp949Text("%s (%d)"), r.szName, stack.GetCount()));
    if (!magic) {
        Out(dc, 158, kInfoY, text, r.szDescription);
        return;
    }
    Out(dc, 120, kInfoY, text, r.szDescription);
    if (!IsUnlevelledMagicRow(row)) Out(dc, 320, kInfoY, text, Format(platform::Cp949Text("레벨 %d"), stack.GetCount()));
}

void KtPlayWnd::DrawTexts() {
    // The timer is only read here; the message shows as long as it is above zero.
    if (m_nMessageTimer > 0 && g_Display.m_lpBackBuffer) {
        DeviceContext dc(*g_Display.m_lpBackBuffer);
        dc.SelectFont(g_hFont);
        Out(dc, 30, 395, Rgb(250, 130, 200), m_szMessage);
    }
    // Drawn last, so the list covers the message too. Outside map mode the argument asks the panel
    // for its stronger darkening.
    if (m_bQuestListOpen) m_QuestPanel.Draw(m_nMode != kModeMap);
}
