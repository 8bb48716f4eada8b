#pragma once
// The engine's tour of its transitions and grid effects ("EffectsTour" for --start).
//
// Two pictures take turns: every transition brings the other one in, then every grid effect plays
// on the picture, one after another, and the tour starts again. Each step's name shows at the top
// and goes to the log ("tour: 8/56 FlipX"). Steps are evenly timed so that a script can take a
// screenshot midway through any of them: after the opening picture (kOpeningSeconds), step n
// starts kStepSeconds · n later; a transition takes kTransitionSeconds, an effect kEffectSeconds.

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

namespace engine::demo {

class EffectsTour : public Layer {
public:
    static constexpr float kOpeningSeconds = 1.0f;
    static constexpr float kStepSeconds = 2.0f;
    static constexpr float kTransitionSeconds = 1.2f;
    static constexpr float kEffectSeconds = 1.6f;

    // The opening picture, before the first step.
    static Scene* scene();
    // The scene of step n (0-based), as the step shows it.
    static Scene* sceneForStep(int step);
    static int stepCount();
    static const char* stepName(int step);
    static bool isTransitionStep(int step);

    using Layer::init;
    bool init(int step);  // step -1: the opening picture
    void onEnter() override;

private:
    void nextStep();

    int step_ = -1;
    bool started_ = false;
    Layer* picture_ = nullptr;
};

}  // namespace engine::demo
