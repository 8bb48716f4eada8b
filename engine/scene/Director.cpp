#include "engine/scene/Director.h"

#include <algorithm>
#include <chrono>

#include "engine/actions/ActionManager.h"
#include "engine/base/Trace.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transition.h"
#include "engine/services/UserDefault.h"

namespace engine {

namespace {
constexpr float kWinW = 320, kWinH = 480;
// The main thread's share of a frame for uploading pictures decoded in the background: at most
// kUploadBudgetSeconds, and only what the frame's logic and its drawing (taken as long as the last
// frame's) leave of kFrameTargetSeconds, so that a frame which made a new scene or layer does not
// upload on top of it. With nothing left none is uploaded: the frame is held back while they load,
// or its drawing finishes them.
constexpr double kUploadBudgetSeconds = 0.004;
constexpr double kFrameTargetSeconds = 0.012;
// The frames after a switch in which the scene that left lets go of the last of its nodes.
constexpr int kSettlingFrames = 3;

}  // namespace

Director& Director::instance() {
    // Never destroyed: nodes released during exit still unschedule themselves here.
    static Director* director = [] {
        auto* d = new Director();
        trace::setClock([d] { return d->getTotalTime(); });
        return d;
    }();
    return *director;
}

Director::Director() : scheduler_(new Scheduler()), actions_(new ActionManager()) {}

Scheduler& Director::getScheduler() { return *scheduler_; }
ActionManager& Director::getActionManager() { return *actions_; }

// --- metrics ---

void Director::setFrameSize(int widthPixels, int heightPixels) {
    frame_ = Size(static_cast<float>(std::max(1, widthPixels)), static_cast<float>(std::max(1, heightPixels)));
}

float Director::getFrameScale() const { return std::max(frame_.width / kWinW, frame_.height / kWinH); }

Rect Director::getViewportInPixels() const {
    const float k = getFrameScale();
    const float w = kWinW * k, h = kWinH * k;
    return Rect((frame_.width - w) / 2, (frame_.height - h) / 2, w, h);
}

Size Director::getVisibleSize() const {
    const float k = getFrameScale();
    return Size(std::min(kWinW, frame_.width / k), std::min(kWinH, frame_.height / k));
}

Vec2 Director::getVisibleOrigin() const {
    const Size v = getVisibleSize();
    return Vec2((kWinW - v.width) / 2, (kWinH - v.height) / 2);
}

Vec2 Director::convertToGL(const Vec2& framePixel) const {
    const float k = getFrameScale();
    const Rect vp = getViewportInPixels();
    return Vec2((framePixel.x - vp.origin.x) / k, (frame_.height - framePixel.y - vp.origin.y) / k);
}

Vec2 Director::convertToUI(const Vec2& glPoint) const {
    const float k = getFrameScale();
    const Rect vp = getViewportInPixels();
    return Vec2(glPoint.x * k + vp.origin.x, frame_.height - (glPoint.y * k + vp.origin.y));
}

// --- scenes ---

const char* Director::opName(Op op) {
    switch (op) {
        case Op::Run: return "run";
        case Op::Replace: return "replace";
        case Op::Push: return "push";
        case Op::Pop: return "pop";
        default: return "";
    }
}

void Director::request(Op op, Scene* next) {
    next_ = next;
    pendingOp_ = op;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (!stack_.empty()) {
        replaceScene(scene);
        return;
    }
    ended_ = false;
    purge_ = false;
    scene->retain();
    stack_.push_back(scene);
    request(Op::Run, scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    scene->retain();
    stack_.back()->release();
    stack_.back() = scene;
    request(Op::Replace, scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    scene->retain();
    stack_.push_back(scene);
    request(Op::Push, scene);
}

void Director::popScene() {
    if (stack_.empty()) return;
    if (stack_.size() == 1) {
        end();
        return;
    }
    stack_.back()->release();
    stack_.pop_back();
    request(Op::Pop, stack_.back());
}

void Director::popToRootScene() {
    if (stack_.size() <= 1) return;
    while (stack_.size() > 1) {
        stack_.back()->release();
        stack_.pop_back();
    }
    request(Op::Pop, stack_.back());
}

void Director::end() { purge_ = true; }

void Director::transitionFinished(TransitionScene* transition) {
    if (!transition || transition != running_) return;
    request(Op::Handover, transition);
}

void Director::completeTransition(TransitionScene* t) {
    Scene* in = t->getInScene();
    in->retain();
    // The incoming scene takes the transition's place in the stack.
    auto it = std::find(stack_.begin(), stack_.end(), static_cast<Scene*>(t));
    if (it != stack_.end()) {
        in->retain();
        *it = in;
        t->release();
    }
    t->markHandedOver();
    t->onExitTransitionDidStart();
    t->onExit();  // the outgoing scene leaves here
    t->cleanup();
    running_ = in;
    placeAfresh_ = true;
    t->release();
    if (in->isRunning()) in->onEnterTransitionDidFinish();
}

void Director::setNextScene() {
    if (purge_) {
        endNow();
        return;
    }
    Scene* next = next_;
    const Op op = pendingOp_;
    next_ = nullptr;
    pendingOp_ = Op::None;
    if (!next) return;

    auto* runningTransition = dynamic_cast<TransitionScene*>(running_);
    if (op == Op::Handover) {
        if (runningTransition && runningTransition == next) completeTransition(runningTransition);
        return;
    }
    // A scene switch during a transition first finishes the transition.
    if (runningTransition) completeTransition(runningTransition);
    if (next == running_) return;

    Scene* out = running_;
    auto* transition = dynamic_cast<TransitionScene*>(next);
    Scene* in = transition ? transition->getInScene() : next;
    if ((op == Op::Replace || op == Op::Push) && sceneSwitch_) sceneSwitch_(out, in);

    // A scene that is still in the stack (pushed over) only leaves; any other is cleaned up.
    const bool outStays = out && std::find(stack_.begin(), stack_.end(), out) != stack_.end();
    if (out) {
        if (transition) {
            transition->setOutScene(out, !outStays);
        } else {
            out->onExitTransitionDidStart();
            out->onExit();
            if (!outStays) out->cleanup();
        }
    }
    next->retain();
    running_ = next;
    placeAfresh_ = true;
    if (out) out->release();
    // Reported before the scene enters, so that what its entry causes follows in the trace; the
    // frame times of the scene before come first.
    frameTimes_.begin(next->getName());
    if (trace::active()) {
        trace::emit({{"ev", "scene"}, {"op", opName(op)}, {"name", next->getName()}});
    }
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::endNow() {
    frameTimes_.end();
    purge_ = false;
    next_ = nullptr;
    pendingOp_ = Op::None;
    if (Scene* running = running_) {
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
        running_ = nullptr;
        running->release();
    }
    std::vector<Scene*> stack;
    stack.swap(stack_);
    for (Scene* scene : stack) {
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
        scene->release();
    }
    ended_ = true;
}

// --- frame loop ---

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::mainLoop(float dt) {
    // The settings a frame flushes are written once, when it ends.
    struct HeldFlushes {
        bool holding = true;
        HeldFlushes() { UserDefault::instance().holdFlushes(); }
        ~HeldFlushes() { write(); }
        void write() {
            if (holding) UserDefault::instance().writeHeldFlush();
            holding = false;
        }
    } heldFlushes;
    using Clock = std::chrono::steady_clock;
    const auto inputStart = Clock::now();
    if (inputPump_) inputPump_();
    if (!animating_) {
        AutoreleasePool::instance().drain();
        return;
    }
    const auto frameStart = Clock::now();
    lastDt_ = dt;
    totalTime_ += dt;
    ++frames_;
    if (!paused_) {
        actions_->update(dt);
        scheduler_->update(dt);
    }
    const bool switching = next_ || purge_;
    if (switching) {
        setNextScene();
        // The pictures of the scene that left go before those of the new one are uploaded.
        TextureCache::instance().removeUnusedTextures();
        settlingFrames_ = kSettlingFrames;
    }
    const bool drawing = renderer_ && drawing_ == Drawing::EveryFrame;
    const double spent = std::chrono::duration<double>(Clock::now() - inputStart).count();
    const double left = kFrameTargetSeconds - spent - (drawing ? lastDrawSeconds_ : 0.0);
    if (left > 0) Texture2D::uploadDecoded(std::min(left, kUploadBudgetSeconds));
    if (drawing) {
        const auto drawStart = Clock::now();
        drawFrame();
        lastDrawSeconds_ = std::chrono::duration<double>(Clock::now() - drawStart).count();
    }
    AutoreleasePool::instance().drain();
    // What of the scene that left the pool, its stopped actions or its last touch still held goes
    // in the frames after the switch: its pictures go with it, unless a node that stays holds them.
    if (settlingFrames_ > 0) {
        --settlingFrames_;
        TextureCache::instance().removeUnusedTextures();
    }
    heldFlushes.write();
    frameTimes_.add(std::chrono::duration<double>(Clock::now() - frameStart).count());
}

void Director::drawFrame() {
    const bool mayHold = holdingFrames_ && heldFrames_ < kMaxHeldFrames;
    renderer_->setLoadingPictures(mayHold ? LoadingPictures::Skip : LoadingPictures::Wait);
    drawScene();
    renderer_->setLoadingPictures(LoadingPictures::Wait);
    frameHeld_ = renderer_->lastFrameStats().picturesLoading > 0;
    heldFrames_ = frameHeld_ ? heldFrames_ + 1 : 0;
    if (afterDraw_) afterDraw_();
}

void Director::visitScene(Renderer& renderer) {
    renderer.beginFrame(static_cast<int>(frame_.width), static_cast<int>(frame_.height), getViewportInPixels(),
                        getWinSize(), framebuffer_);
    renderer.clear(Color4F{0, 0, 0, 1});
    if (running_) {
        RefPtr<Scene> keep(running_);
        running_->visit(renderer, AffineTransform::identity(), placeAfresh_);
        placeAfresh_ = false;
    }
    renderer.endFrame();
}

void Director::drawScene() {
    if (renderer_) visitScene(*renderer_);
}

void Director::reset() {
    endNow();
    ended_ = false;
    scheduler_->unscheduleAll();
    actions_->removeAllActions();
    AutoreleasePool::instance().drain();
    scheduler_->unscheduleAll();
    actions_->removeAllActions();
    totalTime_ = 0;
    frames_ = 0;
    lastDt_ = 0;
    paused_ = false;
    animating_ = true;
    frameHeld_ = false;
    heldFrames_ = 0;
    settlingFrames_ = 0;
    lastDrawSeconds_ = 0;
}

}  // namespace engine
