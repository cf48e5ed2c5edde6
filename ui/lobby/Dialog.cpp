/*
 * Runs a modal dialog inside the game's frame loop. KtDialogProc::Frame creates the dialog and
 * starts it, then pumps timers and paints on each pass until a result is set. Input arrives
 * separately through OnInput, which routes the mouse by position and the keyboard by focus;
 * controls report back through Notify. EndDialog only records the result, so handlers can finish
 * before Frame closes the dialog and passes the result to OnDialogEnd.
 */
#include "ui/lobby/Dialog.h"

#include "engine/Display.h"
#include "platform/Cp949.h"
#include "platform/DeviceContext.h"
#include "platform/Platform.h"

namespace {

// The low 16 bits hold x and the bits above them y: 0x0064012C is x 300, y 100.
int MouseX(const platform::Message& m) { return int(m.lParam & 0xFFFF); }
int MouseY(const platform::Message& m) { return int(m.lParam >> 16); }

}  // namespace

// Input must not be routed to a destroyed dialog.
KtDialog::~KtDialog() {
    if (g_pModalDialog == this) g_pModalDialog = nullptr;
}

template <typename T, typename... Args>
T& KtDialog::Add(Args&&... args) {
    // The reference is taken before the move empties the pointer. It stays valid when m_controls
    // grows, because the vector moves the pointers and not the controls. The order of adding is
    // also the drawing order and decides the radio groups.
    auto control = std::make_unique<T>(std::forward<Args>(args)...);
    control->SetOwner(this);
    T& added = *control;
    m_controls.push_back(std::move(control));
    return added;
}

KtStatic& KtDialog::AddStatic(int id, const char* utf8, int x, int y, int w, int h) {
    auto& control = Add<KtStatic>(id, DialogRect(x, y, w, h));
    control.SetText(platform::Utf8ToCp949(utf8));
    return control;
}

KtPushButton& KtDialog::AddButton(int id, const char* utf8, int x, int y, int w, int h) {
    auto& control = Add<KtPushButton>(id, DialogRect(x, y, w, h));
    control.SetText(platform::Utf8ToCp949(utf8));
    return control;
}

KtRadioButton& KtDialog::AddRadio(int id, const char* utf8, int x, int y, int w, int h, bool firstOfGroup) {
    auto& control = Add<KtRadioButton>(id, DialogRect(x, y, w, h), firstOfGroup);
    control.SetText(platform::Utf8ToCp949(utf8));
    return control;
}

KtEdit& KtDialog::AddEdit(int id, int x, int y, int w, int h) { return Add<KtEdit>(id, DialogRect(x, y, w, h)); }

KtListControl& KtDialog::AddList(int id, int x, int y, int w, int h) {
    return Add<KtListControl>(id, DialogRect(x, y, w, h));
}

KtComboBox& KtDialog::AddCombo(int id, int x, int y, int w, int h) {
    return Add<KtComboBox>(id, DialogRect(x, y, w, h));
}

// With duplicate ids, the first control added wins.
KtDialogControl* KtDialog::Item(int id) {
    for (auto& control : m_controls)
        if (control->Id() == id) return control.get();
    return nullptr;
}

void KtDialog::ShowItem(int id, bool show) {
    KtDialogControl* control = Item(id);
    if (!control) return;
    control->Show(show);
    // A hidden control must not go on receiving keys.
    if (!show && control == m_pFocus) SetFocus(nullptr);
}

void KtDialog::EnableItem(int id, bool enable) {
    KtDialogControl* control = Item(id);
    if (!control) return;
    control->Enable(enable);
    if (!enable && control == m_pFocus) SetFocus(nullptr);
}

// The interval counts from the tick of the latest Start or Pump, not from the moment of the call.
// Setting an existing id replaces its interval and restarts it.
void KtDialog::SetTimer(int id, uint32_t intervalMs) { m_timers[id] = {intervalMs, m_nNow}; }

void KtDialog::KillTimer(int id) { m_timers.erase(id); }

// Any value but kOk becomes kCancel, so passing kRunning also ends the dialog.
void KtDialog::EndDialog(int result) { m_nResult = result == kOk ? kOk : kCancel; }

void KtDialog::Start() {
    if (m_bStarted) return;
    m_bStarted = true;
    // Set before OnInitDialog, so that timers started there count from now.
    m_nNow = platform::GetTickCount();
    ShowMouseCursor(1);
    m_dib.LoadBmp(m_picture);
    OnInitDialog();
}

// Timers run on the tick count; a timer late by several intervals fires once,
// as posted timer messages do not pile up.
void KtDialog::Pump(uint32_t now) {
    m_nNow = now;
    // Due ids are collected first because OnTimer may add or kill timers, which would disturb a
    // loop over the map. The unsigned difference survives the tick count's wrap: from 0xFFFFFFF0
    // to 0x10 is 32 ticks.
    std::vector<int> due;
    for (const auto& [id, timer] : m_timers)
        if (now - timer.last >= timer.interval) due.push_back(id);
    for (int id : due) {
        const auto it = m_timers.find(id);
        if (it == m_timers.end() || Ended()) continue;  // killed by an earlier one
        // Written before OnTimer, which may erase this very timer and invalidate the iterator.
        it->second.last = now;
        OnTimer(id);
    }
}

