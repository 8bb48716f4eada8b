#pragma once
// A fresh director for every test, and small helpers to drive frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace core_test {

inline constexpr float kFrame = 1 / 60.f;

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::instance().reset(); }
    void TearDown() override { engine::Director::instance().reset(); }

    static void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(dt);
    }
    // A scene that is running after one frame.
    static engine::Scene* runningScene() {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        frames(1);
        return scene;
    }
};

// A node that counts its instances, to prove that nothing outlives its scene.
class CountedNode : public engine::Node {
public:
    static CountedNode* create() {
        auto* n = new CountedNode();
        n->init();
        n->autorelease();
        return n;
    }
    CountedNode() { ++live; }
    ~CountedNode() override { --live; }
    static inline int live = 0;
};

}  // namespace core_test
