#pragma once
// Transitions between two scenes: replaceScene(TransitionFade::create(0.5f, next)), or pushScene.
//
// A transition is a scene of its own that draws the outgoing and the incoming scene over its
// duration and then hands over. The order of the callbacks is the same for every kind:
//   when it starts: the outgoing scene's onExitTransitionDidStart, the incoming scene's onEnter;
//   when it ends:   the outgoing scene's onExit (and its clean-up, unless it stays pushed under),
//                   then the incoming scene's onEnterTransitionDidFinish; the incoming scene is
//                   the running one from then on.
// While it runs, the transition is the running scene, so no layer receives input; the actions and
// timers of both scenes run. Its first frame shows the outgoing scene as it was, the frame of the
// hand-over the incoming one.
//
// The kinds: TransitionFade and TransitionCrossFade here; TransitionFlip, TransitionMotion,
// TransitionGrid and TransitionProgress in files of their own.

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

class GridBase;
class RenderTexture;

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;

    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    float getDuration() const { return duration_; }
    // How far it has got: 0 at the start, 1 at the end.
    float getProgress() const;
    // Reports the incoming scene's name.
    std::string getName() const override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) final;

    // Called by the director: the scene being left (retained), and whether it is cleaned up
    // when the transition ends (a replaced scene is, a pushed-over one is not).
    void setOutScene(Scene* out, bool cleanupOut);
    // Called by the director when the incoming scene takes over the running place.
    void markHandedOver() { handedOver_ = true; }

    // Pacing curves of the kinds: slowing down at the end, and starting and ending gently.
    static float easeOut(float p) { return 1 - (1 - p) * (1 - p); }
    static float easeInOut(float p);

protected:
    TransitionScene() = default;
    bool initWithDuration(float duration, Scene* incoming);
    // Draws the two scenes at progress p.
    virtual void drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float p) = 0;

    // Draws a scene (when there is one), with `extra`, a transform of the window, applied to it.
    static void drawScene(Scene* scene, Renderer& renderer, const AffineTransform& parentToWorld,
                          const AffineTransform& extra = AffineTransform::identity());
    // Draws a scene into a window-sized texture (made in `into` on first use); null when no
    // texture can be had.
    static RenderTexture* capture(Scene* scene, Renderer& renderer, RefPtr<RenderTexture>& into);
    // Draws a captured scene over the window at an opacity.
    static void drawCaptured(RenderTexture* captured, Renderer& renderer, const AffineTransform& parentToWorld,
                             uint8_t opacity);
    // Draws a scene through a grid (whose area is the window) as an effect has placed it.
    static void drawThroughGrid(Scene* scene, GridBase* grid, Renderer& renderer,
                                const AffineTransform& parentToWorld);
    static Size window();

private:
    void releaseOut();

    Scene* in_ = nullptr;   // retained
    Scene* out_ = nullptr;  // retained
    float duration_ = 0;
    double elapsed_ = 0;
    bool cleanupOut_ = true;
    bool finished_ = false;
    bool handedOver_ = false;
};

// A fade through a colour (black by default): the first half covers the outgoing scene with the
// colour, the second half uncovers the incoming one.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* incoming, Color3B colour = colors::Black);

protected:
    void drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float p) override;

private:
    Color3B colour_;
};

// The outgoing scene fades out over the incoming one.
class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Scene* incoming);
    ~TransitionCrossFade() override;

protected:
    void drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float p) override;

private:
    RefPtr<RenderTexture> outgoing_;
};

}  // namespace engine
