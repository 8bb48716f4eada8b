/*
 * Every picture is painted the same way: a function makes a Canvas, lays shapes on it from back to
 * front with fill(), and converts the result to an 8-bit Image. A shape is a pair of functions of
 * the pixel centre, one giving a signed distance to the edge and one a colour. The order of the
 * fill() calls decides what covers what. Coordinates are pixels, with y growing downwards.
 */
#include "engine/demo/DemoArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::demo::art {
namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba mix(Rgba a, Rgba b, float t) {
    // Gradients may run past their ends: the last row of hill() asks for 141.5 / 140.
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Straight-alpha canvas with "over" compositing.
class Canvas {
public:
    // The vector zeroes its elements, so a new canvas is fully transparent although Rgba has no
    // defaults.
    Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h)) {}

    void blend(int x, int y, Rgba c, float coverage) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        float a = std::clamp(c.a * coverage, 0.f, 1.f);
        if (a <= 0) return;
        Rgba& d = px_[size_t(y) * size_t(w_) + size_t(x)];
        // The new colour weighs a, the old one what still shows through, d.a * (1 - a); dividing
        // by their sum keeps the colour free of alpha. Red at 0.5 over an empty pixel stays full
        // red with alpha 0.5, not dark red.
        float outA = a + d.a * (1 - a);
        if (outA <= 0) return;
        d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
        d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
        d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
        d.a = outA;
    }

    // Fills where `distance` (signed, in pixels, negative inside) says, antialiased over a pixel.
    template <class Distance, class Shade>
    void fill(Distance distance, Shade shade) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float px = float(x) + 0.5f, py = float(y) + 0.5f;
                // An edge through the pixel centre covers half of it; half a pixel further in or
                // out gives 1 or 0. Hence a constant distance of -1 fills the pixel and 1 leaves
                // it alone.
                float cover = std::clamp(0.5f - distance(px, py), 0.f, 1.f);
                if (cover > 0) blend(x, y, shade(px, py), cover);
            }
    }

    Image image() const {
        Image img;
        img.width = w_;
        img.height = h_;
        // Must agree with blend(), which divides the alpha back out of the colours.
        img.premultiplied = false;
        img.pixels.resize(px_.size() * 4);
        for (size_t i = 0; i < px_.size(); ++i) {
            const Rgba& p = px_[i];
            img.pixels[i * 4 + 0] = uint8_t(std::lround(std::clamp(p.r, 0.f, 1.f) * 255));
            img.pixels[i * 4 + 1] = uint8_t(std::lround(std::clamp(p.g, 0.f, 1.f) * 255));
            img.pixels[i * 4 + 2] = uint8_t(std::lround(std::clamp(p.b, 0.f, 1.f) * 255));
            img.pixels[i * 4 + 3] = uint8_t(std::lround(std::clamp(p.a, 0.f, 1.f) * 255));
        }
        return img;
    }

    int width() const { return w_; }
    int height() const { return h_; }

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

constexpr Rgba rgb(int r, int g, int b, float a = 1) { return {r / 255.f, g / 255.f, b / 255.f, a}; }

float ellipseDistance(float x, float y, float cx, float cy, float rx, float ry) {
    // Scaled distance: exact for circles, close enough at the edge for gentle ellipses.
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    float k = std::sqrt(dx * dx + dy * dy);
    // k is 1 on the rim, and the smaller radius scales it to pixels. With radii 300 and 150, a
    // point 3 pixels outside on the long axis has k = 1.01 and reads 1.5, so the edge is softer
    // there.
    return (k - 1) * std::min(rx, ry);
}

