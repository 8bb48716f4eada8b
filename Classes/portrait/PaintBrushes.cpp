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

namespace {
// Each leg of the cycle holds two channels and walks the third one step towards its end.
struct RainbowLeg {
    int RainbowColour::*moving;
    int step;  // +1 up to 255, -1 down to 0
    int RainbowColour::*held1;
    int value1;
    int RainbowColour::*held2;
    int value2;
};
constexpr RainbowLeg kLegs[6] = {
    {&RainbowColour::b, +1, &RainbowColour::r, 255, &RainbowColour::g, 0},    // red to magenta
    {&RainbowColour::r, -1, &RainbowColour::g, 0, &RainbowColour::b, 255},    // magenta to blue
    {&RainbowColour::g, +1, &RainbowColour::r, 0, &RainbowColour::b, 255},    // blue to cyan
    {&RainbowColour::b, -1, &RainbowColour::r, 0, &RainbowColour::g, 255},    // cyan to green
    {&RainbowColour::r, +1, &RainbowColour::g, 255, &RainbowColour::b, 0},    // green to yellow
    {&RainbowColour::g, -1, &RainbowColour::r, 255, &RainbowColour::b, 0},    // yellow to red
};
}  // namespace

void RainbowColour::step() {
    const RainbowLeg& leg = kLegs[phase >= 1 && phase <= 6 ? phase - 1 : 0];
    this->*leg.held1 = leg.value1;
    this->*leg.held2 = leg.value2;
    int& c = this->*leg.moving;
    c += leg.step;
    const int end = leg.step > 0 ? 255 : 0;
    if (leg.step > 0 ? c >= end : c <= end) {
        c = end;
        phase = phase % 6 + 1;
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
