#pragma once
// Wipes: the incoming scene is uncovered over the outgoing one by a sweeping edge.
//   RadialCW, RadialCCW   a hand sweeping round the centre from twelve o'clock, clockwise or not;
//   Horizontal, Vertical  an edge moving from the left to the right, or from the bottom up;
//   InOut                 a rectangle growing from the centre;
//   OutIn                 the outgoing scene shrinking to the centre as a rectangle.

#include "engine/base/Ref.h"
#include "engine/scene/Transition.h"

namespace engine {

class ProgressTimer;

class TransitionProgress : public TransitionScene {
public:
    enum class Style { RadialCW, RadialCCW, Horizontal, Vertical, InOut, OutIn };
    static TransitionProgress* create(float duration, Scene* incoming, Style style);
    ~TransitionProgress() override;

protected:
    void drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float p) override;

private:
    void shapeWipe(ProgressTimer& wipe) const;

    Style style_ = Style::RadialCW;
    RefPtr<RenderTexture> captured_;
    RefPtr<ProgressTimer> wipe_;
};

}  // namespace engine
