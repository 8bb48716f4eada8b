#pragma once
// Transitions that move, scale or turn the two scenes as whole pictures:
//   MoveIn*   the incoming scene moves in from a side over the outgoing one, which stays;
//   SlideIn*  the incoming scene comes in from a side and pushes the outgoing one out;
//   ShrinkGrow the outgoing scene shrinks away while the incoming one grows in front of it;
//   RotoZoom  the outgoing scene spins away to nothing, then the incoming one spins in;
//   JumpZoom  the outgoing scene shrinks and jumps out to the left while the incoming one jumps in
//             from the right, small, and grows to its size.

#include "engine/scene/Transition.h"

namespace engine {

class TransitionMotion : public TransitionScene {
public:
    enum class Style {
        MoveInL, MoveInR, MoveInT, MoveInB,
        SlideInL, SlideInR, SlideInT, SlideInB,
        ShrinkGrow, RotoZoom, JumpZoom,
    };
    static TransitionMotion* create(float duration, Scene* incoming, Style style);

protected:
    void drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float p) override;

private:
    Style style_ = Style::MoveInL;
};

}  // namespace engine
