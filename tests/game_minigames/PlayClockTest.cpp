// The minigames' play clock: the same play at any frame rate, and nothing while it is not fed.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "minigames/PlayClock.h"

namespace {

struct Played {
    float x;
    int fired;
    int onceFired;
    double seconds;
};

// One and a half seconds of play at a frame rate: a move over 0.5 s, a timer every 0.19 s and a
// one-off after 1.2 s.
Played play(double hertz) {
    PlayClock clock;
    engine::Node* node = engine::Node::create();
    node->retain();
    int fired = 0, once = 0;
    clock.run(node, engine::MoveTo::create(0.5f, engine::Vec2(100, 0)));
    clock.every("tick", 0.19f, [&] { ++fired; });
    clock.once("later", 1.2f, [&] { ++once; });
    const int frames = int(std::lround(1.5 * hertz));
    for (int i = 0; i < frames; ++i) clock.advance(float(1.0 / hertz));
    Played p{node->getPositionX(), fired, once, clock.seconds()};
    clock.stopActions(node);
    node->release();
    engine::AutoreleasePool::instance().drain();
    return p;
}

TEST(PlayClock, PlaysTheSameAtAnyFrameRate) {
    const Played reference = play(60);
    EXPECT_FLOAT_EQ(reference.x, 100);
    EXPECT_EQ(reference.fired, 7);  // every 12 steps of 1/60 s (0.19 s rounds up to 0.2)
    EXPECT_EQ(reference.onceFired, 1);
    for (double hertz : {30.0, 50.0, 120.0, 144.0}) {
        SCOPED_TRACE(hertz);
        const Played p = play(hertz);
        EXPECT_FLOAT_EQ(p.x, reference.x);
        EXPECT_EQ(p.fired, reference.fired);
        EXPECT_EQ(p.onceFired, reference.onceFired);
        EXPECT_NEAR(p.seconds, reference.seconds, 1.0 / 60 + 1e-9);
    }
}

TEST(PlayClock, AMoveIsHalfwayHalfwayThroughAndStandsStillWhileTheClockIsNotFed) {
    PlayClock clock;
    engine::Node* node = engine::Node::create();
    node->retain();
    clock.run(node, engine::MoveTo::create(1.0f, engine::Vec2(60, 0)));
    // The first step is the move's start (t = 0), as for any engine action.
    for (int i = 0; i < 31; ++i) clock.advance(1.0f / 60);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(clock.runningActions(node), 1u);
    clock.advance(0);
    clock.advance(-1);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    clock.stopActions(node);
    clock.advance(0.5f);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(clock.runningActions(node), 0u);
    node->release();
    engine::AutoreleasePool::instance().drain();
}

TEST(PlayClock, ATimerCanBeCancelledAndScheduledAgainFromItsOwnWork) {
    PlayClock clock;
    int a = 0, b = 0;
    clock.every("a", 0.1f, [&] {
        ++a;
        clock.cancel("a");
        clock.every("b", 0.05f, [&] { ++b; });
    });
    for (int i = 0; i < 60; ++i) clock.advance(1.0f / 60);
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(clock.isScheduled("a"));
    EXPECT_TRUE(clock.isScheduled("b"));
    EXPECT_GE(b, 15);
}

}  // namespace
