// Drawing of the in-game menu: the dimmed game frame from the screen buffer,
// then the page's sprites in the locked back buffer, then its texts.
#include <cstdio>
#include <string>

#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/Primitives.h"
#include "engine/Shell.h"
#include "engine/SpriteDraw.h"
#include "platform/Cp949.h"
#include "platform/DeviceContext.h"
#include "ui/play/GameMenuWnd.h"

namespace {

// DrawPiece adds kFrameBase to its piece number, so piece 4 is frame 16 of this animation.
constexpr int kFrameAnimation = 7;    // of g_aGosIcon1: window-frame pieces
constexpr int kFrameBase = 12;        // the blue pieces
constexpr int kVolumeAnimation = 22;  // of g_aGosIcon1: the volume buttons
// Must equal the row pitch used for hit testing in GameMenuWnd.cpp, or the outline and texts drift
// away from the row a press selects.
constexpr int kSlotPitch = 32;
constexpr int kHintY = 420;  // inside the slot page under its buttons, clear of the menu bar below

struct MainButton {
    int animation;  // of g_aGosMenuIcon
    int y;
};
// The button tops in the next line are also the upper ends of the hit areas in
// KtGameMenuWnd::OnMouseMove, which start at x 217; moving a button means changing both.
constexpr int kMainButtonX = 208;
constexpr MainButton kBack{11, 48}, kSave{7, 112}, kLoad{8, 192}, kSound{9, 256}, kQuit{10, 352};

// The darkened panel of a page (x 31, 418 wide) and its frame around it.
struct PageFrame {
    int top, height;
};
// Height minus 12 is the distance between the upper and lower corners: 384, 128 and 96 here. Keep
// it a multiple of 32, the step of the side pieces, so that the sides meet the lower corners
// evenly.
constexpr PageFrame kSlotPageFrame{42, 396}, kSoundPageFrame{198, 140}, kQuitPageFrame{230, 108};

const uint32_t kTextColour = platform::Rgb(198, 213, 201);
const uint32_t kSlotColour = platform::Rgb(250, 200, 0);
const uint32_t kVolumeLabelColour = platform::Rgb(158, 193, 151);
const uint32_t kVolumeExitColour = platform::Rgb(178, 183, 171);
const uint32_t kLevelColour = platform::Rgb(198, 213, 80);

using Blit = void (*)(OMBREL_SPRITE_ARGS);

// The size comes from the animation, not the frame. When GosFrameAt finds no frame, nothing is
// drawn.
void DrawFrame(Blit blit, const GosAnimation& animation, int frame, int x, int y, uint16_t* buffer) {
    if (const GosFrame* f = GosFrameAt(animation, uint32_t(frame)))
        blit(x, y, f->m_pRows, buffer, animation.m_nWidth, animation.m_nHeight, 0);
}

// Hovered: the lit frame added over the game; greyed: the plain frame at half.
void DrawMainButton(const MainButton& button, int hovered, bool greyed, uint16_t* buffer) {
    const GosAnimation& animation = g_aGosMenuIcon[button.animation];
    // Hover wins over greying. The two do not meet in a network game once ClearGreyed has removed
    // the hover of the save and load buttons.
    const Blit blit = hovered ? ScreenDrawRleAdd : greyed ? ScreenDrawRleBlend50 : ScreenDrawRle;
    DrawFrame(blit, animation, hovered ? 1 : 0, kMainButtonX, button.y, buffer);
}

void DrawPiece(int frame, int x, int y, uint16_t* buffer) {
    DrawFrame(MapViewDrawRleBlend75, g_aGosIcon1[kFrameAnimation], kFrameBase + frame, x, y, buffer);
}

}  // namespace

