#pragma once
// The actions of a minigame's play pieces (what hits and what is hit: balloons and arrows,
// jellies and balls), run in fixed steps by the game instead of by frame time. Every step moves
// every piece by the same 1/60 s at any frame rate, and the game tests its hits after each step,
// so a seeded script plays the same game on a 60 Hz display, a 144 Hz one and the headless
// player, and a fast shot never jumps over a target in a slow frame.
//
// The game's per-frame update spends the frame's time in steps:
//     for (int n = motion.stepsFor(dt); n > 0; --n) {
//         motion.step();
//         testHits();
//     }
// An action run here behaves as on the engine's action manager (started at once, a first step
// at t = 0, the last exactly at t = 1, released when done), but it advances only when the game
// steps it: pausing the game's update stands the pieces still as well.

#include <cstddef>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/physics/FixedStep.h"
#include "engine/scene/Node.h"

class SteppedMotion {
public:
    SteppedMotion() = default;
    ~SteppedMotion();
    SteppedMotion(const SteppedMotion&) = delete;
    SteppedMotion& operator=(const SteppedMotion&) = delete;

    // Starts the action on the node now. An action already running somewhere runs as a copy.
    // Returns the action that runs (null when there is none).
    engine::Action* run(engine::Node* node, engine::Action* action);
    // Stops every action of the node.
    void stop(const engine::Node* node);
    // How many actions of the node are running here.
    unsigned actionsOf(const engine::Node* node) const;
    size_t size() const;

    // How many steps this frame's time brings (see engine::physics::FixedStep).
    int stepsFor(float dt) { return stepper_.advance(dt); }
    // One step of every running action; the finished ones are stopped and released.
    void step();
    float stepSeconds() const { return float(stepper_.step()); }

private:
    struct Running {
        engine::RefPtr<engine::Node> node;
        engine::RefPtr<engine::Action> action;  // null once stopped
    };
    void sweep();

    std::vector<Running> running_;
    engine::physics::FixedStep stepper_;
    bool stepping_ = false;
    bool stopped_ = false;  // an action was stopped while stepping
};
