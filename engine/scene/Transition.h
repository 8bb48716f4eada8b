#pragma once
// A fade through black between two scenes: replaceScene(TransitionFade::create(0.5f, next)).
// The first half darkens the outgoing scene to black, the second half uncovers the incoming one.
// The incoming scene enters when the fade starts and becomes the running scene at its end; the
// outgoing scene leaves at the end. While the fade runs, the transition is the running scene,
// so no layer receives input.

#include <string>

#include "engine/scene/Scene.h"

namespace engine {

class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* incoming);
    bool initWithDuration(float duration, Scene* incoming);
    ~TransitionFade() override;

    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    float getDuration() const { return duration_; }
    // Reports the incoming scene's name.
    std::string getName() const override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

    // Called by the director: the scene being left (retained), and whether it is cleaned up
    // when the fade ends (a replaced scene is, a pushed-over one is not).
    void setOutScene(Scene* out, bool cleanupOut);
    // Called by the director when the incoming scene takes over the running place.
    void markHandedOver() { handedOver_ = true; }

private:
    TransitionFade() = default;
    void releaseOut();

    Scene* in_ = nullptr;   // retained
    Scene* out_ = nullptr;  // retained
    float duration_ = 0;
    double elapsed_ = 0;
    bool cleanupOut_ = true;
    bool finished_ = false;
    bool handedOver_ = false;
};

}  // namespace engine
