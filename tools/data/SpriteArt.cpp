/*
 * Shapes are painted into floating-point buffers and turned into 16-bit pixels only at the end.
 * The opaque shapes all reach the canvas through Plot, which replaces the colour and wipes any
 * light already on that pixel, while the glows add to a separate light buffer. Glows meant to
 * shine over a figure must therefore be drawn after it. ToFrame joins both buffers, and
 * PaintedAnim repeats the cycle with a new canvas for each frame.
 */
#include "tools/data/SpriteArt.h"

#include <algorithm>
#include <cmath>

#include "tools/data/GosEncoder.h"

namespace data {

Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A factor above 1 may push a channel past 255; nothing is clamped until ToFrame packs the pixel.
Colour Shade(Colour c, float f) { return {c.r * f, c.g * f, c.b * f}; }

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), colour_(size_t(width) * height), added_(size_t(width) * height),
      covered_(size_t(width) * height, false) {}

// Points off the canvas are dropped, so the shapes may overhang its edges without clipping
// themselves.
void Canvas::Plot(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t i = size_t(y) * width_ + x;
    colour_[i] = c;
    added_[i] = {};
    covered_[i] = true;
}

void Canvas::Disc(float cx, float cy, float r, Colour c) { Ellipse(cx, cy, r, r, c); }

void Canvas::Ellipse(float cx, float cy, float rx, float ry, Colour c) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            // Distances are measured from the pixel's centre, hence the half.
            const float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
            if (u * u + v * v <= 1.0f) Plot(x, y, Shade(c, 1.0f + 0.18f * (-u - v) * 0.5f));
        }
}

void Canvas::Capsule(float x0, float y0, float x1, float y1, float r, Colour c) {
    // The floor on the squared length keeps the division below finite when both ends coincide; the
    // capsule is then a disc.
    const float dx = x1 - x0, dy = y1 - y0, len2 = std::max(dx * dx + dy * dy, 1e-6f);
    const int left = int(std::floor(std::min(x0, x1) - r)), right = int(std::ceil(std::max(x0, x1) + r));
    const int top = int(std::floor(std::min(y0, y1) - r)), bottom = int(std::ceil(std::max(y0, y1) + r));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const float px = x + 0.5f - x0, py = y + 0.5f - y0;
            // The nearest point of the segment, as a fraction of its length; clamping it to the
            // ends is what rounds them.
            const float t = std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f);
            const float ex = px - t * dx, ey = py - t * dy;
            if (ex * ex + ey * ey > r * r) continue;
            // Light from the upper left: the side facing it is lighter.
            const float side = r > 0.8f ? (-ex - ey) / (r * 1.414f) : 0.0f;
            Plot(x, y, Shade(c, 1.0f + 0.25f * side));
        }
}

void Canvas::Line(float x0, float y0, float x1, float y1, Colour c) {
    // The extra step keeps the divisor above zero for a line of a single point.
    const int steps = int(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / steps;
        Plot(int(std::floor(x0 + (x1 - x0) * t)), int(std::floor(y0 + (y1 - y0) * t)), c);
    }
}

void Canvas::Polygon(const std::vector<float>& xy, Colour c) {
    const size_t n = xy.size() / 2;
    if (n < 3) return;
    float top = xy[1], bottom = xy[1];
    for (size_t i = 0; i < n; ++i) top = std::min(top, xy[2 * i + 1]), bottom = std::max(bottom, xy[2 * i + 1]);
    for (int y = int(std::floor(top)); y <= int(std::ceil(bottom)); ++y) {
        const float sy = y + 0.5f;
        std::vector<float> xs;
        for (size_t i = 0; i < n; ++i) {
            const float ax = xy[2 * i], ay = xy[2 * i + 1];
            const float bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
            // The half-open test counts a vertex lying on the sample row once for two edges
            // passing through it, and skips level edges, so the division never meets a zero
            // height.
            if ((ay <= sy) != (by <= sy)) xs.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings pair up as entry and exit, so overlapping parts of an outline leave
        // holes (even-odd rule).
        for (size_t k = 0; k + 1 < xs.size(); k += 2)
            for (int x = int(std::lround(xs[k])); x < int(std::lround(xs[k + 1])); ++x) Plot(x, y, c);
    }
}

void Canvas::Rect(int x0, int y0, int x1, int y1, Colour c) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Plot(x, y, c);
}

void Canvas::Glow(float cx, float cy, float rx, float ry, Colour c) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
            const float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry, d2 = u * u + v * v;
            if (d2 >= 1.0f) continue;
            // Squared falloff: full at the centre, 0.5625 at half the radius, zero at the rim.
            const float k = (1.0f - d2) * (1.0f - d2);
            Colour& a = added_[size_t(y) * width_ + x];
            a = {a.r + c.r * k, a.g + c.g * k, a.b + c.b * k};
        }
}

void Canvas::GlowLine(float x0, float y0, float x1, float y1, float r, Colour c) {
    // Spots sit about half a radius apart: length 10 with r 4 gives 5 steps, so 6 spots.
    const int steps = std::max(1, int(std::hypot(x1 - x0, y1 - y0) / std::max(r * 0.5f, 0.5f)));
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / steps;
        Glow(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, r, Shade(c, 0.35f));  // spots overlap about three deep
    }
}

platform::Surface Canvas::ToFrame() const {
    platform::Surface s = BlankSprite(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const size_t i = size_t(y) * width_ + x;
            Colour c = covered_[i] ? colour_[i] : Colour{};
            const Colour& a = added_[i];
            // The threshold counts only for uncovered pixels; at 0 even unlit ones would pass and
            // turn opaque black.
            const bool lit = std::max({a.r, a.g, a.b}) >= threshold_;
            if (!covered_[i] && !lit) continue;
            c = {c.r + a.r, c.g + a.g, c.b + a.b};
            auto channel = [](float v) { return uint8_t(std::clamp(int(std::lround(v)), 0, 255)); };
            uint16_t raw = platform::PackColour(platform::PixelLayout::Rgb565,
                                                platform::Rgb(channel(c.r), channel(c.g), channel(c.b)));
            // A painted colour equal to the transparent key would vanish, so its lowest green bit
            // is flipped.
            if (raw == kSpriteKey) raw ^= 0x0020;
            s.Row(y)[x] = raw;
        }
    return s;
}

GosAnim PaintedAnim(int width, int height, int hotX, int hotY, int frames, uint8_t time, const FramePainter& paint) {
    GosAnim a;
    a.width = width;
    a.height = height;
    a.hotX = hotX;
    a.hotY = hotY;
    a.time = time;
    for (int f = 0; f < frames; ++f) {
        // The new canvas also resets the light threshold, so a painter needing another one sets it
        // in every frame.
        Canvas c(width, height);
        paint(c, f);
        a.frames.push_back(c.ToFrame());
    }
    return a;
}

float Scatter(int a, int b) {
    // Unsigned arithmetic wraps, so negative indexes work too; the pair 0, 0 gives exactly 0.
    uint32_t h = uint32_t(a) * 374761393u + uint32_t(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h & 0xFFFF) / 65535.0f;
}

}  // namespace data
