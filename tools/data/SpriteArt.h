#pragma once
// Drawing for the generated sprite frames: a canvas of floating-point colour
// with coverage, painted with opaque shapes (figures, objects) or lit with
// additive light (glows, magic), then packed into an RGB565 frame whose
// uncovered pixels are transparent.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Surface.h"
#include "tools/data/GosEncoder.h"

namespace data {

struct Colour {
    float r = 0, g = 0, b = 0;
};
constexpr Colour RgbF(int r, int g, int b) { return {float(r), float(g), float(b)}; }
Colour Mix(Colour a, Colour b, float t);
Colour Shade(Colour c, float factor);

class Canvas {
public:
    Canvas(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Opaque painting: each call covers the pixels it touches.
    void Plot(int x, int y, Colour c);
    void Disc(float cx, float cy, float r, Colour c);
    void Ellipse(float cx, float cy, float rx, float ry, Colour c);
    // A thick line with round ends; the lit side (upper left) a little lighter.
    void Capsule(float x0, float y0, float x1, float y1, float r, Colour c);
    void Line(float x0, float y0, float x1, float y1, Colour c);
    void Polygon(const std::vector<float>& xy, Colour c);
    void Rect(int x0, int y0, int x1, int y1, Colour c);

    // Additive light: a soft elliptical spot whose brightness falls off from
    // the centre; pixels stay transparent where the sum stays dark.
    void Glow(float cx, float cy, float rx, float ry, Colour c);
    void GlowLine(float x0, float y0, float x1, float y1, float r, Colour c);

    // Pixels lit below this brightness (0-255 on the brightest channel) stay
    // transparent when the frame is packed.
    void SetLightThreshold(float t) { threshold_ = t; }

    // A copy whose every covered pixel is one colour (shadow frames).
    platform::Surface ToFrame() const;

private:
    int width_, height_;
    float threshold_ = 20;
    std::vector<Colour> colour_;
    std::vector<Colour> added_;
    std::vector<bool> covered_;
};

// An animation whose frames are painted one canvas a frame.
using FramePainter = std::function<void(Canvas&, int frame)>;
GosAnim PaintedAnim(int width, int height, int hotX, int hotY, int frames, uint8_t time, const FramePainter& paint);

// A small deterministic scatter in [0, 1] for a pair of indexes (sparks,
// book spines).
float Scatter(int a, int b);

}  // namespace data
