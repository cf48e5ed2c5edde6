/*
 * Draws the dialog controls and turns mouse, key and text input into changes of their state.
 * Drawing goes through KtPainter, and input handlers change the control first and call Notify
 * afterwards, so the dialog reads the new state. The combo box keeps a KtListControl for its open
 * list and draws it apart from the box, in DrawOverlay. List rows can be rewritten from outside
 * through Rows(), so SetCurSel has to follow such a change to bring the selection and the scroll
 * position back into range.
 */
#include "ui/lobby/Widgets.h"

#include <algorithm>

#include "platform/DeviceContext.h"
#include "platform/Platform.h"
#include "platform/TextRenderer.h"
#include "ui/lobby/Cp949Text.h"

namespace {

using platform::Rgb;

// Statics are light grey on the picture; every other control is black on the
// stock grey brush.
constexpr uint32_t kStaticText = Rgb(240, 240, 240);
constexpr uint32_t kText = Rgb(0, 0, 0);
constexpr uint32_t kFace = Rgb(128, 128, 128);
constexpr uint32_t kDisabledText = Rgb(192, 192, 192);
constexpr uint32_t kLight = Rgb(255, 255, 255);
constexpr uint32_t kShadow = Rgb(64, 64, 64);
constexpr uint32_t kHighlight = Rgb(0, 0, 128);
constexpr uint32_t kHighlightText = Rgb(255, 255, 255);
// Used to centre a line and to test whether it still fits; the step from one line to the next is
// kLineHeight.
constexpr int kFontHeight = 12;
constexpr int kLineHeight = 16;  // the System font's

// The top of one line of text centred in a band.
int CentredTop(int top, int height) { return top + (height - kFontHeight) / 2; }

// Row i is 2i + 1 pixels wide, so the four rows measure 1, 3, 5 and 7. An up arrow has its tip at
// cy - 2 and grows downward, a down arrow has it at cy + 1 and grows upward, so both cover the
// same rows.
void DrawArrow(KtPainter& painter, const Rect& box, bool up, uint32_t colour) {
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    for (int i = 0; i < 4; ++i) {
        const int y = up ? cy - 2 + i : cy + 1 - i;
        painter.Fill({cx - i, y, cx + i + 1, y + 1}, colour);
    }
}

}  // namespace

// Clips to the surface, so callers may pass rectangles that hang over its edge.
void KtPainter::Fill(const Rect& r, uint32_t colour) {
    m_target.Fill(r.Intersect(m_target.Bounds()), platform::PackColour(m_target.Layout(), colour));
}

// Right and bottom are exclusive, so the last column painted is right - 1 and the last row bottom
// - 1.
void KtPainter::Outline(const Rect& r, uint32_t colour) {
    Fill({r.left, r.top, r.right, r.top + 1}, colour);
    Fill({r.left, r.bottom - 1, r.right, r.bottom}, colour);
    Fill({r.left, r.top, r.left + 1, r.bottom}, colour);
    Fill({r.right - 1, r.top, r.right, r.bottom}, colour);
}

