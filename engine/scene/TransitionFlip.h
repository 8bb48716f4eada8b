#pragma once
// The outgoing scene turns away until it is seen edge-on, over the first half; the incoming scene
// turns in from edge-on over the second half. They turn about the window's vertical centre line
// (X), its horizontal one (Y) or its diagonal (Angular), in perspective; with zoom they are also
// seen smaller while they turn, at half size when edge-on.

#include "engine/base/Ref.h"
#include "engine/scene/Transition.h"

namespace engine {

class Grid3D;

class TransitionFlip : public TransitionScene {
public:
    enum class Axis { X, Y, Angular };
    static TransitionFlip* create(float duration, Scene* incoming, Axis axis, bool zoom = false);
    ~TransitionFlip() override;

protected:
    void drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float p) override;

private:
    Axis axis_ = Axis::X;
    bool zoom_ = false;
    RefPtr<Grid3D> sheet_;
};

}  // namespace engine
