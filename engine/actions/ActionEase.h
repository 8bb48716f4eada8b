/*
 * Splits each ease into two parts: a free function in `ease` that computes a curve, and an action
 * class whose update(t) puts the running time through such a curve before the inner action gets
 * it. The inner action is wrapped, not altered, so any interval action can be eased, grid effects
 * included. Two small bases add state, one a rate and the other a period; the remaining eases
 * declare no fields of their own. The return type of reverse() shows how much a caller may assume
 * about the reversed ease.
 */
#pragma once
// Ease actions: they run an interval action with its time mapped through a curve. Factories
// return autoreleased actions (null without an inner action); so do clone() and reverse().

#include "engine/actions/Action.h"

namespace engine {

// The curves, for t in [0, 1]; each maps 0 to 0 and 1 exactly to 1.
namespace ease {
// With the rate as the exponent, t = 0.5 at rate 2 gives 0.25, a slow start; rate 1 leaves the
// time as it is.
float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);
// A pure exponential never reaches 0, so keeping the rule that 0 maps to 0 takes an adjustment at
// that end.
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
// The period is measured in t, not in seconds: at 0.3 the swing repeats about 3.3 times over a
// whole run, however long the action lasts.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
// Overshooting means the inner action can be handed times below 0 or above 1, so its update must
// cope with them. gridWave does: at t = -0.1 its clamped swell is 0 and the grid stays flat.
inline constexpr float kBackOvershoot = 1.70158f;
float backIn(float t);
float backOut(float t);
float backInOut(float t);
}  // namespace ease

// An ease with a rate (the exponent of In/Out/InOut).
class EaseRateAction : public ActionEase {
public:
    // Hides any init of ActionEase by name, so a rate must be passed here; unlike the elastic
    // period, it has no default argument.
    bool init(ActionInterval* inner, float rate);
    float getRate() const { return rate_; }

protected:
    float rate_ = 2;
};

class EaseIn : public EaseRateAction {
public:
    // The result can be null, so check it before use, and hold a reference to keep it, since it is
    // autoreleased.
    static EaseIn* create(ActionInterval* inner, float rate);
    void update(float t) override;
    EaseIn* clone() const override;
    EaseIn* reverse() const override;
};

class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    void update(float t) override;
    EaseOut* clone() const override;
    EaseOut* reverse() const override;
};

class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* inner, float rate);
    void update(float t) override;
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;
};

class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* inner);
    void update(float t) override;
    EaseExponentialIn* clone() const override;
    // Typed as the common base because a covariant return type must be a complete class, and
    // EaseExponentialOut is only defined further down.
    ActionEase* reverse() const override;
};

class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* inner);
    void update(float t) override;
    EaseExponentialOut* clone() const override;
    ActionEase* reverse() const override;
};

class EaseExponentialInOut : public ActionEase {
public:
    static EaseExponentialInOut* create(ActionInterval* inner);
    void update(float t) override;
    EaseExponentialInOut* clone() const override;
    EaseExponentialInOut* reverse() const override;
};

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* inner);
    void update(float t) override;
    EaseSineIn* clone() const override;
    ActionEase* reverse() const override;
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* inner);
    void update(float t) override;
    EaseSineOut* clone() const override;
    ActionEase* reverse() const override;
};

// The usual sine in-out curve is symmetric about its middle: 0.25 gives about 0.146 and 0.75 about
// 0.854, which add up to 1. Played backwards it is the same curve, so reverse() can stay in this
// class.
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* inner);
    void update(float t) override;
    EaseSineInOut* clone() const override;
    EaseSineInOut* reverse() const override;
};

// Elastic eases swing with the given period (default 0.3).
class EaseElastic : public ActionEase {
public:
    // The default period is written out here, in the field and in each elastic create(), so a
    // change has to reach all of them.
    bool init(ActionInterval* inner, float period = 0.3f);
    float getPeriod() const { return period_; }

protected:
    float period_ = 0.3f;
};

class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(ActionInterval* inner, float period = 0.3f);
    void update(float t) override;
    EaseElasticIn* clone() const override;
    // Returning EaseElastic keeps getPeriod() available on the reversed action without a cast.
    EaseElastic* reverse() const override;
};

class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);
    void update(float t) override;
    EaseElasticOut* clone() const override;
    EaseElastic* reverse() const override;
};

class EaseElasticInOut : public EaseElastic {
public:
    static EaseElasticInOut* create(ActionInterval* inner, float period = 0.3f);
    void update(float t) override;
    EaseElasticInOut* clone() const override;
    EaseElasticInOut* reverse() const override;
};

// The bounce family's base: on its own it leaves the timing unchanged.
class EaseBounce : public ActionEase {
public:
    static EaseBounce* create(ActionInterval* inner);
    // Static and not overridden below, so it gives the bounceOut curve even when called as
    // EaseBounceIn::bounceTime.
    static float bounceTime(float t) { return ease::bounceOut(t); }
    EaseBounce* clone() const override;
    EaseBounce* reverse() const override;
};

class EaseBounceIn : public EaseBounce {
public:
    // Each bounce subclass needs its own create(): without it, the call would resolve to
    // EaseBounce::create and build an action with unchanged timing.
    static EaseBounceIn* create(ActionInterval* inner);
    void update(float t) override;
    EaseBounceIn* clone() const override;
    EaseBounce* reverse() const override;
};

class EaseBounceOut : public EaseBounce {
public:
    static EaseBounceOut* create(ActionInterval* inner);
    void update(float t) override;
    EaseBounceOut* clone() const override;
    EaseBounce* reverse() const override;
};

class EaseBounceInOut : public EaseBounce {
public:
    static EaseBounceInOut* create(ActionInterval* inner);
    void update(float t) override;
    EaseBounceInOut* clone() const override;
    EaseBounceInOut* reverse() const override;
};

// Back eases overshoot by 1.70158.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* inner);
    void update(float t) override;
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* inner);
    void update(float t) override;
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;
};

class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* inner);
    void update(float t) override;
    EaseBackInOut* clone() const override;
    EaseBackInOut* reverse() const override;
};

}  // namespace engine
