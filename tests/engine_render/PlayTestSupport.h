#pragma once
// Frames played through the director on a headless 320 x 480 frame (one pixel per point), with
// patterned scenes and whole-frame comparisons, for transitions and grid effects.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/platform/headless/HeadlessGL.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace playtest {

inline constexpr float kFrame = 1 / 60.f;
// Transitions and effects in these tests last 12 frames.
inline constexpr float kDuration = 0.2f;
inline constexpr int kHalfway = 6;

// A picture of w x h pixels: `paint(x, y)` gives each pixel's colour (y from the bottom).
inline engine::Sprite* paintedSprite(int w, int h, const std::function<engine::Color4B(int, int)>& paint) {
    engine::Image image;
    image.width = w;
    image.height = h;
    image.pixels.resize(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const engine::Color4B c = paint(x, h - 1 - y);
            uint8_t* p = &image.pixels[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    auto* texture = new engine::Texture2D();
    EXPECT_TRUE(texture->initWithImage(image));
    texture->setAntiAlias(false);
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    texture->release();
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    return sprite;
}

// Squares of `cell` points in two colours, with a third colour in the lower-left quarter, so that
// every part of the window looks different from its mirror images.
inline engine::Sprite* checkerSprite(int w, int h, int cell, engine::Color4B a, engine::Color4B b,
                                     engine::Color4B corner) {
    return paintedSprite(w, h, [=](int x, int y) {
        if (x < w / 4 && y < h / 4) return corner;
        return ((x / cell + y / cell) % 2 == 0) ? a : b;
    });
}

// A scene holding a layer with a window-sized checker of these colours.
inline engine::Scene* checkerScene(engine::Color4B a, engine::Color4B b, engine::Color4B corner, int cell = 40) {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    layer->addChild(checkerSprite(320, 480, cell, a, b, corner));
    scene->addChild(layer);
    return scene;
}

// Two scenes with nothing in common: every pixel of one differs from the other's.
inline engine::Scene* outgoingScene() {
    return checkerScene({220, 40, 40, 255}, {240, 220, 60, 255}, {20, 30, 120, 255}, 40);
}
inline engine::Scene* incomingScene() {
    return checkerScene({40, 200, 80, 255}, {150, 50, 200, 255}, {250, 140, 20, 255}, 32);
}

// The share of pixels (every other one in each direction) that differ by more than `tolerance`
// in some channel.
inline double differingShare(const engine::Image& a, const engine::Image& b, int tolerance = 12) {
    if (a.width != b.width || a.height != b.height) return 1;
    size_t differing = 0, seen = 0;
    for (int y = 0; y < a.height; y += 2) {
        for (int x = 0; x < a.width; x += 2) {
            const uint8_t* p = &a.pixels[(size_t(y) * size_t(a.width) + size_t(x)) * 4];
            const uint8_t* q = &b.pixels[(size_t(y) * size_t(b.width) + size_t(x)) * 4];
            ++seen;
            for (int c = 0; c < 3; ++c) {
                if (std::abs(int(p[c]) - int(q[c])) > tolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return seen ? double(differing) / double(seen) : 0;
}

// A frame within `share` of the reference: the same picture up to resampling at a few edges.
inline ::testing::AssertionResult looksLike(const engine::Image& got, const engine::Image& want,
                                            double share = 0.005) {
    const double d = differingShare(got, want);
    if (d <= share) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << d * 100 << "% of the frame differs";
}

// A frame that differs from the reference in at least `share` of its pixels.
inline ::testing::AssertionResult differsFrom(const engine::Image& got, const engine::Image& want,
                                              double share = 0.02) {
    const double d = differingShare(got, want);
    if (d >= share) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "only " << d * 100 << "% of the frame differs";
}

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        ASSERT_TRUE(gl.init(320, 480)) << "no headless GL context";
    }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::AutoreleasePool::instance().drain();
    }
    // n frames, each drawn into the headless frame.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(kFrame);
    }
    // Draws the running scene as it stands and reads the frame back.
    engine::Image frame() {
        engine::Director::instance().drawScene();
        return gl.readFrame();
    }
    // The frame a scene shows on its own.
    engine::Image shows(engine::Scene* scene) {
        engine::Director::instance().replaceScene(scene);
        frames(1);
        return frame();
    }

    engine::HeadlessGL gl;
};

}  // namespace playtest
