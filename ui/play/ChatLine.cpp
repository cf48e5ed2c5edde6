/*
 * Collects typed text in a KtEdit until Return marks the line finished, and paints the box, text
 * and caret onto a given surface. The owner polls IsFinished, reads Text and then calls Clear,
 * which makes the line accept input again.
 */
#include "ui/play/ChatLine.h"

#include <algorithm>

#include "platform/DeviceContext.h"

namespace {

constexpr uint32_t kBackground = platform::Rgb(255, 255, 255);
constexpr uint32_t kInk = platform::Rgb(0, 0, 0);
constexpr int kTextLeft = 51, kTextTop = 426, kFontHeight = 12;

}  // namespace

void KtChatLine::Clear() {
    m_Edit.SetText({});
    m_bFinished = false;
}

void KtChatLine::OnInput(const platform::Message& msg) {
    // Keeps the text unchanged between Return and the owner reading it.
    if (m_bFinished) return;
    if (msg.id == platform::Msg::Text) {
        m_Edit.OnText(msg.text);
    } else if (msg.id == platform::Msg::KeyDown) {
        if (msg.wParam == platform::vk::kReturn)
            m_bFinished = true;
        else
            m_Edit.OnKeyDown(msg.wParam);
    }
}

void KtChatLine::Draw(platform::Surface& screen, std::string_view composing) const {
    KtPainter painter(screen);
    painter.Fill(kArea, kBackground);
    painter.Outline(kArea, kInk);
    painter.Text(kTextLeft, kTextTop, Text(), kInk);
    int x = kTextLeft + KtPainter::TextWidth(Text());
    if (!composing.empty()) {
        // The character being composed, underlined, where it will join the text.
        painter.Text(x, kTextTop, composing, kInk);
        const int width = KtPainter::TextWidth(composing);
        painter.Fill({x, kTextTop + kFontHeight + 1, x + width, kTextTop + kFontHeight + 2}, kInk);
        x += width;
    }
    // Long text cannot push the caret through the border: with the right edge at 432 it stops at x
    // 429.
    x = std::min(x, kArea.right - 3);
    painter.Fill({x, kTextTop - 1, x + 1, kTextTop + kFontHeight + 1}, kInk);
}