// Sprites need the locked pixel buffer and texts a device context on the same surface, so the
// buffer is unlocked before DrawTexts. If the lock fails, the sprites are left out but the texts
// are still drawn.
void KtGameMenuWnd::Draw() {
    platform::Surface* back = g_Display.m_lpBackBuffer;
    // Also covers DrawTexts, which dereferences the back buffer without a test of its own.
    if (!back || !KtScreenBuffer::m_lpScreenBuffer) return;
    // Copying the full game frame wipes what the menu drew last time; otherwise the blended
    // sprites would build up and old outlines would remain.
    back->CopyFrom(0, 0, *KtScreenBuffer::m_lpScreenBuffer, {0, 0, 640, 480});
    if (uint16_t* buffer = g_Display.LockBackBuffer()) {
        if (m_nPage == kMainPage) {
            DrawMainPage(buffer);
        } else {
            DrawPageFrame(buffer);
            DrawOutlines(buffer);
            if (m_nPage == kSoundPage) DrawVolumeButtons(buffer);
        }
        g_Display.UnlockBackBuffer();
    }
    DrawTexts();
}

void KtGameMenuWnd::DrawMainPage(uint16_t* buffer) const {
    const bool greyed = g_bMultiPlay != 0;
    DrawMainButton(kBack, m_bBackHover, false, buffer);
    DrawMainButton(kSave, m_bSaveHover, greyed, buffer);
    DrawMainButton(kLoad, m_bLoadHover, greyed, buffer);
    DrawMainButton(kSound, m_bSoundHover, false, buffer);
    DrawMainButton(kQuit, m_bQuitHover, false, buffer);
}

// The corners sit 10 pixels above the panel and 22 above its bottom, the
// edges and sides every 32 pixels between them.
void KtGameMenuWnd::DrawPageFrame(uint16_t* buffer) const {
    // A page other than sound or quit gets the slot frame. The main page does not come here, as
    // Draw sends it to DrawMainPage.
    const PageFrame& page = m_nPage == kSoundPage  ? kSoundPageFrame
                            : m_nPage == kQuitPage ? kQuitPageFrame
                                                   : kSlotPageFrame;
    // Darkened before the frame pieces go on, so that the pieces overlapping the panel keep their
    // own brightness.
    MapViewDarkenRect(31, page.top, 418, page.height, buffer);
    // The slot page gives top 32 and bottom 42 + 396 - 22 = 416; the sound page gives 188 and 316.
    const int top = page.top - 10, bottom = page.top + page.height - 22;
    DrawPiece(0, 16, top, buffer);
    DrawPiece(1, 432, top, buffer);
    DrawPiece(2, 16, bottom, buffer);
    DrawPiece(3, 432, bottom, buffer);
    // Twelve pieces, from 48 to 400, fill the space between the corners at 16 and 432.
    for (int x = 48; x <= 400; x += 32) {
        DrawPiece(4, x, top, buffer);
        DrawPiece(6, x, bottom, buffer);
    }
    // Stops short of the lower corner: on the quit page, with top 220 and bottom 316, the sides
    // are drawn at 252 and 284.
    for (int y = top + 32; y < bottom; y += 32) {
        DrawPiece(8, 16, y, buffer);
        DrawPiece(10, 432, y, buffer);
    }
}

void KtGameMenuWnd::DrawOutlines(uint16_t* buffer) const {
    const uint32_t white = DisplayColourPair(0xFFFFFFFF);
    switch (m_nPage) {
    case kSavePage:
    case kLoadPage: {
        // Both buttons occupy the same place on their own pages, so one outline serves whichever
        // flag is set.
        if (m_bSaveButtonHover || m_bLoadButtonHover) OutlineRect(buffer, 70, 388, 170, 412, white);
        if (m_bExitHover) OutlineRect(buffer, 306, 388, 406, 412, white);
        // Drawn whether or not the pointer is over the list, as it marks the slot that Save and
        // Load will use. Slot 2 gives 164 to 188, leaving 8 pixels before the next row.
        const int top = 100 + kSlotPitch * m_nSelectedSlot;
        OutlineRect(buffer, 40, top, 440, top + 24, white);
        break;
    }
    case kSoundPage:
        if (m_bExitHover) OutlineRect(buffer, 286, 288, 386, 312, white);
        break;
    case kQuitPage:
        if (m_bExitHover) OutlineRect(buffer, 70, 288, 170, 312, white);
        if (m_bCancelHover) OutlineRect(buffer, 306, 288, 406, 312, white);
        break;
    }
}

