/*
 * Shows the accepted quests as a list and, after a click on a title, the text of one quest with
 * buttons to go back or discard it. OnMouseMove turns the pointer into a row number, and both
 * OnClick and the drawing work from that row, so a move has to be handled before the click that
 * depends on it. m_bOpen and m_nOpenSlot change together and select the page, while the quests
 * themselves stay in g_aQuests. Reset must run before first use to set the row count and the frame
 * base.
 */
#include "ui/play/QuestPanel.h"

#include <algorithm>
#include <string>

#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/Shell.h"
#include "engine/SpriteDraw.h"
#include "platform/Cp949.h"
#include "platform/DeviceContext.h"
#include "ui/saves/Quests.h"

namespace {

constexpr int kFrameAnimation = 7;  // of g_aGosIcon1: window-frame pieces

const uint32_t kCaptionColour = platform::Rgb(198, 213, 201);
const uint32_t kTitleColour = platform::Rgb(102, 187, 136);
const uint32_t kHoverColour = platform::Rgb(202, 229, 114);
const uint32_t kButtonColour = platform::Rgb(158, 174, 161);
const uint32_t kButtonHoverColour = platform::Rgb(220, 220, 30);


const std::string& CaptionText() {
    return platform::Cp949Text("의뢰받은 사건들");
}
const std::string& BackText() {
    return platform::Cp949Text("되돌아가기");
}
const std::string& EmptyText() {
    return platform::Cp949Text("의뢰받은 사건이 없습니다");
}
const std::string& DiscardText() {
    return platform::Cp949Text("버리기");
}

// A title centred over the 448-pixel view.
int CentredX(std::string_view text) { return (448 - 8 * int(text.size())) / 2 + 16; }

void DrawPiece(uint16_t* buffer, int frame, int x, int y) {
    const GosAnimation& animation = g_aGosIcon1[kFrameAnimation];
    // A piece that GosFrameAt does not find is left out, and the rest of the border is still
    // drawn.
    if (const GosFrame* f = GosFrameAt(animation, uint32_t(frame)))
        MapViewDrawRleBlend75(x, y, f->m_pRows, buffer, animation.m_nWidth, animation.m_nHeight, 0);
}

}  // namespace

void KtQuestPanel::Reset() {
    m_bOpen = 0;
    // Row 0 is the caption, rows 1 to 10 are quest slots 0 to 9, and on an open quest row 10 holds
    // the buttons.
    m_nRows = 11;
    m_nFrameBase = 12;
    m_nHoverRow = -1;
    m_nOpenSlot = -1;
    m_nLineOffset = 0;
}

void KtQuestPanel::OnMouseMove(int x, int y) {
    m_nHoverRow = -1;
    if (x <= 56 || x >= 424) return;
    for (int r = 0; r < m_nRows; ++r) {
        // Both bounds are exclusive: row 1 takes y from 101 to 123, around its title at 104. The
        // few pixels between rows belong to none and leave the hover at -1.
        if (y > 68 + 32 * r && y < 92 + 32 * r) {
            m_nHoverRow = r;
            break;
        }
    }
    // Within the button row x from 337 to 383 is the discard button; the remaining width counts as
    // the way back.
    if (m_nHoverRow == 10 && x > 336 && x < 384) m_nHoverRow = kDiscardButton;
}

void KtQuestPanel::OnClick(int, int) {
    if (m_bOpen) {
        if (m_nHoverRow != 10 && m_nHoverRow != kDiscardButton) return;
        // The key is looked up through m_nOpenSlot, so the quest has to be removed before the slot
        // is reset below.
        if (m_nHoverRow == kDiscardButton) RemoveQuest(g_aQuests[size_t(m_nOpenSlot)].nKey);
        m_bOpen = 0;
        m_nOpenSlot = -1;
        return;
    }
    if (m_nHoverRow < 1 || m_nHoverRow > 10) return;
    const QuestRecord& q = g_aQuests[size_t(m_nHoverRow - 1)];
    // A key of 0 marks an empty slot, which cannot be opened.
    if (q.nKey == 0) return;
    m_bOpen = 1;
    m_nOpenSlot = m_nHoverRow - 1;
    // Centres short texts vertically: a quest with four lines fewer than kQuestLines gets an
    // offset of 2, which moves title and text down 64 pixels.
    m_nLineOffset = (kQuestLines - q.nLineCount) / 2;
}

