#pragma once
// The scene director: the running scene and its stack, the frame loop, the window metrics.
//
// The window is always 320 x 480 points, fitted to the device frame by one uniform factor
// max(frameW/320, frameH/480); the overflow is cropped equally on both sides.
//
// Each frame, in order: deliver queued input → actions step → update() callbacks → custom timers
// → switch scene if one was requested → draw → drain the autorelease pool. Replace, push and pop
// requested during a callback take effect at the switch step.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/FrameTimes.h"

namespace engine {

class Scene;
class TransitionScene;
class Scheduler;
class ActionManager;
class Renderer;

class Director {
public:
    static Director& instance();

    // --- metrics ---
    void setFrameSize(int widthPixels, int heightPixels);
    Size getFrameSize() const { return frame_; }
    Size getWinSize() const { return Size(320, 480); }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Pixels per point: max(frameW/320, frameH/480).
    float getFrameScale() const;
    // Where the window lands in the frame, in frame pixels (origin bottom left; may exceed it).
    Rect getViewportInPixels() const;
    // A frame pixel (origin top left) to a window point (origin bottom left), and back.
    Vec2 convertToGL(const Vec2& framePixel) const;
    Vec2 convertToUI(const Vec2& glPoint) const;

    // --- scenes ---
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);  // a transition scene (Transition.h) draws its way over
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return running_; }
    size_t sceneStackSize() const { return stack_.size(); }
    // Ends every scene at the next switch step (the program is shutting down). Popping the
    // last scene does the same.
    void end();
    // True once end() took effect: there is no scene any more.
    bool hasEnded() const { return ended_; }
    // Used by a transition when it is over: the incoming scene takes the running place at the
    // next switch step (no hook, no trace event: the replace was already reported).
    void transitionFinished(TransitionScene* transition);

    // Called with every new scene object from Scene::init.
    void setSceneCreatedHook(std::function<void(Scene*)> hook) { sceneCreated_ = std::move(hook); }
    // Called at the switch step of every replace and push, before the outgoing scene leaves, with
    // the outgoing scene (null on the first) and the incoming one (for a transition: the scene
    // it leads to).
    void setSceneSwitchHook(std::function<void(Scene* out, Scene* in)> hook) { sceneSwitch_ = std::move(hook); }
    void notifySceneCreated(Scene* scene) { if (sceneCreated_) sceneCreated_(scene); }

    // --- frame loop ---
    // One frame. The input pump runs even while the animation is stopped, so that the
    // return from the background is delivered.
    void mainLoop(float dt);
    // While stopped, mainLoop does nothing (the app is in the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Traces how long each scene's frames took when it stops running (see FrameTimes); off by
    // default, as wall times would make every trace differ.
    void setFrameTimes(bool on) { frameTimes_.setEnabled(on); }
    bool hasFrameTimes() const { return frameTimes_.isEnabled(); }
    // Pauses timers and actions of every node (the game clock keeps running).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Run at the start of each frame to deliver queued input (installed by the input layer).
    void setInputPump(std::function<void()> pump) { inputPump_ = std::move(pump); }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    // The framebuffer the frame is drawn into (0: the window's own; headless: an offscreen one).
    void setFrameFramebuffer(uint32_t framebuffer) { framebuffer_ = framebuffer; }
    uint32_t getFrameFramebuffer() const { return framebuffer_; }
    Renderer* getRenderer() const { return renderer_; }
    // Called after each frame mainLoop draws, with the frame still bound (screenshots).
    void setAfterDrawHook(std::function<void()> hook) { afterDraw_ = std::move(hook); }
    // Whether mainLoop draws every frame (a window shows each one) or leaves drawing to whoever
    // looks (a headless player draws when a screenshot is taken). The logic steps the same way
    // either way: drawing changes no game state.
    enum class Drawing : uint8_t { EveryFrame, OnDemand };
    void setDrawing(Drawing drawing) { drawing_ = drawing; }
    Drawing getDrawing() const { return drawing_; }
    // Where the frame is shown through a swap (a window), a frame of mainLoop whose pictures are
    // still loading (a scene that just came) may leave them out and be held back: the screen
    // keeps showing the frame before and the game goes on. After kMaxHeldFrames such frames in a
    // row the next one waits for its pictures. Off by default: every frame drawn is whole.
    static constexpr int kMaxHeldFrames = 2;
    void setHoldingFrames(bool on) { holdingFrames_ = on; }
    bool isHoldingFrames() const { return holdingFrames_; }
    // The last frame of mainLoop was held back (not to be shown).
    bool isFrameHeld() const { return frameHeld_; }

    Scheduler& getScheduler();
    ActionManager& getActionManager();

    // Game seconds since start, and frames run.
    double getTotalTime() const { return totalTime_; }
    uint64_t getTotalFrames() const { return frames_; }
    float getDeltaTime() const { return lastDt_; }

    // Draws the running scene into the frame target (what the last frame shows), every picture
    // in it (waiting for those still loading).
    void drawScene();
    // The same through any renderer (e.g. an offline one that only looks at what a frame draws).
    void visitScene(Renderer& renderer);

    // Test support: ends every scene at once, drops every timer and action, drains the pool and
    // sets the clock back to zero. The platform wiring (renderer, framebuffer, frame size, input
    // pump, after-draw hook) and the scene hooks stay.
    void reset();

private:
    enum class Op : uint8_t { None, Run, Replace, Push, Pop, Handover };

    Director();
    static const char* opName(Op op);  // as the trace names it
    void setNextScene();
    void endNow();
    // The incoming scene of a running transition takes its place at once.
    void completeTransition(TransitionScene* transition);
    void request(Op op, Scene* next);
    // The frame of mainLoop: drawScene, holding the frame back while its pictures load.
    void drawFrame();

    Size frame_{640, 960};
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    std::vector<Scene*> stack_;  // retained
    bool animating_ = true;
    bool paused_ = false;
    bool purge_ = false;
    bool ended_ = false;
    Drawing drawing_ = Drawing::EveryFrame;
    // The running scene changed: its tree is placed afresh at the next draw (a transition drew it
    // moved, or it was last drawn before it was pushed under).
    bool placeAfresh_ = false;
    bool holdingFrames_ = false;
    bool frameHeld_ = false;
    int heldFrames_ = 0;  // in a row
    int settlingFrames_ = 0;  // frames after a switch that still look for pictures no node holds
    double lastDrawSeconds_ = 0;  // how long the last frame's drawing took, waiting for the GPU included
    Op pendingOp_ = Op::None;
    FrameTimes frameTimes_;
    double totalTime_ = 0;
    uint64_t frames_ = 0;
    float lastDt_ = 0;
    std::function<void(Scene*)> sceneCreated_;
    std::function<void(Scene*, Scene*)> sceneSwitch_;
    std::function<void()> inputPump_;
    std::function<void()> afterDraw_;
    Renderer* renderer_ = nullptr;
    uint32_t framebuffer_ = 0;
    Scheduler* scheduler_;
    ActionManager* actions_;
};

}  // namespace engine
