#include "engine/scene/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* incoming) {
    auto* t = new TransitionFade();
    return autoreleasedIfInitialised(t, t->initWithDuration(duration, incoming));
}

bool TransitionFade::initWithDuration(float duration, Scene* incoming) {
    if (!incoming || incoming == this || !Scene::init()) return false;
    duration_ = std::max(0.0f, duration);
    incoming->retain();
    in_ = incoming;
    scheduleUpdate();
    return true;
}

TransitionFade::~TransitionFade() {
    releaseOut();
    if (in_) in_->release();
}

std::string TransitionFade::getName() const { return in_ ? in_->getName() : Scene::getName(); }

void TransitionFade::setOutScene(Scene* out, bool cleanupOut) {
    if (out == in_) return;
    if (out) out->retain();
    releaseOut();
    out_ = out;
    cleanupOut_ = cleanupOut;
}

void TransitionFade::releaseOut() {
    if (out_) {
        Scene* out = out_;
        out_ = nullptr;
        out->release();
    }
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    if (out_) out_->onExitTransitionDidStart();
    if (!in_->isRunning()) in_->onEnter();
}

void TransitionFade::onExit() {
    Scene::onExit();
    if (out_) {
        if (out_->isRunning()) out_->onExit();
        if (cleanupOut_) out_->cleanup();
        releaseOut();
    }
    // Ended before the incoming scene took over: it leaves with the transition.
    if (!handedOver_ && in_->isRunning()) {
        in_->onExitTransitionDidStart();
        in_->onExit();
        in_->cleanup();
    }
}

void TransitionFade::update(float dt) {
    elapsed_ += dt;
    if (!finished_ && elapsed_ >= duration_) {
        finished_ = true;
        Director::instance().transitionFinished(this);
    }
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    const float p = duration_ > 0 ? static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0)) : 1.0f;
    // First half: the outgoing scene darkens; second half: the incoming one appears.
    Scene* shown = p < 0.5f ? out_ : in_;
    const float black = p < 0.5f ? p * 2 : (1 - p) * 2;
    if (shown) shown->visit(renderer, parentToWorld, parentDirty);
    const auto alpha = static_cast<uint8_t>(std::lround(std::clamp(black, 0.0f, 1.0f) * 255));
    if (alpha > 0) {
        renderer.drawSolidRect(parentToWorld, Director::instance().getWinSize(), Color4B{0, 0, 0, alpha},
                               BlendFunc::straight());
    }
    Node::visit(renderer, parentToWorld, parentDirty);
}

}  // namespace engine
