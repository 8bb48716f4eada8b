#pragma once
// Frames and pictures compared the way a person would: by how much of them differs.

#include <cstdint>
#include <cstdlib>
#include <functional>

#include "engine/render/Image.h"

// The share of sample points (every 4 points, outside `skip`) where a frame at frame
// resolution shows something else than a window-sized picture, each 2 x 2 block of the frame
// averaged against one pixel of the picture.
inline double differingShare(const engine::Image& frame, const engine::Image& picture,
                             const std::function<bool(int, int)>& skip = nullptr) {
    const int k = frame.width / picture.width;
    size_t samples = 0, differing = 0;
    for (int y = 0; y < picture.height; y += 4) {
        for (int x = 0; x < picture.width; x += 4) {
            if (skip && skip(x, y)) continue;
            ++samples;
            const uint8_t* a = &picture.pixels[(size_t(y) * size_t(picture.width) + size_t(x)) * 4];
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < k; ++dy) {
                    for (int dx = 0; dx < k; ++dx) {
                        sum += frame.pixels[(size_t(y * k + dy) * size_t(frame.width) + size_t(x * k + dx)) * 4 + c];
                    }
                }
                if (std::abs(sum / (k * k) - int(a[c])) > 32) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return samples ? double(differing) / double(samples) : 1.0;
}
