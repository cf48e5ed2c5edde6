/*
 * Provides a half-open pixel rectangle with size, containment and overlap tests.
 */
#pragma once

namespace platform {

// A rectangle in pixels; right and bottom are exclusive.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    Rect Intersect(const Rect& o) const {
        Rect r{left > o.left ? left : o.left, top > o.top ? top : o.top,
               right < o.right ? right : o.right, bottom < o.bottom ? bottom : o.bottom};
        // Rectangles that miss or merely touch give the all-zero one: spans 0 to 10 and 10 to 20
        // meet with left and right both 10, which is empty.
        if (r.Empty()) return {};
        return r;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace platform
