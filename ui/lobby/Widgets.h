#pragma once
// The dialogs' controls, drawn on the game's 16-bit surface with the game's
// text context: static text, push button, radio button, edit field, list box
// and drop-down combo box. Positions are in pixels (a dialog unit is two);
// a control tells its dialog what happened through KtDialogOwner::Notify,
// as a Win32 control sends WM_COMMAND to its dialog.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ListBox.h"
#include "platform/Geometry.h"
#include "platform/Surface.h"

using platform::Rect;

// Notification codes a control sends with its id.
enum class KtNotify : uint8_t { Clicked, SelChange, Change };

class KtRadioButton;

class KtDialogOwner {
public:
    virtual ~KtDialogOwner() = default;
    virtual void Notify(int id, KtNotify code) = 0;
    // Checks the button and unchecks the others of its group.
    virtual void CheckRadio(KtRadioButton& button) = 0;
};

// Drawing on one surface: filled and outlined rectangles and CP949 text.
class KtPainter {
public:
    explicit KtPainter(platform::Surface& target) : m_target(target) {}
    void Fill(const Rect& r, uint32_t colour);
    void Outline(const Rect& r, uint32_t colour);
    // Raised (a button at rest) or sunken (pressed, or a field's well).
    void Edge(const Rect& r, bool sunken);
    // One line of text with the top-left of its first cell at (x, y).
    void Text(int x, int y, std::string_view cp949, uint32_t colour);
    static int TextWidth(std::string_view cp949);
    platform::Surface& Target() { return m_target; }

private:
    platform::Surface& m_target;
};

// Converts a rectangle of dialog units (x, y, width, height) to pixels.
constexpr Rect DialogRect(int x, int y, int w, int h) { return {2 * x, 2 * y, 2 * (x + w), 2 * (y + h)}; }

class KtDialogControl {
public:
    KtDialogControl(int id, const Rect& rect) : m_nId(id), m_rect(rect) {}
    KtDialogControl(const KtDialogControl&) = delete;
    KtDialogControl& operator=(const KtDialogControl&) = delete;
    virtual ~KtDialogControl() = default;

    virtual void Draw(KtPainter& painter, bool focused) = 0;
    // Handlers answer whether the control took the event.
    virtual bool OnLButtonDown(int x, int y) { return false; }
    virtual void OnLButtonUp(int x, int y) {}
    virtual void OnKeyDown(uint32_t key) {}
    virtual void OnText(std::string_view cp949) {}
    // Whether a click gives the control the keyboard, and whether it takes
    // typed text (the platform's text input runs while such a control has it).
    virtual bool TakesFocus() const { return false; }
    virtual bool WantsText() const { return false; }
    // Called when the dialog's focus leaves the control.
    virtual void OnLoseFocus() {}
    // Whether a point is on the control as it stands now.
    virtual bool Hits(int x, int y) const { return m_rect.Contains(x, y); }
    // Whether the control covers others now (an open drop list), drawn last
    // and hit first.
    virtual bool HasOverlay() const { return false; }
    virtual void DrawOverlay(KtPainter& painter) {}

    int Id() const { return m_nId; }
    const Rect& Area() const { return m_rect; }
    bool IsVisible() const { return m_bVisible; }
    bool IsEnabled() const { return m_bEnabled; }
    void Show(bool visible) { m_bVisible = visible; }
    void Move(const Rect& rect) { m_rect = rect; }
    void Enable(bool enabled) { m_bEnabled = enabled; }
    const std::string& Text() const { return m_text; }
    virtual void SetText(std::string cp949) { m_text = std::move(cp949); }
    void SetOwner(KtDialogOwner* owner) { m_pOwner = owner; }

protected:
    void Notify(KtNotify code) {
        if (m_pOwner) m_pOwner->Notify(m_nId, code);
    }

    int m_nId;
    Rect m_rect;
    bool m_bVisible = true;
    bool m_bEnabled = true;
    std::string m_text;
    KtDialogOwner* m_pOwner = nullptr;
};

// Light grey text straight on the dialog's picture; '\n' starts a new line.
class KtStatic : public KtDialogControl {
public:
    using KtDialogControl::KtDialogControl;
    void Draw(KtPainter& painter, bool focused) override;
};

// Clicked when the button is released over the button it was pressed on.
class KtPushButton : public KtDialogControl {
public:
    using KtDialogControl::KtDialogControl;
    void Draw(KtPainter& painter, bool focused) override;
    bool OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    bool IsPressed() const { return m_bPressed; }

private:
    bool m_bPressed = false;
};

