/*
 * Each action here does its whole job in one update() call and ignores the progress value it is
 * given. init() only stores the arguments; the node is touched when update() runs, and nothing
 * happens to it if target_ is null. clone() builds a fresh action from the stored arguments, and
 * reverse() builds the opposite action where there is one, or the same action again for toggles
 * and calls.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

Show* Show::create() { return createInit<Show>(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
Show* Show::clone() const { return create(); }
// Hide is a different class from Show, so the return type is the shared base rather than Show.
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return createInit<Hide>(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return createInit<ToggleVisibility>(); }
void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
// A toggle undoes itself: visible to hidden, then back to visible.
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }

Place* Place::create(const Vec2& position) { return createInit<Place>(position); }
bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}
Place* Place::clone() const { return create(position_); }

FlipX* FlipX::create(bool flip) { return createInit<FlipX>(flip); }
bool FlipX::init(bool flip) {
    flip_ = flip;
    return true;
}
void FlipX::update(float) {
    // The cast yields null for a null target as well as for a node that is no Sprite, so one test
    // covers both.
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlipX(flip_);
}
FlipX* FlipX::clone() const { return create(flip_); }
FlipX* FlipX::reverse() const { return create(!flip_); }

FlipY* FlipY::create(bool flip) { return createInit<FlipY>(flip); }
bool FlipY::init(bool flip) {
    flip_ = flip;
    return true;
}
void FlipY::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlipY(flip_);
}
FlipY* FlipY::clone() const { return create(flip_); }
FlipY* FlipY::reverse() const { return create(!flip_); }

CallFunc* CallFunc::create(std::function<void()> fn) { return createInit<CallFunc>(std::move(fn)); }
bool CallFunc::init(std::function<void()> fn) {
    fn_ = std::move(fn);
    return true;
}
void CallFunc::update(float) {
    // Calling an empty std::function would throw, hence the test.
    if (fn_) fn_();
}
CallFunc* CallFunc::clone() const { return create(fn_); }
CallFunc* CallFunc::reverse() const { return clone(); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return createInit<CallFuncN>(std::move(fn)); }
bool CallFuncN::init(std::function<void(Node*)> fn) {
    fn_ = std::move(fn);
    return true;
}
void CallFuncN::update(float) {
    // The callback receives target_ as it stands, so it must cope with null if update() runs
    // without a target.
    if (fn_) fn_(target_);
}
CallFuncN* CallFuncN::clone() const { return create(fn_); }
CallFuncN* CallFuncN::reverse() const { return clone(); }

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> fn, void* data) {
    return createInit<CallFuncND>(std::move(fn), data);
}
bool CallFuncND::init(std::function<void(Node*, void*)> fn, void* data) {
    fn_ = std::move(fn);
    data_ = data;
    return true;
}
void CallFuncND::update(float) {
    if (fn_) fn_(target_, data_);
}
// Only the pointer is copied: the clone shares the data, which must outlive both actions.
CallFuncND* CallFuncND::clone() const { return create(fn_, data_); }
CallFuncND* CallFuncND::reverse() const { return clone(); }

}  // namespace engine
