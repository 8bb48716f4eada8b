/*
 * These actions turn a progress value t into node properties. startWithTarget() records the node's
 * state, and update() computes the property afresh from that record and t instead of adding to the
 * previous frame, so errors don't build up and t may also run backwards. startWithTarget() must
 * therefore run before update() wherever a start value is kept, and it needs a non-null node.
 * clone() and reverse() pass on the configured arguments, never the recorded state, so their
 * results can start on another node.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Clamping comes before the cast so that out-of-range values saturate instead of wrapping: 300
// gives 255, -10 gives 0. Rounding is to the nearest, so 127.5 gives 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

}  // namespace

// --- MoveBy / MoveTo ---

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createInit<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

// The end point is fixed here, once per start, so running the same action again moves the node on
// by another delta_.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    end_ = start_ + delta_;
}

// The position is overwritten, not adjusted: from (10, 20) with a delta of (100, 0), t = 0.25 sets
// (35, 20), whatever else moved the node meanwhile.
void MoveBy::update(float t) {
    if (target_) target_->setPosition(Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

MoveBy* MoveBy::clone() const { return MoveBy::create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return MoveBy::create(duration_, -delta_); }

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createInit<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position) {
    position_ = position;
    return initWithDuration(duration);
}

// The inherited update() works from start_ and end_, so filling them in is enough. end_ takes
// position_ directly, since start_ + delta_ could round to a slightly different point.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    end_ = position_;
    delta_ = end_ - start_;
}

MoveTo* MoveTo::clone() const { return MoveTo::create(duration_, position_); }

// --- JumpBy / JumpTo ---

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createInit<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // Zero or negative counts become one jump; with zero, f below would stay 0 and the node would
    // never leave the straight line.
    jumps_ = std::max(1, jumps);
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // At the end the node is put on the landing point directly, leaving out the arc term.
    if (t == 1) {
        target_->setPosition(start_ + delta_);
        return;
    }
    const float jt = t * static_cast<float>(jumps_);
    // f is the progress within the current jump. 4 * f * (1 - f) is 0 at both ends and 1 in the
    // middle, so height_ is the peak above the straight path. With 2 jumps, height 50 and delta
    // (100, 0), t = 0.25 gives f = 0.5 and an offset of (25, 50); at t = 0.5 f is back to 0 and
    // the offset is (50, 0).
    const float f = jt - std::floor(jt);
    const float x = delta_.x * t;
    const float y = height_ * 4 * f * (1 - f) + delta_.y * t;
    target_->setPosition(start_ + Vec2(x, y));
}

JumpBy* JumpBy::clone() const { return JumpBy::create(duration_, delta_, height_, jumps_); }
JumpBy* JumpBy::reverse() const { return JumpBy::create(duration_, -delta_, height_, jumps_); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createInit<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    position_ = position;
    // The delta is a placeholder, because the distance depends on where the node is when the
    // action starts.
    return JumpBy::init(duration, Vec2(), height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // This must follow the base call, which records start_. JumpBy::update() then works unchanged
    // with the new delta.
    delta_ = position_ - start_;
}

JumpTo* JumpTo::clone() const { return JumpTo::create(duration_, position_, height_, jumps_); }

// --- ScaleTo / ScaleBy ---

ScaleTo* ScaleTo::create(float duration, float scale) { return createInit<ScaleTo>(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createInit<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float factor) { return createInit<ScaleBy>(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createInit<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    // The factors passed as end scales only fill the base fields; startWithTarget() replaces them
    // before they are used.
    return ScaleTo::init(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // A start scale of 2 with a factor of 1.5 ends at 3. The factors keep their own fields because
    // endX_ and endY_ are overwritten here, and clone() and reverse() still need them.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(duration_, factorX_, factorY_); }

ScaleBy* ScaleBy::reverse() const {
    // A zero factor has no reciprocal, so there is no reverse and callers must be ready for null.
    // Otherwise a factor of 4 is undone by 0.25.
    if (factorX_ == 0 || factorY_ == 0) return nullptr;
    return ScaleBy::create(duration_, 1 / factorX_, 1 / factorY_);
}

// --- RotateTo / RotateBy ---

RotateTo* RotateTo::create(float duration, float angle) { return createInit<RotateTo>(duration, angle); }

bool RotateTo::init(float duration, float angle) {
    angle_ = angle;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The difference is folded once, not reduced modulo a turn: the short way round for a target
    // within a turn of the start, while a target a whole turn further (720 from upright) spins once.
    start_ = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 the difference is -340, folded to 20, so the node turns on to 370, which
    // looks the same as 10. A difference of exactly 180 or -180 is left alone and keeps its
    // direction. fmod keeps the sign, so a node at -450 starts from -90.
    diff_ = angle_ - start_;
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(lerp(start_, start_ + diff_, t));
}

RotateTo* RotateTo::clone() const { return RotateTo::create(duration_, angle_); }

RotateBy* RotateBy::create(float duration, float deltaAngle) { return createInit<RotateBy>(duration, deltaAngle); }

bool RotateBy::init(float duration, float deltaAngle) {
    delta_ = deltaAngle;
    return initWithDuration(duration);
}

// Unlike RotateTo, nothing is reduced or folded here: a delta of 720 makes two full turns, and the
// node keeps its accumulated angle.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(lerp(start_, start_ + delta_, t));
}

RotateBy* RotateBy::clone() const { return RotateBy::create(duration_, delta_); }
RotateBy* RotateBy::reverse() const { return RotateBy::create(duration_, -delta_); }

// --- SkewTo / SkewBy ---

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    return createInit<SkewTo>(duration, skewX, skewY);
}

bool SkewTo::init(float duration, float skewX, float skewY) {
    endX_ = skewX;
    endY_ = skewY;
    return initWithDuration(duration);
}

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getSkewX();
    startY_ = target->getSkewY();
}

void SkewTo::update(float t) {
    if (!target_) return;
    target_->setSkewX(lerp(startX_, endX_, t));
    target_->setSkewY(lerp(startY_, endY_, t));
}

SkewTo* SkewTo::clone() const { return SkewTo::create(duration_, endX_, endY_); }

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) {
    return createInit<SkewBy>(duration, deltaX, deltaY);
}

bool SkewBy::init(float duration, float deltaX, float deltaY) {
    deltaX_ = deltaX;
    deltaY_ = deltaY;
    return SkewTo::init(duration, deltaX, deltaY);
}

void SkewBy::startWithTarget(Node* target) {
    SkewTo::startWithTarget(target);
    // The recorded skew is only known now, so the end values that init() stored are replaced by
    // start plus delta.
    endX_ = startX_ + deltaX_;
    endY_ = startY_ + deltaY_;
}

SkewBy* SkewBy::clone() const { return SkewBy::create(duration_, deltaX_, deltaY_); }
// Negating an addition always works, so unlike ScaleBy there is no case without a reverse.
SkewBy* SkewBy::reverse() const { return SkewBy::create(duration_, -deltaX_, -deltaY_); }

// --- fades ---

FadeIn* FadeIn::create(float duration) { return createInit<FadeIn>(duration); }

// The current opacity is not consulted: a half-transparent node jumps to near 0 on an early
// update. FadeTo is the one that starts from what the node has.
void FadeIn::update(float t) {
    if (target_) target_->setOpacity(toByte(255 * t));
}

FadeIn* FadeIn::clone() const { return FadeIn::create(duration_); }
ActionInterval* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) { return createInit<FadeOut>(duration); }

void FadeOut::update(float t) {
    if (target_) target_->setOpacity(toByte(255 * (1 - t)));
}

FadeOut* FadeOut::clone() const { return FadeOut::create(duration_); }
ActionInterval* FadeOut::reverse() const { return FadeIn::create(duration_); }

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createInit<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start rather than at creation, so changes made to the opacity in between are
    // respected.
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(toByte(lerp(from_, to_, t)));
}

FadeTo* FadeTo::clone() const { return FadeTo::create(duration_, to_); }

// --- tints ---

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return createInit<TintTo>(duration, r, g, b);
}

bool TintTo::init(float duration, uint8_t r, uint8_t g, uint8_t b) {
    to_ = Color3B{r, g, b};
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    // Channels are blended and rounded separately; going from 200 to 100, t = 0.25 gives 175.
    target_->setColor(Color3B{toByte(lerp(from_.r, to_.r, t)), toByte(lerp(from_.g, to_.g, t)),
                              toByte(lerp(from_.b, to_.b, t))});
}

TintTo* TintTo::clone() const { return TintTo::create(duration_, to_.r, to_.g, to_.b); }

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return createInit<TintBy>(duration, dr, dg, db);
}

bool TintBy::init(float duration, int16_t dr, int16_t dg, int16_t db) {
    dr_ = dr;
    dg_ = dg;
    db_ = db;
    return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    // The sum is formed in floating point and clamped by toByte(). A red of 200 with dr_ = 100
    // reaches 250 at t = 0.5 and stops at 255.
    target_->setColor(Color3B{toByte(from_.r + dr_ * t), toByte(from_.g + dg_ * t), toByte(from_.b + db_ * t)});
}

TintBy* TintBy::clone() const { return TintBy::create(duration_, dr_, dg_, db_); }

// The reverse subtracts the full amounts, so it restores the old colour only if no channel was
// clamped: 200 + 100 stops at 255, and 255 - 100 gives 155.
TintBy* TintBy::reverse() const {
    // Negation promotes int16_t to int, hence the casts back.
    return TintBy::create(duration_, static_cast<int16_t>(-dr_), static_cast<int16_t>(-dg_),
                          static_cast<int16_t>(-db_));
}

// --- Blink ---

Blink* Blink::create(float duration, unsigned blinks) { return createInit<Blink>(duration, blinks); }

bool Blink::init(float duration, unsigned blinks) {
    // At least one blink: with zero, the fraction in update() would stay 0 and the node would be
    // hidden until the end.
    blinks_ = std::max(1u, blinks);
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

// An action stopped midway may have the node hidden, so the recorded visibility is put back here
// too, while target_ is still in use and before the base class stops.
void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!target_) return;
    // t = 1 would begin a new slice and hide the node, so the end is handled apart. A node that
    // was hidden at the start ends hidden.
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink is one slice: hidden for its first half, shown for the second.
    const float slices = t * static_cast<float>(blinks_);
    // With 2 blinks, t = 0.2 gives 0.4 and hides the node, t = 0.3 gives 0.6 and shows it, and t =
    // 0.5 starts the second slice hidden.
    const float within = slices - std::floor(slices);
    target_->setVisible(within >= 0.5f);
}

Blink* Blink::clone() const { return Blink::create(duration_, blinks_); }
Blink* Blink::reverse() const { return clone(); }

// --- DelayTime ---

DelayTime* DelayTime::create(float duration) { return createInit<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return DelayTime::create(duration_); }
// A wait has no direction, so its reverse is another wait of the same length, which keeps the
// timing of a reversed chain.
DelayTime* DelayTime::reverse() const { return clone(); }

}  // namespace engine
