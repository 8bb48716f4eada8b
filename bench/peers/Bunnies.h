#pragma once
// The bunnymark's world, shared by Pavolune's run (bench_bunnymark) and the bare-GL baseline
// (bench_bunnymark_gl), and written the same way in main.lua for LÖVE: N sprites of four
// 32 x 32 textures (a disc with a soft edge and transparent corners) in a 640 x 960 frame, each
// moving and turning every frame, bouncing off the frame's edges. The same generator places
// and moves them in all three.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/render/Image.h"

namespace bunnymark {

inline constexpr int kFrameW = 640, kFrameH = 960;  // pixels
inline constexpr int kSize = 32;                    // sprite side in pixels
inline constexpr int kWarmupFrames = 60;
inline constexpr uint8_t kColours[4][3] = {{230, 80, 60}, {60, 160, 230}, {250, 200, 40}, {90, 200, 110}};

struct Bunny {
    int texture;
    float x, y, vx, vy, spin;  // pixels, pixels per frame, degrees per frame
    float angle = 0;
};

// A 32-bit linear congruential generator, uniform in [0, 1).
class Random {
public:
    float next() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return float(seed_ >> 8) / float(1u << 24);
    }

private:
    uint32_t seed_ = 12345;
};

// The sprites of one texture follow each other, so each texture is one run of quads.
inline std::vector<Bunny> makeBunnies(int n) {
    Random random;
    std::vector<Bunny> bunnies;
    bunnies.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        Bunny b{i * 4 / n, 0, 0, 0, 0, 0};
        b.x = random.next() * kFrameW;
        b.y = random.next() * kFrameH;
        b.vx = (random.next() * 4 - 2) * 2;
        b.vy = (random.next() * 4 - 2) * 2;
        b.spin = random.next() * 6 - 3;
        bunnies.push_back(b);
    }
    return bunnies;
}

inline void step(std::vector<Bunny>& bunnies) {
    for (Bunny& b : bunnies) {
        b.x += b.vx;
        b.y += b.vy;
        if (b.x < 0 || b.x > kFrameW) b.vx = -b.vx;
        if (b.y < 0 || b.y > kFrameH) b.vy = -b.vy;
        b.angle += b.spin;
    }
}

// Straight alpha, rows top to bottom.
inline engine::Image disc(int texture) {
    engine::Image image;
    image.width = image.height = kSize;
    image.pixels.resize(size_t(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(x - 15.5f, y - 15.5f);
            const float a = std::clamp(16.0f - d, 0.0f, 1.0f);
            uint8_t* p = &image.pixels[size_t(y * kSize + x) * 4];
            p[0] = kColours[texture][0];
            p[1] = kColours[texture][1];
            p[2] = kColours[texture][2];
            p[3] = uint8_t(std::lround(a * 255));
        }
    return image;
}

struct Arguments {
    int sprites = 10000;
    int frames = 300;
};

inline Arguments parseArguments(int argc, char** argv) {
    Arguments a;
    if (argc > 1) a.sprites = std::max(1, std::atoi(argv[1]));
    if (argc > 2) a.frames = std::max(1, std::atoi(argv[2]));
    return a;
}

// Runs `frame` for the warm-up, then times the measured frames from a finished pipeline to a
// finished pipeline (`finish` waits for every frame in flight); prints the mean time of a frame
// as "bunnymark NAME N MS".
template <class Frame, class Finish>
void measure(const char* name, const Arguments& a, Frame frame, Finish finish) {
    using Clock = std::chrono::steady_clock;
    for (int f = 0; f < kWarmupFrames; ++f) frame();
    finish();
    const auto start = Clock::now();
    for (int f = 0; f < a.frames; ++f) frame();
    finish();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("bunnymark %s %d %.3f\n", name, a.sprites, ms / a.frames);
}

}  // namespace bunnymark
