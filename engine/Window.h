#pragma once
// Windows and the window stack: everything drawn over the back buffer and
// everything that takes the mouse, ordered by a fixed layer (higher on top).
#include <cstdint>

#include "platform/Geometry.h"

class KtWindow {
public:
    KtWindow() = default;
    KtWindow(const KtWindow&) = delete;
    KtWindow& operator=(const KtWindow&) = delete;
    virtual ~KtWindow() = default;

    virtual void Reset() {}
    virtual int OnLButtonDown(int x, int y) { return 0; }
    virtual int OnLButtonUp(int x, int y) { return 0; }
    virtual int OnRButtonDown(int x, int y) { return 0; }
    virtual int OnRButtonUp(int x, int y) { return 0; }  // never dispatched
    virtual int OnMouseMove(int x, int y) { return 0; }
    // One step; 0 = finished: the stack unlinks and deletes the window.
    virtual int Update() { return 1; }
    virtual void Draw() {}

    platform::Rect Bounds() const { return {m_nLeft, m_nTop, m_nRight, m_nBottom}; }

    KtWindow* m_pNext = nullptr;  // toward lower layers
    KtWindow* m_pPrev = nullptr;  // toward higher layers
    int32_t m_nLeft = 0, m_nTop = 0, m_nRight = 0, m_nBottom = 0;
    int32_t m_bDirty = 1;
    int32_t m_nCounter = 2;
    uint8_t m_nLayer = 0;
};

// The windows of every layer, walked from the head (the highest layer) down.
// A window called in a walk may change the stack (take itself or others out,
// put others in): the walk goes on with the window that follows it then.
class KtWindowStack {
public:
    // Links a window in below the windows of its layer and above; a window
    // that is linked already is left where it is.
    void Insert(KtWindow* window);
    KtWindow* Remove(uint8_t layer);
    void OnLButtonDown(int x, int y);
    void OnLButtonUp(int x, int y);
    void OnRButtonDown(int x, int y);
    void OnMouseMove(int x, int y);
    void MarkAllDirty();
    void UpdateAll();
    void DrawAll();

    KtWindow* Head() const { return m_pHead; }
    KtWindow* Tail() const { return m_pTail; }

private:
    bool Contains(const KtWindow* window) const;
    // Takes a linked window out; one that is not linked is left alone.
    void Unlink(KtWindow* window);
    // Calls visit with each window from the head down until it returns true.
    template <typename Visit>
    void Walk(Visit visit);

    KtWindow* m_pHead = nullptr;
    KtWindow* m_pTail = nullptr;
    // The window a walk has called, and the one the walk goes on with should
    // that window leave the stack (kept up to date as windows leave).
    KtWindow* m_pVisited = nullptr;
    KtWindow* m_pResumeAt = nullptr;
};

extern KtWindowStack g_WindowStack;
