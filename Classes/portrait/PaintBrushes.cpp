#include "portrait/PaintBrushes.h"

#include <cmath>

namespace paint {
namespace {

// Swatch n is entry n − 1.
constexpr std::array<engine::Color3B, kColourCount> kColours = {{
    {0, 0, 0},       {255, 255, 255}, {132, 130, 132}, {206, 0, 0},     {123, 0, 0},     {255, 101, 165},
    {0, 121, 255},   {0, 19, 255},    {81, 0, 255},    {148, 0, 255},   {255, 0, 255},   {255, 121, 255},
    {0, 199, 255},   {139, 239, 255}, {99, 255, 188},  {0, 255, 41},    {24, 190, 8},    {0, 108, 24},
    {255, 0, 0},     {255, 121, 0},   {255, 182, 0},   {255, 223, 0},   {255, 255, 0},   {231, 255, 0},
}};

}  // namespace

engine::Color3B colour(int n) {
    if (n < 1 || n > kColourCount) n = 2;
    return kColours[static_cast<size_t>(n - 1)];
}

void RainbowColour::step() {
    switch (phase) {
        case 1:  // red to magenta
            r = 255, g = 0;
            if (++b >= 255) b = 255, phase = 2;
            break;
        case 2:  // magenta to blue
            g = 0, b = 255;
            if (--r <= 0) r = 0, phase = 3;
            break;
        case 3:  // blue to cyan
            r = 0, b = 255;
            if (++g >= 255) g = 255, phase = 4;
            break;
        case 4:  // cyan to green
            r = 0, g = 255;
            if (--b <= 0) b = 0, phase = 5;
            break;
        case 5:  // green to yellow
            g = 255, b = 0;
            if (++r >= 255) r = 255, phase = 6;
            break;
        default:  // yellow to red
            r = 255, b = 0;
            if (--g <= 0) g = 0, phase = 1;
            break;
    }
}

void strokePoints(engine::Vec2 previous, engine::Vec2 current, std::vector<engine::Vec2>& out) {
    out.clear();
    const engine::Vec2 back = previous - current;
    const float d = back.length();
    if (!(d > 0) || !std::isfinite(d)) return;
    const int steps = static_cast<int>(std::floor(d));
    out.reserve(static_cast<size_t>(steps) + 1);
    for (int k = steps; k >= 0; --k) out.push_back(current + back * (static_cast<float>(k) / d));
}

}  // namespace paint
