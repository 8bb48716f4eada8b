/*
 * Turns an action's time into the sprite frame to display. Animation holds the frames, the delay
 * and the loop count; Animate takes its duration from them at init, then maps t to a loop and a
 * frame on each update. startWithTarget() resets that progress and may save the sprite's current
 * frame, which stop() puts back.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animation* Animation::create() { return createInit<Animation>(); }

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    return createInit<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    // Null frames are dropped, so they add nothing to the duration.
    for (SpriteFrame* frame : frames)
        if (frame) frames_.emplace_back(frame);
    delay_ = delayPerUnit;
    loops_ = loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

bool Animation::addSpriteFrameWithFileName(const std::string& file) {
    SpriteFrame* frame = SpriteFrame::create(file);
    if (!frame) return false;
    frames_.emplace_back(frame);
    return true;
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
    if (SpriteFrame* frame = SpriteFrame::create(texture, rect)) frames_.emplace_back(frame);
}

Animate* Animate::create(Animation* animation) { return createInit<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    // The duration is fixed here: frames, delay or loops changed on the Animation later alter
    // which frame update() picks, not how long the action lasts.
    return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update sets one even if it is frame 0.
    shown_ = -1;
    executedLoops_ = 0;
    original_.reset();
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite && animation_->getRestoreOriginalFrame() && sprite->getTexture())
        original_ = SpriteFrame::create(sprite->getTexture(), sprite->getTextureRect());
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    // The frame is restored before the base class stops, while target_ still names the sprite.
    if (sprite && original_) sprite->setDisplayFrame(original_.get());
    original_.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (frames.empty() || !sprite) return;
    size_t count = frames.size();
    unsigned loops = std::max(1u, animation_->getLoops());
    // Position within all loops, then within the current loop.
    float total = std::clamp(t, 0.0f, 1.0f) * float(loops);
    // At t = 1 with 2 loops, total is 2; the cap keeps loop at 1 and within at 1.0, and the cap on
    // index then selects the last frame. With 4 frames, t = 0.6 gives total 1.2, loop 1 and frame
    // 0.
    unsigned loop = std::min(unsigned(total), loops - 1);
    float within = total - float(loop);
    if (loop != executedLoops_) {
        executedLoops_ = loop;
        // Forces the frame to be set again in a new loop, even when its index is unchanged, as
        // with a single frame.
        shown_ = -1;
    }
    int index = int(std::min<size_t>(size_t(std::floor(within * float(count))), count - 1));
    if (index != shown_) {
        shown_ = index;
        sprite->setDisplayFrame(frames[size_t(index)].get());
    }
}

// The copy shares the same Animation object, whereas reverse() builds a new one.
Animate* Animate::clone() const { return create(animation_.get()); }

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it)
        frames.push_back(it->get());
    Animation* reversed = Animation::create(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(reversed);
}

}  // namespace engine