void KtDialog::Paint(platform::Surface& target) {
    platform::DeviceContext dc(target);
    // Without a picture the target is cleared, so the previous frame does not show through.
    if (!m_dib.Draw(&dc, 0, 0)) target.Fill(0);
    KtPainter painter(target);
    for (auto& control : m_controls)
        if (control->IsVisible()) control->Draw(painter, control.get() == m_pFocus);
    // Overlays need a pass of their own, or controls added later would cover an open drop list.
    for (auto& control : m_controls)
        if (control->IsVisible() && control->HasOverlay()) control->DrawOverlay(painter);
}

void KtDialog::Finish() {
    if (!m_bStarted) return;
    // Cleared first, so a second call does nothing. OnDestroy then runs while the controls still
    // exist.
    m_bStarted = false;
    OnDestroy();
    m_timers.clear();
    SetFocus(nullptr);
    ShowMouseCursor(0);
    m_dib.Release();
}

void KtDialog::SetFocus(KtDialogControl* control) {
    if (control == m_pFocus) return;
    if (m_pFocus) m_pFocus->OnLoseFocus();
    m_pFocus = control;
    // Hangul input is on only while the focused control takes text.
    platform::SetHangulInput(control && control->WantsText());
}

// An open drop list lies over everything; then the controls that take clicks
// (statics do not), the later over the earlier.
KtDialogControl* KtDialog::ControlAt(int x, int y) {
    for (auto& control : m_controls)
        if (control->IsVisible() && control->HasOverlay() && control->Hits(x, y)) return control.get();
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        KtDialogControl* control = it->get();
        if (control->IsVisible() && dynamic_cast<KtStatic*>(control) == nullptr && control->Hits(x, y)) return control;
    }
    return nullptr;
}

void KtDialog::CheckRadio(KtRadioButton& button) {
    // The group: from its first button up to the next first button.
    size_t at = 0;
    while (at < m_controls.size() && m_controls[at].get() != &button) ++at;
    if (at == m_controls.size()) return;
    size_t first = at;
    // Walks back to the button that starts the group, then forward to the next such button,
    // skipping other controls. With A (first), B, C (first), D, checking B clears A, sets B and
    // stops at C.
    auto radio = [&](size_t i) { return dynamic_cast<KtRadioButton*>(m_controls[i].get()); };
    while (first > 0 && !(radio(first) && radio(first)->StartsGroup())) --first;
    for (size_t i = first; i < m_controls.size(); ++i) {
        KtRadioButton* other = radio(i);
        if (i > first && other && other->StartsGroup()) break;
        if (other) other->SetChecked(other == &button);
    }
}

void KtDialog::OnInput(const platform::Message& msg) {
    using platform::Msg;
    if (Ended()) return;
    switch (msg.id) {
    case Msg::LButtonDown:
    // A double click counts as a press, so the second of two quick clicks is not lost.
    case Msg::LButtonDblClk: {
        const int x = MouseX(msg), y = MouseY(msg);
        KtDialogControl* control = ControlAt(x, y);
        if (!control || !control->IsEnabled()) {
            if (m_pFocus) m_pFocus->OnLoseFocus();  // closes an open drop list
            return;
        }
        if (control->TakesFocus()) SetFocus(control);
        else if (m_pFocus) m_pFocus->OnLoseFocus();
        // The release goes to the control that was pressed, even if the mouse has left it by then.
        m_pCapture = control;
        control->OnLButtonDown(x, y);
        break;
    }
    case Msg::LButtonUp:
        if (KtDialogControl* control = m_pCapture) {
            m_pCapture = nullptr;
            control->OnLButtonUp(MouseX(msg), MouseY(msg));
        }
        break;
    case Msg::KeyDown:
        if (m_pFocus) m_pFocus->OnKeyDown(msg.wParam);
        break;
    case Msg::Text:
        if (m_pFocus) m_pFocus->OnText(msg.text);
        break;
    default: break;
    }
}

KtDialogProc::~KtDialogProc() { CloseDialog(); }

int KtDialogProc::Frame() {
    if (!m_pDialog) {
        m_pDialog = MakeDialog();
        g_pModalDialog = m_pDialog.get();
        m_pDialog->Start();
    }
    m_pDialog->Pump(platform::GetTickCount());
    if (!m_pDialog->Ended()) {
        if (Surface* back = g_Display.m_lpBackBuffer) {
            m_pDialog->Paint(*back);
            g_Display.KtDirectDraw::Present();
        }
        return 1;
    }
    // Read before CloseDialog destroys the dialog. OnDialogEnd runs with no dialog left, and
    // another Frame would build a new one.
    const int result = m_pDialog->Result();
    CloseDialog();
    return OnDialogEnd(result);
}

void KtDialogProc::CloseDialog() {
    if (!m_pDialog) return;
    // Finish must run before the reset: it calls the derived dialog's OnDestroy, which the base
    // destructor could no longer reach.
    m_pDialog->Finish();
    if (g_pModalDialog == m_pDialog.get()) g_pModalDialog = nullptr;
    m_pDialog.reset();
}
