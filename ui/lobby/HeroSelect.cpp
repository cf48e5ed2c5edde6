/*
 * Shows the multiplayer save slots and lets the player choose, create or delete a hero. Mouse
 * moves set hover flags, and clicks act on those flags; only the slot rows are tested by position.
 * The window has two modes, the list and the delete question, and each reacts to its own buttons
 * alone. A choice is handed to KtHeroSelectProc through SetNext, and its Move performs the switch.
 * For an existing hero, LoadSelectedHero has by then built it from the save and put it in
 * g_pHero1.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Display.h"
#include "engine/KeyLatch.h"
#include "engine/Primitives.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "engine/SpriteDraw.h"
#include "platform/Cp949.h"
#include "platform/DataFiles.h"
#include "platform/DeviceContext.h"
#include "ui/lobby/Cp949Text.h"
#include "ui/lobby/IconDraw.h"
#include "ui/lobby/MultiHeroes.h"
#include "world/heroes/HeroKinds.h"
#include "world/map/GameState.h"

namespace {

// The slot rows: 32 pixels each from y 100; a click below y 380 selects nothing.
constexpr int kSlotTop = 100, kSlotPitch = 32, kSlotClickBottom = 380;
constexpr int kPortraitAnimation = 24, kPortraitX = 150, kPortraitY = 112;
constexpr int kEmptyPortraitFrame = 3;
constexpr uint32_t kSilhouette = 4369;  // a dark grey, RGB565

const char kNewHeroLabel[] = "새로운 주인공";

void Play(int sound) { g_Sound.Play(sound, 0, kVolumeFull); }

// Kinds other than 1 and 2 share frame 3, which also serves as the silhouette of an empty slot.
int PortraitFrame(int kind) { return kind == 1 ? 1 : kind == 2 ? 5 : 3; }

}  // namespace

KtHeroSelectWnd::KtHeroSelectWnd(KtHeroSelectProc* owner) : m_pOwner(owner) {
    m_nLeft = 0;
    m_nTop = 0;
    m_nRight = 640;
    m_nBottom = 480;
    m_nLayer = 1;
}

void KtHeroSelectWnd::ClearHovers() { m_bSelectHover = m_bExitHover = m_bDeleteHover = m_bYesHover = m_bNoHover = 0; }

void KtHeroSelectWnd::Reset() {
    ClearHovers();
    m_nMode = kListMode;
    m_nSelectedSlot = 0;
    ReloadSlots();
}

// Reads the slots from their files again. A slot without a loadable save keeps a zeroed header,
// and its nKind of 0 marks it as empty for drawing; its label offers a new hero.
void KtHeroSelectWnd::ReloadSlots() {
    for (int slot = 0; slot < kMultiSlotCount; ++slot) {
        m_aHeaders[slot] = {};
        std::memset(m_aszLabels[slot], 0, kLabelSize);
        const std::optional<MultiSaveFile> file = LoadMultiSave(slot);
        const std::string& label = file ? std::string(file->header.szName) : platform::Cp949Text(kNewHeroLabel);
        if (file) m_aHeaders[slot] = file->header;
        // At most kLabelSize - 1 bytes are copied, so the zeroed last byte still ends the label.
        std::memcpy(m_aszLabels[slot], label.data(), std::min(label.size(), size_t(kLabelSize - 1)));
    }
}

int KtHeroSelectWnd::OnMouseMove(int x, int y) {
    // Clearing first leaves at most one flag set. Only buttons of the current mode are tested,
    // which keeps a click from acting on a button of the other mode.
    ClearHovers();
    if (m_nMode == kListMode) {
        if (x >= 147 && x <= 245 && y >= 389 && y <= 411)
            m_bSelectHover = 1;
        else if (x > 382 && x < 482 && y > 388 && y < 412)
            m_bExitHover = 1;
        else if (x > 284 && x < 344 && y > 388 && y < 412)
            m_bDeleteHover = 1;
    } else {
        if (x > 120 && x < 220 && y > 308 && y < 332)
            m_bYesHover = 1;
        else if (x > 356 && x < 456 && y > 308 && y < 332)
            m_bNoHover = 1;
    }
    return 1;
}

int KtHeroSelectWnd::OnLButtonDown(int x, int y) {
    if (m_nMode == kListMode) {
        OnListClick(x, y);
    } else if (m_bYesHover) {
        platform::DeleteDataFile(MultiSaveFileName(m_nSelectedSlot));
        m_nMode = kListMode;
        // The deleted slot must turn into an empty one in the labels and headers before the next
        // draw.
        ReloadSlots();
    } else if (m_bNoHover) {
        m_nMode = kListMode;
    }
    // The mode may have changed, so the flags are worked out again at the current mouse position.
    // Otherwise those of the old mode would stay set until the mouse moved.
    OnMouseMove(g_nMouseX, g_nMouseY);
    return 1;
}

void KtHeroSelectWnd::OnListClick(int x, int y) {
    if (m_bExitHover) {
        Play(kSoundClick);
        m_pOwner->SetNext(KtHeroSelectProc::kTitle);
    } else if (m_bDeleteHover) {
        // An empty slot has nothing to delete, so the question is not opened.
        if (IsEmptySlot(m_nSelectedSlot)) return Play(kSoundRefused);
        Play(kSoundClick);
        m_nMode = kConfirmMode;
    } else if (x > 40 && x < 440 && y > kSlotTop && y < kSlotClickBottom) {
        // y 164 gives (164 - 100) / 32 = slot 2, and the lowest clickable y, 379, gives slot 8.
        // The result indexes m_aHeaders, so the click range must not reach past kMultiSlotCount
        // rows.
        m_nSelectedSlot = (y - kSlotTop) / kSlotPitch;
        Play(kSoundClick);
    } else if (m_bSelectHover) {
        if (IsEmptySlot(m_nSelectedSlot)) {
            Play(kSoundClick);
            // Only the slot and the new-hero flag are recorded; no hero is created here.
            g_nMultiSlot = m_nSelectedSlot;
            g_bMultiSlotNew = 1;
            m_pOwner->SetNext(KtHeroSelectProc::kNewHero);
        } else if (LoadSelectedHero()) {
            Play(kSoundClick);
            m_pOwner->SetNext(KtHeroSelectProc::kConnect);
        }
    }
}

// Builds the hero from a fresh read of the save file. When the read fails it returns before
// touching any global, so the former hero and slot remain.
bool KtHeroSelectWnd::LoadSelectedHero() {
    const std::optional<MultiSaveFile> file = LoadMultiSave(m_nSelectedSlot);
    if (!file) return false;
    g_nMultiSlot = m_nSelectedSlot;
    g_bMultiSlotNew = 0;
    KtHeroBase* hero = nullptr;
    // Any kind other than 1 or 2 becomes a KtHero3.
    switch (file->header.nKind) {
    case 1: hero = new KtHero1(file->record, 1); break;
    case 2: hero = new KtHero2(file->record, 1); break;
    default: hero = new KtHero3(file->record, 1); break;
    }
    // Cuts the name between whole characters and leaves one byte of m_szName for the terminating
    // zero.
    const std::string_view name = Cp949Fit(file->header.szName, sizeof hero->m_szName - 1);
    hero->SetName(name.data(), int(name.size()));
    delete g_pHero1;  // one left by a dialog cancelled before it could be freed
    g_pHero1 = hero;
    // The inventory is applied once the hero is in g_pHero1, and the stats are recalculated last,
    // when the inventory is in place.
    hero->KtInventory::Apply(file->inventory);
    hero->Select();
    hero->RecalcStats();
    return true;
}

void KtHeroSelectWnd::Draw() {
    Surface* back = g_Display.m_lpBackBuffer;
    if (!back || !KtScreenBuffer::m_lpScreenBuffer) return;
    // The background is copied before the lock. Pixels are then drawn into the locked buffer, and
    // texts through a device context after unlocking, since the two kinds of access must not
    // overlap. Keep each lock paired with its unlock before the text call.
    back->CopyFrom(0, 0, *KtScreenBuffer::m_lpScreenBuffer, {0, 0, 640, 480});
    uint16_t* buffer = g_Display.LockBackBuffer();
    if (!buffer) return;
    DrawList(buffer);
    g_Display.UnlockBackBuffer();
    DrawListTexts();
    if (m_nMode != kConfirmMode) return;
    // The question box darkens the finished list, texts and all.
    buffer = g_Display.LockBackBuffer();
    if (!buffer) return;
    DrawConfirm(buffer);
    g_Display.UnlockBackBuffer();
    DrawConfirmTexts();
}

void KtHeroSelectWnd::DrawList(uint16_t* buffer) {
    ScreenDrawListPanel(buffer);
    const uint32_t white = DisplayColourPair(0xFFFFFFFF);
    // Button and slot outlines belong to the list mode and disappear while the question is open.
    if (m_nMode == kListMode) {
        if (m_bSelectHover) OutlineRect(buffer, 146, 388, 246, 412, white);
        if (m_bExitHover) OutlineRect(buffer, 382, 388, 482, 412, white);
        if (m_bDeleteHover) OutlineRect(buffer, 264, 388, 364, 412, white);
        // Slot 2 is outlined from y 164 to 188, 24 pixels of its 32-pixel row.
        const int top = kSlotTop + kSlotPitch * m_nSelectedSlot;
        OutlineRect(buffer, 286, top, 484, top + 24, white);
    }
    const GosAnimation& faces = g_aGosIcon1[kPortraitAnimation];
    const int kind = m_aHeaders[m_nSelectedSlot].nKind;
    if (kind != 0) {
        ScreenDrawIcon(kPortraitAnimation, PortraitFrame(kind), kPortraitX, kPortraitY, buffer);
    } else if (const GosFrame* frame = GosFrameAt(faces, kEmptyPortraitFrame)) {
        // The solid colour is given as a pair of 16-bit pixels, so 0x1111 is repeated to
        // 0x11111111. If the data lacks the frame, nothing is drawn.
        ScreenDrawRleSolid(kPortraitX, kPortraitY, frame->m_pRows, buffer, faces.m_nWidth, faces.m_nHeight, 0,
                           DisplayColourPair(kSilhouette | kSilhouette << 16));
    }
}

void KtHeroSelectWnd::DrawListTexts() {
    platform::DeviceContext dc(*g_Display.m_lpBackBuffer);
    dc.SelectFont(g_hFont);
    dc.SetTextColour(platform::Rgb(198, 213, 201));
    dc.TextOut(276, 76, platform::Cp949Text("주인공 선택"));
    dc.TextOut(176, 396, platform::Cp949Text("선택"));
    dc.TextOut(294, 396, platform::Cp949Text("지우기"));
    dc.TextOut(412, 396, platform::Cp949Text("나가기"));
    dc.SetTextColour(platform::Rgb(250, 200, 0));
    for (int slot = 0; slot < kMultiSlotCount; ++slot) {
        const int length = int(strnlen(m_aszLabels[slot], kLabelSize));
        // Centres the label on x 386, counting 8 pixels per byte: a label of 10 bytes starts at
        // 346 and ends at 426. A two-byte character thus counts as 16 pixels.
        dc.TextOut(386 - 4 * length, 108 + kSlotPitch * slot, m_aszLabels[slot]);
    }
    const MultiSaveHeaderRecord& header = m_aHeaders[m_nSelectedSlot];
    // An empty slot has no stats to show.
    if (header.nKind == 0) return;
    static const char* const kStatLabels[6] = {"레벨", "체력", "근력", "마법", "민첩", "지능"};
    // The values must stay in the order of kStatLabels, because both are indexed by k.
    const int values[6] = {header.nLevel,  header.aBase[0], header.aBase[1],
                           header.aBase[2], header.aBase[3], header.aBase[4]};
    for (int k = 0; k < 6; ++k) {
        char value[16];
        std::snprintf(value, sizeof value, "%3d", values[k]);
        dc.SetTextColour(platform::Rgb(168, 213, 141));
        dc.TextOut(158, 220 + 24 * k, platform::Cp949Text(kStatLabels[k]));
        dc.SetTextColour(platform::Rgb(198, 243, 211));
        dc.TextOut(200, 220 + 24 * k, value);
    }
}

void KtHeroSelectWnd::DrawConfirm(uint16_t* buffer) {
    ScreenDarkenRect(107, 42, 418, 396, buffer);
    // The question's box is darkened until the list's texts under it no
    // longer show through its own (each pass halves the brightness).
    for (int pass = 0; pass < 4; ++pass) ScreenDarkenRect(81, 250, 418, 108, buffer);
    // The right and bottom arguments place the 32-pixel corner pieces by their top left, hence the
    // subtraction: the frame covers (66,240) to (514,368).
    ScreenDrawWindowFrame(66, 240, 514 - 32, 368 - 32, buffer);
    const uint32_t white = DisplayColourPair(0xFFFFFFFF);
    if (m_bYesHover) OutlineRect(buffer, 120, 308, 220, 332, white);
    if (m_bNoHover) OutlineRect(buffer, 356, 308, 456, 332, white);
}

void KtHeroSelectWnd::DrawConfirmTexts() {
    platform::DeviceContext dc(*g_Display.m_lpBackBuffer);
    dc.SelectFont(g_hFont);
    dc.SetTextColour(platform::Rgb(198, 213, 201));
    dc.TextOut(130, 280, platform::Cp949Text("이 주인공을 지우시겠습니까?"));
    dc.TextOut(162, 316, platform::Cp949Text("예"));
    dc.TextOut(386, 316, platform::Cp949Text("아니오"));
}

KtHeroSelectProc::KtHeroSelectProc() { m_pBox = new KtHeroSelectWnd(this); }

// Puts the shared flags back to their state outside a network game, because this screen is also
// reached by cancelling the lobby, whose connection screen sets g_bDialogMode. Held keys are
// cleared before the window is inserted.
int KtHeroSelectProc::Init() {
    ShowMouseCursor(0);
    g_Sound.ResetAmbient();
    g_bDialogMode = 0;
    g_bMultiPlay = 0;
    g_bHotBarOn = 0;
    g_bInputCaptured = 0;
    g_bModalBusy = 0;
    g_bHost = 0;
    g_bSnapshotReceived = 0;
    ClearKeys();
    return InsertBox("KtTitle::Init");
}

int KtHeroSelectProc::Move(int code) {
    if (code != kTitle && code != kNewHero && code != kConnect) {
        // An unknown code is dropped and the screen goes on.
        m_nNext = 0;
        return 1;
    }
    Leave();
    const int result = SwitchProc(code);
    // Presents a black picture so that the hero list does not linger until the new screen draws. A
    // return to the title, or a failed switch, skips this.
    if (result && code != kTitle) {
        if (Surface* back = g_Display.m_lpBackBuffer) {
            back->Fill(0);
            g_Display.KtDirectDraw::Present();
        }
    }
    return result;
}
