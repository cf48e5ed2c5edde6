/*
 * Keeps windows in a doubly linked list sorted by layer and passes mouse input, updates and
 * drawing through it. Input and updates run from the head down through Walk, and input stops at
 * the first window whose handler returns nonzero. Drawing runs from the tail up, so higher layers
 * paint over lower ones. Walk and Unlink share two pointers that keep a walk on course while
 * handlers change the list.
 */
#include "engine/Window.h"

bool KtWindowStack::Contains(const KtWindow* window) const {
    for (const KtWindow* w = m_pHead; w; w = w->m_pNext)
        if (w == window) return true;
    return false;
}

void KtWindowStack::Insert(KtWindow* window) {
    // Linking a window twice would tie the list into a loop.
    if (Contains(window)) return;
    if (!m_pHead) {
        window->m_pNext = window->m_pPrev = nullptr;
        m_pHead = m_pTail = window;
        return;
    }
    // Equal layers keep their insertion order, the earlier nearer the head.
    KtWindow* at = m_pHead;
    while (at && at->m_nLayer >= window->m_nLayer) at = at->m_pNext;
    if (!at) {
        window->m_pPrev = m_pTail;
        window->m_pNext = nullptr;
        m_pTail->m_pNext = window;
        m_pTail = window;
        return;
    }
    // Here at is the first window of a lower layer: with layers 5, 3, 1, a new 3 goes in just
    // before the 1.
    window->m_pNext = at;
    window->m_pPrev = at->m_pPrev;
    if (at->m_pPrev)
        at->m_pPrev->m_pNext = window;
    else
        m_pHead = window;
    at->m_pPrev = window;
}

void KtWindowStack::Unlink(KtWindow* window) {
    if (!Contains(window)) return;
    // This must come before the links are cleared. If visited A takes out itself and then B, the
    // resume point moves to B and then to C.
    if (window == m_pVisited || window == m_pResumeAt) m_pResumeAt = window->m_pNext;
    if (window->m_pPrev)
        window->m_pPrev->m_pNext = window->m_pNext;
    else
        m_pHead = window->m_pNext;
    if (window->m_pNext)
        window->m_pNext->m_pPrev = window->m_pPrev;
    else
        m_pTail = window->m_pPrev;
    window->m_pNext = window->m_pPrev = nullptr;
}

// Takes the match nearest the head, the earliest inserted of its layer, and leaves its deletion to
// the caller.
KtWindow* KtWindowStack::Remove(uint8_t layer) {
    for (KtWindow* w = m_pHead; w; w = w->m_pNext) {
        if (w->m_nLayer == layer) {
            Unlink(w);
            return w;
        }
    }
    return nullptr;
}

template <typename Visit>
void KtWindowStack::Walk(Visit visit) {
    KtWindow* w = m_pHead;
    while (w) {
        m_pVisited = w;
        m_pResumeAt = w->m_pNext;
        const bool stop = visit(w);
        // Contains compares addresses only, so w may already be deleted here; its link is read
        // only if it is still in the list.
        KtWindow* const next = Contains(w) ? w->m_pNext : m_pResumeAt;
        m_pVisited = m_pResumeAt = nullptr;
        if (stop) return;
        w = next;
    }
}

void KtWindowStack::OnLButtonDown(int x, int y) {
    Walk([=](KtWindow* w) { return w->OnLButtonDown(x, y) != 0; });
}
void KtWindowStack::OnLButtonUp(int x, int y) {
    Walk([=](KtWindow* w) { return w->OnLButtonUp(x, y) != 0; });
}
void KtWindowStack::OnRButtonDown(int x, int y) {
    Walk([=](KtWindow* w) { return w->OnRButtonDown(x, y) != 0; });
}
void KtWindowStack::OnMouseMove(int x, int y) {
    Walk([=](KtWindow* w) { return w->OnMouseMove(x, y) != 0; });
}

void KtWindowStack::MarkAllDirty() {
    for (KtWindow* w = m_pHead; w; w = w->m_pNext) w->m_bDirty = 1;
}

void KtWindowStack::UpdateAll() {
    Walk([this](KtWindow* w) {
        if (!w->Update()) {
            // Unlinking reads the window's links and sets the resume point, so it has to precede
            // the delete.
            Unlink(w);
            delete w;
        }
        return false;
    });
}

void KtWindowStack::DrawAll() {
    for (KtWindow* w = m_pTail; w; w = w->m_pPrev) w->Draw();
}
