// The play pieces' actions in fixed steps: the same motion at any frame rate, the engine's
// action rules for start and end, and stopping one piece's actions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "minigames/SteppedMotion.h"

namespace {

using engine::MoveTo;
using engine::Node;
using engine::RefPtr;
using engine::Vec2;

// Factories hand out autoreleased objects; with no frame loop the pool is drained here.
class SteppedMotionTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::instance().drain(); }
};

RefPtr<Node> makeNode() {
    RefPtr<Node> node = Node::create();
    node->setPosition(0, 0);
    return node;
}

TEST_F(SteppedMotionTest, APieceTakesTheSamePathAtAnyFrameRate) {
    // Frames of 1/30, 1/60, 1/144 and uneven lengths, over the same 2 s of game time.
    const std::vector<std::vector<double>> frameRates = {{1.0 / 30}, {1.0 / 60}, {1.0 / 144}, {0.004, 0.031, 0.013}};
    std::vector<std::vector<Vec2>> paths;
    std::vector<double> times;
    for (const auto& frames : frameRates) {
        SteppedMotion motion;
        RefPtr<Node> piece = makeNode();
        motion.run(piece.get(), MoveTo::create(1.5f, Vec2(300, -120)));
        std::vector<Vec2> path;
        double time = 0;
        for (size_t f = 0; time + frames[f % frames.size()] <= 2.0 + 1e-9; ++f) {
            time += frames[f % frames.size()];
            for (int n = motion.stepsFor(float(frames[f % frames.size()])); n > 0; --n) {
                motion.step();
                path.push_back(piece->getPosition());
            }
        }
        paths.push_back(path);
        times.push_back(time);
    }
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(i);
        // One step for every whole 1/60 s of the time the frames brought.
        EXPECT_EQ(paths[i].size(), size_t(std::floor(times[i] * 60 + 1e-6)));
        const size_t common = std::min(paths[i].size(), paths[0].size());
        for (size_t s = 0; s < common; ++s) EXPECT_EQ(paths[i][s], paths[0][s]) << "step " << s;
    }
}

TEST_F(SteppedMotionTest, AnActionStartsAtItsStartAndEndsExactlyOnItsEnd) {
    SteppedMotion motion;
    RefPtr<Node> piece = makeNode();
    piece->setPosition(10, 20);
    motion.run(piece.get(), MoveTo::create(0.5f, Vec2(40, 80)));
    EXPECT_EQ(motion.actionsOf(piece.get()), 1u);
    motion.step();  // the first step is at t = 0
    EXPECT_EQ(piece->getPosition(), Vec2(10, 20));
    for (int n = 0; n < 29; ++n) motion.step();
    EXPECT_NE(piece->getPosition(), Vec2(40, 80));
    EXPECT_EQ(motion.size(), 1u);
    motion.step();
    EXPECT_EQ(piece->getPosition(), Vec2(40, 80));
    EXPECT_EQ(motion.size(), 0u);  // done, stopped and let go
}

TEST_F(SteppedMotionTest, StoppingAPieceStopsOnlyItsOwnActions) {
    SteppedMotion motion;
    RefPtr<Node> stopped = makeNode();
    RefPtr<Node> moving = makeNode();
    motion.run(stopped.get(), MoveTo::create(1.0f, Vec2(100, 0)));
    motion.run(stopped.get(), engine::ScaleTo::create(1.0f, 3.0f));
    motion.run(moving.get(), MoveTo::create(1.0f, Vec2(0, 100)));
    for (int n = 0; n < 10; ++n) motion.step();
    const Vec2 held = stopped->getPosition();
    motion.stop(stopped.get());
    EXPECT_EQ(motion.actionsOf(stopped.get()), 0u);
    EXPECT_EQ(motion.actionsOf(moving.get()), 1u);
    const float y = moving->getPositionY();
    for (int n = 0; n < 10; ++n) motion.step();
    EXPECT_EQ(stopped->getPosition(), held);
    EXPECT_GT(moving->getPositionY(), y);
}

TEST_F(SteppedMotionTest, OneActionRunOnTwoPiecesMovesBoth) {
    SteppedMotion motion;
    RefPtr<Node> first = makeNode();
    RefPtr<Node> second = makeNode();
    MoveTo* move = MoveTo::create(0.25f, Vec2(50, 50));
    EXPECT_EQ(motion.run(first.get(), move), move);
    EXPECT_NE(motion.run(second.get(), move), move);  // the second runs a copy
    for (int n = 0; n < 16; ++n) motion.step();
    EXPECT_EQ(first->getPosition(), Vec2(50, 50));
    EXPECT_EQ(second->getPosition(), Vec2(50, 50));
}

}  // namespace
