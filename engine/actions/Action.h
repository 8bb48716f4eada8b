#pragma once
// Action bases. An action runs on a target node. Started now, it takes its first step on the next
// frame with t = 0 and then advances by frame time; t is clamped to [0, 1] and the last step
// applies exactly t = 1.

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Called by the action manager once a frame with the frame time.
    virtual void step(float dt);
    // t in [0, 1].
    virtual void update(float t) {}
    virtual Action* clone() const = 0;
    // The reversed action, or null where none is defined.
    virtual Action* reverse() const { return nullptr; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTarget(Node* target) { target_ = target; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = -1;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);
    bool init(float d) { return initWithDuration(d); }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    float getElapsed() const { return static_cast<float>(elapsed_); }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    // Exactly `to` at t = 1, whatever rounding the difference carries; eases may overshoot past 1.
    static float lerp(float from, float to, float t) { return t == 1 ? to : from + (to - from) * t; }

    double elapsed_ = 0;  // double: 60 steps of 1/60 s add up to one second, not a frame less
    bool firstTick_ = true;
};

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInstant* clone() const override = 0;

protected:
    bool done_ = false;
};

// Wraps an interval action, mapping its time through an ease curve.
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* inner);
    bool init(ActionInterval* inner) { return initWithAction(inner); }
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    ActionInterval* inner_ = nullptr;  // retained
};

}  // namespace engine
