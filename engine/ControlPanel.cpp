/*
 * Passes mouse events, updates and drawing on to the controls of a panel, which it does not own.
 * The controls fill the slots from 0 without gaps, and Count takes the first null slot as the end.
 * Changes set m_bDirty, which the next Draw hands down to the controls before drawing them.
 */
#include "engine/ControlPanel.h"

#include "engine/Display.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"

KtControlPanel* g_pPartyPanel;

namespace {
constexpr int kModeMap = 1;
constexpr int kModeInventory = 2;
}  // namespace

void KtControl::ClickPanel() {
    if (g_pPartyPanel) g_pPartyPanel->OnRButtonDown(m_nLeft, m_nTop);
}

KtControlPanel::KtControlPanel(int left, int top, int right, int bottom) {
    m_nLeft = left;
    m_nTop = top;
    m_nRight = right;
    m_nBottom = bottom;
    m_nLayer = kLayer;
    m_nCounter = 0;
}

int KtControlPanel::Count() const {
    int n = 0;
    while (n < kSlots && m_apControl[n]) ++n;
    return n;
}

void KtControlPanel::Reset() {
    m_bDirty = 1;
    m_nCounter = 0;
    for (auto& control : m_apControl) control = nullptr;
}

int KtControlPanel::OnLButtonDown(int x, int y) {
    if (!Bounds().Contains(x, y)) return 0;
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        // The first control to answer takes the press; in a mode other than the two below it is
        // still used up, with no other effect here.
        if (!m_apControl[i]->OnLButtonDown(x, y)) continue;
        const int mode = CurrentPlayMode();
        if (mode == kModeMap) {
            m_bDirty = 1;
        } else if (mode == kModeInventory) {
            g_Sound.Play(kSoundClick, 0, kVolumeFull);
            for (int j = 0; j < count; ++j) m_apControl[j]->SetHighlight(j == i);
            m_bDirty = 1;
        }
        return 1;
    }
    return 0;
}

int KtControlPanel::OnLButtonUp(int x, int y) {
    if (!Bounds().Contains(x, y)) return 0;
    for (int i = 0; i < Count(); ++i) m_apControl[i]->OnLButtonUp(x, y);
    return 0;
}

int KtControlPanel::OnRButtonDown(int x, int y) {
    if (!Bounds().Contains(x, y)) return 0;
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        // The control's own handler runs first, so it acts in any mode; only in map mode does a
        // hit deselect the others and end the search.
        if (!m_apControl[i]->OnRButtonDown(x, y) || CurrentPlayMode() != kModeMap) continue;
        for (int j = 0; j < count; ++j)
            if (j != i) m_apControl[j]->Deselect();
        m_bDirty = 1;
        return 1;
    }
    // A right press inside the panel is used up even when no control was hit.
    return 1;
}

int KtControlPanel::OnMouseMove(int x, int y) {
    // No bounds test here, so a control can also notice the mouse leaving it.
    for (int i = 0; i < Count(); ++i) m_apControl[i]->OnMouseMove(x, y);
    return 0;
}

int KtControlPanel::Update() {
    // Count is taken anew for each control, so a slot emptied by an update is not called.
    for (int i = 0; i < Count(); ++i) m_apControl[i]->UpdateControl();
    return 1;
}

void KtControlPanel::Draw() {
    const int count = Count();
    if (m_bDirty) {
        for (int i = 0; i < count; ++i) m_apControl[i]->m_bDirty = 1;
        m_bDirty = 0;
        // Remote players' strips come and go: their area is redrawn from clean.
        if (g_bMultiPlay && CurrentPlayMode() == kModeMap && g_Display.m_lpBackBuffer &&
            KtScreenBuffer::m_lpScreenBuffer)
            g_Display.m_lpBackBuffer->CopyFrom(500, 292, *KtScreenBuffer::m_lpScreenBuffer, {500, 292, 640, 480});
    }
    for (int i = 0; i < count; ++i) m_apControl[i]->DrawControl();
}

int KtControlPanel::Add(KtControl* control) {
    const int slot = Count();
    if (slot == kSlots) return kSlots;
    m_apControl[slot] = control;
    m_bDirty = 1;
    // Stored before SetSlot, so the control is already in the panel when it lays itself out.
    return control->SetSlot(slot);
}

void KtControlPanel::RemoveAt(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    m_bDirty = 1;
    // With controls in slots 0 to 2, RemoveAt(1) moves the third into slot 1 and tells it so. The
    // last slot has no successor and is emptied after the loop.
    for (int i = slot; i + 1 < kSlots; ++i) {
        m_apControl[i] = m_apControl[i + 1];
        if (m_apControl[i]) m_apControl[i]->SetSlot(i);
    }
    m_apControl[kSlots - 1] = nullptr;
}

KtControl* KtControlPanel::GetSelected() const {
    for (int i = 0; i < Count(); ++i)
        if (m_apControl[i]->IsSelected()) return m_apControl[i];
    return m_apControl[0];
}

int KtControlPanel::HasOneSelected() const {
    int selected = 0;
    for (int i = 0; i < Count(); ++i) selected += m_apControl[i]->IsSelected() ? 1 : 0;
    // None or several selected both answer 0, whereas GetSelected still returns a control then.
    return selected == 1;
}

void KtControlPanel::ClearHighlights() {
    for (auto* control : m_apControl)
        if (control) control->SetHighlight(0);
    m_bDirty = 1;
}
