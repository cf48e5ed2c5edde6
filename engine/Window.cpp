#include "engine/Window.h"

void KtWindowStack::Insert(KtWindow* window) {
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
    window->m_pNext = at;
    window->m_pPrev = at->m_pPrev;
    if (at->m_pPrev)
        at->m_pPrev->m_pNext = window;
    else
        m_pHead = window;
    at->m_pPrev = window;
}

void KtWindowStack::Unlink(KtWindow* window) {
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

KtWindow* KtWindowStack::Remove(uint8_t layer) {
    for (KtWindow* w = m_pHead; w; w = w->m_pNext) {
        if (w->m_nLayer == layer) {
            Unlink(w);
            return w;
        }
    }
    return nullptr;
}

template <typename Handler>
void KtWindowStack::Dispatch(Handler handler) {
    for (KtWindow* w = m_pHead; w; w = w->m_pNext)
        if (handler(w)) return;
}

void KtWindowStack::OnLButtonDown(int x, int y) {
    Dispatch([=](KtWindow* w) { return w->OnLButtonDown(x, y); });
}
void KtWindowStack::OnLButtonUp(int x, int y) {
    Dispatch([=](KtWindow* w) { return w->OnLButtonUp(x, y); });
}
void KtWindowStack::OnRButtonDown(int x, int y) {
    Dispatch([=](KtWindow* w) { return w->OnRButtonDown(x, y); });
}
void KtWindowStack::OnMouseMove(int x, int y) {
    Dispatch([=](KtWindow* w) { return w->OnMouseMove(x, y); });
}

void KtWindowStack::MarkAllDirty() {
    for (KtWindow* w = m_pHead; w; w = w->m_pNext) w->m_bDirty = 1;
}

void KtWindowStack::UpdateAll() {
    KtWindow* w = m_pHead;
    while (w) {
        const int keep = w->Update();
        // Update may have removed or inserted neighbours: take the follower after it has run.
        KtWindow* next = w->m_pNext;
        if (!keep) {
            Unlink(w);
            delete w;
        }
        w = next;
    }
}

void KtWindowStack::DrawAll() {
    for (KtWindow* w = m_pTail; w; w = w->m_pPrev) w->Draw();
}
