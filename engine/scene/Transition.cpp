/*
 * Runs two scenes side by side for a set time and draws a mix of them that depends on progress.
 * update adds up the time and tells the director once when it is over; visit turns that time into
 * a progress from 0 to 1 and passes it to drawScenes, which each kind of transition supplies. The
 * base class holds a reference to both scenes and passes on their enter and exit callbacks, so
 * setOutScene has to come before onEnter for the outgoing scene to be told. The static helpers
 * draw a scene directly, through a texture or through a grid.
 */
#include "engine/scene/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Grid.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

// --- TransitionScene ---

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    // A transition into itself would hold a reference to itself and never be freed. On failure in_
    // stays null, which the destructor and getName allow for; onEnter and onExit need it set.
    if (!incoming || incoming == this || !Scene::init()) return false;
    duration_ = std::max(0.0f, duration);
    incoming->retain();
    in_ = incoming;
    scheduleUpdate();
    return true;
}

TransitionScene::~TransitionScene() {
    releaseOut();
    if (in_) in_->release();
}

std::string TransitionScene::getName() const { return in_ ? in_->getName() : Scene::getName(); }

float TransitionScene::getProgress() const {
    // A duration of zero counts as complete, which also avoids a division by zero.
    return duration_ > 0 ? static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0)) : 1.0f;
}

void TransitionScene::setOutScene(Scene* out, bool cleanupOut) {
    if (out == in_) return;
    // Retained before the old one is released, so that passing the scene already held cannot
    // destroy it in between.
    if (out) out->retain();
    releaseOut();
    out_ = out;
    cleanupOut_ = cleanupOut;
}

void TransitionScene::releaseOut() {
    if (out_) {
        Scene* out = out_;
        // Cleared before the release, so that code run by the scene's destruction does not find a
        // dangling out_.
        out_ = nullptr;
        out->release();
    }
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (out_) out_->onExitTransitionDidStart();
    // A scene that is already running is not entered a second time.
    if (!in_->isRunning()) in_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (out_) {
        if (out_->isRunning()) out_->onExit();
        if (cleanupOut_) out_->cleanup();
        // Comes last, as this may be the final reference to the scene.
        releaseOut();
    }
    // Ended before the incoming scene took over: it leaves with the transition.
    if (!handedOver_ && in_->isRunning()) {
        in_->onExitTransitionDidStart();
        in_->onExit();
        in_->cleanup();
    }
}

void TransitionScene::update(float dt) {
    elapsed_ += dt;
    if (!finished_ && elapsed_ >= duration_) {
        // Set before the call, so the director is told only once even if update runs again.
        finished_ = true;
        Director::instance().transitionFinished(this);
    }
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    drawScenes(renderer, parentToWorld, getProgress());
    Node::visit(renderer, parentToWorld, parentDirty);
}

Size TransitionScene::window() { return Director::instance().getWinSize(); }

float TransitionScene::easeInOut(float p) { return (1 - std::cos(kPi * p)) / 2; }

void TransitionScene::drawScene(Scene* scene, Renderer& renderer, const AffineTransform& parentToWorld,
                                const AffineTransform& extra) {
    // Always placed afresh: the extra transform changes from frame to frame.
    if (scene) scene->visit(renderer, AffineTransform::concat(extra, parentToWorld), true);
}

// The scene is drawn with the identity transform, since parentToWorld is applied later, in
// drawCaptured. The texture is made once, at the window size of that moment, and reused through
// `into`; a null scene gives an empty picture.
RenderTexture* TransitionScene::capture(Scene* scene, Renderer& renderer, RefPtr<RenderTexture>& into) {
    if (!into) {
        const Size w = window();
        into.reset(RenderTexture::create(int(w.width), int(w.height)));
        if (!into) return nullptr;
    }
    // Cleared to transparent on each use, or the previous frame would show through where the scene
    // draws nothing.
    into->beginWithClear(0, 0, 0, 0);
    if (!into->isBegun()) return nullptr;
    if (scene) scene->visit(renderer, AffineTransform::identity(), true);
    into->end();
    return into.get();
}

void TransitionScene::drawCaptured(RenderTexture* captured, Renderer& renderer,
                                   const AffineTransform& parentToWorld, uint8_t opacity) {
    if (!captured || opacity == 0) return;
    // The texture's sprite is centred on the texture node.
    const Size w = window();
    Sprite* sprite = captured->getSprite();
    sprite->setOpacity(opacity);
    sprite->visit(renderer, AffineTransform::concat(AffineTransform::translation(w.width / 2, w.height / 2),
                                                    parentToWorld),
                  true);
}

void TransitionScene::drawThroughGrid(Scene* scene, GridBase* grid, Renderer& renderer,
                                      const AffineTransform& parentToWorld) {
    if (!scene) return;
    // Without a usable grid the scene is still drawn, only without the effect.
    if (!grid || !grid->beginCapture(renderer)) {
        drawScene(scene, renderer, parentToWorld);
        return;
    }
    // The scene is captured in the grid's own space; parentToWorld is applied once, when the grid
    // is drawn.
    scene->visit(renderer, grid->captureTransform(), true);
    grid->endCapture(renderer);
    grid->draw(renderer, parentToWorld);
}

// --- TransitionFade ---

TransitionFade* TransitionFade::create(float duration, Scene* incoming, Color3B colour) {
    auto* t = new TransitionFade();
    t->colour_ = colour;
    return autoreleasedIfInitialised(t, t->initWithDuration(duration, incoming));
}

void TransitionFade::drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float p) {
    // First half: the outgoing scene goes under the colour; second half: the incoming one comes out.
    drawScene(p < 0.5f ? getOutScene() : getInScene(), renderer, parentToWorld);
    // Rises from 0 to 1 at the middle and falls back: p = 0.25 and p = 0.75 both give 0.5, an
    // alpha of 128. The scenes are swapped at full cover, so the change is not seen.
    const float cover = p < 0.5f ? p * 2 : (1 - p) * 2;
    const auto alpha = static_cast<uint8_t>(std::lround(std::clamp(cover, 0.0f, 1.0f) * 255));
    if (alpha > 0) {
        renderer.drawSolidRect(parentToWorld, window(), Color4B{colour_.r, colour_.g, colour_.b, alpha},
                               BlendFunc::straight());
    }
}

// --- TransitionCrossFade ---

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* incoming) {
    auto* t = new TransitionCrossFade();
    return autoreleasedIfInitialised(t, t->initWithDuration(duration, incoming));
}

TransitionCrossFade::~TransitionCrossFade() = default;

void TransitionCrossFade::drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float p) {
    drawScene(getInScene(), renderer, parentToWorld);
    // The outgoing scene fades as one picture, not node by node.
    const auto opacity = static_cast<uint8_t>(std::lround((1 - p) * 255));
    if (opacity == 0) return;
    if (RenderTexture* out = capture(getOutScene(), renderer, outgoing_)) {
        drawCaptured(out, renderer, parentToWorld, opacity);
    } else {
        drawScene(getOutScene(), renderer, parentToWorld);
    }
}

}  // namespace engine
