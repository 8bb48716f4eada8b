/*
 * Bends the progress of an interval action: each update() passes t through a curve from the ease
 * namespace and hands the result to the inner action. The curves are pure functions that return
 * exactly 1 at t = 1, so the inner action ends precisely on its final value; the elastic and back
 * curves leave the range 0 to 1 on the way. clone() copies the inner action too, and reverse()
 * pairs the reversed inner action with a matching curve, giving null when the inner action has no
 * reverse.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

namespace engine {

namespace ease {

namespace {
// A quarter turn takes sine or cosine between 0 and 1 over the whole of t.
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;
}  // namespace

// A rate above 1 starts slowly: in(0.5, 2) is 0.25. The exact 1 at the end matters because
// ActionInterval::lerp() compares t with 1.
float in(float t, float rate) { return t >= 1 ? 1 : std::pow(t, rate); }

// The inverse function of in() at the same rate: out(0.25, 2) is 0.5. The rate must not be 0.
float out(float t, float rate) { return t >= 1 ? 1 : std::pow(t, 1 / rate); }

// Two half-size power curves that meet at 0.5, the second being the first turned by half a circle.
// At rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float inOut(float t, float rate) {
    if (t >= 1) return 1;
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1 - 0.5f * std::pow(2 - t, rate);
}

float exponentialIn(float t) {
    // The power alone would give 2^-10, about 0.001, at t = 0, and the target would jump slightly
    // on the first step.
    if (t <= 0) return 0;
    return t >= 1 ? 1 : std::pow(2.0f, 10 * (t - 1));
}

float exponentialOut(float t) {
    if (t <= 0) return 0;
    // Here the gap is at the other end: the formula reaches only about 0.999 at t = 1.
    return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}

float exponentialInOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Doubling t gives each half a full exponential; both formulas yield 0.5 at the middle. The
    // outer ends need the fixed values above for the same reason as the one-sided curves.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
    return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
}

float sineIn(float t) { return t >= 1 ? 1 : 1 - std::cos(t * kHalfPi); }

float sineOut(float t) { return t >= 1 ? 1 : std::sin(t * kHalfPi); }

// Half a cosine wave, turned over and scaled to run from 0 to 1; t = 0.5 gives 0.5.
float sineInOut(float t) { return t >= 1 ? 1 : -0.5f * (std::cos(kPi * t) - 1); }

// A sine wave whose swing grows as 2^(10(t - 1)). The shift s of a quarter period puts a crest at
// t = 1, so the curve arrives at 1 without a jump. A shorter period means more swings.
float elasticIn(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const float s = period / 4;
    // At t = 0 the shift makes the sine -1, which cancels the + 1; from there the swings around 1
    // die away.
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
}

float elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    // A period of 0 would divide by zero below, so 0.45 takes its place.
    if (period == 0) period = 0.3f * 1.5f;
    const float s = period / 4;
    // Moves t to the range -1 to 1, so that its sign picks the half. At 0 both formulas give 0.5.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / period);
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period) * 0.5f + 1;
}

// Four parabolas of the same steepness, 7.5625 = 2.75 squared, each touching 1 where the next
// begins. The first is the fall and the others are rebounds with low points of 0.75, 0.9375 and
// 0.984375. For example, t = 0.5 lies in the second: 0.5 - 1.5 / 2.75 is about -0.045, giving
// 0.765625.
float bounceOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// bounceOut() run backwards: t = 0.5 gives 0.234375. Its fixed ends make this one exact at 0 and 1
// as well.
float bounceIn(float t) { return 1 - bounceOut(1 - t); }

float bounceInOut(float t) {
    // Each half is a full bounce at half height: t = 0.25 gives 0.1171875 and t = 0.75 gives
    // 0.8828125.
    if (t < 0.5f) return (1 - bounceOut(1 - t * 2)) * 0.5f;
    return bounceOut(t * 2 - 1) * 0.5f + 0.5f;
}

// Below 0 while t < s / (s + 1), so the target first draws back from its start; a larger s draws
// it further.
float backIn(float t) {
    if (t >= 1) return 1;
    const float s = kBackOvershoot;
    return t * t * ((s + 1) * t - s);
}

float backOut(float t) {
    if (t >= 1) return 1;
    const float s = kBackOvershoot;
    // With t counted back from the end, the curve is backIn() turned around: it passes 1 and then
    // settles on it.
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

float backInOut(float t) {
    if (t >= 1) return 1;
    // Each half is drawn at half height, so the overshoot is enlarged to stay visible. Both halves
    // meet at 0.5.
    const float s = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return t * t * ((s + 1) * t - s) / 2;
    t -= 2;
    return t * t * ((s + 1) * t + s) / 2 + 1;
}

}  // namespace ease

// Every factory returns null without an inner action: initWithAction refuses it.

bool EaseRateAction::init(ActionInterval* inner, float rate) {
    // Set before the inner action is checked; when init fails, the value goes unused.
    rate_ = rate;
    return initWithAction(inner);
}

bool EaseElastic::init(ActionInterval* inner, float period) {
    period_ = period;
    return initWithAction(inner);
}

// --- rate ---

EaseIn* EaseIn::create(ActionInterval* inner, float rate) { return createInit<EaseIn>(inner, rate); }
void EaseIn::update(float t) { inner_->update(ease::in(t, rate_)); }
// Copies the inner action because it holds its own target and progress, which two running eases
// can't share.
EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }
// in() with 1 / rate is the same curve as out() with rate, so a slow start turns into a slow end.
EaseIn* EaseIn::reverse() const { return create(inner_->reverse(), 1 / rate_); }

EaseOut* EaseOut::create(ActionInterval* inner, float rate) { return createInit<EaseOut>(inner, rate); }
void EaseOut::update(float t) { inner_->update(ease::out(t, rate_)); }
EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }
// Likewise, out() with 1 / rate equals in() with rate.
EaseOut* EaseOut::reverse() const { return create(inner_->reverse(), 1 / rate_); }

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) { return createInit<EaseInOut>(inner, rate); }
void EaseInOut::update(float t) { inner_->update(ease::inOut(t, rate_)); }
EaseInOut* EaseInOut::clone() const { return create(inner_->clone(), rate_); }
// The rate is kept: the curve is symmetric about its middle, so it looks the same played
// backwards.
EaseInOut* EaseInOut::reverse() const { return create(inner_->reverse(), rate_); }

// --- exponential ---

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* inner) { return createInit<EaseExponentialIn>(inner); }
void EaseExponentialIn::update(float t) { inner_->update(ease::exponentialIn(t)); }
EaseExponentialIn* EaseExponentialIn::clone() const { return create(inner_->clone()); }
// Out is the mirror of In, 1 - in(1 - t), so with the inner action reversed too this retraces the
// original motion exactly. The sine, elastic, bounce and back pairs below work the same way.
ActionEase* EaseExponentialIn::reverse() const { return EaseExponentialOut::create(inner_->reverse()); }

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* inner) { return createInit<EaseExponentialOut>(inner); }
void EaseExponentialOut::update(float t) { inner_->update(ease::exponentialOut(t)); }
EaseExponentialOut* EaseExponentialOut::clone() const { return create(inner_->clone()); }
ActionEase* EaseExponentialOut::reverse() const { return EaseExponentialIn::create(inner_->reverse()); }

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* inner) {
    return createInit<EaseExponentialInOut>(inner);
}
void EaseExponentialInOut::update(float t) { inner_->update(ease::exponentialInOut(t)); }
EaseExponentialInOut* EaseExponentialInOut::clone() const { return create(inner_->clone()); }
// Symmetric about the middle, so the reverse keeps its own curve, as do the other InOut eases.
EaseExponentialInOut* EaseExponentialInOut::reverse() const { return create(inner_->reverse()); }

// --- sine ---

EaseSineIn* EaseSineIn::create(ActionInterval* inner) { return createInit<EaseSineIn>(inner); }
void EaseSineIn::update(float t) { inner_->update(ease::sineIn(t)); }
EaseSineIn* EaseSineIn::clone() const { return create(inner_->clone()); }
ActionEase* EaseSineIn::reverse() const { return EaseSineOut::create(inner_->reverse()); }

EaseSineOut* EaseSineOut::create(ActionInterval* inner) { return createInit<EaseSineOut>(inner); }
void EaseSineOut::update(float t) { inner_->update(ease::sineOut(t)); }
EaseSineOut* EaseSineOut::clone() const { return create(inner_->clone()); }
ActionEase* EaseSineOut::reverse() const { return EaseSineIn::create(inner_->reverse()); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* inner) { return createInit<EaseSineInOut>(inner); }
void EaseSineInOut::update(float t) { inner_->update(ease::sineInOut(t)); }
EaseSineInOut* EaseSineInOut::clone() const { return create(inner_->clone()); }
EaseSineInOut* EaseSineInOut::reverse() const { return create(inner_->reverse()); }

// --- elastic ---

EaseElasticIn* EaseElasticIn::create(ActionInterval* inner, float period) {
    return createInit<EaseElasticIn>(inner, period);
}
void EaseElasticIn::update(float t) { inner_->update(ease::elasticIn(t, period_)); }
EaseElasticIn* EaseElasticIn::clone() const { return create(inner_->clone(), period_); }
// The period goes along, since the mirrored curve matches only with equal swings.
EaseElastic* EaseElasticIn::reverse() const { return EaseElasticOut::create(inner_->reverse(), period_); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    return createInit<EaseElasticOut>(inner, period);
}
void EaseElasticOut::update(float t) { inner_->update(ease::elasticOut(t, period_)); }
EaseElasticOut* EaseElasticOut::clone() const { return create(inner_->clone(), period_); }
EaseElastic* EaseElasticOut::reverse() const { return EaseElasticIn::create(inner_->reverse(), period_); }

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* inner, float period) {
    return createInit<EaseElasticInOut>(inner, period);
}
void EaseElasticInOut::update(float t) { inner_->update(ease::elasticInOut(t, period_)); }
EaseElasticInOut* EaseElasticInOut::clone() const { return create(inner_->clone(), period_); }
EaseElasticInOut* EaseElasticInOut::reverse() const { return create(inner_->reverse(), period_); }

// --- bounce ---

EaseBounce* EaseBounce::create(ActionInterval* inner) { return createInit<EaseBounce>(inner); }
EaseBounce* EaseBounce::clone() const { return create(inner_->clone()); }
EaseBounce* EaseBounce::reverse() const { return create(inner_->reverse()); }

EaseBounceIn* EaseBounceIn::create(ActionInterval* inner) { return createInit<EaseBounceIn>(inner); }
void EaseBounceIn::update(float t) { inner_->update(ease::bounceIn(t)); }
EaseBounceIn* EaseBounceIn::clone() const { return create(inner_->clone()); }
// bounceIn() is defined through bounceOut(), so the two mirror each other by construction.
EaseBounce* EaseBounceIn::reverse() const { return EaseBounceOut::create(inner_->reverse()); }

EaseBounceOut* EaseBounceOut::create(ActionInterval* inner) { return createInit<EaseBounceOut>(inner); }
void EaseBounceOut::update(float t) { inner_->update(ease::bounceOut(t)); }
EaseBounceOut* EaseBounceOut::clone() const { return create(inner_->clone()); }
EaseBounce* EaseBounceOut::reverse() const { return EaseBounceIn::create(inner_->reverse()); }

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* inner) { return createInit<EaseBounceInOut>(inner); }
void EaseBounceInOut::update(float t) { inner_->update(ease::bounceInOut(t)); }
EaseBounceInOut* EaseBounceInOut::clone() const { return create(inner_->clone()); }
EaseBounceInOut* EaseBounceInOut::reverse() const { return create(inner_->reverse()); }

// --- back ---

EaseBackIn* EaseBackIn::create(ActionInterval* inner) { return createInit<EaseBackIn>(inner); }
void EaseBackIn::update(float t) { inner_->update(ease::backIn(t)); }
EaseBackIn* EaseBackIn::clone() const { return create(inner_->clone()); }
// The draw back at the start becomes an overshoot at the end of the reversed motion, by the same
// amount.
ActionEase* EaseBackIn::reverse() const { return EaseBackOut::create(inner_->reverse()); }

EaseBackOut* EaseBackOut::create(ActionInterval* inner) { return createInit<EaseBackOut>(inner); }
void EaseBackOut::update(float t) { inner_->update(ease::backOut(t)); }
EaseBackOut* EaseBackOut::clone() const { return create(inner_->clone()); }
ActionEase* EaseBackOut::reverse() const { return EaseBackIn::create(inner_->reverse()); }

EaseBackInOut* EaseBackInOut::create(ActionInterval* inner) { return createInit<EaseBackInOut>(inner); }
void EaseBackInOut::update(float t) { inner_->update(ease::backInOut(t)); }
EaseBackInOut* EaseBackInOut::clone() const { return create(inner_->clone()); }
EaseBackInOut* EaseBackInOut::reverse() const { return create(inner_->reverse()); }

}  // namespace engine