// An automatic radio button: a click checks it and unchecks the others of
// its group (the buttons from the group's first up to the next first).
class KtRadioButton : public KtDialogControl {
public:
    KtRadioButton(int id, const Rect& rect, bool firstOfGroup) : KtDialogControl(id, rect), m_bGroupStart(firstOfGroup) {}
    void Draw(KtPainter& painter, bool focused) override;
    bool OnLButtonDown(int x, int y) override;
    bool IsChecked() const { return m_bChecked; }
    void SetChecked(bool checked) { m_bChecked = checked; }
    bool StartsGroup() const { return m_bGroupStart; }

private:
    bool m_bGroupStart;
    bool m_bChecked = false;
};

// A one-line field: typed text goes to its end, Backspace takes the last
// character away. The limit counts CP949 bytes and never splits a character.
class KtEdit : public KtDialogControl {
public:
    static constexpr size_t kDefaultLimit = 30000;
    using KtDialogControl::KtDialogControl;
    void Draw(KtPainter& painter, bool focused) override;
    bool OnLButtonDown(int x, int y) override { return m_bEnabled; }
    void OnKeyDown(uint32_t key) override;
    void OnText(std::string_view cp949) override;
    bool TakesFocus() const override { return true; }
    bool WantsText() const override { return true; }
    void SetText(std::string cp949) override;
    void SetLimit(size_t bytes);
    size_t Limit() const { return m_nLimit; }

private:
    size_t m_nLimit = kDefaultLimit;
};

// A list of rows of 20 pixels inside a one-pixel border, with a scroll bar
// on its right while the rows do not fit. The rows are a KtListBox, which the
// network's list fillers write.
class KtListControl : public KtDialogControl {
public:
    static constexpr int kScrollBarWidth = 16;
    KtListControl(int id, const Rect& rect) : KtDialogControl(id, rect) {}
    void Draw(KtPainter& painter, bool focused) override;
    bool OnLButtonDown(int x, int y) override;
    void OnKeyDown(uint32_t key) override;
    bool TakesFocus() const override { return true; }

    KtListBox& Rows() { return m_rows; }
    const KtListBox& Rows() const { return m_rows; }
    int Count() const { return m_rows.Count(); }
    int AddString(std::string cp949) { return m_rows.AddString(std::move(cp949)); }
    void ResetContent();
    // -1: none. Selecting scrolls the row into view; an index out of range clears the selection.
    int GetCurSel() const { return m_nSelected; }
    void SetCurSel(int row);
    void SetItemHeight(int pixels) { m_nItemHeight = pixels; }
    int TopIndex() const { return m_nTop; }
    int VisibleRows() const;
    // The row at a point of the list, or -1.
    int RowAt(int x, int y) const;

private:
    bool HasScrollBar() const { return Count() > VisibleRows(); }
    void ScrollTo(int top);
    Rect Inner() const { return {m_rect.left + 1, m_rect.top + 1, m_rect.right - 1, m_rect.bottom - 1}; }

    KtListBox m_rows;
    int m_nSelected = -1;
    int m_nTop = 0;
    int m_nItemHeight = 20;
};

// A drop-down list: a box with the chosen row and a button; a click opens the
// list under it (over the controls below), a click on a row chooses it and
// closes the list, a click elsewhere closes it.
class KtComboBox : public KtDialogControl {
public:
    // rect: the box and its open list together, as the dialog gives them.
    KtComboBox(int id, const Rect& rect);
    void Draw(KtPainter& painter, bool focused) override;
    void DrawOverlay(KtPainter& painter) override;
    bool OnLButtonDown(int x, int y) override;
    void OnKeyDown(uint32_t key) override;
    bool TakesFocus() const override { return true; }
    void OnLoseFocus() override { m_bOpen = false; }
    bool Hits(int x, int y) const override { return Box().Contains(x, y) || (m_bOpen && m_list.Hits(x, y)); }
    bool HasOverlay() const override { return m_bOpen; }

    KtListBox& Rows() { return m_list.Rows(); }
    int Count() const { return m_list.Count(); }
    int AddString(std::string cp949) { return m_list.AddString(std::move(cp949)); }
    int GetCurSel() const { return m_list.GetCurSel(); }
    void SetCurSel(int row) { m_list.SetCurSel(row); }
    void SetItemHeight(int pixels);
    // The chosen row's text, empty without one.
    std::string SelectedText() const;
    bool IsOpen() const { return m_bOpen; }

private:
    Rect Box() const { return {m_rect.left, m_rect.top, m_rect.right, m_rect.top + m_nItemHeight + 4}; }
    void LayOutList();

    KtListControl m_list;
    int m_nItemHeight = 20;
    bool m_bOpen = false;
};