// The bottom and right strips are painted last and so take the top-right and bottom-left corners.
void KtPainter::Edge(const Rect& r, bool sunken) {
    const uint32_t topLeft = sunken ? kShadow : kLight, bottomRight = sunken ? kLight : kShadow;
    Fill({r.left, r.top, r.right, r.top + 1}, topLeft);
    Fill({r.left, r.top, r.left + 1, r.bottom}, topLeft);
    Fill({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    Fill({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

void KtPainter::Text(int x, int y, std::string_view cp949, uint32_t colour) {
    if (cp949.empty()) return;
    platform::DeviceContext dc(m_target);
    dc.SelectFont(platform::FontFace::Default);
    dc.SetTextColour(colour);
    dc.TextOut(x, y, cp949);
}

// Measures in the font that Text draws with; centred captions and the edit field's caret depend on
// the two agreeing.
int KtPainter::TextWidth(std::string_view cp949) {
    return cp949.empty() ? 0 : platform::TextRenderer::Get().Measure(cp949, platform::FontFace::Default);
}

// Static text: lines from the top-left, as many as the control's height holds.
void KtStatic::Draw(KtPainter& painter, bool) {
    std::string_view rest = m_text;
    // The first line is drawn even in a control lower than the font. A height of 50 pixels holds
    // three lines, at 0, 16 and 32; a fourth at 48 would end at 60.
    for (int y = m_rect.top; y + kFontHeight <= m_rect.bottom || y == m_rect.top; y += kLineHeight) {
        const size_t end = rest.find('\n');
        painter.Text(m_rect.left, y, rest.substr(0, end), kStaticText);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
}

void KtPushButton::Draw(KtPainter& painter, bool) {
    painter.Fill(m_rect, kFace);
    painter.Outline(m_rect, kText);
    painter.Edge({m_rect.left + 1, m_rect.top + 1, m_rect.right - 1, m_rect.bottom - 1}, m_bPressed);
    const int shift = m_bPressed ? 1 : 0;
    const int x = m_rect.left + (m_rect.Width() - KtPainter::TextWidth(m_text)) / 2 + shift;
    painter.Text(x, CentredTop(m_rect.top, m_rect.Height()) + shift, m_text, m_bEnabled ? kText : kDisabledText);
}

// A disabled button still takes the click but is not marked pressed, so its release sends nothing.
bool KtPushButton::OnLButtonDown(int, int) {
    m_bPressed = m_bEnabled;
    return true;
}

void KtPushButton::OnLButtonUp(int x, int y) {
    // Enabled and visible are tested again because either may have changed since the press.
    const bool click = m_bPressed && m_bEnabled && m_bVisible && Hits(x, y);
    // Cleared wherever the release falls, and before Notify, so the dialog's handler finds the
    // button at rest.
    m_bPressed = false;
    if (click) Notify(KtNotify::Clicked);
}

void KtRadioButton::Draw(KtPainter& painter, bool) {
    painter.Fill(m_rect, kFace);
    // The mark: a round well of 10 pixels, a dot in it when checked.
    const int size = 10, left = m_rect.left + 1, top = CentredTop(m_rect.top, m_rect.Height()) + 1;
    // Pixels left out at each side of a row: 3 leaves a row of 4 pixels, 0 the full 10.
    static constexpr int kRowInset[10] = {3, 1, 1, 0, 0, 0, 0, 1, 1, 3};
    for (int r = 0; r < size; ++r) {
        const int inset = kRowInset[r];
        painter.Fill({left + inset, top + r, left + size - inset, top + r + 1}, kShadow);
        // The inner fill is one pixel shorter at each side and skips the first and last rows,
        // which leaves the shadow colour as a ring.
        if (r > 0 && r < size - 1)
            painter.Fill({left + inset + 1, top + r, left + size - inset - 1, top + r + 1},
                         m_bEnabled ? kLight : kFace);
    }
    if (m_bChecked) painter.Fill({left + 3, top + 3, left + 7, top + 7}, kText);
    painter.Text(left + size + 4, CentredTop(m_rect.top, m_rect.Height()), m_text,
                 m_bEnabled ? kText : kDisabledText);
}

bool KtRadioButton::OnLButtonDown(int, int) {
    if (!m_bEnabled) return true;
    // The group is settled before the notice, so a dialog that asks IsChecked in its handler sees
    // the new choice. A click on a button already checked still sends Clicked.
    if (m_pOwner) m_pOwner->CheckRadio(*this);
    Notify(KtNotify::Clicked);
    return true;
}

void KtEdit::Draw(KtPainter& painter, bool focused) {
    painter.Fill(m_rect, kFace);
    painter.Outline(m_rect, kText);
    const int x = m_rect.left + 3, y = CentredTop(m_rect.top, m_rect.Height());
    painter.Text(x, y, m_text, m_bEnabled ? kText : kDisabledText);
    if (focused && m_bEnabled) {
        // A text wider than the field keeps the caret at the right border instead of outside it.
        const int caret = std::min(x + KtPainter::TextWidth(m_text), m_rect.right - 3);
        painter.Fill({caret, y - 1, caret + 1, y + kFontHeight + 1}, kText);
    }
}

void KtEdit::OnKeyDown(uint32_t key) {
    // Cp949PopChar changes the text, so it must stay the last test; Change goes out only when it
    // reports a character removed.
    if (key == platform::vk::kBack && m_bEnabled && Cp949PopChar(m_text)) Notify(KtNotify::Change);
}

// Typed text joins the end as far as whole characters fit; control bytes and
// a lead byte without its trail are not text.
void KtEdit::OnText(std::string_view cp949) {
    if (!m_bEnabled) return;
    std::string typed;
    for (size_t pos = 0; pos < cp949.size();) {
        // The length must be at least 1, or the loop would not advance.
        const size_t length = Cp949CharLength(cp949, pos);
        const auto byte = uint8_t(cp949[pos]);
        if (length == 2 || (byte >= 0x20 && byte < 0x80)) typed.append(cp949.substr(pos, length));
        pos += length;
    }
    // The inner min keeps the unsigned subtraction from wrapping when the text is already longer
    // than the limit: 12 bytes under a limit of 10 leave room for 0. With 14 of 15 bytes used, one
    // byte is left, too little for a two-byte character.
    const std::string_view fits = Cp949Fit(typed, m_nLimit - std::min(m_nLimit, m_text.size()));
    if (fits.empty()) return;
    m_text.append(fits);
    Notify(KtNotify::Change);
}

// Sends no Change, so a dialog whose buttons depend on the text must update them itself after this
// call.
void KtEdit::SetText(std::string cp949) { m_text = std::string(Cp949Fit(cp949, m_nLimit)); }

// A shorter limit leaves the text as it is, as EM_LIMITTEXT does.
void KtEdit::SetLimit(size_t bytes) { m_nLimit = bytes == 0 ? kDefaultLimit : bytes; }

// Whole rows between the two border pixels: a list 180 pixels high with rows of 20 shows 178 / 20
// = 8. It is at least 1, which the scroll and thumb sums rely on; the row height must not be 0.
int KtListControl::VisibleRows() const { return std::max(1, (m_rect.Height() - 2) / m_nItemHeight); }

void KtListControl::ResetContent() {
    m_rows.ResetContent();
    m_nSelected = -1;
    m_nTop = 0;
}

// The inner max keeps the upper bound from falling below 0 when all rows fit. With 12 rows and 8
// visible, the top stops at 4.
void KtListControl::ScrollTo(int top) { m_nTop = std::clamp(top, 0, std::max(0, Count() - VisibleRows())); }

void KtListControl::SetCurSel(int row) {
    ScrollTo(m_nTop);  // the rows may have changed under the list
    m_nSelected = row >= 0 && row < Count() ? row : -1;
    if (m_nSelected < 0) return;
    // Scrolls no further than needed: with 8 rows visible from row 0, selecting row 9 moves the
    // top to 2, and row 9 becomes the last one shown.
    if (m_nSelected < m_nTop) ScrollTo(m_nSelected);
    else if (m_nSelected >= m_nTop + VisibleRows()) ScrollTo(m_nSelected - VisibleRows() + 1);
}

int KtListControl::RowAt(int x, int y) const {
    const Rect inner = Inner();
    const int right = HasScrollBar() ? inner.right - kScrollBarWidth : inner.right;
    // Rejecting points above the rows first matters, because a small negative offset divided by
    // the row height would round to 0 and hit the top row.
    if (x < inner.left || x >= right || y < inner.top || y >= inner.bottom) return -1;
    const int row = m_nTop + (y - inner.top) / m_nItemHeight;
    return row < Count() ? row : -1;
}

void KtListControl::Draw(KtPainter& painter, bool) {
    painter.Fill(m_rect, kFace);
    painter.Outline(m_rect, kText);
    const Rect inner = Inner();
    const int right = HasScrollBar() ? inner.right - kScrollBarWidth : inner.right;
    for (int i = 0; i < VisibleRows() && m_nTop + i < Count(); ++i) {
        const int row = m_nTop + i;
        const Rect band{inner.left, inner.top + i * m_nItemHeight, right, inner.top + (i + 1) * m_nItemHeight};
        const bool selected = row == m_nSelected;
        if (selected) painter.Fill(band, kHighlight);
        painter.Text(band.left + 2, CentredTop(band.top, m_nItemHeight), m_rows.Text(row),
                     selected ? kHighlightText : kText);
    }
    if (!HasScrollBar()) return;
    // The bar: an arrow box at each end and the thumb in the track between.
    const Rect bar{right, inner.top, inner.right, inner.bottom};
    const Rect up{bar.left, bar.top, bar.right, bar.top + kScrollBarWidth};
    const Rect down{bar.left, bar.bottom - kScrollBarWidth, bar.right, bar.bottom};
    painter.Fill(bar, Rgb(160, 160, 160));
    for (const Rect& box : {up, down}) {
        painter.Fill(box, kFace);
        painter.Edge(box, false);
    }
    DrawArrow(painter, up, true, kText);
    DrawArrow(painter, down, false, kText);
    const int track = down.top - up.bottom, span = Count() - VisibleRows();
    // The thumb is to the track as the visible rows are to all rows, but at least 8 pixels. For 8
    // of 16 rows on a track of 146 it is 73 high, and with the top at row 4 it sits 73 * 4 / 8 =
    // 36 below the up arrow. Count() cannot be 0 here, since a scroll bar needs more rows than are
    // visible.
    const int thumb = std::max(8, track * VisibleRows() / Count());
    const int thumbTop = up.bottom + (span > 0 ? (track - thumb) * m_nTop / span : 0);
    const Rect thumbBox{bar.left, thumbTop, bar.right, thumbTop + thumb};
    painter.Fill(thumbBox, kFace);
    painter.Edge(thumbBox, false);
}

bool KtListControl::OnLButtonDown(int x, int y) {
    if (!m_bEnabled) return true;
    const Rect inner = Inner();
    if (HasScrollBar() && x >= inner.right - kScrollBarWidth && x < inner.right) {
        // Arrows move a row, the track a page.
        if (y < inner.top + kScrollBarWidth) ScrollTo(m_nTop - 1);
        else if (y >= inner.bottom - kScrollBarWidth) ScrollTo(m_nTop + 1);
        else if (y < (inner.top + inner.bottom) / 2) ScrollTo(m_nTop - VisibleRows());
        else ScrollTo(m_nTop + VisibleRows());
        // Scrolling leaves the selection alone and sends no notice.
        return true;
    }
    const int row = RowAt(x, y);
    if (row >= 0) {
        // A click on the row already selected still sends SelChange, unlike the keys, which send
        // it only when the row changes.
        SetCurSel(row);
        Notify(KtNotify::SelChange);
    }
    return true;
}

void KtListControl::OnKeyDown(uint32_t key) {
    if (!m_bEnabled || Count() == 0) return;
    // With no selection, -1, both keys lead to row 0: Up by max(0, -2) and Down by min(Count() -
    // 1, 0).
    int row = m_nSelected;
    if (key == platform::vk::kUp) row = std::max(0, m_nSelected - 1);
    else if (key == platform::vk::kDown) row = std::min(Count() - 1, m_nSelected + 1);
    else return;
    if (row == m_nSelected) return;
    SetCurSel(row);
    Notify(KtNotify::SelChange);
}

// The inner list shares the id but is given no owner, so its own notices go nowhere and the combo
// box sends them itself.
KtComboBox::KtComboBox(int id, const Rect& rect) : KtDialogControl(id, rect), m_list(id, rect) { LayOutList(); }

void KtComboBox::SetItemHeight(int pixels) {
    m_nItemHeight = pixels;
    // The box and the list must use the same row height, because LayOutList sizes the list from
    // the box's.
    m_list.SetItemHeight(pixels);
    LayOutList();
}

// The open list hangs under the box, down to the bottom the dialog gave.
void KtComboBox::LayOutList() {
    const Rect box = Box();
    // Rounded down to whole rows: a rectangle 130 pixels high with a box of 24 leaves (130 - 24 -
    // 2) / 20 = 5 rows and a list 102 high. One row is kept even where the rectangle has no space
    // for it.
    const int rows = std::max(1, (m_rect.bottom - box.bottom - 2) / m_nItemHeight);
    m_list.Move({m_rect.left, box.bottom, m_rect.right, box.bottom + rows * m_nItemHeight + 2});
}

std::string KtComboBox::SelectedText() const {
    const int row = m_list.GetCurSel();
    return row >= 0 ? m_list.Rows().Text(row) : std::string();
}

void KtComboBox::Draw(KtPainter& painter, bool) {
    const Rect box = Box();
    painter.Fill(box, kFace);
    painter.Outline(box, kText);
    const Rect button{box.right - 1 - KtListControl::kScrollBarWidth, box.top + 1, box.right - 1, box.bottom - 1};
    painter.Edge(button, m_bOpen);
    DrawArrow(painter, button, false, m_bEnabled ? kText : kDisabledText);
    painter.Text(box.left + 3, CentredTop(box.top, box.Height()), SelectedText(), m_bEnabled ? kText : kDisabledText);
}

void KtComboBox::DrawOverlay(KtPainter& painter) {
    if (m_bOpen) m_list.Draw(painter, true);
}

bool KtComboBox::OnLButtonDown(int x, int y) {
    if (!m_bEnabled) return true;
    if (m_bOpen && m_list.Hits(x, y)) {
        const int row = m_list.RowAt(x, y);
        // The list stays open and the choice stands, so the player can scroll and then pick a row.
        if (row < 0) return m_list.OnLButtonDown(x, y);  // the scroll bar
        m_list.SetCurSel(row);
        // Closed before the notice, so the dialog's handler finds the list shut.
        m_bOpen = false;
        Notify(KtNotify::SelChange);
        return true;
    }
    m_bOpen = !m_bOpen;
    if (m_bOpen) m_list.SetCurSel(m_list.GetCurSel());  // the chosen row in view
    return true;
}

void KtComboBox::OnKeyDown(uint32_t key) {
    // Kept to tell at the end whether the row moved: Down on the last row sends nothing. The arrow
    // keys work with the list closed too.
    const int before = m_list.GetCurSel();
    if (!m_bEnabled || Count() == 0) return;
    if (key == platform::vk::kUp || key == platform::vk::kDown) {
        if (before < 0 && Count() > 0) m_list.SetCurSel(0);
        else m_list.SetCurSel(std::clamp(before + (key == platform::vk::kUp ? -1 : 1), 0, Count() - 1));
    } else if (key == platform::vk::kReturn || key == platform::vk::kEscape) {
        // Both keys just close the list; Escape does not bring back the row chosen before it was
        // opened.
        m_bOpen = false;
    }
    if (m_list.GetCurSel() != before) Notify(KtNotify::SelChange);
}