void KtQuestPanel::Draw(bool overWindow) {
    DrawBorder(overWindow);
    DrawTexts();
}

void KtQuestPanel::DrawBorder(bool overWindow) {
    uint16_t* buffer = g_Display.LockBackBuffer();
    if (!buffer) return;
    // Each pass halves the brightness: four leave a sixteenth, too little for
    // the texts beneath to be read through the panel's own.
    for (int pass = overWindow ? 4 : 1; pass > 0; --pass) MapViewDarkenRect(31, 42, 418, 396, buffer);
    // The first four frames are the corners. The edges follow as top, bottom, left and right, two
    // frames apart, repeated every 32 pixels to fill the space between the corners.
    const int b = m_nFrameBase;
    DrawPiece(buffer, b, 16, 32);
    DrawPiece(buffer, b + 1, 432, 32);
    DrawPiece(buffer, b + 2, 16, 416);
    DrawPiece(buffer, b + 3, 432, 416);
    for (int x = 48; x <= 400; x += 32) {
        DrawPiece(buffer, b + 4, x, 32);
        DrawPiece(buffer, b + 6, x, 416);
    }
    for (int y = 64; y <= 384; y += 32) {
        DrawPiece(buffer, b + 8, 16, y);
        DrawPiece(buffer, b + 10, 432, y);
    }
    g_Display.UnlockBackBuffer();
}

void KtQuestPanel::DrawTexts() {
    if (!g_Display.m_lpBackBuffer) return;
    platform::DeviceContext dc(*g_Display.m_lpBackBuffer);
    dc.SelectFont(g_hFont);
    if (!m_bOpen) {
        dc.SetTextColour(kCaptionColour);
        dc.TextOut(180, 72, CaptionText());
        // Drawing the text again one pixel to the right makes it look bold.
        dc.TextOut(181, 72, CaptionText());
        if (std::all_of(g_aQuests.begin(), g_aQuests.end(), [](const QuestRecord& q) { return q.nKey == 0; })) {
            dc.SetTextColour(kTitleColour);
            // CentredX counts 8 pixels per byte: these 24 bytes are 192 wide, so the text starts
            // at (448 - 192) / 2 + 16 = 144.
            dc.TextOut(CentredX(EmptyText()), 32 + 72, EmptyText());
        }
        for (int r = 1; r <= kQuestSlots; ++r) {
            const QuestRecord& q = g_aQuests[size_t(r - 1)];
            // Empty slots leave a gap instead of closing up, because the row on screen must equal
            // the slot plus one for hover and click to match.
            if (q.nKey == 0) continue;
            const std::string_view title = QuestText(q.szTitle);
            dc.SetTextColour(m_nHoverRow == r ? kHoverColour : kTitleColour);
            dc.TextOut(CentredX(title), 32 * r + 72, title);
        }
        return;
    }
    const QuestRecord& q = g_aQuests[size_t(m_nOpenSlot)];
    const std::string_view title = QuestText(q.szTitle);
    dc.SetTextColour(kCaptionColour);
    dc.TextOut(CentredX(title), 32 * m_nLineOffset + 72, title);
    dc.TextOut(CentredX(title) + 1, 32 * m_nLineOffset + 72, title);
    dc.SetTextColour(kHoverColour);
    // The text starts 64 pixels below the title: with an offset of 2 the title is at 136 and the
    // first line at 200.
    for (int i = 0; i < q.nLineCount; ++i) dc.TextOut(48, 32 * (i + m_nLineOffset) + 136, QuestText(q.aszLines[i]));
    // The buttons do not move with the offset; y 392 lies inside hover row 10, which covers 389 to
    // 411.
    dc.SetTextColour(m_nHoverRow == 10 ? kButtonHoverColour : kButtonColour);
    dc.TextOut(80, 392, BackText());
    dc.SetTextColour(m_nHoverRow == kDiscardButton ? kButtonHoverColour : kButtonColour);
    dc.TextOut(336, 392, DiscardText());
}