float roundedRectDistance(float x, float y, float left, float top, float w, float h, float r) {
    float cx = left + w / 2, cy = top + h / 2;
    // Measured from the box shrunk by r on each side, whose corners are the centres of the
    // rounding circles; taking r off at the end moves the edge back out. r may be at most half the
    // shorter side. At the centre of a 212 by 58 box with r = 26, qy is -3 and the result -29,
    // half the height.
    float qx = std::fabs(x - cx) - (w / 2 - r), qy = std::fabs(y - cy) - (h / 2 - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

}  // namespace

Image sky() {
    // The colour depends on y alone, so a few columns are enough.
    Canvas c(4, 256);
    const Rgba top = rgb(104, 170, 236), middle = rgb(170, 214, 246), bottom = rgb(255, 222, 196);
    c.fill([](float, float) { return -1.f; },
           [&](float, float y) {
               float t = y / 256.f;
               return t < 0.6f ? mix(top, middle, t / 0.6f) : mix(middle, bottom, (t - 0.6f) / 0.4f);
           });
    return c.image();
}

Image sun() {
    Canvas c(160, 160);
    const float cx = 80, cy = 80;
    // The glow: a wide disc whose alpha falls off with the distance.
    c.fill([&](float x, float y) { return ellipseDistance(x, y, cx, cy, 78, 78); },
           [&](float x, float y) {
               float d = std::hypot(x - cx, y - cy) / 78.f;
               Rgba g = rgb(255, 236, 150);
               // The square makes the glow fade to nothing at its rim, without a visible edge:
               // halfway out the alpha is 0.45 * 0.25, about 0.11.
               g.a = 0.45f * (1 - d) * (1 - d);
               return g;
           });
    c.fill([&](float x, float y) { return ellipseDistance(x, y, cx, cy, 46, 46); },
           [&](float x, float y) {
               float d = std::hypot(x - (cx - 14), y - (cy - 14)) / 70.f;
               return mix(rgb(255, 246, 170), rgb(255, 184, 64), d);
           });
    return c.image();
}

Image hill() {
    Canvas c(512, 192);
    // The centre lies below the 192 rows, so only the upper part of the ellipse shows, with its
    // top at y = 200 - 150 = 50.
    c.fill([&](float x, float y) { return ellipseDistance(x, y, 256, 200, 300, 150); },
           [&](float, float y) { return mix(rgb(142, 214, 110), rgb(70, 160, 84), (y - 50) / 140.f); });
    // A lighter rim where the light falls.
    c.fill([&](float x, float y) {
               float outer = ellipseDistance(x, y, 256, 200, 300, 150);
               float inner = ellipseDistance(x, y, 250, 206, 296, 148);
               // The outer ellipse minus the inner one. The inner is smaller and shifted left and
               // down, which leaves a band about 8 pixels deep at the top and thicker towards the
               // right.
               return std::max(outer, -inner);
           },
           [&](float, float) { return rgb(190, 238, 150, 0.8f); });
    return c.image();
}

Image balloon(int colour) {
    // Light and deep shade of each colour: pink, sky blue, sunflower, mint, lilac.
    static const Rgba kShades[kBalloonColours][2] = {
        {rgb(255, 120, 150), rgb(214, 36, 84)},  {rgb(120, 190, 255), rgb(36, 110, 214)},
        {rgb(255, 220, 110), rgb(230, 160, 20)}, {rgb(130, 230, 180), rgb(30, 160, 110)},
        {rgb(210, 160, 255), rgb(130, 70, 210)},
    };
    // An index out of range takes the nearest colour: -1 gives pink, 7 gives lilac.
    const Rgba* shade = kShades[std::clamp(colour, 0, kBalloonColours - 1)];
    Canvas c(96, 160);
    const float cx = 48, cy = 52;
    // The string: a thin wavy line below the knot.
    c.fill([&](float x, float y) {
               // A distance of 1 means no coverage, which cuts the string off outside these rows.
               // The sine is 0 at y = 100, so the string starts right under the knot.
               if (y < 100 || y > 158) return 1.f;
               float sx = cx + 5 * std::sin((y - 100) / 9.f);
               return std::fabs(x - sx) - 0.9f;
           },
           [&](float, float) { return rgb(90, 90, 110); });
    // The knot.
    c.fill([&](float x, float y) {
               // The half-width shrinks from 6 at y = 94 towards 1 at y = 104, but is held at 1.5
               // or more.
               float w = 6 - (y - 94) * 0.5f;
               if (y < 94 || y > 104) return 1.f;
               return std::fabs(x - cx) - std::max(w, 1.5f);
           },
           [&](float, float) { return mix(shade[1], rgb(0, 0, 0), 0.1f); });
    // Filled after the knot, because the body reaches down to y = 52 + 48 = 100 and has to hide
    // the knot's upper rows.
    c.fill([&](float x, float y) { return ellipseDistance(x, y, cx, cy, 40, 48); },
           [&](float x, float y) {
               float d = std::hypot(x - (cx - 14), y - (cy - 18)) / 80.f;
               return mix(shade[0], shade[1], d);
           });
    // The shine.
    c.fill([&](float x, float y) { return ellipseDistance(x, y, cx - 16, cy - 20, 8, 13); },
           [&](float, float) { return rgb(255, 255, 255, 0.7f); });
    return c.image();
}

Image sparkle() {
    Canvas c(64, 64);
    const float cx = 32, cy = 32;
    c.fill([&](float x, float y) { return ellipseDistance(x, y, cx, cy, 30, 30); },
           [&](float x, float y) {
               float d = std::hypot(x - cx, y - cy) / 30.f;
               Rgba g = rgb(255, 250, 200);
               g.a = 0.5f * (1 - d) * (1 - d);
               return g;
           });
    // Four rays: the star |dx|^p + |dy|^p shape, thin along the axes.
    c.fill([&](float x, float y) {
               float dx = std::fabs(x - cx) / 28.f, dy = std::fabs(y - cy) / 28.f;
               // Here p is 0.5. On an axis k reaches 1 at 28 pixels, the tip of a ray; on the
               // diagonal each root is 0.5, so the edge is only 28 * 0.25 = 7 pixels out in x and
               // y.
               float k = std::sqrt(dx) + std::sqrt(dy);
               return (k - 1) * 14.f;
           },
           [&](float, float) { return rgb(255, 255, 235); });
    return c.image();
}

Image button(bool pressed) {
    Canvas c(220, 72);
    Rgba top = pressed ? rgb(228, 120, 40) : rgb(255, 178, 70);
    Rgba bottom = pressed ? rgb(190, 84, 24) : rgb(240, 124, 38);
    // The shadow under the face (the face sinks onto it when pressed).
    float lift = pressed ? 2 : 0;
    c.fill([&](float x, float y) { return roundedRectDistance(x, y, 4, 10, 212, 58, 26); },
           [&](float, float) { return rgb(150, 70, 30, 0.9f); });
    // The shadow ends at y = 68. The raised face ends at 62 and leaves 6 rows of it showing;
    // pressed, the face ends at 64 and leaves 4.
    c.fill([&](float x, float y) { return roundedRectDistance(x, y, 4, 4 + lift, 212, 58, 26); },
           [&](float, float y) { return mix(top, bottom, (y - 4) / 58.f); });
    c.fill([&](float x, float y) { return roundedRectDistance(x, y, 18, 9 + lift, 184, 18, 9); },
           [&](float, float) { return rgb(255, 255, 255, pressed ? 0.15f : 0.3f); });
    return c.image();
}

Image white() {
    Canvas c(4, 4);
    c.fill([](float, float) { return -1.f; }, [](float, float) { return rgb(255, 255, 255); });
    return c.image();
}

}  // namespace engine::demo::art