void KtGameMenuWnd::DrawVolumeButtons(uint16_t* buffer) const {
    const GosAnimation& buttons = g_aGosIcon1[kVolumeAnimation];
    // Hovering moves two frames on, from 3 to 5 for the up buttons and from 9 to 11 for the down
    // buttons. The music row lies 32 pixels below the effects row.
    DrawFrame(MapViewDrawRle, buttons, m_bEffectsUpHover ? 5 : 3, 250, 216, buffer);
    DrawFrame(MapViewDrawRle, buttons, m_bMusicUpHover ? 5 : 3, 250, 248, buffer);
    DrawFrame(MapViewDrawRle, buttons, m_bEffectsDownHover ? 11 : 9, 340, 218, buffer);
    DrawFrame(MapViewDrawRle, buttons, m_bMusicDownHover ? 11 : 9, 340, 250, buffer);
}

void KtGameMenuWnd::DrawTexts() const {
    // The main page shows its buttons as sprites alone.
    if (m_nPage == kMainPage) return;
    platform::DeviceContext dc(*g_Display.m_lpBackBuffer);
    dc.SelectFont(g_hFont);
    switch (m_nPage) {
    case kSavePage:
    case kLoadPage: {
        const bool save = m_nPage == kSavePage;
        dc.SetTextColour(kTextColour);
        dc.TextOut(save ? 200 : 190, 76, platform::Cp949Text(save ? "게임 저장" : "게임 불러오기"));
        dc.TextOut(save ? 100 : 94, 396, platform::Cp949Text(save ? "저장" : "불러오기"));
        dc.TextOut(336, 396, platform::Cp949Text("나가기"));
        // A failure message takes precedence; with kHintChoose the wording depends on the page.
        const char* hint = m_nHint == kHintSaveFailed    ? "저장하지 못했습니다"
                           : m_nHint == kHintLoadRefused ? "저장 파일이 손상되어 불러올 수 없습니다"
                           : save                        ? "저장하려는 위치를 선택하세요"
                                                         : "불러올 항목을 선택하세요";
        dc.TextOut(save ? 120 : 121, kHintY, platform::Cp949Text(hint));
        dc.SetTextColour(kSlotColour);
        // Text starts 8 pixels below the top of its row's outline: slot 0 at 108 inside the box
        // from 100 to 124.
        for (int slot = 0; slot < kSaveSlotCount; ++slot)
            dc.TextOut(64, 108 + kSlotPitch * slot, m_aszSlotLines[slot]);
        break;
    }
    case kSoundPage: {
        dc.SetTextColour(kVolumeLabelColour);
        dc.TextOut(120, 228, platform::Cp949Text("효과음 조절"));
        dc.TextOut(120, 260, platform::Cp949Text("배경음악 조절"));
        dc.SetTextColour(kVolumeExitColour);
        dc.TextOut(316, 296, platform::Cp949Text("나가기"));
        dc.SetTextColour(kLevelColour);
        // Room for the longest 32-bit number, 11 characters with its sign, and the NUL.
        char level[12];
        std::snprintf(level, sizeof level, "%d", int(m_nEffectsLevel));
        dc.TextOut(306, 228, level);
        std::snprintf(level, sizeof level, "%d", int(m_nMusicLevel));
        dc.TextOut(306, 260, level);
        break;
    }
    case kQuitPage:
        dc.SetTextColour(kTextColour);
        dc.TextOut(80, 260, platform::Cp949Text("게임을 중단하고 초기 메뉴화면으로 나갑니다"));
        dc.TextOut(108, 296, platform::Cp949Text("확인"));
        dc.TextOut(344, 296, platform::Cp949Text("취소"));
        break;
    }
}
